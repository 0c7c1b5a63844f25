/*
 * Fills the catalogue tables from card objects in JSON and brings them up to date later. Files are
 * read one object at a time and handed to a loader, which writes a search copy of each usable
 * object and, for English ones, the card, its names, the printing, its multiverse ids and its
 * prices. A load adds what is missing; a refresh first reads the stored printings and cards into
 * memory, compares them with the files, and unlists what no file named. Each run sits in one
 * transaction, and the loader's finish must come before the commit, since it sends waiting rows
 * and derives the per-card columns.
 */
#include "catalogue/loader.h"

#include "util/days.h"
#include "util/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace lumora::catalogue {

using nlohmann::json;

namespace {

// A missing key, a null and a value of another type all come back as empty text, so callers test
// for emptiness alone.
std::string str(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Unlike str, this keeps a missing text apart from an empty one: nothing here is bound as NULL,
// while "" stays an empty text.
std::optional<std::string> optStr(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// An identifier of another service: a whole number above zero, or nothing.
std::optional<std::int64_t> identifier(const json& value) {
    // A number written with a fraction, such as 12.0, is a floating value to the parser and gives
    // nothing.
    if (!value.is_number_integer() || value.get<std::int64_t>() <= 0)
        return std::nullopt;
    return value.get<std::int64_t>();
}

std::optional<std::int64_t> identifier(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : identifier(*it);
}

// The pointer leads into the object passed in, so it holds only as long as that object lives
// unchanged.
const json* firstFace(const json& object) {
    const auto faces = object.find("card_faces");
    if (faces == object.end() || !faces->is_array() || faces->empty())
        return nullptr;
    return &faces->front();
}

// A double-faced card keeps some fields on its faces only; the front face stands for the card.
std::optional<std::string> cardOrFaces(const json& object, const char* key, const char* join) {
    // The card's own text wins, even an empty one. Otherwise the texts of all faces are joined:
    // "Creature" and "Land" with " // " give "Creature // Land". Faces without the text are
    // skipped, so no separator is left dangling.
    if (auto own = optStr(object, key))
        return own;
    const auto faces = object.find("card_faces");
    if (faces == object.end() || !faces->is_array())
        return std::nullopt;
    std::string joined;
    for (const json& face : *faces) {
        const std::string part = str(face, key);
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += join;
        joined += part;
    }
    return joined.empty() ? std::nullopt : std::optional(joined);
}

// The faces are asked only when the card's own list gives no letter, and their letters are merged.
// The result has a fixed order whatever the file's order: ["G","W"] gives "WG". Equal colours
// therefore compare as equal texts; letters outside the five are dropped.
std::string colourLetters(const json& object, const char* key) {
    std::set<char> letters;
    auto collect = [&](const json& holder) {
        const auto it = holder.find(key);
        if (it == holder.end() || !it->is_array())
            return;
        for (const json& c : *it)
            if (c.is_string() && c.get<std::string>().size() == 1)
                letters.insert(c.get<std::string>()[0]);
    };
    collect(object);
    if (letters.empty() && object.contains("card_faces") && object["card_faces"].is_array())
        for (const json& face : object["card_faces"])
            collect(face);
    std::string out;
    for (char c : std::string("WUBRG"))
        if (letters.count(c))
            out += c;
    return out;
}

// Prices come as texts inside the "prices" object, for instance "1.25". A null there means no
// price and is kept as nothing, not as zero.
std::optional<double> price(const json& object, const char* key) {
    const auto prices = object.find("prices");
    if (prices == object.end() || !prices->is_object())
        return std::nullopt;
    const auto it = prices->find(key);
    if (it == prices->end() || !it->is_string())
        return std::nullopt;
    return text::parseDouble(it->get<std::string>());
}

// A printing's four prices, in cents: euros, euros foil, dollars, dollars foil.
using Prices = std::array<std::optional<std::int64_t>, 4>;

// Rounding matters because 0.29 * 100.0 is slightly below 29 in binary floating point; cutting it
// off would give 28. Whole cents also let two prices be compared exactly.
std::optional<std::int64_t> cents(const std::optional<double>& amount) {
    if (!amount)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(*amount * 100.0));
}

Prices pricesOf(const json& object) {
    return {cents(price(object, "eur")), cents(price(object, "eur_foil")),
            cents(price(object, "usd")), cents(price(object, "usd_foil"))};
}

// The id groups printings into one card. Some objects carry it only on their faces, so the first
// face is asked next; with neither, the printing's own id is used and it becomes a card by itself.
std::string oracleId(const json& object) {
    if (auto id = optStr(object, "oracle_id"))
        return *id;
    if (const json* face = firstFace(object))
        if (auto id = optStr(*face, "oracle_id"))
            return *id;
    return str(object, "id");
}

// Commas stand on both sides of each format, so a search for ",modern," finds the whole word only.
// Modern legal, standard not legal and vintage restricted give ",modern,vintage,"; a card legal
// nowhere gives ",".
std::string legalFormats(const json& legalities) {
    std::string out = ",";
    if (legalities.is_object())
        for (const auto& [format, status] : legalities.items())
            if (status == "legal" || status == "restricted")
                out += format + ",";
    return out;
}

// What the catalogue keeps of a printing besides its card: set, rarity, number, prices, release,
// the digital flag and the other services' ids, in the order the insert and the update take them.
struct PrintingFields {
    std::string setCode;
    std::string setName;
    std::string rarity;
    std::optional<std::string> collectorNumber;
    std::array<std::optional<double>, 4> prices;
    std::optional<std::string> releasedAt;
    bool digital = false;
    std::array<std::optional<std::int64_t>, 4> ids; // Magic Online, Arena, TCGplayer, Cardmarket

    // Reads the object into the same form readStored builds from the table, so that the two can be
    // compared field by field. The set code is lowered here, and "digital" counts only as a real
    // boolean true.
    static PrintingFields of(const json& object) {
        const auto digital = object.find("digital");
        return {text::lower(str(object, "set")),
                str(object, "set_name"),
                str(object, "rarity"),
                optStr(object, "collector_number"),
                {price(object, "eur"), price(object, "eur_foil"), price(object, "usd"),
                 price(object, "usd_foil")},
                optStr(object, "released_at"),
                digital != object.end() && digital->is_boolean() && digital->get<bool>(),
                {identifier(object, "mtgo_id"), identifier(object, "arena_id"),
                 identifier(object, "tcgplayer_id"), identifier(object, "cardmarket_id")}};
    }
    // Fills fourteen placeholders in a row from where the statement's binding stands. The insert
    // binds the card and the card-database id before it, the update binds the row id after it. A
    // new field needs a place here, in both column lists and in readStored.
    void bind(db::Statement& statement) const {
        statement.bindAll(setCode, setName, rarity, collectorNumber, prices[0], prices[1],
                          prices[2], prices[3], releasedAt, digital, ids[0], ids[1], ids[2],
                          ids[3]);
    }
    // Compares every field, the prices as doubles; refreshPrinting uses it to decide whether a row
    // is written at all.
    bool operator==(const PrintingFields&) const = default;
};

// A printing as the catalogue holds it before a refresh.
struct StoredPrinting {
    std::int64_t id = 0;
    PrintingFields fields;
    bool listed = true;
    std::vector<std::int64_t> multiverseIds; // sorted
};

// Sorted and without repeats, so [7,3,7] becomes [3,7] and compares equal to the list readStored
// collects in the same order.
std::vector<std::int64_t> multiverseIdsOf(const json& object) {
    std::vector<std::int64_t> out;
    const auto ids = object.find("multiverse_ids");
    if (ids != object.end() && ids->is_array())
        for (const json& value : *ids)
            if (const auto id = identifier(value))
                out.push_back(*id);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Rows written many to a statement: a round trip to the database per row is what a load or a
// refresh of a large catalogue spends most on PostgreSQL. A key met again in the rows waiting
// sends them first, as one statement may not change a row twice.
class RowBatch {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

    // INSERT INTO ... VALUES `head`, (?,...) for each row, then `tail` (its ON CONFLICT).
    RowBatch(db::Connection& db, std::string head, int columns, std::string tail, int rows)
        : m_db(db)
        , m_head(std::move(head))
        , m_tail(std::move(tail))
        , m_columns(columns)
        , m_capacity(rows) {}

    // Turns an absent value into a null pointer, which flush binds as SQL NULL.
    template <class T> static Value value(const std::optional<T>& maybe) {
        return maybe ? Value(*maybe) : Value(nullptr);
    }

    // The key must name the row as the statement's ON CONFLICT target does. If a key is already
    // waiting, the earlier row is sent first and the new one then updates it in a later statement,
    // so the last value given wins. The row must hold exactly as many values as the batch has
    // columns.
    void add(const std::string& key, std::vector<Value> row) {
        if (m_keys.count(key))
            flush();
        m_keys.insert(key);
        for (Value& value : row)
            m_values.push_back(std::move(value));
        // Each waiting row has its own key, so the number of keys is the number of rows.
        if (m_keys.size() == static_cast<std::size_t>(m_capacity))
            flush();
    }

    // Builds one statement sized to the waiting rows: two rows of three columns give
    // "(?,?,?),(?,?,?)" between head and tail. With no rows there is nothing to send, and VALUES
    // without a row would not be valid SQL. Rows still waiting are not written on destruction, so
    // the owner must call this at the end.
    void flush() {
        if (m_keys.empty())
            return;
        std::string row = "(";
        for (int i = 0; i < m_columns; ++i)
            row += i ? ",?" : "?";
        row += ")";
        std::string sql = m_head;
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            sql += (i ? "," : " ") + row;
        auto statement = m_db.prepare(sql + " " + m_tail);
        // The values lie flat in row order, which is the order of the placeholders from left to
        // right.
        for (const Value& value : m_values)
            std::visit([&](const auto& v) { statement.bind(v); }, value);
        statement.run();
        m_keys.clear();
        m_values.clear();
    }

private:
    db::Connection& m_db;
    std::string m_head;
    std::string m_tail;
    int m_columns;
    // Rows per statement. Multiplied by the columns it gives the most parameters one statement
    // carries: 200 rows of 7 make 1400 for the search copy, 500 rows of 6 make 3000 for the price
    // log.
    int m_capacity;
    std::unordered_set<std::string> m_keys;
    std::vector<Value> m_values;
};

// Writes one run into the catalogue. The caller opens the transaction, constructs the loader,
// passes each object to add, calls finish once and then commits. The maps held here stand in for
// repeated lookups, so nothing else should write cards or printings on the connection during the
// run.
class Loader {
public:
    // A load fills an empty catalogue; a refresh also brings what is there up to date.
    enum class Mode { Load, Refresh };

    // The day is taken once, so a run that passes midnight still logs all its prices under a
    // single day.
    explicit Loader(db::Connection& connection, Mode mode = Mode::Load)
        : m_db(connection)
        , m_mode(mode)
        , m_day(days::today()) {
        if (m_mode == Mode::Refresh)
            readStored();
    }

    // Objects without an id or a name are skipped. Every other object gets a search copy, but only
    // English ones go on to cards and printings; the rest are just counted. A missing language
    // counts as English.
    void add(const json& object) {
        if (!object.is_object() || str(object, "id").empty() || str(object, "name").empty())
            return;
        storeForSearch(object);
        const std::string lang = optStr(object, "lang").value_or("en");
        if (lang != "en") {
            ++m_report.otherLanguages;
            return;
        }
        // Comes before the look at known printings, because in a refresh this call also updates
        // the card's own fields and names.
        const std::int64_t cardId = ensureCard(object);
        const Prices prices = pricesOf(object);
        if (m_mode == Mode::Refresh) {
            if (const auto known = m_stored.find(str(object, "id")); known != m_stored.end()) {
                refreshPrinting(known->second, object, prices);
                return;
            }
        }
        // A printing already there makes the insert return no row. The method then stops, so in a
        // load an existing printing keeps its fields, ids and prices, and is not counted.
        auto insert = m_db.prepare(
            "INSERT INTO printings (card_id, scryfall_id, set_code, set_name, rarity, "
            "collector_number, price_eur, price_eur_foil, price_usd, price_usd_foil, released_at, "
            "digital, mtgo_id, arena_id, tcgplayer_id, cardmarket_id) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT DO NOTHING RETURNING id");
        PrintingFields fields = PrintingFields::of(object);
        insert.bindAll(cardId, str(object, "id"));
        fields.bind(insert);
        if (!insert.step())
            return;
        const std::int64_t printingId = insert.i64(0);
        insert.reset();
        ++m_report.printings;
        // With its fields kept here, a second mention is compared and updated like any stored
        // printing instead of running into the insert's conflict.
        if (m_mode == Mode::Refresh) {
            // A later file of the same refresh may name it again.
            m_stored[str(object, "id")] =
                StoredPrinting{printingId, std::move(fields), true, multiverseIdsOf(object)};
            m_seen.insert(printingId);
        }
        addMultiverseIds(printingId, object);
        if (prices != Prices{})
            logPrices(printingId, prices);
    }

    int printingsUpdated() const { return m_printingsUpdated; }
    int pricesLogged() const { return m_pricesLogged; }

    // The steps depend on each other. Waiting rows are sent first, then a refresh unlists what it
    // did not meet, and last the columns derived from printings are computed, when all printings
    // are in place. The lowest euro price takes normal and foil together: 0.20 and 1.50 give 0.20.
    // MIN passes over NULL, so a card without any euro price gets NULL. Unlisted printings still
    // count.
    LoadReport finish() {
        m_search.flush();
        m_priceLog.flush();
        if (m_mode == Mode::Refresh)
            unlistUnseen();
        m_db.exec("UPDATE cards SET min_price_eur = (SELECT MIN(p) FROM ("
                  "SELECT price_eur AS p FROM printings WHERE card_id = cards.id UNION ALL "
                  "SELECT price_eur_foil FROM printings WHERE card_id = cards.id) AS prices)");
        markDigitalCards(m_db);
        return m_report;
    }

private:
    // Every printing and multiverse id the catalogue holds, and its cards, read once: a refresh
    // then writes only what the file changes.
    void readStored() {
        auto printings = m_db.prepare(
            "SELECT id, scryfall_id, set_code, set_name, rarity, collector_number, price_eur, "
            "price_eur_foil, price_usd, price_usd_foil, released_at, digital, mtgo_id, arena_id, "
            "tcgplayer_id, cardmarket_id, listed FROM printings");
        // Pointers into m_stored are kept while it grows. That holds because an unordered_map
        // never moves its elements when it rehashes; another container type could leave them
        // dangling.
        std::unordered_map<std::int64_t, StoredPrinting*> byId;
        while (printings.step()) {
            StoredPrinting& stored = m_stored[printings.text(1)];
            stored.id = printings.i64(0);
            stored.fields = {printings.text(2),
                             printings.text(3),
                             printings.text(4),
                             printings.optText(5),
                             {printings.optF64(6), printings.optF64(7), printings.optF64(8),
                              printings.optF64(9)},
                             printings.optText(10),
                             printings.i64(11) != 0,
                             {printings.optI64(12), printings.optI64(13), printings.optI64(14),
                              printings.optI64(15)}};
            stored.listed = printings.i64(16) != 0;
            byId.emplace(stored.id, &stored);
        }
        // The order by multiverse id gives each printing a sorted list, as the comparison in
        // refreshPrinting needs.
        auto multiverse = m_db.prepare("SELECT printing_id, multiverse_id FROM "
                                       "printing_multiverse_ids ORDER BY printing_id, "
                                       "multiverse_id");
        while (multiverse.step())
            if (const auto it = byId.find(multiverse.i64(0)); it != byId.end())
                it->second->multiverseIds.push_back(multiverse.i64(1));
        auto cards = m_db.prepare("SELECT oracle_id, id FROM cards");
        while (cards.step())
            m_storedCards.emplace(cards.text(0), cards.i64(1));
    }

    // A printing keeps its id (what users' copies point at) and its card; all else follows the
    // file, and it is listed again. Nothing is written when nothing changed.
    void refreshPrinting(StoredPrinting& stored, const json& object, const Prices& prices) {
        // Must be taken before the stored fields are replaced further down, or the price
        // comparison at the end would compare the new prices with themselves.
        const Prices before = {cents(stored.fields.prices[0]), cents(stored.fields.prices[1]),
                               cents(stored.fields.prices[2]), cents(stored.fields.prices[3])};
        PrintingFields fields = PrintingFields::of(object);
        // An unlisted printing is written even if its fields are the same, because the update also
        // sets it listed again.
        if (fields != stored.fields || !stored.listed) {
            auto update = m_db.prepare(
                "UPDATE printings SET set_code = ?, set_name = ?, rarity = ?, "
                "collector_number = ?, price_eur = ?, price_eur_foil = ?, price_usd = ?, "
                "price_usd_foil = ?, released_at = ?, digital = ?, mtgo_id = ?, arena_id = ?, "
                "tcgplayer_id = ?, cardmarket_id = ?, listed = 1 WHERE id = ?");
            fields.bind(update);
            update.bindAll(stored.id).run();
            stored.fields = std::move(fields);
            stored.listed = true;
        }
        // The ids are replaced as a whole: all old rows go, then the object's own are inserted. An
        // id dropped from the file thus disappears here too.
        std::vector<std::int64_t> multiverseIds = multiverseIdsOf(object);
        if (multiverseIds != stored.multiverseIds) {
            auto forget = m_db.prepare("DELETE FROM printing_multiverse_ids WHERE printing_id = ?");
            forget.bindAll(stored.id).run();
            addMultiverseIds(stored.id, object);
            stored.multiverseIds = std::move(multiverseIds);
        }
        // Marked even when nothing was written; without this, unlistUnseen would take an unchanged
        // printing off the list. The count below likewise covers each printing met, changed or
        // not.
        m_seen.insert(stored.id);
        ++m_printingsUpdated;
        // Compared in cents, so a difference below half a cent that rounds to the same cent logs
        // nothing. A price that vanished is a change too and is logged as NULL.
        if (prices != before)
            logPrices(stored.id, prices);
    }

    // The printings the catalogue holds that no file of this refresh named: they stay (users'
    // copies point at them), unlisted.
    void unlistUnseen() {
        // Rows already unlisted are passed over, so a repeated refresh with the same files writes
        // nothing here.
        auto unlist = m_db.prepare("UPDATE printings SET listed = 0 WHERE id = ?");
        for (const auto& [scryfallId, stored] : m_stored) {
            if (!stored.listed || m_seen.count(stored.id))
                continue;
            unlist.bindAll(stored.id).run();
            unlist.reset();
        }
    }

    // The price log keeps a row for each day a printing's prices changed; a second run on one
    // day leaves that day's last prices.
    void logPrices(std::int64_t printingId, const Prices& prices) {
        // The printing alone is enough as the key, because all rows of a run share one day and the
        // conflict target is printing and day.
        m_priceLog.add(std::to_string(printingId),
                       {printingId, m_day, RowBatch::value(prices[0]), RowBatch::value(prices[1]),
                        RowBatch::value(prices[2]), RowBatch::value(prices[3])});
        // Counts changes handed over, not rows: a printing whose prices change in two files of one
        // refresh counts twice but leaves one row.
        ++m_pricesLogged;
    }

    // Reads the object's list as it stands; repeated ids are absorbed by the ON CONFLICT clause.
    // It only adds, so a caller that replaces ids must delete the old ones first.
    void addMultiverseIds(std::int64_t printingId, const json& object) {
        const auto ids = object.find("multiverse_ids");
        if (ids == object.end() || !ids->is_array())
            return;
        auto insert = m_db.prepare("INSERT INTO printing_multiverse_ids (multiverse_id, "
                                   "printing_id) VALUES (?,?) ON CONFLICT DO NOTHING");
        for (const json& value : *ids) {
            if (const auto id = identifier(value)) {
                insert.bindAll(*id, printingId).run();
                insert.reset();
            }
        }
    }

    void storeForSearch(const json& object) {
        const std::string lang = optStr(object, "lang").value_or("en");
        // The key mirrors the conflict target of id and language, with a line break between the
        // two parts. The dumped body lists its keys in sorted order, so the same card object gives
        // the same text, and the upsert can leave a row alone when its body is equal and its type
        // key is filled.
        m_search.add(str(object, "id") + '\n' + lang,
                     {str(object, "id"), lang, text::nameKey(str(object, "name")),
                      RowBatch::value(optStr(object, "released_at")), object.dump(),
                      searchTypeKey(object), searchSetCode(object)});
    }

    // Returns the row id of the object's card and makes sure the card and this object's names are
    // stored. A card met earlier in the run costs only a map lookup. Otherwise a load keeps an
    // existing row as it is, a refresh updates it, and an unknown card is inserted. Each of these
    // ways records the id in m_cards for the next printing.
    std::int64_t ensureCard(const json& object) {
        const std::string oracle = oracleId(object);
        // A card met before in this run took its fields from its first printing. A printing may
        // carry the card under another name (a reversible card is "X // X"): every name a
        // printing gives is importable.
        if (const auto known = m_cards.find(oracle); known != m_cards.end()) {
            addNames(known->second, str(object, "name"));
            return known->second;
        }
        // A refresh asks the map read at the start; a load asks the table, as it reads nothing in
        // advance.
        std::optional<std::int64_t> existing;
        if (m_mode == Mode::Refresh) {
            if (const auto stored = m_storedCards.find(oracle); stored != m_storedCards.end())
                existing = stored->second;
        } else {
            auto find = m_db.prepare("SELECT id FROM cards WHERE oracle_id = ?");
            if (find.bind(oracle).step())
                existing = find.i64(0);
        }
        if (existing && m_mode == Mode::Load) {
            addNames(*existing, str(object, "name"));
            m_cards.emplace(oracle, *existing);
            return *existing;
        }

        const std::string name = str(object, "name");
        const std::string typeLine = cardOrFaces(object, "type_line", " // ").value_or("");
        const std::optional<std::string> oracleText = cardOrFaces(object, "oracle_text", "\n//\n");
        const json* face = firstFace(object);
        // Without faces the object stands for its own front, so the power and toughness below need
        // no case of their own.
        const json& front = face ? *face : object;
        const json legalities = object.value("legalities", json::object());
        // Searches the joined text, so the sentence is found on either face. A card without rules
        // text gives false.
        const bool anyNumber =
            oracleText &&
            oracleText->find("A deck can have any number of cards named") != std::string::npos;

        // Binds the fourteen card columns in the order that both the update and the insert list
        // them. The front face's power and toughness are used only when the card itself lacks the
        // key.
        const auto bindFields = [&](db::Statement& statement) {
            statement.bindAll(name, text::fold(name), cardOrFaces(object, "mana_cost", " // "),
                              object.value("cmc", 0.0), colourLetters(object, "colors"),
                              colourLetters(object, "color_identity"), typeLine,
                              text::fold(typeLine), oracleText,
                              optStr(object.contains("power") ? object : front, "power"),
                              optStr(object.contains("toughness") ? object : front, "toughness"),
                              legalFormats(legalities), legalities.dump(), anyNumber);
        };
        // The fields are bound twice, around the row id: first as new values, then for the
        // comparison, 29 parameters in all. IS DISTINCT FROM treats two NULLs as equal, so a card
        // without power is not rewritten each time, and an unchanged card is not touched.
        if (existing) {
            auto update = m_db.prepare(
                "UPDATE cards SET name = ?, name_key = ?, mana_cost = ?, cmc = ?, colors = ?, "
                "color_identity = ?, type_line = ?, type_key = ?, oracle_text = ?, power = ?, "
                "toughness = ?, legal_formats = ?, legalities = ?, any_number = ? WHERE id = ? "
                "AND (name, name_key, mana_cost, cmc, colors, color_identity, type_line, "
                "type_key, oracle_text, power, toughness, legal_formats, legalities, any_number) "
                "IS DISTINCT FROM (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            bindFields(update);
            update.bindAll(*existing);
            bindFields(update);
            update.run();
            addNames(*existing, name);
            m_cards.emplace(oracle, *existing);
            return *existing;
        }
        auto insert = m_db.prepare(
            "INSERT INTO cards (name, name_key, mana_cost, cmc, colors, color_identity, "
            "type_line, type_key, oracle_text, power, toughness, legal_formats, legalities, "
            "any_number, oracle_id) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING id");
        bindFields(insert);
        insert.bindAll(oracle);
        insert.step();
        const std::int64_t id = insert.i64(0);
        ++m_report.cards;
        addNames(id, name);
        m_cards.emplace(oracle, id);
        return id;
    }

    // The full name and, for a double-faced card, each face alone.
    void addNames(std::int64_t cardId, const std::string& name) {
        // From the key "fire/ice" come three names: "fire/ice", "fire" and "ice". The parts are
        // cut from the normalised key, so they have the same form as names looked up later. Names
        // are only added: a name from an earlier run stays importable after the card is renamed.
        std::vector<std::string> keys = {text::nameKey(name)};
        for (const std::string& part : text::split(keys.front(), '/'))
            if (!part.empty())
                keys.push_back(part);
        auto insert = m_db.prepare("INSERT INTO card_names (name_key, card_id) "
                                   "VALUES (?, ?) ON CONFLICT DO NOTHING");
        for (const std::string& key : keys) {
            // Every printing of a card names it again: one insert per name and card is enough.
            if (!m_names.insert(std::to_string(cardId) + '\n' + key).second)
                continue;
            insert.bindAll(key, cardId).run();
            insert.reset();
        }
    }

    // Members are initialised in the order they are declared, and the two batches at the end are
    // built from this reference, so it has to stay above them. The connection must outlive the
    // loader.
    db::Connection& m_db;
    Mode m_mode;
    // The day the prices of this run are logged under.
    std::int64_t m_day;
    LoadReport m_report;
    int m_printingsUpdated = 0;
    int m_pricesLogged = 0;
    // The cards of this run by oracle id, and the names already stored for them.
    std::unordered_map<std::string, std::int64_t> m_cards;
    std::unordered_set<std::string> m_names;
    // A refresh's view of the catalogue before it: printings by card-database id, cards by
    // oracle id; and the printings this refresh named.
    std::unordered_map<std::string, StoredPrinting> m_stored;
    // Holds the cards as they were before the refresh. It is not extended during the run; cards
    // added by the run are found through m_cards, which is asked first.
    std::unordered_map<std::string, std::int64_t> m_storedCards;
    // Row ids of printings, not card-database ids; unlistUnseen compares them with the ids of the
    // stored rows.
    std::unordered_set<std::int64_t> m_seen;
    // The card database's search copy of every object, and the price log.
    RowBatch m_search{m_db,
                      "INSERT INTO carddb_cards (scryfall_id, lang, name_key, released_at, body, "
                      "type_key, set_code) VALUES",
                      7,
                      "ON CONFLICT (scryfall_id, lang) DO UPDATE SET name_key = excluded.name_key, "
                      "released_at = excluded.released_at, body = excluded.body, "
                      "type_key = excluded.type_key, set_code = excluded.set_code "
                      "WHERE carddb_cards.body <> excluded.body OR carddb_cards.type_key IS NULL",
                      200};
    // A second run on one day leaves that day's last prices.
    RowBatch m_priceLog{m_db,
                        "INSERT INTO price_history (printing_id, day, eur, eur_foil, usd, "
                        "usd_foil) VALUES",
                        6,
                        "ON CONFLICT (printing_id, day) DO UPDATE SET eur = excluded.eur, "
                        "eur_foil = excluded.eur_foil, usd = excluded.usd, "
                        "usd_foil = excluded.usd_foil",
                        500};
};

} // namespace

// Used for new rows and for filling old ones, so both carry the same form. A missing type line
// gives an empty text, never NULL, because NULL in the column marks a row still to be filled.
std::string searchTypeKey(const json& object) {
    return text::fold(cardOrFaces(object, "type_line", " // ").value_or(""));
}

// Lower case, to equal the form the parsed search query carries.
std::string searchSetCode(const json& object) {
    return text::lower(str(object, "set"));
}

// Completes search rows whose type key is still NULL, from the card object stored in each. A
// filled row is not selected again, so calling this repeatedly is cheap and changes nothing after
// the first full run.
void fillCardDatabaseSearch(db::Connection& connection) {
    db::Transaction tx(connection);
    auto rows = connection.prepare(
        "SELECT scryfall_id, lang, body FROM carddb_cards WHERE type_key IS NULL");
    // The rows are collected first and updated afterwards, so the table is not changed while the
    // select over it is still being stepped.
    std::vector<std::tuple<std::string, std::string, std::string, std::string>> filled;
    std::vector<std::string> digital;
    while (rows.step()) {
        // With exceptions turned off, a body that cannot be parsed gives a discarded value instead
        // of a throw. It has no fields, so the row gets empty keys and leaves the set of rows to
        // fill.
        const json body = json::parse(rows.text(2), nullptr, false);
        filled.emplace_back(rows.text(0), rows.text(1), searchTypeKey(body), searchSetCode(body));
        if (body.is_object() && body.value("digital", false) == true)
            digital.push_back(rows.text(0));
    }
    // Nothing has been written at this point, so there is nothing to commit.
    if (filled.empty())
        return;
    auto update = connection.prepare(
        "UPDATE carddb_cards SET type_key = ?, set_code = ? WHERE scryfall_id = ? AND lang = ?");
    for (const auto& [id, lang, type, set] : filled) {
        update.bindAll(type, set, id, lang).run();
        update.reset();
    }
    // Printings stored before they had a digital flag take it from their card object.
    auto online = connection.prepare("UPDATE printings SET digital = 1 WHERE scryfall_id = ?");
    for (const std::string& id : digital) {
        online.bindAll(id).run();
        online.reset();
    }
    // Has to follow the printing updates above, since a card's flag is worked out from those of
    // its printings.
    markDigitalCards(connection);
    tx.commit();
}

// Recomputes both columns for every card. A name starting with "A-" makes the card digital and is
// sorted without the prefix: "A-Alpha" sorts as "Alpha". Any other card is digital when no
// printing has the flag at 0, so one paper printing is enough to clear it; a card with no
// printings counts as digital.
void markDigitalCards(db::Connection& connection) {
    connection.exec("UPDATE cards SET digital = CASE WHEN substr(name, 1, 2) = 'A-' OR NOT EXISTS "
                    "(SELECT 1 FROM printings WHERE card_id = cards.id AND digital = 0) "
                    "THEN 1 ELSE 0 END, "
                    "sort_name = CASE WHEN substr(name, 1, 2) = 'A-' THEN substr(name, 3) "
                    "ELSE name END");
}

// Keeps the order of the places given. The order matters in a refresh, where a later file
// overrides an earlier one for the same printing. A place that is neither a directory nor a
// regular file stops the whole search with an error.
std::vector<std::filesystem::path> findFiles(const std::vector<std::filesystem::path>& places) {
    std::vector<std::filesystem::path> files;
    for (const auto& place : places) {
        if (std::filesystem::is_directory(place)) {
            std::vector<std::filesystem::path> inside;
            // Looks at the directory's own entries only, not below them, and takes just the .json
            // ones; a file named directly is taken whatever its extension.
            for (const auto& entry : std::filesystem::directory_iterator(place))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    inside.push_back(entry.path());
            // A directory is listed in no guaranteed order, so sorting is what makes two runs over
            // the same files agree.
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else if (std::filesystem::is_regular_file(place)) {
            files.push_back(place);
        } else {
            throw std::runtime_error("catalogue not found: " + place.string());
        }
    }
    return files;
}

// The select gives one row whether or not there are cards, so the step needs no check, and it can
// stop at the first card found.
bool isEmpty(db::Connection& connection) {
    auto stmt = connection.prepare("SELECT NOT EXISTS (SELECT 1 FROM cards)");
    stmt.step();
    return stmt.i64(0) != 0;
}

namespace {

// Raises the generation, by which a reader can tell that the catalogue changed. Both texts come
// from a single reading of the clock in UTC, so the stamp and the price day cannot fall on
// different days. Call it inside the transaction of the change, so that both become visible
// together.
void markWritten(db::Connection& connection) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    char day[16];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
    // The files carry the card database's prices of the day they were made: today's, for a
    // file just fetched.
    auto update = connection.prepare("UPDATE catalogue_state SET generation = generation + 1, "
                                     "updated_at = ?, prices_date = ? WHERE id = 1");
    update.bindAll(std::string(stamp), std::string(day)).run();
}

} // namespace

namespace {

// One load in one transaction; `feed` hands the loader its card objects.
LoadReport loadEach(db::Connection& connection, const std::function<void(Loader&)>& feed) {
    // An exception from the feed or from finish leaves before the commit, so a load is applied
    // whole or not at all.
    db::Transaction tx(connection);
    Loader loader(connection);
    feed(loader);
    LoadReport report = loader.finish();
    // A load that met only English printings already stored added nothing, so the generation stays
    // as it is. Objects in other languages are counted on every run, even if their search rows
    // were there before.
    if (report.printings > 0 || report.otherLanguages > 0)
        markWritten(connection);
    tx.commit();
    return report;
}

} // namespace

// Takes objects already in memory. Anything but an array feeds nothing, yet finish still runs and
// recomputes the derived card columns.
LoadReport loadObjects(db::Connection& connection, const json& objects) {
    return loadEach(connection, [&](Loader& loader) {
        if (objects.is_array())
            for (const json& object : objects)
                loader.add(object);
    });
}

LoadReport load(db::Connection& connection, const std::vector<std::filesystem::path>& files) {
    // One card object in memory at a time, as for a refresh.
    return loadEach(connection, [&](Loader& loader) {
        for (const auto& file : files)
            forEachObject(file, [&](json& object, std::size_t) { loader.add(object); });
    });
}

namespace {

// What a refresh refuses in a card object (the first fault found), or nothing. A file with one of
// these is not applied at all: a refresh guessing at a damaged file could change a collection's
// cards under it.
std::optional<std::string> faultOf(const json& object) {
    // The type test comes first because the lookups after it expect an object. The checks cover
    // the fields the loader reads leniently: there a wrong type would pass as a missing value and
    // overwrite good data with nothing.
    if (!object.is_object())
        return "not a card object";
    // Both must be present and not empty, as the loader would silently skip such an object and its
    // printing would then end up unlisted.
    for (const char* key : {"id", "name"}) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
            return std::string("no \"") + key + "\" text";
    }
    // Missing and null are both accepted, since the loader stores either as absent; only a value
    // of another type is a fault.
    for (const char* key : {"lang", "set", "set_name", "rarity", "collector_number", "oracle_id",
                            "released_at", "type_line", "oracle_text", "mana_cost"}) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_string() && !it->is_null())
            return std::string("\"") + key + "\" is not a text";
    }
    for (const char* key : {"mtgo_id", "arena_id", "tcgplayer_id", "cardmarket_id"}) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_number_integer() && !it->is_null())
            return std::string("\"") + key + "\" is not a whole number";
    }
    // Null is refused here, unlike above: ensureCard reads the value as a number with a default
    // for a missing key only, and a null would throw there.
    if (const auto it = object.find("cmc"); it != object.end() && !it->is_number())
        return std::string("\"cmc\" is not a number");
    for (const char* key : {"prices", "legalities"}) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_object() && !it->is_null())
            return std::string("\"") + key + "\" is not an object";
    }
    // A price has to be a text that reads as a number: "12.5" passes, while a bare 12.5 or the
    // text "n/a" is refused. Null means no price.
    if (const auto prices = object.find("prices"); prices != object.end() && prices->is_object())
        for (const auto& [currency, value] : prices->items())
            if (!value.is_null() &&
                (!value.is_string() || !text::parseDouble(value.get<std::string>())))
                return "the price \"" + currency + "\" is not a number in a text";
    // If the key is there it must be a list, so null is a fault here as well.
    if (const auto ids = object.find("multiverse_ids"); ids != object.end()) {
        if (!ids->is_array())
            return std::string("\"multiverse_ids\" is not a list");
        for (const json& id : *ids)
            if (!id.is_number_integer())
                return std::string("\"multiverse_ids\" holds something else than whole numbers");
    }
    return std::nullopt;
}

} // namespace

// Gives 0 when the state row does not exist.
std::int64_t generation(db::Connection& connection) {
    auto select = connection.prepare("SELECT generation FROM catalogue_state WHERE id = 1");
    return select.step() ? select.i64(0) : 0;
}

// Without the state row the defaults of the struct are returned. The number of printings and sets
// includes unlisted printings, as the counts do not look at that flag.
CatalogueState state(db::Connection& connection) {
    CatalogueState out;
    auto select = connection.prepare(
        "SELECT generation, updated_at, prices_date, (SELECT COUNT(*) FROM printings), "
        "(SELECT COUNT(*) FROM cards), (SELECT COUNT(DISTINCT set_code) FROM printings) "
        "FROM catalogue_state WHERE id = 1");
    if (!select.step())
        return out;
    out.generation = select.i64(0);
    out.updatedAt = select.optText(1);
    out.pricesDate = select.optText(2);
    out.printings = select.i64(3);
    out.cards = select.i64(4);
    out.sets = select.i64(5);
    return out;
}

// Calls `each` once per element, in file order, with an index from 0. The reference is valid only
// during the call, because the parser drops the element right after. Elements are handed over
// before the rest of the file is checked, so a fault near the end shows up when earlier ones are
// already processed; callers rely on their transaction to undo them.
void forEachObject(const std::filesystem::path& file,
                   const std::function<void(json& object, std::size_t index)>& each) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::size_t index = 0;
    bool array = false;
    // The parser hands each element of the top array over once it is read, and drops it after:
    // one card object is in memory at a time, however long the file.
    const json::parser_callback_t callback = [&](int depth, json::parse_event_t event,
                                                 json& parsed) {
        // In [{"id":"a"}] the outer bracket is depth 0, the card object is depth 1, and what it
        // holds lies deeper. The first event at depth 0 decides whether the file is an array at
        // all.
        if (depth == 0) {
            if (event == json::parse_event_t::array_start)
                array = true;
            else if (!array)
                throw std::runtime_error(file.string() + " is not a JSON array of card objects");
            return true;
        }
        if (depth != 1)
            return true;
        // An object is complete at its end event, a plain value at once. Returning false makes the
        // parser discard the element, which keeps memory flat. Plain values such as a number are
        // passed on too, and faultOf refuses them in a refresh.
        if (event == json::parse_event_t::value || event == json::parse_event_t::object_end) {
            each(parsed, index++);
            return false;
        }
        // Caught at its start, before the inner list is read. The message counts from 1, while the
        // index counts from 0.
        if (event == json::parse_event_t::array_start)
            throw std::runtime_error(file.string() + ": object " + std::to_string(index + 1) +
                                     " of the array is a list, not a card object");
        return true;
    };
    // Only parse errors are reworded, with the number of objects handed over so far. Exceptions
    // thrown by `each` or by the callback pass through unchanged.
    try {
        // What is left is the emptied array.
        [[maybe_unused]] const json rest = json::parse(in, callback);
    } catch (const json::parse_error& error) {
        throw std::runtime_error(file.string() + ": not valid JSON after " + std::to_string(index) +
                                 " card objects, at byte " + std::to_string(error.byte) + ": " +
                                 error.what());
    }
    if (!array)
        throw std::runtime_error(file.string() + " is not a JSON array of card objects");
}

// The files together must describe the whole catalogue, as any listed printing that none of them
// names is unlisted at the end. They share one transaction: a fault in the third file also undoes
// what the first two wrote.
RefreshReport refresh(db::Connection& connection, const std::vector<std::filesystem::path>& files) {
    RefreshReport report;
    db::Transaction tx(connection);
    Loader loader(connection, Loader::Mode::Refresh);
    for (const auto& file : files) {
        // An id twice in one file is a damaged file; across files, the later one wins.
        std::unordered_set<std::string> seen;
        forEachObject(file, [&](json& object, std::size_t index) {
            const auto where = [&] {
                return file.string() + ": card object " + std::to_string(index + 1);
            };
            // Checked before the object reaches the loader, and before its id is read below, which
            // needs the text to be there.
            if (const auto fault = faultOf(object))
                throw std::runtime_error(where() + ": " + *fault);
            const std::string id = object["id"].get<std::string>();
            if (!seen.insert(id).second)
                throw std::runtime_error(where() + ": the id " + id + " comes a second time");
            loader.add(object);
            ++report.objects;
        });
        ++report.files;
    }
    // Sends the waiting rows and unlists what was not met, so the count of unlisted printings
    // below is right only after it. That count covers all unlisted printings in the table, not
    // just those of this run.
    const LoadReport added = loader.finish();
    report.cardsAdded = added.cards;
    report.printingsAdded = added.printings;
    report.otherLanguages = added.otherLanguages;
    report.printingsUpdated = loader.printingsUpdated();
    report.pricesChanged = loader.pricesLogged();
    auto unlisted = connection.prepare("SELECT COUNT(*) FROM printings WHERE listed = 0");
    unlisted.step();
    report.printingsUnlisted = static_cast<int>(unlisted.i64(0));
    // Done for every refresh that gets this far, even one that changed no card, so the price date
    // moves on with each run.
    markWritten(connection);
    tx.commit();
    return report;
}

} // namespace lumora::catalogue
