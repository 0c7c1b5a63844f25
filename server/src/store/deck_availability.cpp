/*
 * Works out, for one deck of one user, which cards the collection covers and what buying the rest
 * would cost. A handful of grouped queries first fill maps keyed by card id, or by printing id for
 * preferred prices. One pass over the deck's entries then joins those maps in memory and builds
 * the JSON, with totals gathered along the way. The order of that pass matters, because owned
 * copies are handed out entry by entry and a copy given to one entry is gone for the next.
 */
#include "store/decks.h"
#include "store/owned_copies_sql.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lumora::store {

namespace {

// The price travels with the printing it belongs to, so the answer can name which printing to buy.
struct Price {
    std::int64_t printingId = 0;
    double eur = 0;
};

// Null tells the client that no price is known, which differs from a price of 0.
Json priceJson(const std::optional<Price>& price) {
    if (!price)
        return nullptr;
    return {{"printingId", price->printingId}, {"priceEur", price->eur}};
}

// Nothing to buy costs 0 even when the price is unknown; null is left for copies that are needed
// but have no price. The result is rounded to cents: 3 copies at 0.125 make 0.375, given as 0.38.
Json cost(const std::optional<Price>& price, std::int64_t missing) {
    if (missing == 0)
        return 0.0;
    if (!price)
        return nullptr;
    return std::round(price->eur * static_cast<double>(missing) * 100.0) / 100.0;
}

// Every row of a statement, bound with these values in order.
template <class Row, class... Values>
void eachRow(db::Connection& db, const std::string& sql, Row&& row, const Values&... values) {
    auto statement = db.prepare(sql);
    // The values follow the numbers in the SQL, so a query using ?1 for the user and ?2 for the
    // deck must be passed userId, then id.
    statement.bindAll(values...);
    while (statement.step())
        row(statement);
}

// The cards of the deck bound as parameter `n`.
std::string cardsOfDeck(int n) {
    // Takes the cards of every board, the maybe board included, since those entries also show what
    // is owned.
    return "(SELECT card_id FROM deck_cards WHERE deck_id = ?" + std::to_string(n) + ")";
}

} // namespace

Json Decks::availability(std::int64_t userId, std::int64_t id) {
    // The price queries and the entry query below filter by deck id alone, so this check is what
    // ties them to the user.
    if (!exists(userId, id))
        return nullptr;

    // Cards without a row stay absent from these maps and are read as 0 later.
    std::map<std::int64_t, std::int64_t> owned, unassigned, elsewhere;
    // kOwnedCopiesSql is placed inside SUM, so it must be a per-row expression valid for
    // owned_printings under the alias o. Grouping by card adds up all the printings of a card.
    eachRow(
        m_db,
        std::string("SELECT o.card_id, SUM(") + kOwnedCopiesSql +
            "), SUM(o.unassigned) FROM owned_printings o WHERE o.user_id = ?1 AND o.card_id "
            "IN " +
            cardsOfDeck(2) + " GROUP BY o.card_id",
        [&](const db::Statement& row) {
            owned[row.i64(0)] = row.i64(1);
            unassigned[row.i64(0)] = row.i64(2);
        },
        userId, id);
    // DISTINCT matters when this deck has a card in two entries, say main and sideboard: without
    // it each entry of another deck would join twice and its 3 copies would count as 6.
    eachRow(
        m_db,
        // From the deck's cards to their entries (by card), then to the user's decks: a few
        // hundred rows, where the user's decks would be read whole.
        "SELECT e.card_id, SUM(e.quantity) FROM (SELECT DISTINCT card_id FROM deck_cards WHERE "
        "deck_id = ?2) mine JOIN deck_cards e ON e.card_id = mine.card_id JOIN decks d ON d.id = "
        "e.deck_id WHERE d.user_id = ?1 AND d.id <> ?2 AND e.board <> 'maybe' GROUP BY "
        "e.card_id",
        [&](const db::Statement& row) { elsewhere[row.i64(0)] = row.i64(1); }, userId, id);
    std::map<std::int64_t, Json> places;
    // Allocations are per printing; grouping by card and sub-collection merges several printings
    // kept in the same place into one line.
    eachRow(
        m_db,
        "SELECT o.card_id, s.id, s.name, SUM(a.quantity) FROM allocations a JOIN "
        "owned_printings o ON o.user_id = a.user_id AND o.printing_id = a.printing_id JOIN "
        "sub_collections s ON s.id = a.sub_collection_id WHERE a.user_id = ?1 AND o.card_id "
        "IN " +
            cardsOfDeck(2) + " GROUP BY o.card_id, s.id, s.name ORDER BY o.card_id, s.name, s.id",
        [&](const db::Statement& row) {
            // A new map value is null and turns into an array at its first push_back. The rows
            // come sorted by name, so the list is too.
            places[row.i64(0)].push_back(
                {{"id", row.i64(1)}, {"name", row.text(2)}, {"copies", row.i64(3)}});
        },
        userId, id);
    // Today's cheapest paper printing of each card, and the price of each preferred printing.
    std::map<std::int64_t, Price> cheapest;
    eachRow(
        m_db,
        "SELECT p.card_id, p.id, p.price_eur FROM printings p WHERE p.card_id IN " +
            cardsOfDeck(1) +
            " AND p.price_eur IS NOT NULL AND p.digital = 0 ORDER BY p.card_id, p.price_eur, "
            "p.id",
        [&](const db::Statement& row) {
            // Rows arrive cheapest first within a card and try_emplace keeps the first one, so
            // later, dearer rows are ignored. On equal prices the lowest printing id wins.
            cheapest.try_emplace(row.i64(0), Price{row.i64(1), row.f64(2)});
        },
        id);
    // Keyed by printing, not by card, as two entries of one card may prefer different printings.
    std::map<std::int64_t, double> preferredPrice;
    eachRow(
        m_db,
        "SELECT p.id, p.price_eur FROM printings p WHERE p.id IN (SELECT printing_id FROM "
        "deck_cards WHERE deck_id = ?) AND p.price_eur IS NOT NULL",
        [&](const db::Statement& row) { preferredPrice[row.i64(0)] = row.f64(1); }, id);

    // The owned copies go to the entries in the deck's order: the commander, the main deck, the
    // sideboard, then the cards considered.
    auto rows = m_db.prepare(
        "SELECT e.id, e.card_id, c.name, e.board, e.quantity, e.printing_id FROM deck_cards e "
        "JOIN cards c ON c.id = e.card_id WHERE e.deck_id = ? ORDER BY CASE e.board WHEN "
        "'commander' THEN 0 WHEN 'main' THEN 1 WHEN 'sideboard' THEN 2 ELSE 3 END, e.id");
    rows.bind(id);
    // Copies already handed out per card, shared by all the entries of that card.
    std::map<std::int64_t, std::int64_t> given;
    Json entries = Json::array();
    std::int64_t missingCopies = 0;
    double missingCost = 0, missingPreferredCost = 0, value = 0;
    bool costKnown = true, preferredKnown = true;
    while (rows.step()) {
        const std::int64_t cardId = rows.i64(1);
        const std::string board = rows.text(3);
        const std::int64_t quantity = rows.i64(4);
        const std::optional<std::int64_t> printingId = rows.optI64(5);
        const std::int64_t ownedCopies = owned.count(cardId) ? owned[cardId] : 0;
        std::int64_t& used = given[cardId];
        // With 3 copies owned, a main entry of 2 takes 2, then a sideboard entry of 2 gets clamp(3
        // - 2, 0, 2) = 1 and misses 1. The clamp needs a quantity of at least 0.
        const std::int64_t covered = std::clamp<std::int64_t>(ownedCopies - used, 0, quantity);
        used += covered;
        const std::int64_t missing = quantity - covered;

        std::optional<Price> low;
        if (const auto it = cheapest.find(cardId); it != cheapest.end())
            low = it->second;
        std::optional<Price> preferred;
        if (printingId)
            if (const auto it = preferredPrice.find(*printingId); it != preferredPrice.end())
                preferred = Price{*printingId, it->second};
        // An entry with a preferred printing that has no price stays without one here; it does not
        // fall back to the cheapest printing.
        const std::optional<Price>& chosen = printingId ? preferred : low;
        // Cards considered are listed with their own missing count and costs but stay out of the
        // totals. As they come last in the order, they take no copy from the boards that count.
        if (board != "maybe") {
            missingCopies += missing;
            // Only copies still to buy can make a total unknown; a fully covered entry without a
            // price changes nothing.
            if (missing > 0) {
                costKnown = costKnown && low.has_value();
                preferredKnown = preferredKnown && chosen.has_value();
                if (low)
                    missingCost += low->eur * static_cast<double>(missing);
                if (chosen)
                    missingPreferredCost += chosen->eur * static_cast<double>(missing);
            }
            // The value covers every copy, owned or not, and passes over cards without a price.
            if (low)
                value += low->eur * static_cast<double>(quantity);
        }
        entries.push_back(
            {{"id", rows.i64(0)},
             {"cardId", cardId},
             {"name", rows.text(2)},
             {"board", board},
             {"quantity", quantity},
             {"owned", ownedCopies},
             {"usedByOtherDecks", elsewhere.count(cardId) ? elsewhere[cardId] : 0},
             {"unassigned", unassigned.count(cardId) ? unassigned[cardId] : 0},
             {"subCollections", places.count(cardId) ? places[cardId] : Json::array()},
             {"missing", missing},
             {"cheapest", priceJson(low)},
             {"preferred", priceJson(preferred)},
             {"missingCostEur", cost(low, missing)},
             {"missingCostPreferredEur", cost(chosen, missing)}});
    }
    // Totals are rounded once, after summing, so they may differ from the sum of the entries'
    // rounded costs: two entries at 0.125 show 0.13 each but total 0.25.
    const auto rounded = [](double eur) { return std::round(eur * 100.0) / 100.0; };
    // A single missing card without a price turns the matching total into null rather than a sum
    // that is too low.
    return {
        {"deckId", id},
        {"entries", std::move(entries)},
        {"missingCopies", missingCopies},
        {"missingCostEur", costKnown ? Json(rounded(missingCost)) : Json()},
        {"missingCostPreferredEur", preferredKnown ? Json(rounded(missingPreferredCost)) : Json()},
        {"valueEur", rounded(value)}};
}

} // namespace lumora::store
