/*
 * Records each import together with a JSON snapshot of what the printings held beforehand, and
 * undoes an import from that snapshot. holdingsOf() must run before the import writes, record()
 * stores its result with the import's counts, and undo() reads it back later. The snapshot's keys
 * and array positions are therefore a contract between holdingsOf() and undo(). Since snapshots
 * stay in the database, a change to their shape must still cope with those already stored.
 */
#include "store/imports.h"

#include "store/collection.h"
#include "util/text.h"

#include <map>
#include <unordered_set>

namespace lumora::store {

using http::orNull;

namespace {

// Read by position in recordJson(). The snapshot is left out, so listing imports does not load it.
constexpr const char* kRecordColumns =
    "id, created_at, file_name, lines, copies, skipped, undone_at";

Json recordJson(const db::Statement& row) {
    return {{"id", row.i64(0)},
            {"createdAt", row.text(1)},
            {"fileName", row.isNull(2) ? Json(nullptr) : Json(row.text(2))},
            {"lines", row.i64(3)},
            {"copies", row.i64(4)},
            {"skipped", row.i64(5)},
            {"undoneAt", row.isNull(6) ? Json(nullptr) : Json(row.text(6))}};
}

// Turns a JSON null from the snapshot back into an empty optional, to be bound as NULL; calling
// get() for a string or number on null would throw.
template <class T> std::optional<T> optionalOf(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    return value.get<T>();
}

} // namespace

// Reads the user's rows whole and filters them in memory by the set of ids. The owned rows come
// first, because lots and allocations are attached just to printings found there.
Json Imports::holdingsOf(std::int64_t userId, const std::vector<std::int64_t>& printingIds) {
    const std::unordered_set<std::int64_t> wanted(printingIds.begin(), printingIds.end());
    std::map<std::int64_t, Json> owned;
    auto rows = m_db.prepare("SELECT printing_id, card_id, unassigned, foil, added_seq FROM "
                             "owned_printings WHERE user_id = ?");
    rows.bind(userId);
    while (rows.step())
        if (wanted.count(rows.i64(0)))
            owned[rows.i64(0)] = {{"printing", rows.i64(0)},     {"card", rows.i64(1)},
                                  {"unassigned", rows.i64(2)},   {"foil", rows.i64(3)},
                                  {"seq", rows.i64(4)},          {"lots", Json::array()},
                                  {"allocations", Json::array()}};
    rows.reset();
    // The first ten columns become the lot's array in this order, which undo() reads back as
    // lot[0] to lot[9]; the printing id comes last and serves to find the owner. Sorting by id
    // lets undo() insert the lots in their old order.
    auto lots = m_db.prepare("SELECT finish, condition, language, purchase_price, "
                             "purchase_currency, purchase_date, signed, altered, proxy, quantity, "
                             "printing_id FROM collection_lots WHERE user_id = ? ORDER BY id");
    lots.bind(userId);
    while (lots.step())
        if (const auto it = owned.find(lots.i64(10)); it != owned.end())
            it->second["lots"].push_back({lots.text(0), orNull(lots.optText(1)),
                                          orNull(lots.optText(2)), orNull(lots.optF64(3)),
                                          orNull(lots.optText(4)), orNull(lots.optText(5)),
                                          lots.i64(6), lots.i64(7), lots.i64(8), lots.i64(9)});
    lots.reset();
    // Each allocation is kept as a pair: sub-collection id, then quantity.
    auto allocations = m_db.prepare(
        "SELECT printing_id, sub_collection_id, quantity FROM allocations WHERE user_id = ?");
    allocations.bind(userId);
    while (allocations.step())
        if (const auto it = owned.find(allocations.i64(0)); it != owned.end())
            it->second["allocations"].push_back({allocations.i64(1), allocations.i64(2)});
    Json before = {{"owned", Json::array()}, {"new", Json::array()}};
    // With ids 5 and 9 of which just 5 is owned, "owned" gets the full holdings of 5 and "new"
    // gets the bare id 9. Nothing more is needed for 9, since undoing it means removing it.
    for (const std::int64_t id : printingIds) {
        if (const auto it = owned.find(id); it != owned.end())
            before["owned"].push_back(it->second);
        else
            before["new"].push_back(id);
    }
    return before;
}

// undone_at is not among the columns written; undo() takes NULL there to mean the import still
// stands.
std::int64_t Imports::record(std::int64_t userId, const std::optional<std::string>& fileName,
                             std::int64_t lines, std::int64_t copies, std::int64_t skipped,
                             const Json& before,
                             const std::vector<std::int64_t>& madeSubCollections) {
    Json kept = before;
    // Added to a copy of the snapshot, so that undo() finds the sub-collections the import made in
    // the same place as the holdings.
    kept["subCollections"] = madeSubCollections;
    auto insert = m_db.prepare(
        "INSERT INTO import_records (user_id, created_at, file_name, lines, copies, skipped, "
        "before) VALUES (?,?,?,?,?,?,?) RETURNING id");
    insert.bindAll(userId, text::utcTimestamp(), fileName, lines, copies, skipped, kept.dump());
    insert.step();
    return insert.i64(0);
}

Json Imports::list(std::int64_t userId) {
    auto rows = m_db.prepare(std::string("SELECT ") + kRecordColumns +
                             " FROM import_records WHERE user_id = ? ORDER BY id DESC");
    rows.bind(userId);
    Json list = Json::array();
    while (rows.step())
        list.push_back(recordJson(rows));
    return list;
}

std::optional<Json> Imports::one(std::int64_t userId, std::int64_t id) {
    auto row = m_db.prepare(std::string("SELECT ") + kRecordColumns +
                            " FROM import_records WHERE user_id = ? AND id = ?");
    if (!row.bindAll(userId, id).step())
        return std::nullopt;
    return recordJson(row);
}

// Restores the snapshot rather than subtracting the import: with 2 copies before, 3 imported and 1
// added since, the printing goes back to 2, not 3. Another user's import is Unknown, like one that
// does not exist.
Imports::Undo Imports::undo(std::int64_t userId, std::int64_t id) {
    auto row = m_db.prepare(
        "SELECT undone_at IS NOT NULL, before FROM import_records WHERE user_id = ? AND id = ?");
    if (!row.bindAll(userId, id).step())
        return Undo::Unknown;
    if (row.i64(0) != 0)
        return Undo::AlreadyUndone;
    const Json before = Json::parse(row.text(1));
    row.reset();

    Collection collection(m_db);
    // Leaves the printing with no rows for this user, so the inserts below start from nothing
    // instead of adding to what is there now.
    const auto clear = [&](std::int64_t printingId) {
        auto allocations =
            m_db.prepare("DELETE FROM allocations WHERE user_id = ? AND printing_id = ?");
        allocations.bindAll(userId, printingId).run();
        // Its lots go with it.
        auto owned =
            m_db.prepare("DELETE FROM owned_printings WHERE user_id = ? AND printing_id = ?");
        owned.bindAll(userId, printingId).run();
    };
    for (const Json& printing : before["new"]) {
        clear(printing.get<std::int64_t>());
        // Called once the printing's rows are in their final state, here and at the end of the
        // loop below.
        collection.logCopies(userId, printing.get<std::int64_t>());
    }
    for (const Json& held : before["owned"]) {
        const std::int64_t printingId = held["printing"];
        clear(printingId);
        // Must precede the lots and allocations: the pool update further down changes this row and
        // would find nothing without it.
        auto owned = m_db.prepare("INSERT INTO owned_printings (user_id, printing_id, card_id, "
                                  "unassigned, foil, added_seq) VALUES (?,?,?,?,?,?)");
        owned
            .bindAll(userId, printingId, held["card"].get<std::int64_t>(),
                     held["unassigned"].get<std::int64_t>(), held["foil"].get<std::int64_t>(),
                     held["seq"].get<std::int64_t>())
            .run();
        for (const Json& lot : held["lots"]) {
            auto insert = m_db.prepare(
                "INSERT INTO collection_lots (user_id, printing_id, finish, condition, language, "
                "purchase_price, purchase_currency, purchase_date, signed, altered, proxy, "
                "quantity) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
            // The positions follow the SELECT in holdingsOf(). Finish, the three flags and the
            // quantity are read as plain values; the five between them may be null.
            insert
                .bindAll(userId, printingId, lot[0].get<std::string>(),
                         optionalOf<std::string>(lot[1]), optionalOf<std::string>(lot[2]),
                         optionalOf<double>(lot[3]), optionalOf<std::string>(lot[4]),
                         optionalOf<std::string>(lot[5]), lot[6].get<std::int64_t>(),
                         lot[7].get<std::int64_t>(), lot[8].get<std::int64_t>(),
                         lot[9].get<std::int64_t>())
                .run();
        }
        // A sub-collection deleted since: its copies were moved to the pool then, as they are
        // now.
        for (const Json& allocation : held["allocations"]) {
            const std::int64_t subCollection = allocation[0];
            const std::int64_t quantity = allocation[1];
            // Writes a row just when the sub-collection still exists and is the user's. The
            // parameters are numbered because ?1 and ?2 are each used twice.
            auto put = m_db.prepare(
                "INSERT INTO allocations (sub_collection_id, user_id, printing_id, quantity) "
                "SELECT ?1, ?2, ?3, ?4 WHERE EXISTS (SELECT 1 FROM sub_collections WHERE id = ?1 "
                "AND user_id = ?2)");
            put.bindAll(subCollection, userId, printingId, quantity).run();
            // No row written means the sub-collection is gone, so its copies go to the pool: 1
            // unassigned and 2 allocated there become 3 unassigned, and the total stays the same.
            // The count must be read before another statement runs.
            if (m_db.changes() == 0) {
                auto pool = m_db.prepare("UPDATE owned_printings SET unassigned = unassigned + ? "
                                         "WHERE user_id = ? AND printing_id = ?");
                pool.bindAll(quantity, userId, printingId).run();
            }
        }
        collection.logCopies(userId, printingId);
    }
    // Runs after the printings are restored, because until then the import's own allocations would
    // make its sub-collections look occupied. One that holds other printings is kept. A snapshot
    // without this key is treated as having made none.
    for (const Json& made : before.value("subCollections", Json::array())) {
        auto remove = m_db.prepare(
            "DELETE FROM sub_collections WHERE id = ?1 AND user_id = ?2 AND NOT EXISTS "
            "(SELECT 1 FROM allocations WHERE sub_collection_id = ?1)");
        remove.bindAll(made.get<std::int64_t>(), userId).run();
    }
    // Marked last, so a step that throws before this point does not reach the mark that would turn
    // a second attempt into AlreadyUndone. The id suffices, as the first query matched it to the
    // user.
    auto done = m_db.prepare("UPDATE import_records SET undone_at = ? WHERE id = ?");
    done.bindAll(text::utcTimestamp(), id).run();
    return Undo::Done;
}

} // namespace lumora::store
