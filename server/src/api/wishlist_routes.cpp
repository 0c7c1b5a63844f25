/*
 * Serves the wishlist endpoints, each for the user in context.userId. Adding and updating share
 * readChange, which turns the JSON body into a WishlistChange and notes bad fields; fields.check()
 * runs before anything is written. The handlers that write open a transaction before they touch
 * the store and commit it last, so an exception on the way leaves without the commit.
 */
#include "api/routes.h"
#include "http/validation.h"
#include "store/cards.h"
#include "store/wishlist.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

// Pairs a value with whether the body named its field, so a field left out can be told from one
// that was sent. Reading goes on after fail(), so one pass can note several errors.
store::WishlistChange readChange(http::Fields& fields) {
    store::WishlistChange change;
    change.maxPriceEur = {fields.has("max_price_eur"), fields.optionalNumber("max_price_eur")};
    if (change.maxPriceEur.value && *change.maxPriceEur.value < 0)
        fields.fail("max_price_eur", "Le prix maximum doit être positif.");
    change.notes = {fields.has("notes"), fields.optionalText("notes", 2000)};
    change.priority = {fields.has("priority"), fields.optionalInt("priority")};
    if (fields.has("quantity")) {
        // 0 and 251 are refused, 1 and 250 pass; after an error change.quantity keeps its initial
        // state.
        const std::optional<std::int64_t> quantity = fields.optionalInt("quantity");
        if (!quantity || *quantity < 1 || *quantity > 250)
            fields.fail("quantity", "Le nombre d'exemplaires va de 1 à 250.");
        else
            change.quantity = {true, *quantity};
    }
    if (fields.has("foil")) {
        const Json& foil = fields.raw("foil");
        // The type is tested before get<bool>(), so 1 or "true" is noted as an error instead of
        // being converted.
        if (!foil.is_boolean())
            fields.fail("foil", "Le champ foil doit valoir true ou false.");
        else
            change.foil = {true, foil.get<bool>()};
    }
    return change;
}

store::Wishlist wishlist(Context& context) {
    return store::Wishlist(context.db, context.settings.publicUrl);
}

Reply addItem(Context& context) {
    const Json body = context.body();
    http::Fields fields(body);
    const std::int64_t cardId = fields.requiredInt("card_id", "carte");
    const store::WishlistChange change = readChange(fields);
    fields.check();
    // The existence check, the duplicate check and the insert share one transaction, so they are
    // decided and written together.
    db::Transaction tx(context.db);
    if (!store::Cards(context.db, context.settings.publicUrl).cardExists(cardId))
        throw http::invalid("card_id", "Cette carte n'existe pas.");
    auto list = wishlist(context);
    if (list.isWished(context.userId, cardId))
        throw http::invalid("card_id", "Cette carte est déjà dans ta liste de souhaits.");
    const std::int64_t id = list.add(context.userId, cardId, change);
    // Read back before the commit, so the reply shows the item as this transaction left it.
    Json item = http::present(list.item(context.userId, id));
    tx.commit();
    return Reply::json({{"data", std::move(item)}}, 201);
}

Reply updateItem(Context& context) {
    const std::int64_t id = context.pathId(1);
    db::Transaction tx(context.db);
    auto list = wishlist(context);
    // Looked up by user and id before the body is read: an id with no item for this user ends
    // here, whatever the body holds.
    if (!list.item(context.userId, id))
        throw http::notFound();
    const Json body = context.body();
    http::Fields fields(body);
    const store::WishlistChange change = readChange(fields);
    fields.check();
    list.update(context.userId, id, change);
    Json item = http::present(list.item(context.userId, id));
    tx.commit();
    return Reply::json({{"data", std::move(item)}});
}

} // namespace

void addWishlistRoutes(http::Router& router) {
    router.get(kBase + "/wishlist", [](Context& context) {
        return Reply::json({{"data", wishlist(context).items(context.userId)}});
    });
    router.post(kBase + "/wishlist", addItem);
    router.get(kBase + "/wishlist/stats", [](Context& context) {
        return Reply::json(wishlist(context).stats(context.userId));
    });
    router.patch(kBase + "/wishlist/{id}", updateItem);
    router.del(kBase + "/wishlist/{id}", [](Context& context) {
        db::Transaction tx(context.db);
        // A false result throws before the commit below is reached.
        if (!wishlist(context).remove(context.userId, context.pathId(1)))
            throw http::notFound();
        tx.commit();
        return Reply::noContent();
    });
    router.post(kBase + "/wishlist/{id}/acquire", [](Context& context) {
        db::Transaction tx(context.db);
        if (!wishlist(context).acquire(context.userId, context.pathId(1)))
            throw http::notFound();
        tx.commit();
        return Reply::noContent();
    });
}

} // namespace lumora::api
