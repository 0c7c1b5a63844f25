#include "api/routes.h"
#include "importing/card_lines.h"
#include "importing/csv.h"
#include "importing/matcher.h"
#include "store/card_index.h"
#include "store/collection.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

Reply importText(Context& context) {
    const Json body = context.body();
    if (!body.contains("text") || !body["text"].is_string())
        throw http::invalid("text", "Le champ texte est obligatoire.");
    const importing::ParsedList list = importing::parseList(body["text"].get<std::string>());

    Json skipped = Json::array();
    for (const auto& line : list.skipped)
        skipped.push_back({{"raw", line.raw}, {"reason", line.reason}});
    // A NUL cannot be stored by every database (PostgreSQL refuses it in text): its line is
    // skipped with a reason, the same on every store.
    const auto holdsNul = [](const importing::CardLine& line) {
        const auto nul = [](const std::optional<std::string>& text) {
            return text && text->find('\0') != std::string::npos;
        };
        return nul(line.raw) || nul(line.name) || nul(line.setCode) || nul(line.collectorNumber) ||
               nul(line.cardDbId);
    };

    // Lines are matched against the catalogue before the write begins: the database is held
    // only for the writing itself, however long the list.
    std::map<std::int64_t, store::Copies> byPrinting;
    std::int64_t imported = 0;
    importing::Matcher matcher(context.db);
    for (const importing::CardLine& line : list.lines) {
        if (holdsNul(line)) {
            skipped.push_back({{"raw", line.raw}, {"reason", "Caractère nul dans la ligne"}});
            continue;
        }
        const auto result = matcher.match(line);
        if (const auto* reason = std::get_if<std::string>(&result)) {
            skipped.push_back({{"raw", line.raw}, {"reason", *reason}});
            continue;
        }
        store::Copies& copies = byPrinting[std::get<importing::Match>(result).printingId];
        copies.quantity += line.quantity;
        copies.foil += line.foil ? line.quantity : 0;
        imported += line.quantity;
    }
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
