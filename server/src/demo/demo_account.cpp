/*
 * Creates a ready-to-browse demo user once, with a collection, wishes, goals, decks and an
 * invented past. ensureDemoAccount() does nothing if the email is already registered; otherwise it
 * creates the user and runs the fill steps inside one transaction. The steps choose cards by
 * querying the catalogue, so a sparse catalogue gives smaller samples rather than an error. Their
 * order matters: wishes leave out cards already owned, and the history step re-dates ownership
 * rows that must exist by then.
 */
#include "demo/demo_account.h"

#include "store/accounts.h"
#include "store/collection.h"
#include "store/decks.h"
#include "store/goals.h"
#include "store/wishlist.h"
#include "util/crypto.h"
#include "util/days.h"

#include <cmath>
#include <iostream>
#include <random>
#include <tuple>

namespace lumora::demo {

namespace {

// Returns the first column of each row in the query's own order, so any ranking or limit belongs
// in the SQL.
std::vector<std::int64_t> ids(db::Connection& db, const std::string& sql) {
    auto stmt = db.prepare(sql);
    std::vector<std::int64_t> out;
    while (stmt.step())
        out.push_back(stmt.i64(0));
    return out;
}

std::vector<store::DeckEntry> entries(const std::vector<std::int64_t>& cards, std::int64_t each) {
    std::vector<store::DeckEntry> out;
    for (std::int64_t card : cards)
        out.push_back({.cardId = card, .quantity = each});
    return out;
}

// Takes one printing per card, the one with the lowest id. Sorting by card_id % 37 first steps
// through the catalogue in strides: cards 37, 74, 111 and so on come before card 1.
void fillCollection(db::Connection& db, std::int64_t userId) {
    store::Collection collection(db);
    const store::Json binder = collection.createSubCollection(userId, "Classeur principal");
    const store::Json box = collection.createSubCollection(userId, "Boîte de doubles");
    // Cards that have a price, spread over the sets so every screen has something to show.
    const auto printings = ids(db, "SELECT MIN(p.id) FROM printings p WHERE p.price_eur IS NOT "
                                   "NULL GROUP BY p.card_id ORDER BY p.card_id % 37, p.card_id "
                                   "LIMIT 40");
    // The cycle of three keeps allocations within what is owned: i = 0 adds 1 copy and puts 1 in
    // the binder, i = 1 adds 2 and puts 2 in the box, i = 2 adds 3 and leaves them unallocated.
    for (std::size_t i = 0; i < printings.size(); ++i) {
        const std::int64_t printing = printings[i];
        collection.addCopies(userId, printing, {.quantity = 1 + static_cast<std::int64_t>(i % 3)});
        if (i % 3 == 0)
            collection.setAllocation(userId, printing, binder["id"].get<std::int64_t>(), 1);
        else if (i % 3 == 1)
            collection.setAllocation(userId, printing, box["id"].get<std::int64_t>(), 2);
    }
}

// Picks the dearest cards that have no row in owned_printings, so fillCollection() has to run
// first or the wishes could name cards the demo user already holds.
void fillWishes(db::Connection& db, std::int64_t userId) {
    store::Wishlist wishlist(db, "");
    const auto wished = ids(db, "SELECT c.id FROM cards c WHERE c.min_price_eur > 2 AND NOT "
                                "EXISTS (SELECT 1 FROM owned_printings o WHERE o.card_id = c.id) "
                                "ORDER BY c.min_price_eur DESC LIMIT 4");
    for (std::size_t i = 0; i < wished.size(); ++i) {
        store::WishlistChange change;
        change.priority.value = 0;
        // The first wish has a generous ceiling, so its price alert shows.
        if (i == 0)
            change.maxPriceEur.value = 500.0;
        else if (i == 1)
            change.maxPriceEur.value = 1.0;
        // The ceiling of 1.0 lies below every price the query lets through (over 2), so this wish
        // is still waiting for a drop, as its note says.
        if (i == 1)
            change.notes.value = "Attendre une baisse";
        wishlist.add(userId, wished[i], change);
    }
}

// Goals store filter criteria rather than card ids, so this step needs no catalogue query of its
// own.
void fillGoals(db::Connection& db, std::int64_t userId) {
    store::Goals goals(db);
    goals.create(userId, {.name = "Tous les dragons",
                          .description = "Chaque carte de type Dragon",
                          .filterCriteria = store::Json{{"type_line_contains", "Dragon"}}});
    goals.create(userId,
                 {.name = "Rares rouges de Modern",
                  .filterCriteria = store::Json{
                      {"color_identity", {"R"}}, {"rarity", "rare"}, {"format_legal", "modern"}}});
}

void fillDecks(db::Connection& db, std::int64_t userId) {
    store::Decks decks(db, "");
    // The commas in ',modern,' match a whole entry of the list; a bare 'modern' would also match
    // inside 'premodern'. Ten cards at 4 copies plus 20 Mountains make 60.
    auto red = entries(ids(db, "SELECT id FROM cards WHERE colors = 'R' AND type_line NOT LIKE "
                               "'%Land%' AND instr(legal_formats, ',modern,') > 0 "
                               "ORDER BY cmc, name LIMIT 10"),
                       4);
    const auto mountain = ids(db, "SELECT id FROM cards WHERE name = 'Mountain'");
    if (!mountain.empty())
        red.push_back({.cardId = mountain.front(), .quantity = 20});
    decks.create(userId, {.name = "Rouge agressif",
                          .format = "modern",
                          .description = "Un deck rapide de démonstration",
                          .entries = red});

    const auto commander = ids(db, "SELECT id FROM cards WHERE type_line LIKE 'Legendary "
                                   "Creature%' AND color_identity = 'G' AND instr(legal_formats, "
                                   "',commander,') > 0 ORDER BY name LIMIT 1");
    // Legendary creatures are left out so the commander chosen above cannot appear a second time.
    auto green = entries(ids(db, "SELECT id FROM cards WHERE color_identity = 'G' AND type_line "
                                 "NOT LIKE 'Legendary Creature%' AND instr(legal_formats, "
                                 "',commander,') > 0 ORDER BY name LIMIT 60"),
                         1);
    if (!commander.empty())
        green.insert(green.begin(),
                     {.cardId = commander.front(), .quantity = 1, .board = "commander"});
    const auto forest = ids(db, "SELECT id FROM cards WHERE name = 'Forest'");
    // 1 commander, 60 single cards and 39 Forests make 100; the total is lower if the catalogue
    // lacks some of them.
    if (!forest.empty())
        green.push_back({.cardId = forest.front(), .quantity = 39});
    decks.create(userId, {.name = "Forêt vivante", .format = "commander", .entries = green});
}

// The demo's past, plainly made up so that the charts have something to show at once: 180 days
// of prices walked back from the catalogue's (the same walk for a printing on every machine:
// seeded by its id), and the demo copies arriving over those days. Only on a catalogue with no
// earlier history: real prices are never mixed with invented ones.
constexpr int kDemoHistoryDays = 180;

void fillHistory(db::Connection& db, std::int64_t userId) {
    const std::int64_t today = days::today();
    // Rows dated today do not count as earlier history. If an older row exists, the whole step
    // ends here, so the ownership dates stay as they are too.
    auto older = db.prepare("SELECT 1 FROM price_history WHERE day < ? LIMIT 1");
    if (older.bindAll(today).step())
        return;
    std::vector<std::tuple<std::int64_t, std::optional<double>, std::optional<double>>> priced;
    auto rows = db.prepare("SELECT id, price_eur, price_eur_foil FROM printings "
                           "WHERE price_eur IS NOT NULL OR price_eur_foil IS NOT NULL");
    while (rows.step())
        priced.emplace_back(rows.i64(0), rows.optF64(1), rows.optF64(2));

    // A row that conflicts with a stored one is dropped, so a price already recorded for today is
    // kept.
    auto insert = db.prepare("INSERT INTO price_history (printing_id, day, eur, eur_foil) "
                             "VALUES (?,?,?,?) ON CONFLICT DO NOTHING");
    // Prices are stored as whole cents: 2.50 with factor 1.02 becomes 255. A missing price stays
    // empty and is stored as NULL.
    const auto cents = [](const std::optional<double>& price, double factor) {
        return price ? std::optional<std::int64_t>(std::llround(*price * factor * 100.0))
                     : std::nullopt;
    };
    for (const auto& [id, eur, foil] : priced) {
        std::mt19937_64 random(static_cast<std::uint64_t>(id));
        // Back from today: on about a third of the days the price moved by up to 4 %.
        std::vector<double> factor(kDemoHistoryDays, 1.0);
        for (int back = 1; back < kDemoHistoryDays; ++back) {
            // The top 53 bits scaled by 2^-53 give a number in [0, 1). This is done by hand
            // because the standard fixes the engine's output but not that of its distributions,
            // which may differ between libraries. Both numbers are drawn even on days without a
            // move, so each day uses up exactly two.
            const double move = static_cast<double>(random() >> 11) * 0x1.0p-53;
            const double size = static_cast<double>(random() >> 11) * 0x1.0p-53;
            // A size of 0.75 gives 1 + 0.25 * 0.08 = 1.02; the range runs from 0.96 to just under
            // 1.04. factor[0] stays 1.0, so the walk ends today at the catalogue's price, and
            // normal and foil prices move together.
            factor[back] = factor[back - 1] * (move < 0.33 ? 1.0 + (size - 0.5) * 0.08 : 1.0);
        }
        std::optional<std::int64_t> lastEur;
        std::optional<std::int64_t> lastFoil;
        // Goes from the oldest day to today and writes a row only when a price in cents changes:
        // 250, 250, 255 gives rows for the first and third day. A day without a row therefore
        // means the price stayed the same.
        for (int back = kDemoHistoryDays - 1; back >= 0; --back) {
            const auto dayEur = cents(eur, factor[back]);
            const auto dayFoil = cents(foil, factor[back]);
            if (back != kDemoHistoryDays - 1 && dayEur == lastEur && dayFoil == lastFoil)
                continue;
            insert.bindAll(id, today - back, dayEur, dayFoil).run();
            insert.reset();
            lastEur = dayEur;
            lastFoil = dayFoil;
        }
    }

    // The copies came one printing after another over the same days.
    std::vector<std::int64_t> held;
    auto owned =
        db.prepare("SELECT printing_id FROM ownership_log WHERE user_id = ? ORDER BY printing_id");
    owned.bindAll(userId);
    while (owned.step())
        held.push_back(owned.i64(0));
    auto backdate =
        db.prepare("UPDATE ownership_log SET day = ? WHERE user_id = ? AND printing_id = ?");
    // With 40 entries, the first lands 175 * 40 / 40 = 175 days back and the last 175 * 1 / 40 =
    // 4, rounded down. The oldest price is 179 days back, so each copy arrives after the prices
    // begin. With nothing held the loop does not run, so there is no division by zero.
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto back =
            static_cast<std::int64_t>((kDemoHistoryDays - 5) * (held.size() - i) / held.size());
        backdate.bindAll(today - back, userId, held[i]).run();
        backdate.reset();
    }
}

} // namespace

void ensureDemoAccount(db::Connection& connection, const std::string& email,
                       const std::string& password) {
    store::Accounts accounts(connection);
    // An existing account is left untouched, even if the given password differs from its own.
    if (accounts.byEmail(email))
        return;
    // The user and the sample data are committed together; otherwise a failure halfway would leave
    // an account that the check above accepts as complete on the next start.
    db::Transaction tx(connection);
    const auto user = accounts.create(
        {.name = "Compte démo", .email = email, .passwordHash = crypto::hashPassword(password)});
    if (!user)
        return;
    fillCollection(connection, user->id);
    fillWishes(connection, user->id);
    fillGoals(connection, user->id);
    fillDecks(connection, user->id);
    fillHistory(connection, user->id);
    tx.commit();
    // Printed after the commit, so the message appears only for an account that was really stored.
    std::cerr << "demo account created: " << email << std::endl;
}

} // namespace lumora::demo
