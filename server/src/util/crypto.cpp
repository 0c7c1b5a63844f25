/*
 * Wraps libsodium for password hashes and session tokens. A token is made from random bytes and
 * handed out as hex, while its digest is what gets stored and compared.
 */
#include "util/crypto.h"

#include <sodium.h>
#include <stdexcept>

namespace lumora::crypto {

void initialise() {
    // A negative result is the only failure; a repeated call returns 1 and passes.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string hashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: about 64 MiB and well under a second per login on a laptop.
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
    // libsodium expects a NUL-terminated string, which a string_view need not be.
    const std::string stored(hash);
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

std::string newToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits per byte and the terminating NUL: 65 characters for 32 bytes.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return hex;
}

std::string tokenDigest(std::string_view token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace lumora::crypto
