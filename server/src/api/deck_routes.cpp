/*
 * Answers the JSON API for a user's decks: creating, editing, copying, importing, exporting and
 * sending missing cards to the wishlist. A writing handler first reads and checks the input it
 * needs, then opens a transaction, makes its store calls for context.userId, and commits last, so
 * a refusal thrown on the way leaves before the commit. Body members go through http::Fields,
 * which gathers failures until check(), so values read from it must not be used before that call.
 * Most deck edits end in deckAnswer(), which reads the deck back and commits. Limits on decks,
 * entries and copies are checked here, inside the transaction that writes.
 */
#include "api/routes.h"
#include "http/validation.h"
#include "importing/csv.h"
#include "importing/deck_builder.h"
#include "store/decks.h"
#include "store/wishlist.h"
#include "util/text.h"

#include <map>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

// Built anew at each call over the request's own database connection, so several calls in one
// handler all work within the transaction that handler has open.
store::Decks decks(Context& context) {
    return store::Decks(context.db, context.settings.publicUrl);
}

// At most `length` bytes of `name`, cut before the character the limit falls in.
std::string shortened(std::string name, std::size_t length) {
    // The limit is in bytes, not characters, so an accented letter takes two.
    if (name.size() <= length)
        return name;
    // name[length] is the first byte to be dropped. If it has the form 10xxxxxx, it continues a
    // UTF-8 character, so the cut moves back to that character's start. With a limit of 100 and an
    // "é" on bytes 99 and 100, byte 100 is a continuation, the cut moves to 99 and the whole
    // letter goes.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    name.resize(length);
    // The cut may fall just after a space, so the result is trimmed and can be shorter than the
    // limit.
    return text::trim(name);
}

// Turns the store's null, its answer when the user has no such deck, into a 404. The plain read
// routes at the end of the file all go through it.
Reply found(Json value) {
    if (value.is_null())
        throw http::notFound();
    return Reply::json(std::move(value));
}

// `board` names the one board to take the card off; without it, `is_sideboard` chooses the
// sideboard or the deck itself (its main part and commander), never the cards considered.
Reply removeCard(Context& context) {
    // The boards to search. An explicit `board` wins, and `is_sideboard` is then not even read.
    std::vector<std::string> boards;
    if (const auto board = context.query("board")) {
        if (*board != "main" && *board != "sideboard" && *board != "commander" && *board != "maybe")
            throw http::invalid("board",
                                "La partie du deck est main, sideboard, commander ou maybe.");
        boards = {*board};
    } else {
        // An absent parameter reads as "0", so a bare DELETE looks on the main board and the
        // commander's.
        const std::string side = context.query("is_sideboard").value_or("0");
        if (side != "0" && side != "1" && side != "true" && side != "false")
            throw http::invalid("is_sideboard", "Le paramètre is_sideboard doit valoir 0 ou 1.");
        if (side == "1" || side == "true")
            boards = {"sideboard"};
        else
            boards = {"main", "commander"};
    }
    db::Transaction tx(context.db);
    if (!decks(context).removeCard(context.userId, context.pathId(1), context.pathId(2), boards))
        throw http::notFound();
    tx.commit();
    return Reply::noContent();
}

// The deck as GET /decks/{id} answers it, read in the write's own transaction.
Reply deckAnswer(Context& context, db::Transaction& tx, std::int64_t id, int status = 200) {
    // Read before the commit, so the answer holds exactly what this request wrote. A null deck
    // throws while the transaction is still open, and nothing is committed.
    Json deck = decks(context).one(context.userId, id);
    if (deck.is_null())
        throw http::notFound();
    tx.commit();
    return Reply::json(std::move(deck), status);
}

// Returns nothing only when the format is optional and absent. With `required` set there is always
// a value, even after a failure, which is why callers may dereference the result before
// fields.check().
std::optional<std::string> readFormat(http::Fields& fields, bool required) {
    if (!required && !fields.has("format"))
        return std::nullopt;
    std::string format = fields.requiredText("format", "format", 40);
    // An empty format is not also reported as an unknown one.
    if (!format.empty() && !store::isDeckFormat(format))
        fields.fail("format", "Format de jeu inconnu : " + format + ".");
    return format;
}

// After a failure it still returns a board, "main", so that the remaining members can be read and
// reported together. That value must not reach the store: callers run fields.check() first.
std::string readBoard(http::Fields& fields) {
    const Json& raw = fields.raw("board");
    if (!raw.is_string() || !store::isDeckBoard(raw.get<std::string>())) {
        fields.fail("board", "La partie du deck est main, sideboard, commander ou maybe.");
        return "main";
    }
    return raw.get<std::string>();
}

// Bounds a single request's quantity. The sum with copies already on the board is a separate
// matter, left to checkCopies().
std::int64_t readQuantity(http::Fields& fields) {
    const std::int64_t quantity = fields.requiredInt("quantity", "quantité");
    if (quantity < 1 || quantity > store::kMostCopiesInAnEntry)
        fields.fail("quantity",
                    "La quantité va de 1 à " + std::to_string(store::kMostCopiesInAnEntry) + ".");
    return quantity;
}

// Checks a total after two quantities are added, when the body has already been accepted. It
// therefore throws at once instead of recording a failure in Fields.
void checkCopies(std::int64_t quantity) {
    if (quantity > store::kMostCopiesInAnEntry)
        throw http::invalid("quantity", "Une carte compte " +
                                            std::to_string(store::kMostCopiesInAnEntry) +
                                            " exemplaires au plus dans une partie du deck.");
}

// The card of a printing, or nothing when the catalogue has no such printing.
std::optional<std::int64_t> cardOfPrinting(Context& context, std::int64_t printingId) {
    auto stmt = context.db.prepare("SELECT card_id FROM printings WHERE id = ?");
    if (!stmt.bind(printingId).step())
        return std::nullopt;
    return stmt.i64(0);
}

bool cardExists(Context& context, std::int64_t cardId) {
    auto stmt = context.db.prepare("SELECT 1 FROM cards WHERE id = ?");
    return stmt.bind(cardId).step();
}

// Within a transaction: one deck more is refused past the account's limit.
void checkRoomForADeck(Context& context) {
    // The test is >= because it runs before the insert: with one deck fewer than the limit it
    // passes, and the new deck reaches the limit exactly.
    if (decks(context).count(context.userId) >= store::kMostDecks)
        throw http::invalid("name", "Vous avez déjà " + std::to_string(store::kMostDecks) +
                                        " decks : supprimez-en un avant d'en créer un autre.");
}

Reply createDeck(Context& context) {
    const Json body = context.body();
    http::Fields fields(body);
    store::NewDeck deck;
    deck.name = fields.requiredText("name", "nom", 100);
    deck.format = *readFormat(fields, true);
    deck.description = fields.optionalText("description", 2000);
    // All members are read before this, so one answer can report every bad field. The transaction
    // opens after it, and a malformed body never starts one.
    fields.check();
    db::Transaction tx(context.db);
    checkRoomForADeck(context);
    const std::int64_t id = decks(context).create(context.userId, deck);
    return deckAnswer(context, tx, id, 201);
}

// Members left out keep their value; a description sent as null (or empty) clears it.
Reply updateDeck(Context& context) {
    const std::int64_t id = context.pathId(1);
    const Json body = context.body();
    http::Fields fields(body);
    // Members of the change left unset are not touched. The has() tests matter: they tell a member
    // left out from one sent as null, which a plain read of an optional text could not.
    store::DeckChange change;
    if (fields.has("name"))
        change.name = fields.requiredText("name", "nom", 100);
    change.format = readFormat(fields, false);
    if (fields.has("description"))
        change.description = fields.optionalText("description", 2000);
    std::optional<bool> isPublic;
    if (fields.has("is_public")) {
        // Only a JSON boolean is taken; 1 or "true" is refused.
        if (fields.raw("is_public").is_boolean())
            isPublic = fields.raw("is_public").get<bool>();
        else
            fields.fail("is_public", "Le champ is_public vaut true ou false.");
    }
    fields.check();
    db::Transaction tx(context.db);
    if (!decks(context).change(context.userId, id, change))
        throw http::notFound();
    // Publishing is a separate store call, made after change() has confirmed that the deck is the
    // user's. Both share the transaction, so a rename and a change of visibility take effect
    // together.
    if (isPublic)
        decks(context).setPublic(context.userId, id, *isPublic);
    return deckAnswer(context, tx, id);
}

Reply deleteDeck(Context& context) {
    db::Transaction tx(context.db);
    if (!decks(context).remove(context.userId, context.pathId(1)))
        throw http::notFound();
    tx.commit();
    return Reply::noContent();
}

// A copy named "<name> (copie)" unless the body names it.
Reply copyDeck(Context& context) {
    const std::int64_t id = context.pathId(1);
    // The body is optional here.
    const Json body = context.request.body.empty() ? Json::object() : context.body();
    http::Fields fields(body);
    std::optional<std::string> name;
    if (fields.has("name"))
        name = fields.requiredText("name", "nom", 100);
    fields.check();
    db::Transaction tx(context.db);
    // Loaded for its name as well as to check that it exists, so a wrong id gets a 404 before the
    // limit on decks is considered.
    const Json original = decks(context).one(context.userId, id);
    if (original.is_null())
        throw http::notFound();
    checkRoomForADeck(context);
    if (!name) {
        // Within the length a name may have.
        std::string base = original["name"].get<std::string>();
        const std::string suffix = " (copie)";
        // The suffix takes 8 bytes, so the original name is cut to 92 and the result stays within
        // 100. Cutting after joining would lose the suffix on long names.
        name = shortened(base, 100 - suffix.size()) + suffix;
    }
    const auto copyId = decks(context).copy(context.userId, id, *name);
    if (!copyId)
        throw http::notFound();
    return deckAnswer(context, tx, *copyId, 201);
}

// `card_id`, or `printing_id` (its card, with that printing preferred); `quantity`; `board`
// (main unless given). A card already on that board gets the copies.
Reply addEntry(Context& context) {
    const std::int64_t deckId = context.pathId(1);
    const Json body = context.body();
    http::Fields fields(body);
    const std::optional<std::int64_t> cardId = fields.optionalInt("card_id");
    const std::optional<std::int64_t> printingId = fields.optionalInt("printing_id");
    // With both ids given, the printing must belong to the card; that needs the database and is
    // checked further down.
    if (!cardId && !printingId)
        fields.fail("card_id", "Indiquez la carte (card_id) ou l'impression (printing_id).");
    const std::int64_t quantity = readQuantity(fields);
    const std::string board = fields.has("board") ? readBoard(fields) : "main";
    fields.check();

    db::Transaction tx(context.db);
    store::Decks store = decks(context);
    // This is the ownership check. The entry calls below take the deck's id alone, without the
    // user's, so they must not run before it.
    if (!store.exists(context.userId, deckId))
        throw http::notFound();
    // The 0 is a placeholder for a request that gives only a printing; it is replaced by the
    // printing's card before anything is stored.
    store::DeckEntry entry{cardId.value_or(0), quantity, board, printingId};
    if (printingId) {
        const auto card = cardOfPrinting(context, *printingId);
        if (!card)
            throw http::invalid("printing_id", "Impression inconnue.");
        if (cardId && *cardId != *card)
            throw http::invalid("printing_id", "Cette impression n'est pas une impression de "
                                               "cette carte.");
        // Reached without a printing only if card_id was given, since fields.check() has refused a
        // body with neither. That makes the dereference in the next branch valid.
        entry.cardId = *card;
    } else if (!cardExists(context, *cardId)) {
        throw http::invalid("card_id", "Carte inconnue.");
    }
    // Copies joining an entry on the same board are checked as a total: with 3 held and 2 added, 5
    // is compared with the limit. The limit on entries applies only otherwise, because joining
    // adds no row, so a full deck can still gain copies of its cards.
    const auto held = store.entryOf(deckId, entry.cardId, board);
    if (held)
        checkCopies(held->entry.quantity + quantity);
    else if (store.entryCount(deckId) >= store::kMostDeckEntries)
        throw http::invalid("card_id", "Un deck compte " + std::to_string(store::kMostDeckEntries) +
                                           " entrées au plus.");
    store.addEntry(deckId, entry);
    return deckAnswer(context, tx, deckId, 201);
}

// `quantity`, `board` and `printing_id` (null: no preference), each optional. Moved to a board
// that already has the card, the entry joins that one.
Reply updateEntry(Context& context) {
    const std::int64_t deckId = context.pathId(1);
    const std::int64_t entryId = context.pathId(2);
    const Json body = context.body();
    http::Fields fields(body);
    std::optional<std::int64_t> quantity;
    if (fields.has("quantity"))
        quantity = readQuantity(fields);
    std::optional<std::string> board;
    if (fields.has("board"))
        board = readBoard(fields);
    // Kept apart from the value, because null and absent both read as an empty optional: null
    // clears the preference, absent leaves it alone.
    const bool printingGiven = fields.has("printing_id");
    const std::optional<std::int64_t> printingId = fields.optionalInt("printing_id");
    fields.check();

    db::Transaction tx(context.db);
    store::Decks store = decks(context);
    if (!store.exists(context.userId, deckId))
        throw http::notFound();
    // Looked up within the deck just checked, so an entry's id from another deck is not accepted.
    auto stored = store.entry(deckId, entryId);
    if (!stored)
        throw http::notFound();
    // A reference into `stored`: the changes below land in the object that writeEntry() receives
    // at the end.
    store::DeckEntry& entry = stored->entry;
    if (printingGiven) {
        // An unknown printing gives an empty optional, which differs from any card id, so it is
        // refused by this same test.
        if (printingId && cardOfPrinting(context, *printingId) != entry.cardId)
            throw http::invalid("printing_id", "Cette impression n'est pas une impression de "
                                               "cette carte.");
        entry.printingId = printingId;
    }
    if (quantity)
        entry.quantity = *quantity;
    // Runs after the quantity is set, so the new quantity is what moves. Naming the board the
    // entry is already on changes nothing.
    if (board && *board != entry.board) {
        // The target board already has this card, and the two entries become one. With 2 copies on
        // main and 3 in the sideboard, a request for quantity 4 on the sideboard ends with a
        // single entry of 7.
        if (auto other = store.entryOf(deckId, entry.cardId, *board)) {
            other->entry.quantity += entry.quantity;
            checkCopies(other->entry.quantity);
            // The target keeps its own preferred printing unless the request names one, null
            // included, or it has none; then it takes the moved entry's.
            if (printingGiven || !other->entry.printingId)
                other->entry.printingId = entry.printingId;
            // The moved entry is deleted and the other one written in the same transaction, so the
            // copies are never committed twice or lost. The return matters: the write below would
            // otherwise act on the entry just removed.
            store.removeEntry(deckId, entryId);
            store.writeEntry(deckId, *other);
            return deckAnswer(context, tx, deckId);
        }
        entry.board = *board;
    }
    store.writeEntry(deckId, *stored);
    return deckAnswer(context, tx, deckId);
}

// `text` (a deck list or deck file), `format`; `name`, `description` and `file_name` optional.
// The deck is named as the body says, else as the file says, else after the file. The lines
// that name no card are listed and the rest imported.
Reply importDeck(Context& context) {
    const Json body = context.body();
    http::Fields fields(body);
    std::string list;
    // Reads the list through raw(), not through a text reader with a length as the other members
    // are, so no length limit is set here.
    if (!fields.has("text") || !fields.raw("text").is_string())
        fields.fail("text", "Le champ texte est obligatoire.");
    else
        list = fields.raw("text").get<std::string>();
    std::optional<std::string> name;
    if (fields.has("name"))
        name = fields.requiredText("name", "nom", 100);
    const std::string format = *readFormat(fields, true);
    const std::optional<std::string> description = fields.optionalText("description", 2000);
    const std::optional<std::string> fileName = fields.optionalText("file_name", 255);
    fields.check();

    db::Transaction tx(context.db);
    // Matches the lines against the catalogue inside the transaction that will create the deck, so
    // the card ids found are the ones stored.
    const importing::DeckBuild build = importing::buildDeck(context.db, list);
    if (build.unknownFormat)
        throw http::invalid("text", *build.unknownFormat);
    // Lines that name no card are normally just reported, but if nothing at all was recognised the
    // import is refused instead of leaving an empty deck.
    if (build.entries.empty())
        throw http::invalid("text", "Aucune carte de ce texte n'a été reconnue.");
    if (static_cast<std::int64_t>(build.entries.size()) > store::kMostDeckEntries)
        throw http::invalid("text", "Un deck compte " + std::to_string(store::kMostDeckEntries) +
                                        " entrées au plus (" +
                                        std::to_string(build.entries.size()) + " dans ce texte).");
    // buildDeck()'s quantities come from the text and have not passed through readQuantity(), so
    // the limit is applied here. The card's name is fetched only for the message, on the failing
    // path.
    for (const store::DeckEntry& entry : build.entries)
        if (entry.quantity > store::kMostCopiesInAnEntry) {
            auto card = context.db.prepare("SELECT name FROM cards WHERE id = ?");
            card.bind(entry.cardId).step();
            throw http::invalid("text", card.text(0) + " : " + std::to_string(entry.quantity) +
                                            " exemplaires, " +
                                            std::to_string(store::kMostCopiesInAnEntry) +
                                            " au plus dans une partie du deck.");
        }
    checkRoomForADeck(context);
    // A name found in the text or taken from the file is cut to fit, whereas one sent in the body
    // has to respect the limit itself.
    if (!name && build.name)
        name = shortened(*build.name, 100);
    if (!name && fileName) {
        // Removes the last extension only: "mono.red.txt" gives "mono.red". Without a dot, rfind()
        // gives npos and the whole name is kept. For ".txt" the stem is empty, so the default name
        // is used.
        const std::string stem = fileName->substr(0, fileName->rfind('.'));
        if (!text::trim(stem).empty())
            name = shortened(text::trim(stem), 100);
    }
    const std::int64_t id =
        decks(context).create(context.userId, {.name = name.value_or("Deck importé"),
                                               .format = format,
                                               .description = description,
                                               .entries = build.entries});
    // Doesn't use deckAnswer(), because the deck is only one member of this answer, next to the
    // skipped lines.
    Json deck = decks(context).one(context.userId, id);
    tx.commit();
    Json skipped = Json::array();
    for (const importing::SkippedLine& line : build.skipped)
        skipped.push_back({{"line", line.lineNumber}, {"raw", line.raw}, {"reason", line.reason}});
    return Reply::json({{"deck", std::move(deck)}, {"skipped", std::move(skipped)}}, 201);
}

// The deck as a list other tools read: `text` (sections headed Commander, Deck, Sideboard,
// Maybeboard), `arena` (each card with its set and number, the cards considered left out),
// `mtgo` (the main deck, a blank line, then the sideboard with the commander) or `csv`.
Reply exportDeck(Context& context) {
    const std::int64_t id = context.pathId(1);
    const std::string format = context.query("format").value_or("text");
    if (format != "text" && format != "arena" && format != "mtgo" && format != "csv")
        throw http::invalid("format", "Le format d'export est text, arena, mtgo ou csv.");
    // The ownership check and the rows are read from one state of the database. The query itself
    // filters on the deck alone, so exists() has to come first.
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    if (!decks(context).exists(context.userId, id))
        throw http::notFound();
    // Each entry with its preferred printing, or the card's newest paper one.
    auto rows = context.db.prepare(
        "SELECT c.name, e.board, e.quantity, p.set_code, p.collector_number FROM deck_cards e "
        "JOIN cards c ON c.id = e.card_id LEFT JOIN printings p ON p.id = COALESCE(e.printing_id, "
        "(SELECT n.id FROM printings n WHERE n.card_id = e.card_id ORDER BY n.digital ASC, "
        "n.released_at DESC, n.id ASC LIMIT 1)) WHERE e.deck_id = ? ORDER BY e.id");
    // The LEFT JOIN keeps cards without any printing; their set and number are then null and
    // become empty strings. Rows come in the order of the entries' ids, which each board keeps.
    rows.bind(id);
    struct Line {
        std::string name, setCode, number;
        std::int64_t quantity;
    };
    std::map<std::string, std::vector<Line>> boards;
    while (rows.step())
        boards[rows.text(1)].push_back({rows.text(0), rows.optText(3).value_or(""),
                                        rows.optText(4).value_or(""), rows.i64(2)});
    snapshot.commit();

    std::string out;
    // Writes one board, one card a line, as in "4 Name (SET) 123" with the set or "4 Name"
    // without. A card with no known set is written the short way in either case.
    const auto lines = [&](const char* board, bool withSet) {
        // operator[] creates an empty list for a board the deck lacks, so looping over it or
        // testing empty() needs no lookup first.
        for (const Line& line : boards[board]) {
            out += std::to_string(line.quantity) + ' ' + line.name;
            if (withSet && !line.setCode.empty())
                out += " (" + text::upper(line.setCode) + ") " + line.number;
            out += "\r\n";
        }
    };
    // Skips an empty board along with its heading. The blank line is written before a section, and
    // only when something precedes it, so the text neither starts nor ends with one.
    const auto section = [&](const char* heading, const char* board, bool withSet) {
        if (boards[board].empty())
            return;
        if (!out.empty())
            out += "\r\n";
        out += std::string(heading) + "\r\n";
        lines(board, withSet);
    };
    if (format == "text" || format == "arena") {
        const bool arena = format == "arena";
        section("Commander", "commander", arena);
        section("Deck", "main", arena);
        section("Sideboard", "sideboard", arena);
        if (!arena)
            section("Maybeboard", "maybe", false);
    } else if (format == "mtgo") {
        lines("main", false);
        // This format has no headings: the blank line alone separates the two parts, so it is
        // written only if something follows it.
        if (!boards["sideboard"].empty() || !boards["commander"].empty()) {
            out += "\r\n";
            lines("sideboard", false);
            lines("commander", false);
        }
    } else {
        // The remaining case is csv, as the format was checked at the top. Names, sets and numbers
        // go through csvField() because a card's name may contain a comma; the quantity and the
        // board's fixed name don't need it.
        out = "Count,Name,Set Code,Collector Number,Board\r\n";
        for (const char* board : {"commander", "main", "sideboard", "maybe"})
            for (const Line& line : boards[board])
                out += std::to_string(line.quantity) + ',' + importing::csvField(line.name) + ',' +
                       importing::csvField(text::upper(line.setCode)) + ',' +
                       importing::csvField(line.number) + ',' + board + "\r\n";
    }
    Reply reply;
    reply.text = std::move(out);
    reply.contentType = format == "csv" ? "text/csv; charset=utf-8" : "text/plain; charset=utf-8";
    return reply;
}

// The copies the collection lacks of the deck (commander, main deck, sideboard; not the cards
// considered) onto the wishlist, a wish a card, none twice.
Reply wishMissing(Context& context) {
    // Covers both the count of missing copies and the wishes made from it, so the two agree.
    db::Transaction tx(context.db);
    const Json availability = decks(context).availability(context.userId, context.pathId(1));
    if (availability.is_null())
        throw http::notFound();
    std::vector<std::pair<std::int64_t, std::int64_t>> missing;
    // Gives each card's index in `missing`, which keeps the cards in the order they are first met.
    std::map<std::int64_t, std::size_t> at;
    for (const Json& entry : availability["entries"]) {
        if (entry["board"] == "maybe" || entry["missing"].get<std::int64_t>() <= 0)
            continue;
        const std::int64_t cardId = entry["cardId"].get<std::int64_t>();
        // emplace() inserts only for a card not seen yet. If card 7 lacks 1 copy on main and 2 in
        // the sideboard, the second finds the index of the first and the list holds a single pair
        // (7, 3).
        const auto [it, fresh] = at.emplace(cardId, missing.size());
        if (fresh)
            missing.emplace_back(cardId, 0);
        missing[it->second].second += entry["missing"].get<std::int64_t>();
    }
    const store::MissingWished done =
        store::Wishlist(context.db, context.settings.publicUrl).wishFor(context.userId, missing);
    tx.commit();
    // `missingCopies` is passed on as availability() gave it, not added up again from the list
    // above.
    return Reply::json({{"added", done.added},
                        {"raised", done.raised},
                        {"already", done.already},
                        {"missingCopies", availability["missingCopies"]}});
}

} // namespace

// In these patterns pathId(1) is the deck's id and pathId(2) the id after /cards/; handlers read
// them by position, so the order of the placeholders matters more than their names.
void addDeckRoutes(http::Router& router) {
    router.post(kBase + "/decks/import", importDeck);
    router.get(kBase + "/decks/{id}/export", exportDeck);
    router.post(kBase + "/decks", createDeck);
    router.patch(kBase + "/decks/{id}", updateDeck);
    router.del(kBase + "/decks/{id}", deleteDeck);
    router.post(kBase + "/decks/{id}/copy", copyDeck);
    router.post(kBase + "/decks/{id}/wishlist", wishMissing);
    router.post(kBase + "/decks/{id}/cards", addEntry);
    // The last id is the entry's here, the card's for DELETE (which came first).
    router.patch(kBase + "/decks/{id}/cards/{cardId}", updateEntry);
    // `card_id` keeps the decks that hold that card (on any board).
    router.get(kBase + "/decks", [](Context& context) {
        std::optional<std::int64_t> holding;
        if (const auto raw = context.query("card_id")) {
            // parseInt() gives nothing for text that is not a number, and such a value is refused,
            // as is 0. Ignoring it would return the full list, as if no filter had been asked for.
            holding = text::parseInt(*raw);
            if (!holding || *holding < 1)
                throw http::invalid("card_id", "Le paramètre card_id doit être un entier positif.");
        }
        return Reply::json({{"data", decks(context).list(context.userId, holding)}});
    });
    router.get(kBase + "/decks/{id}", [](Context& context) {
        return found(decks(context).one(context.userId, context.pathId(1)));
    });
    router.get(kBase + "/decks/{id}/validate", [](Context& context) {
        return found(decks(context).validate(context.userId, context.pathId(1)));
    });
    router.get(kBase + "/decks/{id}/availability", [](Context& context) {
        return found(decks(context).availability(context.userId, context.pathId(1)));
    });
    router.del(kBase + "/decks/{id}/cards/{cardId}", removeCard);
}

} // namespace lumora::api
