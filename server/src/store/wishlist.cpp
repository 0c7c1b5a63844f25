/*
 * Keeps the cards a user wishes for as rows of wishlist_items and hands them out as JSON. The two
 * readers, items and item, run kSelect, turn rows into objects with render, then have attachCards
 * replace the card ids. A wish is open while acquired_at is null: acquire stamps it, after which
 * reads, updates and removal pass it by and only stats still counts it. Statements that touch a
 * given wish by its id for a caller also match the user id, so another user's wish behaves like
 * one that does not exist.
 */
#include "store/wishlist.h"

#include "store/cards.h"
#include "util/text.h"

#include <algorithm>

namespace lumora::store {

namespace {
// The cheapest price is that of the finish wished for, over every printing of the card.
constexpr const char* kSelect =
    "SELECT w.id, w.card_id, w.max_price_eur, (SELECT MIN(CASE WHEN w.foil = 1 THEN "
    "p.price_eur_foil ELSE p.price_eur END) FROM printings p WHERE p.card_id = w.card_id), "
    "w.priority, w.notes, w.foil, w.quantity FROM wishlist_items w "
    "WHERE w.user_id = ? AND w.acquired_at IS NULL ";

Json opt(const std::optional<double>& v) {
    return v ? Json(*v) : Json();
}
} // namespace

// Columns are read by position, so their order here must follow kSelect.
Json Wishlist::render(db::Statement& row) {
    const auto maxPrice = row.optF64(2);
    // MIN skips unpriced printings and gives null when none has a price in that finish; the alert
    // then stays off. A cheapest price equal to the limit does trigger it: 5.00 against 5.00 is
    // true.
    const auto cheapest = row.optF64(3);
    return {
        {"id", row.i64(0)},
        {"card", row.i64(1)}, // the id until attachCards swaps in the card
        {"maxPriceEur", opt(maxPrice)},
        {"cheapestPriceEur", opt(cheapest)},
        {"priceAlertTriggered", maxPrice && cheapest && *cheapest <= *maxPrice},
        {"priority", row.isNull(4) ? Json() : Json(row.i64(4))},
        {"notes", row.isNull(5) ? Json() : Json(row.text(5))},
        {"foil", row.i64(6) != 0},
        {"quantity", row.i64(7)},
    };
}

// Collects the ids first so that the cards come from a single lookup, then replaces each id. A
// card the lookup does not return becomes null, and its wish stays in the list.
void Wishlist::attachCards(std::int64_t userId, Json& items) {
    std::vector<std::int64_t> ids;
    for (const Json& item : items)
        ids.push_back(item["card"].get<std::int64_t>());
    const auto cards = Cards(m_db, m_publicUrl).byIdMap(userId, ids);
    for (Json& item : items) {
        const auto it = cards.find(item["card"].get<std::int64_t>());
        item["card"] = it == cards.end() ? Json() : it->second;
    }
}

Json Wishlist::items(std::int64_t userId) {
    auto stmt = m_db.prepare(std::string(kSelect) + "ORDER BY w.id");
    stmt.bind(userId);
    Json list = Json::array();
    while (stmt.step())
        list.push_back(render(stmt));
    attachCards(userId, list);
    return list;
}

std::optional<Json> Wishlist::item(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kSelect) + "AND w.id = ?");
    if (!stmt.bindAll(userId, id).step())
        return std::nullopt;
    // A list of one, so that attachCards serves this path too.
    Json list = Json::array();
    list.push_back(render(stmt));
    attachCards(userId, list);
    return list.front();
}

bool Wishlist::isWished(std::int64_t userId, std::int64_t cardId) {
    auto stmt = m_db.prepare("SELECT 1 FROM wishlist_items WHERE user_id = ? AND card_id = ? "
                             "AND acquired_at IS NULL");
    return stmt.bindAll(userId, cardId).step();
}

// Looks only at each member's value, not at `present`: a missing foil is stored as false, a
// missing quantity as 1, the others as null. It does not look for an existing wish; wishFor does
// that before calling it.
std::int64_t Wishlist::add(std::int64_t userId, std::int64_t cardId, const WishlistChange& values) {
    auto insert = m_db.prepare("INSERT INTO wishlist_items (user_id, card_id, max_price_eur, "
                               "notes, priority, foil, quantity) VALUES (?, ?, ?, ?, ?, ?, ?) "
                               "RETURNING id");
    insert
        .bindAll(userId, cardId, values.maxPriceEur.value, values.notes.value,
                 values.priority.value, values.foil.value.value_or(false),
                 values.quantity.value.value_or(1))
        .step();
    return insert.i64(0);
}

void Wishlist::update(std::int64_t userId, std::int64_t id, const WishlistChange& change) {
    auto stmt = m_db.prepare("UPDATE wishlist_items SET "
                             "max_price_eur = CASE WHEN ?1 THEN ?2 ELSE max_price_eur END, "
                             "notes = CASE WHEN ?3 THEN ?4 ELSE notes END, "
                             "priority = CASE WHEN ?5 THEN ?6 ELSE priority END, "
                             "foil = CASE WHEN ?9 THEN ?10 ELSE foil END, "
                             "quantity = CASE WHEN ?11 THEN ?12 ELSE quantity END "
                             "WHERE id = ?7 AND user_id = ?8 AND acquired_at IS NULL");
    // The arguments follow the parameter numbers, not the order of the SQL text: id and userId are
    // ?7 and ?8, foil and quantity come after them. Foil or quantity sent as null is written as
    // false or 1.
    stmt.bindAll(change.maxPriceEur.present, change.maxPriceEur.value, change.notes.present,
                 change.notes.value, change.priority.present, change.priority.value, id, userId,
                 change.foil.present, change.foil.value.value_or(false), change.quantity.present,
                 change.quantity.value.value_or(1))
        .run();
}

MissingWished Wishlist::wishFor(std::int64_t userId,
                                const std::vector<std::pair<std::int64_t, std::int64_t>>& missing) {
    MissingWished done;
    auto find = m_db.prepare("SELECT id, quantity FROM wishlist_items WHERE user_id = ? AND "
                             "card_id = ? AND acquired_at IS NULL ORDER BY id LIMIT 1");
    auto raise = m_db.prepare("UPDATE wishlist_items SET quantity = ? WHERE id = ?");
    for (const auto& [cardId, copies] : missing) {
        // A request for 300 copies becomes one for 250, the most a wish may ask for; zero or less
        // is skipped and not counted.
        const std::int64_t wanted = std::min<std::int64_t>(copies, 250);
        if (wanted <= 0)
            continue;
        find.bindAll(userId, cardId);
        if (find.step()) {
            // Both columns are copied out before the reset, which gives up the row and readies the
            // statement for the next card. A card listed twice, for 2 and then 3 copies, is added
            // with 2 and then raised to 3, not 5.
            const std::int64_t id = find.i64(0);
            const std::int64_t asked = find.i64(1);
            find.reset();
            if (asked >= wanted) {
                ++done.already;
                continue;
            }
            raise.bindAll(wanted, id).run();
            raise.reset();
            ++done.raised;
            continue;
        }
        find.reset();
        WishlistChange values;
        values.quantity = {true, wanted};
        add(userId, cardId, values);
        ++done.added;
    }
    return done;
}

bool Wishlist::remove(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare("DELETE FROM wishlist_items WHERE id = ? AND user_id = ? "
                             "AND acquired_at IS NULL");
    stmt.bindAll(id, userId).run();
    // Read right after the statement it reports on; false means no open wish of this user has that
    // id.
    return m_db.changes() > 0;
}

// The row is kept, and a second call changes nothing and returns false, so the first time stands.
bool Wishlist::acquire(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare("UPDATE wishlist_items SET acquired_at = ? "
                             "WHERE id = ? AND user_id = ? AND acquired_at IS NULL");
    stmt.bindAll(text::utcTimestamp(), id, userId).run();
    return m_db.changes() > 0;
}

Json Wishlist::stats(std::int64_t userId) {
    // COUNT(acquired_at) skips nulls, so it counts acquired wishes only. An aggregate gives a row
    // even for a user without wishes, hence no check on step.
    auto stmt = m_db.prepare("SELECT COUNT(acquired_at), COUNT(*) FROM wishlist_items "
                             "WHERE user_id = ?");
    stmt.bind(userId).step();
    return {{"acquiredCount", stmt.i64(0)}, {"totalCount", stmt.i64(1)}};
}

} // namespace lumora::store
