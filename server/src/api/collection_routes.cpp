#include "api/routes.h"
#include "http/validation.h"
#include "store/cards.h"
#include "store/collection.h"
#include "store/price_history.h"
#include "util/days.h"
#include "util/text.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

Reply ownPrinting(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    db::Transaction tx(context.db);
    store::Collection collection(context.db);
    if (!collection.own(context.userId, printingId))
        throw http::notFound();
    tx.commit();
    store::Cards cards(context.db, context.settings.publicUrl);
    return Reply::json({{"data", cards.one(context.userId, *cards.cardOfPrinting(printingId))}});
}

Reply disownPrinting(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    db::Transaction tx(context.db);
    if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
        throw http::notFound();
    store::Collection(context.db).disown(context.userId, printingId);
    tx.commit();
    return Reply::noContent();
}

Reply setAllocation(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    const Json body = context.body();
    http::Fields fields(body);
    if (!body.contains("sub_collection_id"))
        fields.fail("sub_collection_id", "Le champ sous-collection est obligatoire.");
    const auto subCollectionId = fields.optionalInt("sub_collection_id");
    const std::int64_t quantity = fields.requiredInt("quantity", "quantité");
    if (quantity < 0 || quantity > 100000)
        fields.fail("quantity", "La quantité doit être comprise entre 0 et 100000.");
    fields.check();

    db::Transaction tx(context.db);
    store::Collection collection(context.db);
    if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
        throw http::notFound();
    if (subCollectionId && !collection.subCollection(context.userId, *subCollectionId))
        throw http::notFound();
    // No copies of a printing one does not own: nothing to record, and it stays not owned.
    if (quantity == 0 && !collection.owns(context.userId, printingId)) {
        tx.commit();
        return Reply::json({{"printingId", printingId},
                            {"owned", false},
                            {"quantity", 0},
                            {"allocations", Json::array()}});
    }
    collection.setAllocation(context.userId, printingId, subCollectionId, quantity);
    Json allocations = collection.allocations(context.userId, printingId);
    tx.commit();
    std::int64_t total = 0;
    for (const Json& entry : allocations)
        total += entry["quantity"].get<std::int64_t>();
    return Reply::json({{"printingId", printingId},
                        {"owned", true},
                        {"quantity", total},
                        {"allocations", std::move(allocations)}});
}

std::string nameOf(const Json& body) {
    http::Fields fields(body);
    const std::string name = fields.requiredText("name", "nom", 100);
    fields.check();
    return name;
}

} // namespace

HistoryWindow historyWindow(const Context& context) {
    HistoryWindow window;
    if (const auto raw = context.query("days")) {
        const auto days = text::parseInt(*raw);
        if (!days || *days < 1 || *days > 3650) {
            http::ApiError error(400, "Le paramètre days doit être un entier entre 1 et 3650.");
            error.errors = {{"days", {error.what()}}};
            throw error;
        }
        window.days = static_cast<int>(*days);
    }
    if (const auto raw = context.query("currency")) {
        const std::string currency = text::lower(*raw);
        if (currency == "usd") {
            window.currency = store::Currency::Usd;
        } else if (currency != "eur") {
            http::ApiError error(400, "Le paramètre currency doit valoir eur ou usd.");
            error.errors = {{"currency", {error.what()}}};
            throw error;
        }
    }
    return window;
}

void addCollectionRoutes(http::Router& router) {
    router.get(kBase + "/collection/value-history", [](Context& context) {
        const HistoryWindow window = historyWindow(context);
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        Json history =
            store::PriceHistory(context.db, context.valueHistoryCache)
                .valueHistory(context.userId, window.days, window.currency, days::today());
        snapshot.commit();
        return Reply::json(std::move(history));
    });
    router.get(kBase + "/collection/movers", [](Context& context) {
        HistoryWindow window = historyWindow(context);
        // A month unless asked: what the home page's change counts.
        if (!context.query("days"))
            window.days = 30;
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        Json movers = store::PriceHistory(context.db)
                          .movers(context.userId, window.days, window.currency, days::today());
        snapshot.commit();
        return Reply::json(std::move(movers));
    });
    router.post(kBase + "/collection/printings/{id}", ownPrinting);
    router.del(kBase + "/collection/printings/{id}", disownPrinting);
    router.patch(kBase + "/collection/printings/{id}/allocation", setAllocation);
}

void addSubCollectionRoutes(http::Router& router) {
    router.get(kBase + "/sub-collections", [](Context& context) {
        return Reply::json(
            {{"data", store::Collection(context.db).subCollections(context.userId)}});
    });
    // Writes are stored, read back and committed before anything is answered.
    router.post(kBase + "/sub-collections", [](Context& context) {
        const std::string name = nameOf(context.body());
        db::Transaction tx(context.db);
        Json created = store::Collection(context.db).createSubCollection(context.userId, name);
        tx.commit();
        return Reply::json({{"data", std::move(created)}}, 201);
    });
    router.patch(kBase + "/sub-collections/{id}", [](Context& context) {
        const std::int64_t id = context.pathId(1);
        db::Transaction tx(context.db);
        store::Collection collection(context.db);
        if (!collection.subCollection(context.userId, id))
            throw http::notFound();
        const std::string name = nameOf(context.body());
        collection.renameSubCollection(context.userId, id, name);
        Json renamed = http::present(collection.subCollection(context.userId, id));
        tx.commit();
        return Reply::json({{"data", std::move(renamed)}});
    });
    router.del(kBase + "/sub-collections/{id}", [](Context& context) {
        db::Transaction tx(context.db);
        if (!store::Collection(context.db).deleteSubCollection(context.userId, context.pathId(1)))
            throw http::notFound();
        tx.commit();
        return Reply::noContent();
    });
}

} // namespace lumora::api
