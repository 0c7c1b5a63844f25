/*
 * Keeps a user's copies of printings in three linked places: counts in owned_printings, the split
 * over sub-collections in allocations, and lots in collection_lots. A printing's total is its
 * unassigned pool plus its allocations, while foil is counted per printing and not per place.
 * Edits to the counts normally end in changed(), which has Lots reconcile and then logs the day's
 * totals; lots written together with matching counts need just the log. Moves between the pool and
 * a sub-collection leave the total alone and skip both. Removals run through takeCopies(), which
 * hands over to disown() when no copy would remain.
 */
#include "store/collection.h"

#include "db/many_rows.h"
#include "store/owned_copies_sql.h"
#include "util/days.h"

#include <algorithm>
#include <vector>

namespace lumora::store {

namespace {
// The text stops inside the WHERE clause with a trailing space, so a caller can append an AND
// condition or an ORDER BY. The user id is the first placeholder and must be bound first. The
// count is of allocation rows, one per printing, so four copies of one printing count as 1.
constexpr const char* kSubCollectionSelect =
    "SELECT s.id, s.name, (SELECT COUNT(*) FROM allocations a WHERE a.sub_collection_id = s.id) "
    "FROM sub_collections s WHERE s.user_id = ? ";

// Reads the columns by position, so it has to change together with the column order of
// kSubCollectionSelect. The statement must be standing on a row.
Json subCollectionJson(const db::Statement& stmt) {
    return {{"id", stmt.i64(0)}, {"name", stmt.text(1)}, {"cardCount", stmt.i64(2)}};
}
} // namespace

// Makes sure a row exists without giving it a copy: a new row starts with an empty pool, and the
// caller then adds the copies. An existing row keeps its counts and its place in the order, and
// changes() then reports 0, which addLot() uses to tell the two cases apart. The first printing of
// a user gets added_seq 1, because COALESCE turns the missing maximum into 0.
void Collection::ensureOwned(std::int64_t userId, std::int64_t printingId, std::int64_t cardId) {
    auto insert = m_db.prepare(
        "INSERT INTO owned_printings (user_id, printing_id, card_id, unassigned, added_seq) "
        "VALUES (?1, ?2, ?3, 0, (SELECT COALESCE(MAX(added_seq), 0) + 1 FROM owned_printings "
        "WHERE user_id = ?1)) ON CONFLICT DO NOTHING");
    insert.bindAll(userId, printingId, cardId).run();
}

// One row is kept per user, printing and day. A second change on the same day overwrites the
// first, so the log holds the last state of each day and not the single changes.
void Collection::logCopies(std::int64_t userId, std::int64_t printingId) {
    // The counts as they stand now: none once the printing is no longer owned.
    auto upsert = m_db.prepare(
        std::string("INSERT INTO ownership_log (user_id, printing_id, day, copies, foil) "
                    "SELECT ?1, ?2, ?3, COALESCE((SELECT ") +
        kOwnedCopiesSql +
        " FROM owned_printings o WHERE o.user_id = ?1 AND o.printing_id = ?2), 0), "
        "COALESCE((SELECT o.foil FROM owned_printings o WHERE o.user_id = ?1 AND "
        "o.printing_id = ?2), 0) ON CONFLICT (user_id, printing_id, day) DO UPDATE SET "
        "copies = excluded.copies, foil = excluded.foil");
    upsert.bindAll(userId, printingId, days::today()).run();
}

// Must run after the counts have been written, since both steps work from what the tables hold at
// that moment.
void Collection::changed(std::int64_t userId, std::int64_t printingId) {
    Lots(m_db).reconcile(userId, printingId);
    logCopies(userId, printingId);
}

std::int64_t Collection::addLot(std::int64_t userId, std::int64_t printingId,
                                const LotDetails& details, std::int64_t quantity,
                                std::optional<std::int64_t> cardId) {
    // A caller that already knows the card passes its id and saves this lookup. Otherwise the
    // printing has to exist in the catalogue, as the card id is taken from its row.
    if (!cardId) {
        auto card = m_db.prepare("SELECT card_id FROM printings WHERE id = ?");
        card.bind(printingId).step();
        cardId = card.i64(0);
    }
    ensureOwned(userId, printingId, *cardId);
    // Has to be read directly after the insert in ensureOwned(), because the next writing
    // statement replaces the change count.
    const bool fresh = m_db.changes() > 0;
    const std::int64_t lot = Lots(m_db).add(userId, printingId, details, quantity, !fresh);
    // Adding to a printing already owned also makes it the most recent one. The maximum needs no
    // COALESCE here, since ensureOwned() has left at least one row for this user. ?3 is used
    // twice, and the bare ? after it takes number 4, so the values are bound as quantity, foil,
    // user, printing.
    auto update = m_db.prepare(
        "UPDATE owned_printings SET unassigned = unassigned + ?, foil = foil + ?, "
        "added_seq = (SELECT MAX(added_seq) + 1 FROM owned_printings WHERE user_id = ?3) "
        "WHERE user_id = ?3 AND printing_id = ?");
    update.bindAll(quantity, details.foil() ? quantity : 0, userId, printingId).run();
    // A printing owned just now has this lot alone, and it agrees with the counts.
    if (fresh)
        logCopies(userId, printingId);
    else
        changed(userId, printingId);
    return lot;
}

// The query sets no order, so callers can't rely on one.
std::vector<std::int64_t> Collection::ownedPrintings(std::int64_t userId) {
    auto rows = m_db.prepare("SELECT printing_id FROM owned_printings WHERE user_id = ?");
    rows.bind(userId);
    std::vector<std::int64_t> ids;
    while (rows.step())
        ids.push_back(rows.i64(0));
    return ids;
}

void Collection::addNewPrintings(std::int64_t userId, const std::vector<NewPrinting>& printings) {
    if (printings.empty())
        return;
    // The highest sequence number is read once and counted up in memory. With a maximum of 7,
    // three new printings get 8, 9 and 10 in list order, so the last one is the most recent.
    auto top =
        m_db.prepare("SELECT COALESCE(MAX(added_seq), 0) FROM owned_printings WHERE user_id = ?");
    top.bind(userId).step();
    const std::int64_t seq = top.i64(0);
    top.reset();

    // Totals of one printing, summed from the list itself so that nothing has to be read back from
    // the database. The entries stand in the same order as `printings` and are found by the same
    // index.
    struct Counts {
        std::int64_t copies = 0;
        std::int64_t foil = 0;
        std::int64_t placed = 0;
    };
    std::vector<Counts> counts;
    counts.reserve(printings.size());
    // The nested lists are flattened to one entry per row to insert. The entries point into
    // `printings`, which must stay unchanged until the inserts are done.
    std::vector<std::pair<std::int64_t, const std::pair<LotDetails, std::int64_t>*>> lots;
    std::vector<std::pair<std::int64_t, const std::pair<std::int64_t, std::int64_t>*>> placed;
    for (const NewPrinting& printing : printings) {
        Counts& count = counts.emplace_back();
        for (const auto& lot : printing.lots) {
            count.copies += lot.second;
            count.foil += lot.first.foil() ? lot.second : 0;
            lots.emplace_back(printing.printingId, &lot);
        }
        for (const auto& place : printing.placed) {
            count.placed += place.second;
            placed.emplace_back(printing.printingId, &place);
        }
    }

    // What isn't placed in a sub-collection goes to the pool. Lots of 3 plain and 2 foil copies
    // with 4 of them placed give copies 5, foil 2 and unassigned 1. The places of a printing must
    // not add up to more than its lots, or the pool would turn negative. The number after the
    // empty text is the count of values bound per row and has to match the column list, as in the
    // inserts below.
    db::insertRows(m_db,
                   "INSERT INTO owned_printings (user_id, printing_id, card_id, unassigned, foil, "
                   "added_seq)",
                   "", 6, printings.size(), [&](db::Statement& row, std::size_t i) {
                       const Counts& count = counts[i];
                       row.bindAll(userId, printings[i].printingId, printings[i].cardId,
                                   count.copies - count.placed, count.foil,
                                   seq + 1 + static_cast<std::int64_t>(i));
                   });
    db::insertRows(m_db,
                   "INSERT INTO collection_lots (user_id, printing_id, finish, condition, "
                   "language, purchase_price, purchase_currency, purchase_date, signed, altered, "
                   "proxy, quantity)",
                   "", 12, lots.size(), [&](db::Statement& row, std::size_t i) {
                       const auto& [printingId, lot] = lots[i];
                       const LotDetails& d = lot->first;
                       row.bindAll(userId, printingId, d.finish, d.condition, d.language,
                                   d.purchasePrice, d.purchaseCurrency, d.purchaseDate, d.isSigned,
                                   d.altered, d.proxy, lot->second);
                   });
    db::insertRows(m_db,
                   "INSERT INTO allocations (sub_collection_id, user_id, printing_id, quantity)",
                   "", 4, placed.size(), [&](db::Statement& row, std::size_t i) {
                       const auto& [printingId, place] = placed[i];
                       row.bindAll(place->first, userId, printingId, place->second);
                   });
    const std::int64_t today = days::today();
    // A printing dropped earlier the same day already has a log row with zero copies, so this
    // insert has to overwrite on conflict. Lots and counts come from the same list and agree,
    // which is why changed() isn't called.
    db::insertRows(m_db, "INSERT INTO ownership_log (user_id, printing_id, day, copies, foil)",
                   "ON CONFLICT (user_id, printing_id, day) DO UPDATE SET copies = "
                   "excluded.copies, foil = excluded.foil",
                   5, printings.size(), [&](db::Statement& row, std::size_t i) {
                       row.bindAll(userId, printings[i].printingId, today, counts[i].copies,
                                   counts[i].foil);
                   });
}

// When takeCopies() returns false there is nothing left to reconcile: either the printing wasn't
// owned, or disown() has already done that work.
void Collection::removeCopies(std::int64_t userId, std::int64_t printingId, std::int64_t quantity,
                              std::int64_t foil) {
    if (takeCopies(userId, printingId, quantity, foil))
        changed(userId, printingId);
}

// Works in two stages, the pool and then the allocations. With 2 in the pool, 3 in "Binder" and 4
// in "Deck", taking 6 empties the pool, deletes the Binder row and leaves 3 in Deck. The lots
// aren't touched, so a caller that gets true has to call changed() afterwards.
bool Collection::takeCopies(std::int64_t userId, std::int64_t printingId, std::int64_t quantity,
                            std::int64_t foil) {
    auto held = m_db.prepare(std::string("SELECT o.unassigned, o.foil, ") + kOwnedCopiesSql +
                             " FROM owned_printings o WHERE o.user_id = ? AND o.printing_id = ?");
    if (!held.bindAll(userId, printingId).step())
        return false;
    const std::int64_t pool = held.i64(0);
    // The foil count is capped at the copies held before anything is subtracted, so a count that
    // has run ahead of the total doesn't carry over.
    const std::int64_t foilHeld = std::min(held.i64(1), held.i64(2));
    const std::int64_t copies = held.i64(2);
    held.reset();
    // Asking for more copies than are held is treated like asking for all of them. Past this point
    // at least one copy remains.
    if (quantity >= copies) {
        disown(userId, printingId);
        return false;
    }
    // The pool gives what it can and `rest` is what the sub-collections must still supply. Foil is
    // floored at zero, so removing 3 foil copies where 2 are counted leaves 0.
    const std::int64_t fromPool = std::min(pool, quantity);
    auto update = m_db.prepare("UPDATE owned_printings SET unassigned = ?, foil = ? "
                               "WHERE user_id = ? AND printing_id = ?");
    update.bindAll(pool - fromPool, std::max<std::int64_t>(foilHeld - foil, 0), userId, printingId)
        .run();
    std::int64_t rest = quantity - fromPool;
    if (rest > 0) {
        auto allocations = m_db.prepare(
            "SELECT a.sub_collection_id, a.quantity FROM allocations a JOIN sub_collections s ON "
            "s.id = a.sub_collection_id WHERE a.user_id = ? AND a.printing_id = ? "
            "ORDER BY s.name COLLATE NOCASE, s.id");
        allocations.bindAll(userId, printingId);
        // The places are read into memory and the query is closed before the loop deletes or
        // updates rows of the same table.
        std::vector<std::pair<std::int64_t, std::int64_t>> places;
        while (allocations.step())
            places.emplace_back(allocations.i64(0), allocations.i64(1));
        allocations.reset();
        for (const auto& [subCollection, count] : places) {
            if (rest == 0)
                break;
            const std::int64_t taken = std::min(rest, count);
            rest -= taken;
            // A place that is emptied loses its row instead of staying with quantity 0, which
            // would still be counted in the sub-collection's cardCount. ?3 appears in the UPDATE
            // text alone, so the third value is bound just for that case.
            auto set = m_db.prepare(taken == count
                                        ? "DELETE FROM allocations WHERE sub_collection_id = ?1 "
                                          "AND printing_id = ?2"
                                        : "UPDATE allocations SET quantity = quantity - ?3 WHERE "
                                          "sub_collection_id = ?1 AND printing_id = ?2");
            set.bindAll(subCollection, printingId);
            if (taken != count)
                set.bindAll(taken);
            set.run();
        }
    }
    return true;
}

// Copies and foil are settled separately. A lot of 3 going from foil to plain has equal copy
// counts before and after, so neither branch runs and foil drops by 3. New copies go to the pool.
void Collection::lotChanged(std::int64_t userId, std::int64_t printingId, std::int64_t copiesBefore,
                            std::int64_t foilBefore, std::int64_t copiesAfter,
                            std::int64_t foilAfter) {
    if (copiesAfter < copiesBefore) {
        // Foil is passed as 0 because the update further down moves it; passing the change here as
        // well would subtract it twice. On false the printing's row is gone, and there are no
        // counts left to adjust.
        if (!takeCopies(userId, printingId, copiesBefore - copiesAfter, 0))
            return;
    } else if (copiesAfter > copiesBefore) {
        auto grow = m_db.prepare("UPDATE owned_printings SET unassigned = unassigned + ? "
                                 "WHERE user_id = ? AND printing_id = ?");
        grow.bindAll(copiesAfter - copiesBefore, userId, printingId).run();
    }
    // The foil count moves by the lot's change alone; the counts then agree with the lots.
    auto foil = m_db.prepare("UPDATE owned_printings SET foil = MAX(foil + ?, 0) "
                             "WHERE user_id = ? AND printing_id = ?");
    foil.bindAll(foilAfter - foilBefore, userId, printingId).run();
    changed(userId, printingId);
}

// Tests for the row and not for copies, so a printing whose counts are all zero still counts as
// owned.
bool Collection::owns(std::int64_t userId, std::int64_t printingId) {
    auto owned =
        m_db.prepare("SELECT 1 FROM owned_printings WHERE user_id = ? AND printing_id = ?");
    return owned.bindAll(userId, printingId).step();
}

// Returns true for a printing already owned too; false means just that the catalogue has no such
// printing. It has its own insert because the row starts with one copy, where ensureOwned() starts
// with none.
bool Collection::own(std::int64_t userId, std::int64_t printingId) {
    auto card = m_db.prepare("SELECT card_id FROM printings WHERE id = ?");
    if (!card.bind(printingId).step())
        return false;
    const std::int64_t cardId = card.i64(0);
    auto insert = m_db.prepare(
        "INSERT INTO owned_printings (user_id, printing_id, card_id, unassigned, added_seq) "
        "VALUES (?1, ?2, ?3, 1, (SELECT COALESCE(MAX(added_seq), 0) + 1 FROM owned_printings "
        "WHERE user_id = ?1)) ON CONFLICT DO NOTHING");
    insert.bindAll(userId, printingId, cardId).run();
    // A row that was already there keeps its counts, so there is nothing to reconcile or log.
    if (m_db.changes() > 0)
        changed(userId, printingId);
    return true;
}

// Once the row is gone, changed() sees a printing without copies and logs zeros for today.
// Dropping a printing that isn't owned does nothing and writes no log row.
void Collection::disown(std::int64_t userId, std::int64_t printingId) {
    auto remove = m_db.prepare("DELETE FROM owned_printings WHERE user_id = ? AND printing_id = ?");
    remove.bindAll(userId, printingId).run();
    if (m_db.changes() > 0)
        changed(userId, printingId);
}

// Changes the counts alone and leaves it to changed() to bring the lots along, unlike addLot(),
// which is told the details of the copies. `foil` is a part of `quantity`, not an addition to it.
void Collection::addCopies(std::int64_t userId, std::int64_t printingId, const Copies& copies) {
    auto card = m_db.prepare("SELECT card_id FROM printings WHERE id = ?");
    card.bind(printingId).step();
    ensureOwned(userId, printingId, card.i64(0));
    auto update = m_db.prepare(
        "UPDATE owned_printings SET unassigned = unassigned + ?, foil = foil + ?, "
        "added_seq = (SELECT MAX(added_seq) + 1 FROM owned_printings WHERE user_id = ?3) "
        "WHERE user_id = ?3 AND printing_id = ?");
    update.bindAll(copies.quantity, copies.foil, userId, printingId).run();
    changed(userId, printingId);
}

// The quantity replaces the old one and is not balanced against other places: raising a
// sub-collection from 1 to 3 adds two copies to the total and leaves the pool as it is.
// moveToSubCollection() is the one that keeps the total. The printing becomes owned if it wasn't,
// even when the quantity is 0.
void Collection::setAllocation(std::int64_t userId, std::int64_t printingId,
                               std::optional<std::int64_t> subCollectionId, std::int64_t quantity) {
    auto card = m_db.prepare("SELECT card_id FROM printings WHERE id = ?");
    card.bind(printingId).step();
    ensureOwned(userId, printingId, card.i64(0));
    if (!subCollectionId) {
        // Foil can't exceed the new total, which is the new pool plus the allocations. With 1 copy
        // allocated and 3 foil, setting the pool to 1 makes the total 2 and cuts foil to 2. The
        // quantity is bound twice, once for the pool and once for this limit.
        auto update = m_db.prepare("UPDATE owned_printings SET unassigned = ?, "
                                   "foil = MIN(foil, ? + (SELECT COALESCE(SUM(quantity), 0) "
                                   "FROM allocations WHERE user_id = ?3 AND printing_id = ?4)) "
                                   "WHERE user_id = ?3 AND printing_id = ?4");
        update.bindAll(quantity, quantity, userId, printingId).run();
    } else if (quantity == 0) {
        auto remove =
            m_db.prepare("DELETE FROM allocations WHERE sub_collection_id = ? AND printing_id = ?");
        remove.bindAll(*subCollectionId, printingId).run();
    } else {
        auto upsert = m_db.prepare(
            "INSERT INTO allocations (sub_collection_id, user_id, printing_id, quantity) "
            "VALUES (?, ?, ?, ?) ON CONFLICT (sub_collection_id, printing_id) "
            "DO UPDATE SET quantity = excluded.quantity");
        upsert.bindAll(*subCollectionId, userId, printingId, quantity).run();
    }
    changed(userId, printingId);
}

// The pool comes first, with null for id and name, and is left out when empty. The sub-collections
// follow in the same order in which takeCopies() empties them.
Json Collection::allocations(std::int64_t userId, std::int64_t printingId) {
    Json list = Json::array();
    auto pool = m_db.prepare(
        "SELECT unassigned FROM owned_printings WHERE user_id = ? AND printing_id = ?");
    if (pool.bindAll(userId, printingId).step() && pool.i64(0) > 0)
        list.push_back({{"subCollectionId", nullptr},
                        {"subCollectionName", nullptr},
                        {"quantity", pool.i64(0)}});
    auto rows = m_db.prepare(
        "SELECT a.sub_collection_id, s.name, a.quantity FROM allocations a "
        "JOIN sub_collections s ON s.id = a.sub_collection_id "
        "WHERE a.user_id = ? AND a.printing_id = ? ORDER BY s.name COLLATE NOCASE, s.id");
    rows.bindAll(userId, printingId);
    while (rows.step())
        list.push_back({{"subCollectionId", rows.i64(0)},
                        {"subCollectionName", rows.text(1)},
                        {"quantity", rows.i64(2)}});
    return list;
}

void Collection::exportLines(std::int64_t userId, const ExportSink& sink) {
    auto stmt =
        m_db.prepare(std::string("SELECT c.name, p.set_code, COALESCE(p.collector_number, ''), ") +
                     kOwnedCopiesSql +
                     ", o.foil, p.price_eur, p.price_eur_foil "
                     "FROM owned_printings o JOIN printings p ON p.id = o.printing_id "
                     "JOIN cards c ON c.id = o.card_id WHERE o.user_id = ? "
                     "ORDER BY c.name COLLATE NOCASE, p.set_code, p.collector_number");
    stmt.bind(userId);
    while (stmt.step()) {
        // The export line holds views of these strings, so they have to live until splitCopies()
        // has called the sink.
        const std::string name = stmt.text(0);
        const std::string setCode = stmt.text(1);
        const std::string number = stmt.text(2);
        splitCopies({name, setCode, number, 0, false, stmt.optF64(5)}, stmt.i64(3), stmt.i64(4),
                    stmt.optF64(6), sink);
    }
}

void Collection::splitCopies(const ExportLine& printing, std::int64_t copies, std::int64_t foil,
                             const std::optional<double>& foilPrice, const ExportSink& sink) {
    // Capping foil keeps the two lines adding up to the copies: 5 copies with 2 foil give lines of
    // 3 and 2, while 4 copies with a foil count of 6 give a single foil line of 4. No copies give
    // no line.
    foil = std::min(foil, copies);
    ExportLine line = printing;
    if (copies - foil > 0) {
        line.quantity = copies - foil;
        sink(line);
    }
    if (foil > 0) {
        line.quantity = foil;
        line.foil = true;
        // Without a foil price the plain price stands in. If both are missing, the line has no
        // price.
        line.price = foilPrice ? foilPrice : printing.price;
        sink(line);
    }
}

Json Collection::subCollections(std::int64_t userId) {
    auto stmt = m_db.prepare(std::string(kSubCollectionSelect) + "ORDER BY s.id");
    stmt.bind(userId);
    Json list = Json::array();
    while (stmt.step())
        list.push_back(subCollectionJson(stmt));
    return list;
}

// The user is part of the condition, so another user's sub-collection gives nullopt just like an
// unknown id.
std::optional<Json> Collection::subCollection(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kSubCollectionSelect) + "AND s.id = ?");
    if (!stmt.bindAll(userId, id).step())
        return std::nullopt;
    return subCollectionJson(stmt);
}

// Total, lots and today's log row stay as they are, so changed() isn't needed. With 2 in the pool,
// a request for 5 moves 2.
void Collection::moveToSubCollection(std::int64_t userId, std::int64_t printingId,
                                     std::int64_t subCollectionId, std::int64_t quantity) {
    auto pool = m_db.prepare(
        "SELECT unassigned FROM owned_printings WHERE user_id = ? AND printing_id = ?");
    if (!pool.bindAll(userId, printingId).step())
        return;
    const std::int64_t moved = std::min(pool.i64(0), quantity);
    pool.reset();
    if (moved <= 0)
        return;
    auto take = m_db.prepare("UPDATE owned_printings SET unassigned = unassigned - ? "
                             "WHERE user_id = ? AND printing_id = ?");
    take.bindAll(moved, userId, printingId).run();
    // Adds to what the sub-collection already holds, where the similar statement in
    // setAllocation() replaces it.
    auto put =
        m_db.prepare("INSERT INTO allocations (sub_collection_id, user_id, printing_id, quantity) "
                     "VALUES (?, ?, ?, ?) ON CONFLICT (sub_collection_id, printing_id) "
                     "DO UPDATE SET quantity = allocations.quantity + excluded.quantity");
    put.bindAll(subCollectionId, userId, printingId, moved).run();
}

void Collection::removeFromSubCollection(std::int64_t userId, std::int64_t printingId,
                                         std::int64_t subCollectionId) {
    // Setting the place to 0 doesn't return its copies to the pool, so they leave the collection.
    // It also leaves the ownership row in place, possibly without copies, which is why the total
    // is checked next.
    setAllocation(userId, printingId, subCollectionId, 0);
    auto left = m_db.prepare(std::string("SELECT ") + kOwnedCopiesSql +
                             " FROM owned_printings o WHERE o.user_id = ? AND o.printing_id = ?");
    if (left.bindAll(userId, printingId).step() && left.i64(0) == 0) {
        left.reset();
        disown(userId, printingId);
    }
}

std::int64_t Collection::subCollectionNamed(std::int64_t userId, const std::string& name,
                                            bool* made) {
    auto find = m_db.prepare(
        "SELECT id FROM sub_collections WHERE user_id = ? AND name = ? ORDER BY id LIMIT 1");
    if (find.bindAll(userId, name).step())
        return find.i64(0);
    find.reset();
    // Written just when a sub-collection is created, so the caller has to set it to false
    // beforehand.
    if (made)
        *made = true;
    return createSubCollection(userId, name)["id"].get<std::int64_t>();
}

Json Collection::createSubCollection(std::int64_t userId, const std::string& name) {
    auto insert =
        m_db.prepare("INSERT INTO sub_collections (user_id, name) VALUES (?, ?) RETURNING id");
    // RETURNING delivers the new id from the insert itself, so a single step both writes the row
    // and makes the id readable.
    insert.bindAll(userId, name).step();
    return {{"id", insert.i64(0)}, {"name", name}, {"cardCount", 0}};
}

bool Collection::renameSubCollection(std::int64_t userId, std::int64_t id,
                                     const std::string& name) {
    auto update = m_db.prepare("UPDATE sub_collections SET name = ? WHERE id = ? AND user_id = ?");
    update.bindAll(name, id, userId).run();
    // False covers an unknown id as well as a sub-collection of another user.
    return m_db.changes() > 0;
}

bool Collection::deleteSubCollection(std::int64_t userId, std::int64_t id) {
    // This check comes first because the statement below picks the allocations by sub-collection
    // id alone.
    if (!subCollection(userId, id))
        return false;
    // Has to run before the delete, as it reads the allocations of the sub-collection. A pool of 1
    // and 3 copies placed here become a pool of 4. The IN condition is needed: for a printing
    // without an allocation here the inner SELECT gives NULL, and adding NULL would wipe out its
    // pool count. Totals don't change, so nothing is reconciled or logged.
    auto move = m_db.prepare(
        "UPDATE owned_printings SET unassigned = unassigned + (SELECT a.quantity FROM allocations "
        "a "
        "  WHERE a.sub_collection_id = ?1 AND a.printing_id = owned_printings.printing_id) "
        "WHERE user_id = ?2 AND printing_id IN "
        "  (SELECT printing_id FROM allocations WHERE sub_collection_id = ?1)");
    move.bindAll(id, userId).run();
    auto remove = m_db.prepare("DELETE FROM sub_collections WHERE id = ? AND user_id = ?");
    remove.bindAll(id, userId).run();
    return true;
}

} // namespace lumora::store
