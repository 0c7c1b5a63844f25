/*
 * Stores users and their bearer tokens through one borrowed connection. Lookups and registration
 * report "no such row" or "address taken" as an empty result, not as an error. Token methods hash
 * the token first and work on the digest, so the plain token is available only from issueToken's
 * return value.
 */
#include "store/accounts.h"

#include "util/crypto.h"
#include "util/text.h"

namespace lumora::store {

namespace {
// byEmail and byId read these columns by position, 0 to 3, so the order must stay in step with
// them.
constexpr const char* kColumns = "SELECT id, name, email, password_hash FROM users ";
}

std::optional<User> Accounts::create(const NewUser& user) {
    // Either unique address form already taken: nothing is inserted.
    auto insert = m_db.prepare("INSERT INTO users (name, email, email_key, password_hash) "
                               "VALUES (?,?,?,?) ON CONFLICT DO NOTHING RETURNING id");
    // RETURNING yields a row only if the insert took place, so a conflict shows as step() being
    // false, with no separate check beforehand.
    if (!insert.bindAll(user.name, user.email, text::emailKey(user.email), user.passwordHash)
             .step())
        return std::nullopt;
    return User{insert.i64(0), user.name, user.email, user.passwordHash};
}

// Two rows can match, one by key and one by exact address; `email = ?2` is true for the latter and
// DESC puts it first.
std::optional<User> Accounts::byEmail(const std::string& email) {
    // The exact address first: it is how an account left without a key is found.
    auto stmt = m_db.prepare(std::string(kColumns) +
                             "WHERE email_key = ?1 OR email = ?2 ORDER BY email = ?2 DESC LIMIT 1");
    if (!stmt.bindAll(text::emailKey(email), email).step())
        return std::nullopt;
    return User{stmt.i64(0), stmt.text(1), stmt.text(2), stmt.text(3)};
}

std::optional<User> Accounts::byId(std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kColumns) + "WHERE id = ?");
    if (!stmt.bind(id).step())
        return std::nullopt;
    return User{stmt.i64(0), stmt.text(1), stmt.text(2), stmt.text(3)};
}

std::string Accounts::issueToken(std::int64_t userId) {
    const std::string token = crypto::newToken();
    auto insert = m_db.prepare("INSERT INTO tokens (token_hash, user_id) VALUES (?, ?)");
    insert.bindAll(crypto::tokenDigest(token), userId).run();
    return token;
}

std::optional<std::int64_t> Accounts::userForToken(const std::string& token) {
    auto stmt = m_db.prepare("SELECT user_id FROM tokens WHERE token_hash = ?");
    if (!stmt.bind(crypto::tokenDigest(token)).step())
        return std::nullopt;
    return stmt.i64(0);
}

void Accounts::revokeToken(const std::string& token) {
    auto stmt = m_db.prepare("DELETE FROM tokens WHERE token_hash = ?");
    stmt.bind(crypto::tokenDigest(token)).run();
}

} // namespace lumora::store
