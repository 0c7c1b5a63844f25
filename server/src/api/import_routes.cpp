#include "api/routes.h"
#include "db/many_rows.h"
#include "importing/card_lines.h"
#include "importing/csv.h"
#include "importing/matcher.h"
#include "store/card_index.h"
#include "store/collection.h"
#include "store/imports.h"
#include "store/json_text.h"
#include "store/lots.h"
#include "util/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <unordered_set>

namespace lumora::api {

using http::Context;
using http::Json;
using http::orNull;
using http::Reply;

namespace {

// What the user confirmed in the preview: lines left out, and the printing chosen for a line
// that could mean several (each given by its line in the file).
struct Confirmed {
    std::set<std::size_t> excluded;
    std::map<std::size_t, std::int64_t> chosen;
};

struct ImportBody {
    std::string text;
    Confirmed confirmed;
};

std::size_t lineNumberOf(const Json& value, const char* field) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1)
        throw http::invalid(field, "Un numéro de ligne est un entier à partir de 1.");
    return value.get<std::size_t>();
}

// The list to import: a JSON body's `text` (pasted text, or a file's decoded text, with the
// preview's `exclude` and `choose`), or the file itself sent as it is (text/csv, text/plain,
// application/octet-stream), in whatever encoding it was saved.
ImportBody importedBody(Context& context) {
    const std::string type = text::lower(context.request.header("Content-Type"));
    if (type.empty() || type.rfind("application/json", 0) == 0) {
        const Json body = context.body();
        if (!body.contains("text") || !body["text"].is_string())
            throw http::invalid("text", "Le champ texte est obligatoire.");
        ImportBody read{body["text"].get<std::string>(), {}};
        if (const auto it = body.find("exclude"); it != body.end() && !it->is_null()) {
            if (!it->is_array())
                throw http::invalid("exclude", "exclude est une liste de numéros de ligne.");
            for (const Json& line : *it)
                read.confirmed.excluded.insert(lineNumberOf(line, "exclude"));
        }
        if (const auto it = body.find("choose"); it != body.end() && !it->is_null()) {
            if (!it->is_array())
                throw http::invalid("choose", "choose est une liste de {line, printingId}.");
            for (const Json& choice : *it) {
                if (!choice.is_object() || !choice.contains("line") ||
                    !choice.contains("printingId") || !choice["printingId"].is_number_integer())
                    throw http::invalid("choose", "choose est une liste de {line, printingId}.");
                read.confirmed.chosen[lineNumberOf(choice["line"], "choose")] =
                    choice["printingId"].get<std::int64_t>();
            }
        }
        return read;
    }
    if (type.rfind("text/", 0) == 0 || type.rfind("application/octet-stream", 0) == 0)
        return {context.request.body, {}};
    throw http::ApiError(415, "Envoyez la liste en JSON ({\"text\": …}) ou le fichier tel quel "
                              "(text/csv, text/plain).");
}

Json skippedLine(const std::string& raw, const std::string& reason, std::size_t line) {
    Json entry = {{"raw", raw}, {"reason", reason}};
    if (line > 0)
        entry["line"] = line;
    return entry;
}

const char* finishName(importing::Finish finish) {
    switch (finish) {
    case importing::Finish::Foil:
        return "foil";
    case importing::Finish::Etched:
        return "etched";
    case importing::Finish::Nonfoil:
        break;
    }
    return "nonfoil";
}

store::LotDetails lotDetailsOf(const importing::CardLine& line) {
    store::LotDetails details;
    details.finish = finishName(line.finish);
    details.condition = line.condition;
    details.language = line.language;
    details.purchasePrice = line.purchasePrice;
    details.purchaseCurrency = line.purchaseCurrency;
    details.purchaseDate = line.purchaseDate;
    details.isSigned = line.isSigned;
    details.altered = line.altered;
    details.proxy = line.proxy;
    return details;
}

// `dry_run=1` (or true): the preview, nothing written.
bool dryRun(const Context& context) {
    const auto value = context.query("dry_run");
    if (!value || *value == "0" || *value == "false")
        return false;
    if (*value == "1" || *value == "true")
        return true;
    throw http::invalid("dry_run", "Le paramètre dry_run vaut 1 ou 0.");
}

// The printings a preview shows, each read once and kept as its JSON text.
class PrintingCards {
public:
    PrintingCards(db::Connection& db, const std::string& publicUrl)
        : m_db(db)
        , m_publicUrl(publicUrl) {}

    // Reads these printings a few hundred a statement.
    void readAhead(std::vector<std::int64_t> ids) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::erase_if(ids, [this](std::int64_t id) { return m_known.count(id) > 0; });
        db::selectIn(m_db, std::string(kColumns) + " WHERE p.id IN ", "", ids,
                     [this](const db::Statement& row) { keep(row.i64(0), &row); });
        for (const std::int64_t id : ids)
            if (!m_known.count(id))
                keep(id, nullptr);
    }

    const std::string& of(std::int64_t printingId) {
        if (const auto it = m_known.find(printingId); it != m_known.end())
            return it->second;
        auto stmt = m_db.prepare(std::string(kColumns) + " WHERE p.id = ?");
        return keep(printingId, stmt.bind(printingId).step() ? &stmt : nullptr);
    }

private:
    static constexpr const char* kColumns =
        "SELECT p.id, p.card_id, c.name, p.set_code, p.set_name, p.collector_number, p.digital "
        "FROM printings p JOIN cards c ON c.id = p.card_id";

    // A row of kColumns, or null for a printing the catalogue no longer has.
    const std::string& keep(std::int64_t printingId, const db::Statement* row) {
        Json printing = nullptr;
        if (row)
            printing = {
                {"id", printingId},
                {"cardId", row->i64(1)},
                {"name", row->text(2)},
                {"setCode", row->text(3)},
                {"setName", row->text(4)},
                {"collectorNumber", orNull(row->optText(5))},
                {"digital", row->i64(6) != 0},
                {"imageUri", m_publicUrl + "/images/" + std::to_string(printingId) + ".svg"}};
        return m_known
            .insert_or_assign(printingId,
                              printing.dump(-1, ' ', false, Json::error_handler_t::replace))
            .first->second;
    }

    db::Connection& m_db;
    std::string m_publicUrl;
    std::map<std::int64_t, std::string> m_known;
};

constexpr std::size_t kMostCandidates = 20;

using LineResult =
    std::pair<const importing::CardLine*, std::variant<importing::Match, std::string>>;

struct PreviewEntry {
    std::size_t line = 0;
    const importing::CardLine* card = nullptr; // null for a line the reader skipped
    const std::string* raw = nullptr;
    std::string reason; // empty when matched
    bool ambiguous = false;
    std::int64_t quantity = 0;
    std::int64_t printingId = 0;
    bool newest = false;
    std::vector<std::int64_t> candidates;
    std::vector<std::size_t> lines; // the rows merged into this entry
};

// What an import would do, line by line: the printing each line found (the rows that say the
// same of one printing merged), the printings a line that names none exactly could mean, or
// why a line is skipped. Written out as text: a preview of 100,000 lines is tens of megabytes.
std::string preview(Context& context, importing::Matcher& matcher,
                    const std::vector<LineResult>& results,
                    const std::vector<importing::SkippedLine>& unread) {
    PrintingCards printings(context.db, context.settings.publicUrl);
    std::vector<PreviewEntry> entries;
    entries.reserve(results.size() + unread.size());
    std::map<std::string, std::size_t> merged; // a matched line's details -> its entry
    std::int64_t copies = 0;
    std::size_t matched = 0;
    std::size_t ambiguous = 0;
    for (const auto& [line, result] : results) {
        PreviewEntry entry;
        entry.line = line->lineNumber;
        entry.card = line;
        entry.raw = &line->raw;
        entry.quantity = line->quantity;
        if (const auto* reason = std::get_if<std::string>(&result)) {
            entry.reason = *reason;
            entries.push_back(std::move(entry));
            continue;
        }
        const importing::Match& match = std::get<importing::Match>(result);
        entry.printingId = match.printingId;
        entry.newest = match.newestPrinting;
        if (!match.exact) {
            const std::optional<std::string> set = matcher.setCodeOf(*line);
            entry.candidates = matcher.printingsOf(match.cardId, set, kMostCandidates);
            entry.ambiguous = set && entry.candidates.size() > 1;
            if (entry.candidates.size() < 2)
                entry.candidates.clear();
        }
        copies += line->quantity;
        const std::string key =
            std::to_string(match.printingId) + '\n' + finishName(line->finish) + '\n' +
            line->condition.value_or("") + '\n' + line->language.value_or("") + '\n' +
            (line->purchasePrice ? std::to_string(*line->purchasePrice) : "") + '\n' +
            line->purchaseCurrency.value_or("") + (line->isSigned ? "s" : "") +
            (line->altered ? "a" : "") + (line->proxy ? "p" : "");
        if (const auto it = merged.find(key); it != merged.end()) {
            entries[it->second].quantity += line->quantity;
            entries[it->second].lines.push_back(line->lineNumber);
            continue;
        }
        entry.lines = {line->lineNumber};
        merged.emplace(key, entries.size());
        ++(entry.ambiguous ? ambiguous : matched);
        entries.push_back(std::move(entry));
    }
    for (const importing::SkippedLine& line : unread) {
        PreviewEntry entry;
        entry.line = line.lineNumber;
        entry.raw = &line.raw;
        entry.reason = line.reason;
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PreviewEntry& a, const PreviewEntry& b) { return a.line < b.line; });
    // What the lines were matched and merged with is no longer needed; the text of a long list
    // is large.
    matcher.dropReadAhead();
    merged.clear();
    std::vector<std::int64_t> shown;
    for (const PreviewEntry& entry : entries)
        if (entry.reason.empty()) {
            shown.push_back(entry.printingId);
            shown.insert(shown.end(), entry.candidates.begin(), entry.candidates.end());
        }
    printings.readAhead(std::move(shown));

    // About half a kilobyte an entry: reserved at once, the text is not copied as it grows.
    std::string out;
    out.reserve(entries.size() * 512 + 256);
    using store::json_text::appendKey;
    using store::json_text::appendMember;
    out += "{\"dryRun\":true,\"lines\":[";
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PreviewEntry& entry = entries[i];
        const bool isSkipped = !entry.reason.empty();
        skipped += isSkipped;
        out += i ? ",{" : "{";
        appendMember(out, "line", static_cast<std::int64_t>(entry.line), true);
        appendMember(out, "raw", *entry.raw);
        appendMember(out, "status",
                     std::string_view(isSkipped         ? "skipped"
                                      : entry.ambiguous ? "ambiguous"
                                                        : "matched"));
        if (isSkipped)
            appendMember(out, "reason", entry.reason);
        if (entry.card) {
            const importing::CardLine& card = *entry.card;
            appendMember(out, "quantity", entry.quantity);
            appendMember(out, "finish", std::string_view(finishName(card.finish)));
            appendMember(out, "condition", card.condition);
            appendMember(out, "language", card.language);
            appendMember(out, "purchasePrice", card.purchasePrice);
            appendMember(out, "purchaseCurrency", card.purchaseCurrency);
        }
        if (!isSkipped) {
            appendKey(out, "printing");
            out += printings.of(entry.printingId);
            appendMember(out, "newestPrinting", entry.newest);
            appendKey(out, "candidates");
            out += '[';
            for (std::size_t c = 0; c < entry.candidates.size(); ++c)
                out += (c ? "," : "") + printings.of(entry.candidates[c]);
            out += ']';
            appendKey(out, "mergedLines");
            out += '[';
            for (std::size_t l = 0; l < entry.lines.size(); ++l)
                out += (l ? "," : "") + std::to_string(entry.lines[l]);
            out += ']';
        }
        out += '}';
    }
    out += "],\"summary\":{";
    appendMember(out, "matched", static_cast<std::int64_t>(matched), true);
    appendMember(out, "ambiguous", static_cast<std::int64_t>(ambiguous));
    appendMember(out, "skipped", static_cast<std::int64_t>(skipped));
    appendMember(out, "copies", copies);
    out += "}}";
    return out;
}

constexpr const char* kLeftOut = "Décochée dans l'aperçu";

// The preview's choices applied to the matched lines: an unticked line is skipped, and a line
// given a printing takes it, when that printing is one of the same card (any other is refused:
// the choice was made for another catalogue or another file).
void applyConfirmed(db::Connection& db, const Confirmed& confirmed,
                    std::vector<LineResult>& results) {
    if (confirmed.excluded.empty() && confirmed.chosen.empty())
        return;
    auto cardOfPrinting = db.prepare("SELECT card_id FROM printings WHERE id = ?");
    for (auto& [line, result] : results) {
        if (confirmed.excluded.count(line->lineNumber)) {
            result = std::string(kLeftOut);
            continue;
        }
        const auto choice = confirmed.chosen.find(line->lineNumber);
        auto* match = std::get_if<importing::Match>(&result);
        if (choice == confirmed.chosen.end() || !match)
            continue;
        cardOfPrinting.reset();
        if (!cardOfPrinting.bind(choice->second).step() || cardOfPrinting.i64(0) != match->cardId)
            throw http::invalid("choose", "L'impression choisie ligne " +
                                              std::to_string(line->lineNumber) +
                                              " n'est pas une impression de cette carte.");
        match->printingId = choice->second;
        match->exact = true;
        match->newestPrinting = false;
    }
}

// The name of the file imported, for the record of imports (`file_name`, optional).
std::optional<std::string> fileNameOf(const Context& context) {
    std::optional<std::string> name = context.query("file_name");
    if (!name || name->empty())
        return std::nullopt;
    if (name->size() > 255 || std::any_of(name->begin(), name->end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20;
        }))
        throw http::invalid("file_name",
                            "Le nom de fichier est trop long (255 caractères au plus).");
    return name;
}

Reply importText(Context& context) {
    const bool previewOnly = dryRun(context);
    const std::optional<std::string> fileName = fileNameOf(context);
    // Into a sub-collection: added to what it holds, or (`mode=replace`) instead of it.
    std::optional<std::int64_t> target;
    if (const auto id = context.query("sub_collection_id")) {
        const auto parsed = text::parseInt(*id);
        if (!parsed || *parsed <= 0)
            throw http::notFound();
        target = *parsed;
    }
    const std::string mode = context.query("mode").value_or("add");
    if (mode != "add" && mode != "replace")
        throw http::invalid("mode", "Le mode d'import est add ou replace.");
    if (mode == "replace" && !target)
        throw http::invalid("mode", "Remplacer le contenu demande une sous-collection.");
    const ImportBody body = importedBody(context);
    const importing::ParsedList list = importing::parseList(body.text);
    if (list.unknownFormat)
        throw http::invalid("text", *list.unknownFormat);

    Json skipped = Json::array();
    for (const auto& line : list.skipped)
        skipped.push_back(skippedLine(line.raw, line.reason, line.lineNumber));
    // A NUL cannot be stored by every database (PostgreSQL refuses it in text): its line is
    // skipped with a reason, the same on every store.
    const auto holdsNul = [](const importing::CardLine& line) {
        const auto nul = [](const std::optional<std::string>& text) {
            return text && text->find('\0') != std::string::npos;
        };
        return nul(line.raw) || nul(line.name) || nul(line.setCode) || nul(line.setName) ||
               nul(line.setCodeOrName) || nul(line.collectorNumber) || nul(line.ids.cardDb);
    };

    // Lines are matched against the catalogue before the write begins, in one read snapshot
    // (which holds no writer back): the database is written to only for the writing itself,
    // however long the list.
    std::vector<LineResult> results;
    {
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        importing::Matcher matcher(context.db);
        std::vector<const importing::CardLine*> matchable;
        for (const importing::CardLine& line : list.lines)
            if (!holdsNul(line))
                matchable.push_back(&line);
        matcher.readAhead(matchable);
        for (const importing::CardLine& line : list.lines) {
            if (holdsNul(line))
                results.emplace_back(&line, std::string("Caractère nul dans la ligne"));
            else
                results.emplace_back(&line, matcher.match(line, list.setsRequired));
        }
        if (!previewOnly)
            applyConfirmed(context.db, body.confirmed, results);
        if (previewOnly) {
            Reply reply;
            reply.text = preview(context, matcher, results, list.skipped);
            snapshot.commit();
            return reply;
        }
        snapshot.commit();
    }

    // Each printing's copies by lot and place: rows alike in their details and place add up.
    struct Copies {
        store::LotDetails details;
        std::optional<std::string> place;
        std::int64_t quantity = 0;
    };
    std::map<std::int64_t, std::vector<Copies>> byPrinting;
    std::map<std::int64_t, std::int64_t> cardOf;
    std::int64_t imported = 0;
    for (const auto& [line, result] : results) {
        if (const auto* reason = std::get_if<std::string>(&result)) {
            skipped.push_back(skippedLine(line->raw, *reason, line->lineNumber));
            continue;
        }
        // A sub-collection's name as the sub-collections take it.
        if (line->place && (line->place->size() > 100 || !text::isValidUtf8(*line->place) ||
                            std::any_of(line->place->begin(), line->place->end(), [](char c) {
                                return static_cast<unsigned char>(c) < 0x20;
                            }))) {
            skipped.push_back(
                skippedLine(line->raw, "Nom de sous-collection invalide (100 caractères au plus)",
                            line->lineNumber));
            continue;
        }
        const importing::Match& match = std::get<importing::Match>(result);
        auto& lots = byPrinting[match.printingId];
        cardOf[match.printingId] = match.cardId;
        const store::LotDetails details = lotDetailsOf(*line);
        const auto same = std::find_if(lots.begin(), lots.end(), [&](const Copies& lot) {
            return lot.details == details && lot.place == line->place;
        });
        if (same != lots.end())
            same->quantity += line->quantity;
        else
            lots.push_back({details, line->place, line->quantity});
        imported += line->quantity;
    }
    // In the order of the file.
    std::stable_sort(skipped.begin(), skipped.end(), [](const Json& a, const Json& b) {
        return a.value("line", std::size_t(0)) < b.value("line", std::size_t(0));
    });
    db::Transaction tx(context.db);
    // The tables an import writes grow within its transaction, where PostgreSQL's plans made
    // for them small (a scan of the whole table) would be kept: each statement is planned for
    // what the tables hold now.
    if (context.db.dialect() == db::Dialect::Postgres)
        context.db.exec("SET LOCAL plan_cache_mode = force_custom_plan");
    store::Collection collection(context.db);
    store::Imports imports(context.db);
    if (target && !collection.subCollection(context.userId, *target))
        throw http::notFound();
    std::vector<std::int64_t> printingIds;
    for (const auto& [printingId, lots] : byPrinting)
        printingIds.push_back(printingId);
    // What a replaced sub-collection held leaves the collection: its printings are recorded too.
    std::vector<std::pair<std::int64_t, std::int64_t>> replaced;
    if (mode == "replace") {
        auto held = context.db.prepare("SELECT printing_id, quantity FROM allocations WHERE "
                                       "sub_collection_id = ? AND user_id = ?");
        held.bindAll(*target, context.userId);
        while (held.step())
            replaced.emplace_back(held.i64(0), held.i64(1));
        for (const auto& [printingId, quantity] : replaced)
            if (!byPrinting.count(printingId))
                printingIds.push_back(printingId);
    }
    const Json before = imports.holdingsOf(context.userId, printingIds);
    for (const auto& [printingId, quantity] : replaced)
        collection.removeFromSubCollection(context.userId, printingId, *target);
    std::map<std::string, std::int64_t> places;
    std::vector<std::int64_t> madeSubCollections;
    // Where a lot's copies go: into the sub-collection imported into, the one its line names
    // (made when the user has none of that name), or the unassigned pool.
    const auto placeOf = [&](const Copies& lot) -> std::optional<std::int64_t> {
        if (target || !lot.place)
            return target;
        auto place = places.find(*lot.place);
        if (place == places.end()) {
            bool made = false;
            const std::int64_t id =
                collection.subCollectionNamed(context.userId, *lot.place, &made);
            if (made)
                madeSubCollections.push_back(id);
            place = places.emplace(*lot.place, id).first;
        }
        return place->second;
    };
    // The printings the user had none of are written many rows a statement; the others are
    // added to lot by lot.
    const std::vector<std::int64_t> ownedBefore = collection.ownedPrintings(context.userId);
    const std::unordered_set<std::int64_t> owned(ownedBefore.begin(), ownedBefore.end());
    std::vector<store::NewPrinting> fresh;
    for (const auto& [printingId, lots] : byPrinting) {
        if (owned.count(printingId)) {
            for (const Copies& lot : lots) {
                collection.addLot(context.userId, printingId, lot.details, lot.quantity,
                                  cardOf.at(printingId));
                if (const auto place = placeOf(lot))
                    collection.moveToSubCollection(context.userId, printingId, *place,
                                                   lot.quantity);
            }
            continue;
        }
        store::NewPrinting& printing = fresh.emplace_back();
        printing.printingId = printingId;
        printing.cardId = cardOf.at(printingId);
        for (const Copies& lot : lots) {
            const auto same =
                std::find_if(printing.lots.begin(), printing.lots.end(),
                             [&](const auto& held) { return held.first == lot.details; });
            if (same != printing.lots.end())
                same->second += lot.quantity;
            else
                printing.lots.emplace_back(lot.details, lot.quantity);
            const auto place = placeOf(lot);
            if (!place)
                continue;
            const auto there = std::find_if(printing.placed.begin(), printing.placed.end(),
                                            [&](const auto& held) { return held.first == *place; });
            if (there != printing.placed.end())
                there->second += lot.quantity;
            else
                printing.placed.emplace_back(*place, lot.quantity);
        }
    }
    collection.addNewPrintings(context.userId, fresh);
    const auto lines = static_cast<std::int64_t>(results.size() + list.skipped.size());
    const std::int64_t importId =
        imports.record(context.userId, fileName, lines, imported,
                       static_cast<std::int64_t>(skipped.size()), before, madeSubCollections);
    tx.commit();
    return Reply::json({{"imported", imported},
                        {"printings", static_cast<std::int64_t>(byPrinting.size())},
                        {"skipped", std::move(skipped)},
                        {"importId", importId}});
}

// Two decimals, as printf's %.2f writes them.
void appendPrice(std::string& out, const std::optional<double>& price) {
    if (!price)
        return;
    char buffer[64];
    // to_chars ignores the locale, so the decimal mark is always a point; a comma would split the
    // CSV column. It writes no terminating zero, hence the append up to end.ptr. A price of 3.5
    // comes out as 3.50.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, *price, std::chars_format::fixed, 2);
    out.append(buffer, end.ptr);
}

void appendField(std::string& out, std::string_view value) {
    // Most fields need no quoting: they go in as they are, and the quoting rule stays csvField's.
    static const auto special = [] {
        // One entry per byte value, filled on the first call and reused for each later field.
        std::array<bool, 256> table{};
        for (unsigned char c : std::string_view(",\"\r\n"))
            table[c] = true;
        return table;
    }();
    // The cast matters where char is signed: bytes of accented letters would otherwise be negative
    // indexes into the table.
    const bool plain = std::none_of(value.begin(), value.end(),
                                    [](char c) { return special[static_cast<unsigned char>(c)]; });
    if (plain)
        out += value;
    else
        out += importing::csvField(std::string(value));
}

// The shortest text that reads back as the same number.
std::string exactNumber(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// The full export's lines of one printing added up while `alike` holds between neighbours, each
// sum written once.
void mergedLines(store::Lots& lots, std::int64_t userId,
                 const std::function<bool(const store::LotLine&, const store::LotLine&)>& alike,
                 const std::function<void(const store::LotLine&)>& write) {
    std::optional<store::LotLine> pending;
    lots.exportLines(userId, [&](const store::LotLine& line) {
        if (pending && pending->printingId == line.printingId && alike(*pending, line)) {
            pending->quantity += line.quantity;
            return;
        }
        if (pending)
            write(*pending);
        pending = line;
    });
    if (pending)
        write(*pending);
}

// The collection as the importer reads it back into the same lots, sub-collections and
// allocations (`full`), the columns other trackers import (`generic`: one line a lot), or a
// deck site's text list (`text`: one line a printing).
Reply exportWith(Context& context, const std::string& format) {
    std::string out;
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    store::Lots lots(context.db);
    if (format == "full") {
        out = "Name,Set Code,Collector Number,Quantity,Finish,Condition,Language,Purchase Price,"
              "Purchase Price Currency,Date Bought,Signed,Altered,Proxy,Sub-collection,"
              "Scryfall ID\r\n";
        lots.exportLines(context.userId, [&out](const store::LotLine& line) {
            const store::LotDetails& d = line.details;
            appendField(out, line.name);
            out += ',';
            appendField(out, text::upper(line.setCode));
            out += ',';
            appendField(out, line.collectorNumber);
            out += ',' + std::to_string(line.quantity) + ',' + d.finish + ',';
            appendField(out, d.condition.value_or(""));
            out += ',';
            appendField(out, d.language.value_or(""));
            out += ',' + (d.purchasePrice ? exactNumber(*d.purchasePrice) : std::string()) + ',';
            appendField(out, d.purchaseCurrency.value_or(""));
            out += ',';
            appendField(out, d.purchaseDate.value_or(""));
            out += std::string(",") + (d.isSigned ? "true" : "false") + ',' +
                   (d.altered ? "true" : "false") + ',' + (d.proxy ? "true" : "false") + ',';
            appendField(out, line.place.value_or(""));
            out += ',';
            appendField(out, line.scryfallId);
            out += "\r\n";
        });
    } else if (format == "generic") {
        out = "Count,Name,Set Code,Collector Number,Finish,Condition,Language,Scryfall ID\r\n";
        // A lot laid over several places is one line here.
        mergedLines(
            lots, context.userId,
            [](const store::LotLine& a, const store::LotLine& b) { return a.details == b.details; },
            [&out](const store::LotLine& line) {
                out += std::to_string(line.quantity) + ',';
                appendField(out, line.name);
                out += ',';
                appendField(out, text::upper(line.setCode));
                out += ',';
                appendField(out, line.collectorNumber);
                out += ',' + line.details.finish + ',';
                appendField(out, line.details.condition.value_or(""));
                out += ',';
                appendField(out, line.details.language.value_or(""));
                out += ',';
                appendField(out, line.scryfallId);
                out += "\r\n";
            });
    } else {
        mergedLines(
            lots, context.userId, [](const store::LotLine&, const store::LotLine&) { return true; },
            [&out](const store::LotLine& line) {
                out += std::to_string(line.quantity) + ' ' + line.name + " (" +
                       text::upper(line.setCode) + ") " + line.collectorNumber + "\r\n";
            });
    }
    snapshot.commit();
    Reply reply;
    reply.text = std::move(out);
    reply.contentType = format == "text" ? "text/plain; charset=utf-8" : "text/csv; charset=utf-8";
    return reply;
}

Reply exportCsv(Context& context) {
    if (const auto format = context.query("format"); format && *format != "simple") {
        if (*format != "full" && *format != "generic" && *format != "text")
            throw http::invalid("format", "Le format d'export est simple, full, generic ou text.");
        return exportWith(context, *format);
    }
    // Appended in place: a collection of 10,000 printings is half a megabyte of text.
    std::string csv = "Name,Set,Collector Number,Quantity,Foil,Price EUR\r\n";
    const store::ExportSink append = [&csv](const store::ExportLine& line) {
        appendField(csv, line.name);
        csv += ',';
        appendField(csv, line.setCode);
        csv += ',';
        appendField(csv, line.collectorNumber);
        csv += ',';
        csv += std::to_string(line.quantity);
        csv += line.foil ? ",foil," : ",,";
        appendPrice(csv, line.price);
        csv += "\r\n";
    };
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    if (context.cardIndex)
        context.cardIndex->exportLines(context.db, context.userId, append);
    else
        store::Collection(context.db).exportLines(context.userId, append);
    snapshot.commit();
    Reply reply;
    reply.text = std::move(csv);
    reply.contentType = "text/csv; charset=utf-8";
    return reply;
}

Reply undoImport(Context& context) {
    const std::int64_t id = context.pathId(1);
    db::Transaction tx(context.db);
    store::Imports imports(context.db);
    switch (imports.undo(context.userId, id)) {
    case store::Imports::Undo::Unknown:
        throw http::notFound();
    case store::Imports::Undo::AlreadyUndone:
        throw http::invalid("id", "Cet import a déjà été annulé.");
    case store::Imports::Undo::Done:
        break;
    }
    Json record = http::present(imports.one(context.userId, id));
    tx.commit();
    return Reply::json({{"data", std::move(record)}});
}

} // namespace

void addImportRoutes(http::Router& router) {
    router.post(kBase + "/collection/import", importText);
    router.get(kBase + "/collection/imports", [](Context& context) {
        return Reply::json({{"data", store::Imports(context.db).list(context.userId)}});
    });
    router.post(kBase + "/collection/imports/{id}/undo", undoImport);
    router.get(kBase + "/collection/export", exportCsv);
}

} // namespace lumora::api
