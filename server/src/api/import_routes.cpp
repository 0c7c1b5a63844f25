#include "api/routes.h"
#include "importing/card_lines.h"
#include "importing/csv.h"
#include "importing/matcher.h"
#include "store/card_index.h"
#include "store/collection.h"
#include "util/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

// The list to import: a JSON body's `text` (pasted text), or the file itself sent as it is
// (text/csv, text/plain, application/octet-stream), in whatever encoding it was saved.
std::string importedText(Context& context) {
    const std::string type = text::lower(context.request.header("Content-Type"));
    if (type.empty() || type.rfind("application/json", 0) == 0) {
        const Json body = context.body();
        if (!body.contains("text") || !body["text"].is_string())
            throw http::invalid("text", "Le champ texte est obligatoire.");
        return body["text"].get<std::string>();
    }
    if (type.rfind("text/", 0) == 0 || type.rfind("application/octet-stream", 0) == 0)
        return context.request.body;
    throw http::ApiError(415, "Envoyez la liste en JSON ({\"text\": …}) ou le fichier tel quel "
                              "(text/csv, text/plain).");
}

Json skippedLine(const std::string& raw, const std::string& reason, std::size_t line) {
    Json entry = {{"raw", raw}, {"reason", reason}};
    if (line > 0)
        entry["line"] = line;
    return entry;
}

Reply importText(Context& context) {
    const importing::ParsedList list = importing::parseList(importedText(context));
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

    // Lines are matched against the catalogue before the write begins: the database is held
    // only for the writing itself, however long the list.
    std::map<std::int64_t, store::Copies> byPrinting;
    std::int64_t imported = 0;
    importing::Matcher matcher(context.db);
    for (const importing::CardLine& line : list.lines) {
        if (holdsNul(line)) {
            skipped.push_back(
                skippedLine(line.raw, "Caractère nul dans la ligne", line.lineNumber));
            continue;
        }
        const auto result = matcher.match(line, list.setsRequired);
        if (const auto* reason = std::get_if<std::string>(&result)) {
            skipped.push_back(skippedLine(line.raw, *reason, line.lineNumber));
            continue;
        }
        store::Copies& copies = byPrinting[std::get<importing::Match>(result).printingId];
        copies.quantity += line.quantity;
        copies.foil += line.foil() ? line.quantity : 0;
        imported += line.quantity;
    }
    // In the order of the file.
    std::stable_sort(skipped.begin(), skipped.end(), [](const Json& a, const Json& b) {
        return a.value("line", std::size_t(0)) < b.value("line", std::size_t(0));
    });
    db::Transaction tx(context.db);
    store::Collection collection(context.db);
    for (const auto& [printingId, copies] : byPrinting)
        collection.addCopies(context.userId, printingId, copies);
    tx.commit();
    return Reply::json({{"imported", imported},
                        {"printings", static_cast<std::int64_t>(byPrinting.size())},
                        {"skipped", std::move(skipped)}});
}

// Two decimals, as printf's %.2f writes them.
void appendPrice(std::string& out, const std::optional<double>& price) {
    if (!price)
        return;
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, *price, std::chars_format::fixed, 2);
    out.append(buffer, end.ptr);
}

void appendField(std::string& out, std::string_view value) {
    // Most fields need no quoting: they go in as they are, and the quoting rule stays csvField's.
    static const auto special = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : std::string_view(",\"\r\n"))
            table[c] = true;
        return table;
    }();
    const bool plain = std::none_of(value.begin(), value.end(),
                                    [](char c) { return special[static_cast<unsigned char>(c)]; });
    if (plain)
        out += value;
    else
        out += importing::csvField(std::string(value));
}

Reply exportCsv(Context& context) {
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

} // namespace

void addImportRoutes(http::Router& router) {
    router.post(kBase + "/collection/import", importText);
    router.get(kBase + "/collection/export", exportCsv);
}

} // namespace lumora::api
