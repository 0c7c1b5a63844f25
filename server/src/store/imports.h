#pragma once

#include "db/database.h"
#include "http/errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// The record of a user's imports: when, which file, how many lines, copies and skipped lines,
// and what the printings an import changed held before it (their counts, lots and allocations),
// so that it can be undone as a whole.
class Imports {
public:
    explicit Imports(db::Connection& db)
        : m_db(db) {}

    // What these printings hold now: read before an import writes to them.
    Json holdingsOf(std::int64_t userId, const std::vector<std::int64_t>& printingIds);
    std::int64_t record(std::int64_t userId, const std::optional<std::string>& fileName,
                        std::int64_t lines, std::int64_t copies, std::int64_t skipped,
                        const Json& before, const std::vector<std::int64_t>& madeSubCollections);
    // Newest first.
    Json list(std::int64_t userId);
    std::optional<Json> one(std::int64_t userId, std::int64_t id);

    enum class Undo { Done, AlreadyUndone, Unknown };
    // Puts every printing the import changed back as it was before it (copies since put in a
    // sub-collection it made go with it), and removes the sub-collections it made when nothing
    // else is in them.
    Undo undo(std::int64_t userId, std::int64_t id);

private:
    db::Connection& m_db;
};

} // namespace lumora::store
