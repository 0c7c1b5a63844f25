#include "api/routes.h"
#include "store/decks.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

store::Decks decks(Context& context) {
    return store::Decks(context.db, context.settings.publicUrl);
}

Reply found(Json value) {
    if (value.is_null())
        throw http::notFound();
    return Reply::json(std::move(value));
}

Reply removeCard(Context& context) {
    const std::string side = context.query("is_sideboard").value_or("0");
    if (side != "0" && side != "1" && side != "true" && side != "false")
        throw http::invalid("is_sideboard", "Le paramètre is_sideboard doit valoir 0 ou 1.");
    const bool sideboard = side == "1" || side == "true";
    db::Transaction tx(context.db);
    if (!decks(context).removeCard(context.userId, context.pathId(1), context.pathId(2), sideboard))
        throw http::notFound();
    tx.commit();
    return Reply::noContent();
}

} // namespace

void addDeckRoutes(http::Router& router) {
    router.get(kBase + "/decks", [](Context& context) {
        return Reply::json({{"data", decks(context).list(context.userId)}});
    });
    router.get(kBase + "/decks/{id}", [](Context& context) {
        return found(decks(context).one(context.userId, context.pathId(1)));
    });
    router.get(kBase + "/decks/{id}/validate", [](Context& context) {
        return found(decks(context).validate(context.userId, context.pathId(1)));
    });
    router.del(kBase + "/decks/{id}/cards/{cardId}", removeCard);
}

} // namespace lumora::api
