/*
 * Keeps a user's copies of each printing as rows of collection_lots, one row per distinct set of
 * details. add() and change() go through sameAs() so that equal details end up in one row, while
 * reconcile() grows or shrinks the lots until they match the counts in owned_printings and
 * allocations. exportLines() only reads: it lays the lots of each printing over the places its
 * copies lie in and hands the resulting lines to a callback.
 */
#include "store/lots.h"

#include "store/owned_copies_sql.h"

#include <algorithm>
#include <map>

namespace lumora::store {

namespace {

// The order is a contract: lotOf() reads these as columns 0 to 10, and the nine from finish to
// proxy stand in the same order in bindDetails() and in the statements it fills.
constexpr const char* kLotColumns =
    "id, finish, condition, language, purchase_price, purchase_currency, purchase_date, signed, "
    "altered, proxy, quantity";

// Needs a row that a step has just delivered, selected with kLotColumns in front; columns after
// index 10 are left to the caller. The braces fill LotDetails by position, so its fields must keep
// their order too.
Lot lotOf(const db::Statement& row) {
    Lot lot;
    lot.id = row.i64(0);
    lot.details = {row.text(1),    row.optText(2),  row.optText(3),  row.optF64(4),  row.optText(5),
                   row.optText(6), row.i64(7) != 0, row.i64(8) != 0, row.i64(9) != 0};
    lot.quantity = row.i64(10);
    return lot;
}

// Fills nine placeholders in a row, going on from those already bound, so callers bind whatever
// stands before the details first and whatever follows them afterwards.
void bindDetails(db::Statement& statement, const LotDetails& d) {
    statement.bindAll(d.finish, d.condition, d.language, d.purchasePrice, d.purchaseCurrency,
                      d.purchaseDate, d.isSigned, d.altered, d.proxy);
}

// Compares with a bare lot of the same finish, so an etched lot with no other details is plain as
// well.
bool plain(const LotDetails& details) {
    return details == LotDetails::plain(details.finish);
}

} // namespace

std::vector<Lot> Lots::of(std::int64_t userId, std::int64_t printingId) {
    auto rows = m_db.prepare(std::string("SELECT ") + kLotColumns +
                             " FROM collection_lots WHERE user_id = ? AND printing_id = ? "
                             "ORDER BY id");
    rows.bindAll(userId, printingId);
    std::vector<Lot> lots;
    while (rows.step())
        lots.push_back(lotOf(rows));
    return lots;
}

// Gives nothing when the id belongs to another user, and then leaves printingId untouched;
// printingId may be null when the caller doesn't need it.
std::optional<Lot> Lots::lot(std::int64_t userId, std::int64_t lotId, std::int64_t* printingId) {
    auto row = m_db.prepare(std::string("SELECT ") + kLotColumns +
                            ", printing_id FROM collection_lots WHERE user_id = ? AND id = ?");
    if (!row.bindAll(userId, lotId).step())
        return std::nullopt;
    // Index 11 is the printing_id appended after the eleven columns of kLotColumns.
    if (printingId)
        *printingId = row.i64(11);
    return lotOf(row);
}

std::optional<std::int64_t> Lots::sameAs(std::int64_t userId, std::int64_t printingId,
                                         const LotDetails& details, std::int64_t except) {
    // The nullable columns use IS NOT DISTINCT FROM because NULL = NULL is not true in SQL: with a
    // plain equals sign, two lots without a condition would never match. If several rows match,
    // the lowest id wins.
    auto find = m_db.prepare(
        "SELECT id FROM collection_lots WHERE user_id = ? AND printing_id = ? AND id <> ? AND "
        "finish = ? AND condition IS NOT DISTINCT FROM ? AND language IS NOT DISTINCT FROM ? AND "
        "purchase_price IS NOT DISTINCT FROM ? AND purchase_currency IS NOT DISTINCT FROM ? AND "
        "purchase_date IS NOT DISTINCT FROM ? AND signed = ? AND altered = ? AND proxy = ? "
        "ORDER BY id LIMIT 1");
    find.bindAll(userId, printingId, except);
    bindDetails(find, details);
    if (!find.step())
        return std::nullopt;
    return find.i64(0);
}

std::int64_t Lots::add(std::int64_t userId, std::int64_t printingId, const LotDetails& details,
                       std::int64_t quantity, bool lookFirst) {
    // The 0 stands for no lot to leave out, which holds as long as ids are above 0. With lookFirst
    // false a new row is inserted unconditionally, so a matching lot would be duplicated.
    if (const auto same = lookFirst ? sameAs(userId, printingId, details, 0) : std::nullopt) {
        auto update =
            m_db.prepare("UPDATE collection_lots SET quantity = quantity + ? WHERE id = ?");
        update.bindAll(quantity, *same).run();
        return *same;
    }
    auto insert = m_db.prepare(
        "INSERT INTO collection_lots (user_id, printing_id, finish, condition, language, "
        "purchase_price, purchase_currency, purchase_date, signed, altered, proxy, quantity) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?) RETURNING id");
    insert.bindAll(userId, printingId);
    bindDetails(insert, details);
    insert.bindAll(quantity);
    // RETURNING hands the new id back as a row, so the insert is stepped and read like a query.
    insert.step();
    return insert.i64(0);
}

std::int64_t Lots::change(std::int64_t userId, std::int64_t printingId, std::int64_t lotId,
                          const LotDetails& details, std::int64_t quantity) {
    // The lot itself is left out of the search, or a change of quantity alone would find the lot,
    // add to it and then delete it.
    if (const auto same = sameAs(userId, printingId, details, lotId)) {
        auto merge =
            m_db.prepare("UPDATE collection_lots SET quantity = quantity + ? WHERE id = ?");
        // The quantity passed in counts, not the one stored: turning lot 4 (2 copies) into 3
        // copies with the details of lot 7 (5 copies) leaves lot 7 with 8 and deletes lot 4.
        merge.bindAll(quantity, *same).run();
        remove(lotId);
        return *same;
    }
    auto update = m_db.prepare(
        "UPDATE collection_lots SET finish = ?, condition = ?, language = ?, purchase_price = ?, "
        "purchase_currency = ?, purchase_date = ?, signed = ?, altered = ?, proxy = ?, "
        "quantity = ? WHERE id = ?");
    bindDetails(update, details);
    update.bindAll(quantity, lotId).run();
    return lotId;
}

// Selects by id alone, so the id must already come from a lookup for the right user, and the owned
// counts are not touched.
void Lots::remove(std::int64_t lotId) {
    auto remove = m_db.prepare("DELETE FROM collection_lots WHERE id = ?");
    remove.bindAll(lotId).run();
}

// Treats the printing as two separate sums, nonfoil and everything else, since foil() counts
// etched as foil. Lots are only touched on a side whose sum differs from its count.
void Lots::reconcile(std::int64_t userId, std::int64_t printingId) {
    auto counts = m_db.prepare(std::string("SELECT ") + kOwnedCopiesSql +
                               ", o.foil FROM owned_printings o WHERE o.user_id = ? AND "
                               "o.printing_id = ?");
    if (!counts.bindAll(userId, printingId).step())
        return; // not owned: its lots went with it
    const std::int64_t copies = counts.i64(0);
    // Capped so that the nonfoil share can't go negative: a foil count of 4 with 3 copies asks for
    // 3 foil and 0 nonfoil.
    const std::int64_t foil = std::min(counts.i64(1), copies);
    counts.reset();
    // One snapshot serves both rounds, because what the nonfoil round writes never alters a foil
    // lot. The pointers in order point into it, so it must not change while they are in use.
    std::vector<Lot> lots = of(userId, printingId);
    for (const bool foiled : {false, true}) {
        const std::int64_t wanted = foiled ? foil : copies - foil;
        std::int64_t held = 0;
        for (const Lot& lot : lots)
            if (lot.details.foil() == foiled)
                held += lot.quantity;
        if (held < wanted) {
            add(userId, printingId, LotDetails::plain(foiled ? "foil" : "nonfoil"), wanted - held);
            continue;
        }
        // The plain lot gives first, then the most recent ones.
        std::vector<const Lot*> order;
        for (const Lot& lot : lots)
            if (lot.details.foil() == foiled)
                order.push_back(&lot);
        std::stable_sort(order.begin(), order.end(), [](const Lot* a, const Lot* b) {
            if (plain(a->details) != plain(b->details))
                return plain(a->details);
            return a->id > b->id;
        });
        // Zero when the sums already agree, and the loop then stops at once. With 3 to take from a
        // plain lot of 2 and a newer lot of 4, the plain lot is deleted and the other drops to 3.
        std::int64_t excess = held - wanted;
        for (const Lot* lot : order) {
            if (excess == 0)
                break;
            const std::int64_t taken = std::min(excess, lot->quantity);
            excess -= taken;
            if (taken == lot->quantity) {
                remove(lot->id);
            } else {
                auto update =
                    m_db.prepare("UPDATE collection_lots SET quantity = quantity - ? WHERE id = ?");
                update.bindAll(taken, lot->id).run();
            }
        }
    }
}

void Lots::exportLines(std::int64_t userId, const std::function<void(const LotLine&)>& sink) {
    // Each printing's places: the pool first, then the sub-collections by name.
    std::map<std::int64_t, std::vector<std::pair<std::optional<std::string>, std::int64_t>>> places;
    // Has to run before the allocations are read, since the order of insertion puts the pool first
    // among a printing's places.
    auto pools = m_db.prepare(
        "SELECT printing_id, unassigned FROM owned_printings WHERE user_id = ? AND unassigned > 0");
    pools.bind(userId);
    while (pools.step())
        places[pools.i64(0)].emplace_back(std::nullopt, pools.i64(1));
    auto allocations = m_db.prepare(
        "SELECT a.printing_id, s.name, a.quantity FROM allocations a JOIN sub_collections s ON "
        "s.id = a.sub_collection_id WHERE a.user_id = ? AND a.quantity > 0 "
        "ORDER BY a.printing_id, s.name COLLATE NOCASE, s.id");
    allocations.bind(userId);
    while (allocations.step())
        places[allocations.i64(0)].emplace_back(allocations.text(1), allocations.i64(2));

    auto printings = m_db.prepare(
        "SELECT p.id, c.name, p.set_code, COALESCE(p.collector_number, ''), p.scryfall_id "
        "FROM owned_printings o JOIN printings p ON p.id = o.printing_id "
        "JOIN cards c ON c.id = o.card_id WHERE o.user_id = ? "
        "ORDER BY c.name COLLATE NOCASE, p.set_code, p.collector_number, p.id");
    printings.bind(userId);
    std::vector<LotLine> heads;
    while (printings.step()) {
        LotLine head;
        head.printingId = printings.i64(0);
        head.name = printings.text(1);
        head.setCode = printings.text(2);
        head.collectorNumber = printings.text(3);
        head.scryfallId = printings.text(4);
        heads.push_back(std::move(head));
    }
    // The heads are read in full beforehand, so the printings query is finished by the time of()
    // and the callback run.
    for (LotLine& head : heads) {
        auto& where = places[head.printingId];
        std::size_t place = 0;
        // Copies the current place can still take. Lots and places are walked side by side: lots
        // of 3 and 2 over a pool of 4 and a sub-collection of 1 give lines of 3 (pool), 1 (pool)
        // and 1 (sub-collection).
        std::int64_t left = where.empty() ? 0 : where.front().second;
        for (const Lot& lot : of(userId, head.printingId)) {
            std::int64_t rest = lot.quantity;
            // Both place queries skip quantities of 0, so each pass takes at least one copy and
            // the loop ends. Copies beyond the last place produce no line.
            while (rest > 0 && place < where.size()) {
                const std::int64_t taken = std::min(rest, left);
                LotLine line = head;
                line.details = lot.details;
                line.place = where[place].first;
                line.quantity = taken;
                sink(line);
                rest -= taken;
                left -= taken;
                // Moves on only when the place is full, so the next lot continues in a half-filled
                // one.
                if (left == 0 && ++place < where.size())
                    left = where[place].second;
            }
        }
    }
}

// Json is an ordered type, so the keys come out in the order written here.
Json Lots::json(const Lot& lot) {
    using http::orNull;
    return {{"id", lot.id},
            {"finish", lot.details.finish},
            {"condition", orNull(lot.details.condition)},
            {"language", orNull(lot.details.language)},
            {"purchasePrice", orNull(lot.details.purchasePrice)},
            {"purchaseCurrency", orNull(lot.details.purchaseCurrency)},
            {"purchaseDate", orNull(lot.details.purchaseDate)},
            {"signed", lot.details.isSigned},
            {"altered", lot.details.altered},
            {"proxy", lot.details.proxy},
            {"quantity", lot.quantity}};
}

} // namespace lumora::store
