#include "api/routes.h"
#include "importing/card_lines.h"
#include "importing/csv.h"
#include "importing/matcher.h"
#include "store/card_index.h"
#include "store/collection.h"

#include <cstdio>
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

    // Lines are matched against the catalogue before the write begins: the database is held
    // only for the writing itself, however long the list.
    std::map<std::int64_t, store::Copies> byPrinting;
    std::int64_t imported = 0;
    importing::Matcher matcher(context.db);
    for (const importing::CardLine& line : list.lines) {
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

std::string formatPrice(const std::optional<double>& price) {
    if (!price)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", *price);
    return buffer;
}

Reply exportCsv(Context& context) {
    using importing::csvField;
    std::string csv = "Name,Set,Collector Number,Quantity,Foil,Price EUR\r\n";
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    const std::vector<store::ExportRow> rows =
        context.cardIndex ? context.cardIndex->exportRows(context.db, context.userId)
                          : store::Collection(context.db).exportRows(context.userId);
    snapshot.commit();
    for (const store::ExportRow& row : rows)
        csv += csvField(row.name) + "," + csvField(row.setCode) + "," +
               csvField(row.collectorNumber) + "," + std::to_string(row.quantity) + "," +
               (row.foil ? "foil" : "") + "," + formatPrice(row.price) + "\r\n";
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
