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
    // Lets one attempt through, counted as a failure before its password is even checked (a
    // success clears it): attempts that arrive together, on any instance, are counted one after
    // the other, so no more than five are ever checked before the lock. Seconds the account
    // stays locked when it refuses, 0 when it lets the attempt through.
    int admit(const std::string& account);
    void succeeded(const std::string& account);

private:
    db::Connection& m_db;
};

} // namespace lumora::store
