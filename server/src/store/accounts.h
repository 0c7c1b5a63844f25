#pragma once

#include "db/database.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lumora::store {

struct User {
    std::int64_t id = 0;
    std::string name;
    std::string email;
    std::string passwordHash;

    nlohmann::ordered_json toJson() const { return {{"id", id}, {"name", name}, {"email", email}}; }
};

// Named members, because a swapped name and e-mail address would be stored without complaint.
struct NewUser {
    std::string name;
    std::string email;
    std::string passwordHash;
};

class Accounts {
public:
    explicit Accounts(db::Connection& db)
        : m_db(db) {}

    // Empty when the e-mail address is already taken.
    std::optional<User> create(const NewUser& user);
    std::optional<User> byEmail(const std::string& email);
    std::optional<User> byId(std::int64_t id);

    // Issues a new bearer token; only its digest is stored.
    std::string issueToken(std::int64_t userId);
    std::optional<std::int64_t> userForToken(const std::string& token);
    void revokeToken(const std::string& token);

private:
    db::Connection& m_db;
};

} // namespace lumora::store
