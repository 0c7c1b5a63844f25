/*
 * Fills a new account with sample data drawn from the card catalogue already in the database.
 * ensureDemoAccount creates the user and then runs the four fill steps on the same connection
 * inside one transaction. Each step selects card or printing ids with plain SQL and writes through
 * the store classes. The collection must come before the wishes, whose query leaves out cards that
 * are owned. Where the catalogue has fewer matching cards, the samples are simply smaller.
 */
#include "demo/demo_account.h"

#include "store/accounts.h"
#include "store/collection.h"
#include "store/decks.h"
#include "store/goals.h"
#include "store/wishlist.h"
#include "util/crypto.h"

#include <iostream>

namespace lumora::demo {

namespace {

// Collects the first column of each row, in the order of the query; no rows give an empty vector.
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

void fillCollection(db::Connection& db, std::int64_t userId) {
    store::Collection collection(db);
    const store::Json binder = collection.createSubCollection(userId, "Classeur principal");
    const store::Json box = collection.createSubCollection(userId, "Boîte de doubles");
    // Cards that have a price, spread over the sets so every screen has something to show.
    const auto printings = ids(db, "SELECT MIN(p.id) FROM printings p WHERE p.price_eur IS NOT "
                                   "NULL GROUP BY p.card_id ORDER BY p.card_id % 37, p.card_id "
                                   "LIMIT 40");
    for (std::size_t i = 0; i < printings.size(); ++i) {
        const std::int64_t printing = printings[i];
        // Copies are added before they are allocated. The index decides both: printing 0 has 1
        // copy, in the binder; printing 1 has 2, both in the box; printing 2 has 3, left
        // unallocated; then the pattern repeats.
        collection.addCopies(userId, printing, {.quantity = 1 + static_cast<std::int64_t>(i % 3)});
        if (i % 3 == 0)
            collection.setAllocation(userId, printing, binder["id"].get<std::int64_t>(), 1);
        else if (i % 3 == 1)
            collection.setAllocation(userId, printing, box["id"].get<std::int64_t>(), 2);
    }
}

void fillWishes(db::Connection& db, std::int64_t userId) {
    store::Wishlist wishlist(db, "");
    // Looks at owned_printings without a user, so a card owned by any account is passed over. The
    // dearest cards come first.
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
        if (i == 1)
            change.notes.value = "Attendre une baisse";
        // The second wish's ceiling of 1.0 lies below the query's floor of 2, so that card starts
        // out above what the wish allows. The third and fourth have no ceiling.
        wishlist.add(userId, wished[i], change);
    }
}

void fillGoals(db::Connection& db, std::int64_t userId) {
    store::Goals goals(db);
    // The JSON library reads a braced list of pairs that start with a string as an object, so this
    // filter is {"type_line_contains": "Dragon"}.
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
    // Ten cards at 4 copies make 40, and the 20 Mountains below bring the deck to 60. The commas
    // around modern match a whole entry of the comma-framed format list, not part of a longer
    // name.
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
    // Legendary creatures are left out so that the commander cannot appear a second time. With 60
    // single cards, 1 commander and 39 Forests the deck holds 100.
    auto green = entries(ids(db, "SELECT id FROM cards WHERE color_identity = 'G' AND type_line "
                                 "NOT LIKE 'Legendary Creature%' AND instr(legal_formats, "
                                 "',commander,') > 0 ORDER BY name LIMIT 60"),
                         1);
    if (!commander.empty())
        green.insert(green.begin(),
                     {.cardId = commander.front(), .quantity = 1, .commander = true});
    const auto forest = ids(db, "SELECT id FROM cards WHERE name = 'Forest'");
    if (!forest.empty())
        green.push_back({.cardId = forest.front(), .quantity = 39});
    decks.create(userId, {.name = "Forêt vivante", .format = "commander", .entries = green});
}

} // namespace

void ensureDemoAccount(db::Connection& connection, const std::string& email,
                       const std::string& password) {
    store::Accounts accounts(connection);
    if (accounts.byEmail(email))
        return;
    // One transaction covers the user and the samples. Without it, an interrupted start could
    // leave a half-filled account, which the check by email would take for a finished one from
    // then on.
    db::Transaction tx(connection);
    const auto user = accounts.create(
        {.name = "Compte démo", .email = email, .passwordHash = crypto::hashPassword(password)});
    if (!user)
        return;
    fillCollection(connection, user->id);
    fillWishes(connection, user->id);
    fillGoals(connection, user->id);
    fillDecks(connection, user->id);
    tx.commit();
    // Printed after the commit, so the message appears only once the account is stored.
    std::cerr << "demo account created: " << email << std::endl;
}

} // namespace lumora::demo
