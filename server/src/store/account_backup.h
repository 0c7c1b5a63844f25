#pragma once

#include "db/database.h"
#include "http/errors.h"

#include <cstdint>
#include <string>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// The whole of an account but its sign-in: the copies (counts, lots, allocations), the
// sub-collections (the empty ones too), the wishlist, the goals and the decks, in one document
// with a format version. Printings are named by the card database's id and cards by their
// oracle id, so that a backup restores on another server whose catalogue has them.
class AccountBackup {
public:
    static constexpr int kVersion = 1;

    explicit AccountBackup(db::Connection& db)
        : m_db(db) {}

    Json write(std::int64_t userId);
    // Whether the account holds anything a backup would.
    bool isEmpty(std::int64_t userId);
    // Deletes all of it.
    void clear(std::int64_t userId);
    // Loads a backup into an empty account. A document that is not one, or names printings or
    // cards this catalogue lacks, throws a 422 before anything is written (the caller's
    // transaction then holds nothing of it).
    void restore(std::int64_t userId, const Json& backup);

private:
    db::Connection& m_db;
};

} // namespace lumora::store
