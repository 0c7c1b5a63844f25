#pragma once

#include <string>
#include <string_view>

namespace lumora::crypto {

// Must run once before any other call (libsodium's own initialisation).
void initialise();

// Argon2id in libsodium's self-describing string form (algorithm, parameters and salt included).
std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view hash, std::string_view password);

// 32 random bytes, hex-encoded: what the client holds as its bearer token.
std::string newToken();
// What the database keeps instead of the token: an unkeyed BLAKE2b digest, so a stolen
// database does not hand out live sessions.
std::string tokenDigest(std::string_view token);

} // namespace lumora::crypto
