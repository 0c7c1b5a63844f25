#pragma once

#include "db/database.h"

#include <string>

namespace lumora::store {

// Failed sign-ins per account, kept in the database so that every server instance on it locks
// the same accounts. Five failures lock an account for 30 s, doubled at each further failure up
// to 15 minutes; a success clears the count, and so does an hour without failures.
class LoginFailures {
public:
    explicit LoginFailures(db::Connection& db)
        : m_db(db) {}

    // Seconds the account stays locked, or 0.
    int lockedFor(const std::string& account);
    void failed(const std::string& account);
    void succeeded(const std::string& account);

private:
    db::Connection& m_db;
};

} // namespace lumora::store
