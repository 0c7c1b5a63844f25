#include "catalogue/loader.h"

#include "util/text.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace lumora::catalogue {

using nlohmann::json;

namespace {

std::string str(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> optStr(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// An identifier of another service: a whole number above zero, or nothing.
std::optional<std::int64_t> identifier(const json& value) {
    if (!value.is_number_integer() || value.get<std::int64_t>() <= 0)
        return std::nullopt;
    return value.get<std::int64_t>();
}

std::optional<std::int64_t> identifier(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : identifier(*it);
}

const json* firstFace(const json& object) {
    const auto faces = object.find("card_faces");
    if (faces == object.end() || !faces->is_array() || faces->empty())
        return nullptr;
    return &faces->front();
}

// A double-faced card keeps some fields on its faces only; the front face stands for the card.
std::optional<std::string> cardOrFaces(const json& object, const char* key, const char* join) {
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

std::optional<double> price(const json& object, const char* key) {
    const auto prices = object.find("prices");
    if (prices == object.end() || !prices->is_object())
        return std::nullopt;
    const auto it = prices->find(key);
    if (it == prices->end() || !it->is_string())
        return std::nullopt;
    return text::parseDouble(it->get<std::string>());
}

std::string oracleId(const json& object) {
    if (auto id = optStr(object, "oracle_id"))
        return *id;
    if (const json* face = firstFace(object))
        if (auto id = optStr(*face, "oracle_id"))
            return *id;
    return str(object, "id");
}

std::string legalFormats(const json& legalities) {
    std::string out = ",";
    if (legalities.is_object())
        for (const auto& [format, status] : legalities.items())
            if (status == "legal" || status == "restricted")
                out += format + ",";
    return out;
}

class Loader {
public:
    explicit Loader(db::Connection& connection)
        : m_db(connection) {}

    void add(const json& object) {
        if (!object.is_object() || str(object, "id").empty() || str(object, "name").empty())
            return;
        storeForSearch(object);
        const std::string lang = optStr(object, "lang").value_or("en");
        if (lang != "en") {
            ++m_report.otherLanguages;
            return;
        }
        const std::int64_t cardId = ensureCard(object);
        auto insert = m_db.prepare(
            "INSERT INTO printings (card_id, scryfall_id, set_code, set_name, rarity, "
            "collector_number, price_eur, price_eur_foil, released_at, digital, mtgo_id, arena_id, "
            "tcgplayer_id, cardmarket_id) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?) "
            "ON CONFLICT DO NOTHING RETURNING id");
        const auto digital = object.find("digital");
        insert.bindAll(cardId, str(object, "id"), text::lower(str(object, "set")),
                       str(object, "set_name"), str(object, "rarity"),
                       optStr(object, "collector_number"), price(object, "eur"),
                       price(object, "eur_foil"), optStr(object, "released_at"),
                       digital != object.end() && digital->is_boolean() && digital->get<bool>(),
                       identifier(object, "mtgo_id"), identifier(object, "arena_id"),
                       identifier(object, "tcgplayer_id"), identifier(object, "cardmarket_id"));
        if (!insert.step())
            return;
        const std::int64_t printingId = insert.i64(0);
        insert.reset();
        ++m_report.printings;
        addMultiverseIds(printingId, object);
    }

    LoadReport finish() {
        m_db.exec("UPDATE cards SET min_price_eur = (SELECT MIN(p) FROM ("
                  "SELECT price_eur AS p FROM printings WHERE card_id = cards.id UNION ALL "
                  "SELECT price_eur_foil FROM printings WHERE card_id = cards.id) AS prices)");
        markDigitalCards(m_db);
        return m_report;
    }

private:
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
        auto insert = m_db.prepare(
            "INSERT INTO carddb_cards (scryfall_id, lang, name_key, released_at, body, type_key, "
            "set_code) VALUES (?,?,?,?,?,?,?) ON CONFLICT (scryfall_id, lang) DO UPDATE SET "
            "name_key = excluded.name_key, released_at = excluded.released_at, "
            "body = excluded.body, type_key = excluded.type_key, set_code = excluded.set_code");
        insert.bindAll(str(object, "id"), optStr(object, "lang").value_or("en"),
                       text::nameKey(str(object, "name")), optStr(object, "released_at"),
                       object.dump(), searchTypeKey(object), searchSetCode(object));
        insert.run();
    }

    std::int64_t ensureCard(const json& object) {
        const std::string oracle = oracleId(object);
        auto find = m_db.prepare("SELECT id FROM cards WHERE oracle_id = ?");
        if (find.bind(oracle).step()) {
            // A printing may carry the card under another name (a reversible card is
            // "X // X"): every name a printing gives is importable.
            const std::int64_t id = find.i64(0);
            addNames(id, str(object, "name"));
            return id;
        }

        const std::string name = str(object, "name");
        const std::string typeLine = cardOrFaces(object, "type_line", " // ").value_or("");
        const std::optional<std::string> oracleText = cardOrFaces(object, "oracle_text", "\n//\n");
        const json* face = firstFace(object);
        const json& front = face ? *face : object;
        const json legalities = object.value("legalities", json::object());
        const bool anyNumber =
            oracleText &&
            oracleText->find("A deck can have any number of cards named") != std::string::npos;

        auto insert = m_db.prepare(
            "INSERT INTO cards (oracle_id, name, name_key, mana_cost, cmc, colors, "
            "color_identity, type_line, type_key, oracle_text, power, toughness, legal_formats, "
            "legalities, any_number) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING id");
        insert.bindAll(oracle, name, text::fold(name), cardOrFaces(object, "mana_cost", " // "),
                       object.value("cmc", 0.0), colourLetters(object, "colors"),
                       colourLetters(object, "color_identity"), typeLine, text::fold(typeLine),
                       oracleText, optStr(object.contains("power") ? object : front, "power"),
                       optStr(object.contains("toughness") ? object : front, "toughness"),
                       legalFormats(legalities), legalities.dump(), anyNumber);
        insert.step();
        const std::int64_t id = insert.i64(0);
        ++m_report.cards;
        addNames(id, name);
        return id;
    }

    // The full name and, for a double-faced card, each face alone.
    void addNames(std::int64_t cardId, const std::string& name) {
        std::vector<std::string> keys = {text::nameKey(name)};
        for (const std::string& part : text::split(keys.front(), '/'))
            if (!part.empty())
                keys.push_back(part);
        auto insert = m_db.prepare("INSERT INTO card_names (name_key, card_id) "
                                   "VALUES (?, ?) ON CONFLICT DO NOTHING");
        for (const std::string& key : keys) {
            insert.bindAll(key, cardId).run();
            insert.reset();
        }
    }

    db::Connection& m_db;
    LoadReport m_report;
};

} // namespace

std::string searchTypeKey(const json& object) {
    return text::fold(cardOrFaces(object, "type_line", " // ").value_or(""));
}

std::string searchSetCode(const json& object) {
    return text::lower(str(object, "set"));
}

void fillCardDatabaseSearch(db::Connection& connection) {
    db::Transaction tx(connection);
    auto rows = connection.prepare(
        "SELECT scryfall_id, lang, body FROM carddb_cards WHERE type_key IS NULL");
    std::vector<std::tuple<std::string, std::string, std::string, std::string>> filled;
    std::vector<std::string> digital;
    while (rows.step()) {
        const json body = json::parse(rows.text(2), nullptr, false);
        filled.emplace_back(rows.text(0), rows.text(1), searchTypeKey(body), searchSetCode(body));
        if (body.is_object() && body.value("digital", false) == true)
            digital.push_back(rows.text(0));
    }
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
    markDigitalCards(connection);
    tx.commit();
}

void markDigitalCards(db::Connection& connection) {
    connection.exec("UPDATE cards SET digital = CASE WHEN substr(name, 1, 2) = 'A-' OR NOT EXISTS "
                    "(SELECT 1 FROM printings WHERE card_id = cards.id AND digital = 0) "
                    "THEN 1 ELSE 0 END, "
                    "sort_name = CASE WHEN substr(name, 1, 2) = 'A-' THEN substr(name, 3) "
                    "ELSE name END");
}

std::vector<std::filesystem::path> findFiles(const std::vector<std::filesystem::path>& places) {
    std::vector<std::filesystem::path> files;
    for (const auto& place : places) {
        if (std::filesystem::is_directory(place)) {
            std::vector<std::filesystem::path> inside;
            for (const auto& entry : std::filesystem::directory_iterator(place))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    inside.push_back(entry.path());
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

bool isEmpty(db::Connection& connection) {
    auto stmt = connection.prepare("SELECT NOT EXISTS (SELECT 1 FROM cards)");
    stmt.step();
    return stmt.i64(0) != 0;
}

LoadReport loadObjects(db::Connection& connection, const json& objects) {
    db::Transaction tx(connection);
    Loader loader(connection);
    if (objects.is_array())
        for (const json& object : objects)
            loader.add(object);
    LoadReport report = loader.finish();
    tx.commit();
    return report;
}

LoadReport load(db::Connection& connection, const std::vector<std::filesystem::path>& files) {
    LoadReport report;
    {
        json all = json::array();
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in)
                throw std::runtime_error("cannot read " + file.string());
            json parsed = json::parse(in);
            if (!parsed.is_array())
                throw std::runtime_error(file.string() + " is not a JSON array of card objects");
            for (json& object : parsed)
                all.push_back(std::move(object));
        }
        report = loadObjects(connection, all);
    }
#ifdef __GLIBC__
    // The parsed files took far more memory than the server needs afterwards (some 400 MB for
    // 100,000 printings); without this the allocator keeps it for the life of the process.
    malloc_trim(0);
#endif
    return report;
}

} // namespace lumora::catalogue
