/*
 * Turns typed arguments into requests to the card, collection, import and account endpoints, and
 * reads the answers into models or plain JSON. Each coroutine first copies the shared client into
 * its own frame, then builds its query or body, awaits the call and converts the response. Errors
 * of a request pass to the caller; the only catch covers reading the card that addPrinting gets
 * back. An import can be previewed with a dry run, sent with the user's choices, listed in the
 * history and undone by its id.
 */
#include "features/collection/data/collection_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"
#include "shared/models/json_fields.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace lumora {

// Page, page size, sort and direction are always sent; every other parameter is added only when it
// is set, so an absent one leaves the decision to the server.
QueryParams CollectionRepository::cardsQueryParams(const std::optional<QString>& search,
                                                   const CardsQuery& query) {
    QueryParams params{{QStringLiteral("page"), query.page},
                       {QStringLiteral("per_page"), query.perPage},
                       {QStringLiteral("sort"), query.sort},
                       {QStringLiteral("direction"), query.direction}};
    // The search goes out exactly as typed, spaces included.
    if (search && !search->isEmpty())
        params.add(QStringLiteral("search"), *search);
    // The codes go out as one comma-separated value in the order chosen: W then U gives "W,U".
    if (query.colors && !query.colors->isEmpty())
        params.add(QStringLiteral("colors"), query.colors->join(u','));
    if (query.rarity)
        params.add(QStringLiteral("rarity"), *query.rarity);
    // Presence decides, not the number, so a lower bound of 0 is still sent.
    if (query.priceMin)
        params.add(QStringLiteral("price_min"), *query.priceMin);
    if (query.priceMax)
        params.add(QStringLiteral("price_max"), *query.priceMax);
    if (query.owned)
        params.add(QStringLiteral("owned"), *query.owned);
    if (query.formatLegal)
        params.add(QStringLiteral("format_legal"), *query.formatLegal);
    if (query.subCollectionId)
        params.add(QStringLiteral("sub_collection_id"), *query.subCollectionId);
    // Three states reach the server: true as 1, false as 0, and unset as no parameter at all.
    if (query.includeDigital)
        params.add(QStringLiteral("include_digital"), *query.includeDigital ? 1 : 0);
    return params;
}

QueryParams CollectionRepository::countQueryParams(const std::optional<QStringList>& colors,
                                                   const std::optional<QString>& formatLegal,
                                                   const std::optional<QString>& rarity,
                                                   const QString& typeContains) {
    // A count needs only the total that comes with a page, so the page size is a small constant
    // and has no effect on the result.
    QueryParams params{{QStringLiteral("per_page"), 10}};
    if (!typeContains.isEmpty())
        params.add(QStringLiteral("type_contains"), typeContains);
    if (colors && !colors->isEmpty())
        params.add(QStringLiteral("colors"), colors->join(u','));
    if (rarity)
        params.add(QStringLiteral("rarity"), *rarity);
    if (formatLegal)
        params.add(QStringLiteral("format_legal"), *formatLegal);
    return params;
}

QCoro::Task<Page<CardModel>> CollectionRepository::getCards(std::optional<QString> search,
                                                            CardsQuery query) {
    // The copy keeps the client alive across the await, and nothing after it touches the
    // repository, which may therefore be destroyed while the request is still running. The other
    // coroutines below start the same way for the same reason.
    const auto client = m_client;
    const ApiResponse response =
        co_await client->get(endpoints::cards, cardsQueryParams(search, query));
    co_return response.page<CardModel>();
}

QCoro::Task<qint64> CollectionRepository::countCards(std::optional<QStringList> colors,
                                                     std::optional<QString> formatLegal,
                                                     std::optional<QString> rarity,
                                                     QString typeContains) {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(
        endpoints::cards, countQueryParams(colors, formatLegal, rarity, typeContains));
    // The total covers all matching cards, not just the ones on the page received: 240 matches
    // give 240 although the page asks for 10.
    co_return response.pageTotal();
}

QCoro::Task<QVariantMap> CollectionRepository::getStats() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::cardsStats);
    // toMap yields an empty map when the variant does not hold a map.
    co_return json::toVariant(response.bareObject()).toMap();
}

QCoro::Task<QList<CardModel>> CollectionRepository::getRecentlyAdded() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::collectionRecent);
    co_return response.list<CardModel>();
}

QCoro::Task<std::optional<CardModel>> CollectionRepository::addPrinting(qint64 printingId) {
    const auto client = m_client;
    // Kept outside the try: a failed request must reach the caller as an error and not look like
    // an add without a card.
    const ApiResponse response = co_await client->post(endpoints::collectionPrinting(printingId));
    // The add itself succeeded; an answer without a readable card only means nothing to show.
    try {
        co_return response.record<CardModel>();
    } catch (const Error&) {
        co_return std::nullopt;
    }
}

QCoro::Task<> CollectionRepository::removePrinting(qint64 printingId) {
    const auto client = m_client;
    // The answer is not read; returning without an exception is the only sign of success.
    co_await client->del(endpoints::collectionPrinting(printingId));
}

QCoro::Task<nlohmann::ordered_json> CollectionRepository::importText(QString text) {
    const auto client = m_client;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // toStdString encodes as UTF-8, the encoding the JSON library expects of its strings.
    body["text"] = text.toStdString();
    // Both directions get the import time-out, since the upload can be large and the server
    // answers only after working through it.
    const RequestOptions options{.sendTimeout = importTimeout, .receiveTimeout = importTimeout};
    const ApiResponse response =
        co_await client->post(endpoints::collectionImport, std::move(body), options);
    co_return response.bareObject();
}

namespace {

// The name the record of imports keeps: no control characters, and at most the 255 bytes of
// UTF-8 the server takes, cut between characters.
QString recordedFileName(const QString& name) {
    QString kept;
    // Drops U+0000 to U+001F, which includes tabs and line breaks.
    for (const QChar c : name)
        if (c.unicode() >= 0x20)
            kept += c;
    // The limit is in bytes while chop counts UTF-16 units, so the size is measured again after
    // each cut. 128 times "é" is 256 bytes; one cut leaves 127 characters and 254 bytes. An emoji
    // stored as a surrogate pair loses both units at once, so no half pair stays behind: 64 of
    // them, 256 bytes, become 63 and 252 bytes.
    while (kept.toUtf8().size() > 255)
        kept.chop(kept.size() >= 2 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
    return kept;
}

} // namespace

QCoro::Task<ImportPreview> CollectionRepository::previewImport(QString text) {
    const auto client = m_client;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["text"] = text.toStdString();
    // Same endpoint and text as a real import; this parameter is what makes it a preview, so it
    // must not be lost.
    QueryParams query{{QStringLiteral("dry_run"), QStringLiteral("1")}};
    // rawBytes leaves the body as bytes for parseImportPreview, so that the costly parsing happens
    // on the worker and not on the thread that receives the answer.
    const RequestOptions options{
        .sendTimeout = importTimeout, .receiveTimeout = importTimeout, .rawBytes = true};
    const ApiResponse response = co_await client->postWithQuery(
        endpoints::collectionImport, std::move(query), std::move(body), options);
    // Tens of megabytes for a large file: read on a worker thread, the window keeps drawing.
    // (Each step a statement of its own: GCC 12 destroys a temporary of a `co_return co_await`
    // expression twice.)
    QFuture<ImportPreview> reading = QtConcurrent::run(parseImportPreview, response.bytes());
    ImportPreview preview = co_await reading;
    co_return preview;
}

QCoro::Task<nlohmann::ordered_json> CollectionRepository::importConfirmed(QString text,
                                                                          ImportChoices choices) {
    const auto client = m_client;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["text"] = text.toStdString();
    // Starts as an explicit array so that no exclusions are sent as [] and not as null; the chosen
    // printings below follow the same rule.
    nlohmann::ordered_json excluded = nlohmann::ordered_json::array();
    for (const int line : choices.excludedLines)
        excluded.push_back(line);
    body["exclude"] = std::move(excluded);
    nlohmann::ordered_json chosen = nlohmann::ordered_json::array();
    for (const auto& [line, printingId] : choices.chosenPrintings)
        chosen.push_back({{"line", line}, {"printingId", printingId}});
    body["choose"] = std::move(chosen);
    QueryParams query;
    // The name is tested after cleaning, so one made up only of control characters is left out
    // just like an empty one.
    if (const QString name = recordedFileName(choices.fileName); !name.isEmpty())
        query.add(QStringLiteral("file_name"), name);
    // Replacing applies only to a named sub-collection. With replace set but no subCollectionId,
    // neither parameter is sent and the flag has no effect.
    if (choices.subCollectionId) {
        query.add(QStringLiteral("sub_collection_id"), QString::number(*choices.subCollectionId));
        if (choices.replace)
            query.add(QStringLiteral("mode"), QStringLiteral("replace"));
    }
    const RequestOptions options{.sendTimeout = importTimeout, .receiveTimeout = importTimeout};
    const ApiResponse response = co_await client->postWithQuery(
        endpoints::collectionImport, std::move(query), std::move(body), options);
    co_return response.bareObject();
}

// Only id and createdAt must be present. An absent file name becomes an empty string and absent
// counts become 0, so callers cannot tell a missing count from a real zero.
ImportRecord ImportRecord::fromJson(const nlohmann::ordered_json& value) {
    json::requireObject(value);
    ImportRecord record;
    record.id = json::requiredInt(value, "id");
    // Text that is not an ISO date gives an invalid QDateTime and no exception, so a caller that
    // shows the date should check isValid().
    record.createdAt = QDateTime::fromString(json::requiredText(value, "createdAt"), Qt::ISODate);
    record.fileName = json::optionalText(value, "fileName").value_or(QString());
    record.lines = json::optionalInt(value, "lines").value_or(0);
    record.copies = json::optionalInt(value, "copies").value_or(0);
    record.skipped = json::optionalInt(value, "skipped").value_or(0);
    // Without this field undoneAt keeps its default, which is how an import that still stands
    // differs from one that was undone.
    if (const auto undone = json::optionalText(value, "undoneAt"))
        record.undoneAt = QDateTime::fromString(*undone, Qt::ISODate);
    return record;
}

QCoro::Task<QList<ImportRecord>> CollectionRepository::importHistory() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::collectionImports);
    co_return response.list<ImportRecord>();
}

QCoro::Task<> CollectionRepository::undoImport(qint64 importId) {
    const auto client = m_client;
    // Only completion is reported; whoever shows the collection has to fetch it again to see the
    // effect.
    co_await client->post(endpoints::collectionImportUndo(importId));
}

// A lot needs an id and a quantity. A missing finish is read as "nonfoil", while a missing
// condition, language or currency becomes an empty string.
CopyLot CopyLot::fromJson(const nlohmann::ordered_json& value) {
    json::requireObject(value);
    CopyLot lot;
    lot.id = json::requiredInt(value, "id");
    lot.quantity = json::requiredInt(value, "quantity");
    lot.finish = json::optionalText(value, "finish").value_or(QStringLiteral("nonfoil"));
    lot.condition = json::optionalText(value, "condition").value_or(QString());
    lot.language = json::optionalText(value, "language").value_or(QString());
    // Stays optional, unlike the texts around it, so that a price of 0 can be told from an unknown
    // price.
    lot.purchasePrice = json::optionalReal(value, "purchasePrice");
    lot.purchaseCurrency = json::optionalText(value, "purchaseCurrency").value_or(QString());
    return lot;
}

QCoro::Task<QList<CopyLot>> CollectionRepository::lots(qint64 printingId) {
    const auto client = m_client;
    const ApiResponse response =
        co_await client->get(endpoints::collectionPrintingCopies(printingId));
    co_return response.list<CopyLot>();
}

QCoro::Task<CopyLot> CollectionRepository::changeLot(qint64 printingId, qint64 lotId,
                                                     nlohmann::ordered_json changes) {
    const auto client = m_client;
    // The changes are sent as given, without any check here, and the lot returned is read from the
    // server's answer and not assembled from them.
    const ApiResponse response = co_await client->patch(
        endpoints::collectionPrintingLot(printingId, lotId), std::move(changes));
    co_return response.record<CopyLot>();
}

QCoro::Task<QString> CollectionRepository::exportCollection(QString format) {
    const auto client = m_client;
    // The export is a text document in the requested format and not JSON, so it is asked for as
    // plain text and returned unparsed.
    RequestOptions plainText;
    plainText.plainText = true;
    // Built before the await: the coroutine frame keeps it alive.
    QueryParams query{{QStringLiteral("format"), format}};
    const ApiResponse response =
        co_await client->get(endpoints::collectionExport, std::move(query), plainText);
    co_return response.text();
}

QCoro::Task<QByteArray> CollectionRepository::accountBackup() {
    const auto client = m_client;
    RequestOptions plainText;
    plainText.plainText = true;
    // Only the receiving side is extended: the request has no body, but the backup coming back can
    // be long.
    plainText.receiveTimeout = importTimeout;
    const ApiResponse response = co_await client->get(endpoints::accountBackup, {}, plainText);
    // Returned as UTF-8 bytes, ready to be written to a file without choosing an encoding again.
    co_return response.text().toUtf8();
}

QCoro::Task<> CollectionRepository::restoreAccount(nlohmann::ordered_json backup, bool replace) {
    const auto client = m_client;
    QueryParams query;
    // The parameter is left out when false; there is no "0" form, so the server sees either
    // replace=1 or nothing.
    if (replace)
        query.add(QStringLiteral("replace"), QStringLiteral("1"));
    // The whole backup travels in the body, so sending needs the longer limit as much as waiting
    // for the answer does.
    const RequestOptions options{.sendTimeout = importTimeout, .receiveTimeout = importTimeout};
    co_await client->postWithQuery(endpoints::accountRestore, std::move(query), std::move(backup),
                                   options);
}

QCoro::Task<nlohmann::ordered_json>
CollectionRepository::setAllocation(qint64 printingId, std::optional<qint64> subCollectionId,
                                    qint64 quantity) {
    const auto client = m_client;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // Always present: null names the unassigned copies.
    body["sub_collection_id"] = subCollectionId ? nlohmann::ordered_json(*subCollectionId)
                                                : nlohmann::ordered_json(nullptr);
    // Two unassigned copies are sent as {"sub_collection_id":null,"quantity":2}. The quantity is
    // not checked here, so zero or a negative number goes out unchanged.
    body["quantity"] = quantity;
    const ApiResponse response = co_await client->patch(
        endpoints::collectionPrintingAllocation(printingId), std::move(body));
    co_return response.bareObject();
}

} // namespace lumora
