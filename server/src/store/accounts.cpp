#include "store/accounts.h"

#include "util/crypto.h"

namespace lumora::store {

namespace {
constexpr const char* kColumns = "SELECT id, name, email, password_hash FROM users ";
}

std::optional<User> Accounts::one(const std::string& sql, const std::string& key) {
    auto stmt = m_db.prepare(kColumns + sql);
    if (!stmt.bind(key).step())
        return std::nullopt;
    return User{stmt.i64(0), stmt.text(1), stmt.text(2), stmt.text(3)};
}

std::optional<User> Accounts::create(const NewUser& user) {
    auto insert = m_db.prepare("INSERT INTO users (name, email, password_hash) VALUES (?,?,?) "
                               "ON CONFLICT(email) DO NOTHING");
    insert.bindAll(user.name, user.email, user.passwordHash).run();
    if (m_db.changes() == 0)
        return std::nullopt;
    return User{m_db.lastInsertId(), user.name, user.email, user.passwordHash};
}

std::optional<User> Accounts::byEmail(const std::string& email) {
    return one("WHERE email = ?", email);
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
