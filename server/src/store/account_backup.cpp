/*
 * Copies a user's collection, wishlist, goals and decks to one JSON document and back into a
 * database whose row ids may differ. Cards and printings therefore travel by their oracle and
 * Scryfall ids, and sub-collections by a key that has meaning only within the document. Restoring
 * has two phases: the whole document is checked and its cards looked up in memory, then rows are
 * written from what was gathered. Reader turns a malformed member into an error naming its place.
 * A restore adds to what the account holds, so isEmpty and clear are there for the caller to use
 * beforehand.
 */
#include "store/account_backup.h"

#include "store/collection.h"
#include "store/decks.h"
#include "util/text.h"

#include <algorithm>
#include <limits>
#include <map>

namespace lumora::store {

using http::orNull;

namespace {

// Reading a backup: each member of its type, or a 422 that says where.
class Reader {
public:
    // It always throws, and [[noreturn]] tells the compiler so. The readers below can therefore
    // use a value straight after their check without an else branch.
    [[noreturn]] static void fail(const std::string& where) {
        throw http::invalid("backup", "Sauvegarde illisible : " + where);
    }
    // The reference points into the caller's document and is valid as long as that is. A member
    // that is present but null passes here; the typed readers decide whether null is allowed.
    static const Json& member(const Json& object, const char* key, const std::string& where) {
        if (!object.is_object() || !object.contains(key))
            fail(where + "." + key + " manque");
        return object.at(key);
    }
    static const Json& array(const Json& object, const char* key, const std::string& where) {
        const Json& value = member(object, key, where);
        if (!value.is_array())
            fail(where + "." + key + " n'est pas une liste");
        return value;
    }
    static std::string text(const Json& object, const char* key, const std::string& where) {
        const Json& value = member(object, key, where);
        if (!value.is_string())
            fail(where + "." + key + " n'est pas un texte");
        return value.get<std::string>();
    }
    // The key itself must be there: null means no value, while a missing key is an error. write
    // keeps to this by putting null for an empty column.
    static std::optional<std::string> optionalText(const Json& object, const char* key,
                                                   const std::string& where) {
        const Json& value = member(object, key, where);
        if (value.is_null())
            return std::nullopt;
        if (!value.is_string())
            fail(where + "." + key + " n'est pas un texte");
        return value.get<std::string>();
    }
    // A number written as 4.0 is refused, since the JSON library stores it as floating point. The
    // type is tested first, so get is not reached for text or null. By default negative numbers
    // are refused as well; callers pass 1 where a count of zero makes no sense.
    static std::int64_t integer(const Json& object, const char* key, const std::string& where,
                                std::int64_t least = 0) {
        const Json& value = member(object, key, where);
        if (!value.is_number_integer() || value.get<std::int64_t>() < least)
            fail(where + "." + key + " n'est pas un nombre entier valide");
        return value.get<std::int64_t>();
    }
    static std::optional<std::int64_t> optionalInteger(const Json& object, const char* key,
                                                       const std::string& where) {
        if (member(object, key, where).is_null())
            return std::nullopt;
        // The lowest 64-bit value as the bound switches the range check off, so negative numbers
        // pass here, unlike in integer by default.
        return integer(object, key, where, std::numeric_limits<std::int64_t>::min());
    }
    static std::optional<double> optionalNumber(const Json& object, const char* key,
                                                const std::string& where) {
        const Json& value = member(object, key, where);
        if (value.is_null())
            return std::nullopt;
        // Whole numbers are accepted as well as fractions, so a price of 5 and one of 5.0 both
        // pass; negative ones do not.
        if (!value.is_number() || value.get<double>() < 0)
            fail(where + "." + key + " n'est pas un nombre valide");
        return value.get<double>();
    }
    // The copies a wish asks for; 1 in a backup written before wishes had a count.
    static std::int64_t wishedCopies(const Json& wish, const std::string& where) {
        // Only an absent count falls back to 1. One that is present must be a whole number from 1
        // to 250, so null, 0 and 251 are all refused.
        if (!wish.is_object() || !wish.contains("quantity"))
            return 1;
        const std::int64_t copies = integer(wish, "quantity", where, 1);
        if (copies > 250)
            fail(where + ".quantity dépasse 250");
        return copies;
    }
    static bool flag(const Json& object, const char* key, const std::string& where) {
        const Json& value = member(object, key, where);
        if (!value.is_boolean())
            fail(where + "." + key + " ne vaut ni true ni false");
        return value.get<bool>();
    }
};

} // namespace

Json AccountBackup::write(std::int64_t userId) {
    // restore compares both format and version with what is written here, so raising kVersion
    // makes it refuse the backups already made. A new member that restore treats as optional needs
    // no new version.
    Json backup = {
        {"format", "lumora-account"}, {"version", kVersion}, {"createdAt", text::utcTimestamp()}};
    Json subCollections = Json::array();
    // The row id goes out as "key" so that the allocations below can point to their sub-collection
    // by it. restore gives each one a new id and uses the key just for matching.
    auto subs = m_db.prepare("SELECT id, name FROM sub_collections WHERE user_id = ? ORDER BY id");
    subs.bind(userId);
    while (subs.step())
        subCollections.push_back({{"key", subs.i64(0)}, {"name", subs.text(1)}});
    backup["subCollections"] = std::move(subCollections);

    // Lots and allocations come from queries of their own and are attached by printing id through
    // the map. The map sorts by id, so the order of adding is kept separately: if printing 9 was
    // added before printing 4, the list still has 9 first.
    std::map<std::int64_t, Json> printings;
    std::vector<std::int64_t> order;
    auto owned = m_db.prepare(
        "SELECT o.printing_id, p.scryfall_id, o.unassigned, o.foil, o.added_seq FROM "
        "owned_printings o JOIN printings p ON p.id = o.printing_id WHERE o.user_id = ? "
        "ORDER BY o.added_seq, o.printing_id");
    owned.bind(userId);
    while (owned.step()) {
        order.push_back(owned.i64(0));
        printings[owned.i64(0)] = {{"scryfallId", owned.text(1)}, {"unassigned", owned.i64(2)},
                                   {"foil", owned.i64(3)},        {"addedSeq", owned.i64(4)},
                                   {"lots", Json::array()},       {"allocations", Json::array()}};
    }
    auto lots = m_db.prepare(
        "SELECT printing_id, finish, condition, language, purchase_price, purchase_currency, "
        "purchase_date, signed, altered, proxy, quantity FROM collection_lots WHERE user_id = ? "
        "ORDER BY id");
    lots.bind(userId);
    // find is used rather than operator[], which would create an entry without a Scryfall id for a
    // lot whose printing is not among the owned ones. Such a lot is left out.
    while (lots.step())
        if (const auto it = printings.find(lots.i64(0)); it != printings.end())
            it->second["lots"].push_back({{"finish", lots.text(1)},
                                          {"condition", orNull(lots.optText(2))},
                                          {"language", orNull(lots.optText(3))},
                                          {"purchasePrice", orNull(lots.optF64(4))},
                                          {"purchaseCurrency", orNull(lots.optText(5))},
                                          {"purchaseDate", orNull(lots.optText(6))},
                                          {"signed", lots.i64(7) != 0},
                                          {"altered", lots.i64(8) != 0},
                                          {"proxy", lots.i64(9) != 0},
                                          {"quantity", lots.i64(10)}});
    auto allocations = m_db.prepare("SELECT printing_id, sub_collection_id, quantity FROM "
                                    "allocations WHERE user_id = ? ORDER BY sub_collection_id");
    allocations.bind(userId);
    while (allocations.step())
        if (const auto it = printings.find(allocations.i64(0)); it != printings.end())
            it->second["allocations"].push_back(
                {{"subCollection", allocations.i64(1)}, {"quantity", allocations.i64(2)}});
    Json list = Json::array();
    // The entries are moved out, so the map holds nothing useful after this loop.
    for (const std::int64_t id : order)
        list.push_back(std::move(printings[id]));
    backup["printings"] = std::move(list);

    Json wishlist = Json::array();
    auto wishes = m_db.prepare(
        "SELECT c.oracle_id, c.name, w.max_price_eur, w.priority, w.notes, w.foil, w.acquired_at, "
        "w.quantity FROM wishlist_items w JOIN cards c ON c.id = w.card_id WHERE w.user_id = ? "
        "ORDER BY w.id");
    wishes.bind(userId);
    // The card is identified by oracleId. restore does not read the name written beside it, here
    // or in the decks.
    while (wishes.step())
        wishlist.push_back({{"oracleId", wishes.text(0)},
                            {"name", wishes.text(1)},
                            {"maxPriceEur", orNull(wishes.optF64(2))},
                            {"priority", orNull(wishes.optI64(3))},
                            {"notes", orNull(wishes.optText(4))},
                            {"foil", wishes.i64(5) != 0},
                            {"acquiredAt", orNull(wishes.optText(6))},
                            {"quantity", wishes.i64(7)}});
    backup["wishlist"] = std::move(wishlist);

    Json goals = Json::array();
    auto goalRows = m_db.prepare("SELECT name, description, target_count, filter_criteria FROM "
                                 "goals WHERE user_id = ? ORDER BY id");
    goalRows.bind(userId);
    while (goalRows.step())
        goals.push_back({{"name", goalRows.text(0)},
                         {"description", orNull(goalRows.optText(1))},
                         {"targetCount", orNull(goalRows.optI64(2))},
                         {"filterCriteria", orNull(goalRows.optText(3))}});
    backup["goals"] = std::move(goals);

    Json decks = Json::array();
    auto deckRows = m_db.prepare("SELECT id, name, format, description, is_public FROM decks "
                                 "WHERE user_id = ? ORDER BY id");
    deckRows.bind(userId);
    std::vector<std::int64_t> deckIds;
    // Ids and decks are pushed together, so deckIds[i] belongs to decks[i]. The second loop relies
    // on that to put the cards in the right deck, as the id itself is not written out.
    while (deckRows.step()) {
        deckIds.push_back(deckRows.i64(0));
        decks.push_back({{"name", deckRows.text(1)},
                         {"format", deckRows.text(2)},
                         {"description", orNull(deckRows.optText(3))},
                         {"isPublic", deckRows.i64(4) != 0},
                         {"cards", Json::array()}});
    }
    // Ends the deck query before the card queries run on the same connection.
    deckRows.reset();
    for (std::size_t i = 0; i < deckIds.size(); ++i) {
        // The LEFT JOIN keeps cards that have no preferred printing and gives them a null one. An
        // inner join would drop them from the backup.
        auto cards = m_db.prepare(
            "SELECT c.oracle_id, c.name, d.quantity, d.is_sideboard, d.is_commander, d.board, "
            "p.scryfall_id FROM deck_cards d JOIN cards c ON c.id = d.card_id LEFT JOIN "
            "printings p ON p.id = d.printing_id WHERE d.deck_id = ? ORDER BY d.id");
        cards.bind(deckIds[i]);
        while (cards.step())
            decks[i]["cards"].push_back({{"oracleId", cards.text(0)},
                                         {"name", cards.text(1)},
                                         {"quantity", cards.i64(2)},
                                         {"sideboard", cards.i64(3) != 0},
                                         {"commander", cards.i64(4) != 0},
                                         {"board", cards.text(5)},
                                         {"printing", orNull(cards.optText(6))}});
    }
    backup["decks"] = std::move(decks);
    return backup;
}

bool AccountBackup::isEmpty(std::int64_t userId) {
    auto any = m_db.prepare(
        "SELECT EXISTS (SELECT 1 FROM owned_printings WHERE user_id = ?1) OR EXISTS (SELECT 1 "
        "FROM sub_collections WHERE user_id = ?1) OR EXISTS (SELECT 1 FROM wishlist_items WHERE "
        "user_id = ?1) OR EXISTS (SELECT 1 FROM goals WHERE user_id = ?1) OR EXISTS (SELECT 1 "
        "FROM decks WHERE user_id = ?1)");
    // ?1 is one parameter used in five places, so a single bind is enough. The SELECT has no table
    // of its own and yields exactly one row, which is why the result of step is not tested.
    any.bind(userId).step();
    return any.i64(0) == 0;
}

// Allocations go before the owned printings and sub-collections they refer to. Each statement
// takes the user id as its one parameter, so a statement added to the list must do the same. No
// transaction is opened here: without one from the caller, a failure halfway leaves the earlier
// deletions in place.
void AccountBackup::clear(std::int64_t userId) {
    for (const char* sql :
         {"DELETE FROM allocations WHERE user_id = ?",
          "DELETE FROM owned_printings WHERE user_id = ?",
          "DELETE FROM sub_collections WHERE user_id = ?",
          "DELETE FROM wishlist_items WHERE user_id = ?", "DELETE FROM goals WHERE user_id = ?",
          "DELETE FROM decks WHERE user_id = ?"}) {
        auto statement = m_db.prepare(sql);
        statement.bind(userId).run();
    }
}

// Does not look at what the account already holds; the rows are added beside it. A problem in the
// first phase throws with nothing written, but an error from the database in the second needs the
// caller's transaction to undo the rows before it.
void AccountBackup::restore(std::int64_t userId, const Json& backup) {
    using R = Reader;
    // The object test comes first because value() throws an error of its own on anything that is
    // not an object.
    if (!backup.is_object() || backup.value("format", "") != "lumora-account")
        R::fail("ce n'est pas une sauvegarde de compte");
    // The version must match exactly; older and newer ones are both refused. Members that came
    // later within the same version, such as a wish's quantity or a card's board, are recognised
    // by their presence instead.
    if (R::integer(backup, "version", "sauvegarde") != kVersion)
        R::fail("version " + backup["version"].dump() + " inconnue");

    // Everything is read and looked up before the first write.
    const auto printingOf =
        [&](const std::string& scryfallId) -> std::optional<std::pair<std::int64_t, std::int64_t>> {
        // Gives the printing's id together with its card's id. The second fills card_id of the
        // owned row, and for decks it shows whether a preferred printing belongs to the card.
        auto stmt = m_db.prepare("SELECT id, card_id FROM printings WHERE scryfall_id = ?");
        if (!stmt.bind(scryfallId).step())
            return std::nullopt;
        return std::pair{stmt.i64(0), stmt.i64(1)};
    };
    const auto cardOf = [&](const std::string& oracleId) -> std::optional<std::int64_t> {
        auto stmt = m_db.prepare("SELECT id FROM cards WHERE oracle_id = ?");
        if (!stmt.bind(oracleId).step())
            return std::nullopt;
        return stmt.i64(0);
    };
    // Unknown cards are collected instead of ending the restore at the first one, so that the
    // error can say how many there are. An id is added each time it occurs.
    std::vector<std::string> missing;
    const Json& subCollections = R::array(backup, "subCollections", "sauvegarde");
    // Names by the backup's own key. It has to be filled before the printings are read, because
    // their allocations are checked against it.
    std::map<std::int64_t, std::string> subNames;
    for (std::size_t i = 0; i < subCollections.size(); ++i) {
        const std::string where = "subCollections[" + std::to_string(i) + "]";
        const std::string name = R::text(subCollections[i], "name", where);
        if (name.empty() || name.size() > 100)
            R::fail(where + ".name : 1 à 100 caractères");
        subNames[R::integer(subCollections[i], "key", where)] = name;
    }
    // One owned printing after checking, with this database's ids for the printing and its card.
    struct Held {
        std::int64_t printing = 0, card = 0, unassigned = 0, foil = 0, seq = 0;
        std::vector<std::pair<LotDetails, std::int64_t>> lots;
        // The first number is the backup's sub-collection key, not a row id. It is translated
        // through subIds when the row is written.
        std::vector<std::pair<std::int64_t, std::int64_t>> allocations;
    };
    std::vector<Held> held;
    const Json& printings = R::array(backup, "printings", "sauvegarde");
    static const std::vector<std::string> finishes = {"nonfoil", "foil", "etched"};
    for (std::size_t i = 0; i < printings.size(); ++i) {
        const std::string where = "printings[" + std::to_string(i) + "]";
        const Json& entry = printings[i];
        const std::string scryfallId = R::text(entry, "scryfallId", where);
        Held h;
        if (const auto found = printingOf(scryfallId)) {
            h.printing = found->first;
            h.card = found->second;
        } else {
            // Skipping the rest of the entry, unchecked, loses nothing: once missing has an
            // element, the restore ends in an error before the first write.
            missing.push_back(scryfallId);
            continue;
        }
        h.unassigned = R::integer(entry, "unassigned", where);
        h.foil = R::integer(entry, "foil", where);
        h.seq = R::integer(entry, "addedSeq", where);
        const Json& lots = R::array(entry, "lots", where);
        std::int64_t lotCopies = 0;
        for (std::size_t k = 0; k < lots.size(); ++k) {
            const std::string at = where + ".lots[" + std::to_string(k) + "]";
            LotDetails d;
            d.finish = R::text(lots[k], "finish", at);
            if (std::find(finishes.begin(), finishes.end(), d.finish) == finishes.end())
                R::fail(at + ".finish inconnue");
            d.condition = R::optionalText(lots[k], "condition", at);
            d.language = R::optionalText(lots[k], "language", at);
            d.purchasePrice = R::optionalNumber(lots[k], "purchasePrice", at);
            d.purchaseCurrency = R::optionalText(lots[k], "purchaseCurrency", at);
            d.purchaseDate = R::optionalText(lots[k], "purchaseDate", at);
            d.isSigned = R::flag(lots[k], "signed", at);
            d.altered = R::flag(lots[k], "altered", at);
            d.proxy = R::flag(lots[k], "proxy", at);
            // At least 1, so a lot without copies is refused.
            const std::int64_t quantity = R::integer(lots[k], "quantity", at, 1);
            lotCopies += quantity;
            h.lots.emplace_back(std::move(d), quantity);
        }
        const Json& allocations = R::array(entry, "allocations", where);
        // Copies are counted twice, by place and by lot, and the two must agree. With 1 unassigned
        // and allocations of 2 and 1, placed ends at 4, so lots of 3 and 1 pass while lots of 3
        // and 2 fail.
        std::int64_t placed = h.unassigned;
        for (std::size_t k = 0; k < allocations.size(); ++k) {
            const std::string at = where + ".allocations[" + std::to_string(k) + "]";
            const std::int64_t sub = R::integer(allocations[k], "subCollection", at);
            if (!subNames.count(sub))
                R::fail(at + ".subCollection ne nomme aucune sous-collection");
            const std::int64_t quantity = R::integer(allocations[k], "quantity", at, 1);
            placed += quantity;
            h.allocations.emplace_back(sub, quantity);
        }
        if (placed != lotCopies)
            R::fail(where + " : ses lots ne comptent pas ses exemplaires");
        held.push_back(std::move(h));
    }
    // The push_back below fills this by position, so a field added or moved here must be added or
    // moved there too.
    struct Wish {
        std::int64_t card;
        std::optional<double> maxPrice;
        std::optional<std::int64_t> priority;
        std::optional<std::string> notes;
        bool foil;
        std::optional<std::string> acquiredAt;
        std::int64_t quantity;
    };
    std::vector<Wish> wishes;
    const Json& wishlist = R::array(backup, "wishlist", "sauvegarde");
    for (std::size_t i = 0; i < wishlist.size(); ++i) {
        const std::string where = "wishlist[" + std::to_string(i) + "]";
        const std::string oracle = R::text(wishlist[i], "oracleId", where);
        const auto card = cardOf(oracle);
        if (!card) {
            missing.push_back(oracle);
            continue;
        }
        wishes.push_back({*card, R::optionalNumber(wishlist[i], "maxPriceEur", where),
                          R::optionalInteger(wishlist[i], "priority", where),
                          R::optionalText(wishlist[i], "notes", where),
                          R::flag(wishlist[i], "foil", where),
                          R::optionalText(wishlist[i], "acquiredAt", where),
                          R::wishedCopies(wishlist[i], where)});
    }
    const Json& goals = R::array(backup, "goals", "sauvegarde");
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const std::string where = "goals[" + std::to_string(i) + "]";
        // The results are dropped on purpose: these calls only check the shape. The goals are read
        // again from the JSON when they are written, and a bad one has to be found before that.
        R::text(goals[i], "name", where);
        R::optionalText(goals[i], "description", where);
        R::optionalInteger(goals[i], "targetCount", where);
        R::optionalText(goals[i], "filterCriteria", where);
    }
    // One list per deck, at the same index as in the JSON, pushed even when it is empty. The
    // writing loop pairs decks[i] with deckCards[i].
    std::vector<std::vector<DeckEntry>> deckCards;
    const Json& decks = R::array(backup, "decks", "sauvegarde");
    for (std::size_t i = 0; i < decks.size(); ++i) {
        const std::string where = "decks[" + std::to_string(i) + "]";
        R::text(decks[i], "name", where);
        R::text(decks[i], "format", where);
        R::optionalText(decks[i], "description", where);
        R::flag(decks[i], "isPublic", where);
        std::vector<DeckEntry> cards;
        const Json& list = R::array(decks[i], "cards", where);
        for (std::size_t k = 0; k < list.size(); ++k) {
            const std::string at = where + ".cards[" + std::to_string(k) + "]";
            const std::string oracle = R::text(list[k], "oracleId", at);
            const auto card = cardOf(oracle);
            if (!card) {
                missing.push_back(oracle);
                continue;
            }
            const bool sideboard = R::flag(list[k], "sideboard", at);
            const bool commander = R::flag(list[k], "commander", at);
            // Backups made before boards say only the two flags.
            std::string board = commander ? "commander" : sideboard ? "sideboard" : "main";
            // A board that is named wins over the flags: sideboard true with board "main" gives
            // "main". Without it the flags decide, and commander goes before sideboard if both are
            // set.
            if (list[k].contains("board")) {
                const std::string named = R::text(list[k], "board", at);
                if (!isDeckBoard(named))
                    R::fail(at + ".board : " + named + " n'est pas une partie de deck connue");
                board = named;
            }
            // A preferred printing this catalogue lacks leaves the card without a preference.
            std::optional<std::int64_t> printing;
            // The key may be absent or null, and either means no preference. The printing found
            // must also belong to this very card; one of another card is ignored, and neither case
            // counts as missing.
            if (list[k].contains("printing"))
                if (const auto named = R::optionalText(list[k], "printing", at))
                    if (const auto found = printingOf(*named); found && found->second == *card)
                        printing = found->first;
            cards.push_back(
                {*card, R::integer(list[k], "quantity", at, 1), std::move(board), printing});
        }
        deckCards.push_back(std::move(cards));
    }
    // The last check before writing. A single unknown card stops the whole restore, so it never
    // leaves out cards silently.
    if (!missing.empty())
        throw http::invalid("backup",
                            "Le catalogue de ce serveur n'a pas " + std::to_string(missing.size()) +
                                " des cartes de la sauvegarde (dont " + missing.front() + ")");

    // Then it is written, in the caller's transaction.
    std::map<std::int64_t, std::int64_t> subIds;
    // RETURNING hands back the new row's id. If the sub-collection with key 7 becomes row 42,
    // subIds[7] is 42, and allocations that name 7 are written with 42.
    for (const auto& [key, name] : subNames) {
        auto insert =
            m_db.prepare("INSERT INTO sub_collections (user_id, name) VALUES (?, ?) RETURNING id");
        insert.bindAll(userId, name).step();
        subIds[key] = insert.i64(0);
    }
    Collection collection(m_db);
    for (const Held& h : held) {
        // The owned row goes in before the lots and allocations of the same printing.
        auto owned = m_db.prepare("INSERT INTO owned_printings (user_id, printing_id, card_id, "
                                  "unassigned, foil, added_seq) VALUES (?,?,?,?,?,?)");
        owned.bindAll(userId, h.printing, h.card, h.unassigned, h.foil, h.seq).run();
        Lots lots(m_db);
        for (const auto& [details, quantity] : h.lots)
            lots.add(userId, h.printing, details, quantity);
        for (const auto& [sub, quantity] : h.allocations) {
            auto put = m_db.prepare("INSERT INTO allocations (sub_collection_id, user_id, "
                                    "printing_id, quantity) VALUES (?,?,?,?)");
            // at() cannot fail here: each key was checked against subNames, and the loop above
            // gave an id to each of its entries.
            put.bindAll(subIds.at(sub), userId, h.printing, quantity).run();
        }
        // Comes last for each printing, when its owned row, lots and allocations are all in place.
        collection.logCopies(userId, h.printing);
    }
    for (const Wish& w : wishes) {
        auto insert = m_db.prepare("INSERT INTO wishlist_items (user_id, card_id, max_price_eur, "
                                   "priority, notes, foil, acquired_at, quantity) VALUES "
                                   "(?,?,?,?,?,?,?,?)");
        insert
            .bindAll(userId, w.card, w.maxPrice, w.priority, w.notes, w.foil, w.acquiredAt,
                     w.quantity)
            .run();
    }
    for (const Json& goal : goals) {
        auto insert = m_db.prepare("INSERT INTO goals (user_id, name, description, target_count, "
                                   "filter_criteria) VALUES (?,?,?,?,?)");
        // The types were checked in the first phase, so get cannot fail on them now, and the
        // readers get an empty place because they have no error left to report.
        insert
            .bindAll(userId, goal["name"].get<std::string>(),
                     R::optionalText(goal, "description", ""),
                     R::optionalInteger(goal, "targetCount", ""),
                     R::optionalText(goal, "filterCriteria", ""))
            .run();
    }
    for (std::size_t i = 0; i < decks.size(); ++i) {
        const Json& deck = decks[i];
        // is_public is not set by this insert; a public deck is switched on through setPublic
        // below, once its id is known.
        auto insert = m_db.prepare("INSERT INTO decks (user_id, name, format, description) "
                                   "VALUES (?,?,?,?) RETURNING id");
        insert
            .bindAll(userId, deck["name"].get<std::string>(), deck["format"].get<std::string>(),
                     R::optionalText(deck, "description", ""))
            .step();
        const std::int64_t deckId = insert.i64(0);
        // Ends the insert, which still has its RETURNING row open, before further statements use
        // the connection. The id has to be read before this.
        insert.reset();
        Decks written(m_db, "");
        // A public deck gets a page of its own here (its former address was another server's).
        if (deck["isPublic"].get<bool>())
            written.setPublic(userId, deckId, true);
        // The entries carry card and printing ids of this database, found in the first phase, so
        // nothing is looked up again here.
        for (const DeckEntry& card : deckCards[i])
            written.addEntry(deckId, card);
    }
}

} // namespace lumora::store
