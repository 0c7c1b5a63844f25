/*
 * Answers the read-only requests about cards: the filtered list, collection statistics, a single
 * card, the state of the catalogue, a printing's prices and recent additions. Handlers check the
 * request's parameters, read through the store classes for the current user and shape the result
 * as JSON. Where several reads have to agree with each other, they share one read transaction,
 * which is committed before the reply is built.
 */
#include "api/card_query_params.h"
#include "api/routes.h"
#include "catalogue/loader.h"
#include "store/cards.h"
#include "store/collection.h"
#include "store/price_history.h"
#include "util/days.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

Reply listCards(Context& context) {
    const store::CardQuery query = parseCardQuery(context);
    // The lookup includes the user, so a sub-collection belonging to someone else is answered like
    // one that does not exist, and not with an empty list.
    if (query.subCollectionId &&
        !store::Collection(context.db).subCollection(context.userId, *query.subCollectionId))
        throw http::notFound();
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    store::Cards cards(context.db, context.settings.publicUrl, context.cardIndex);
    const store::CardPage page = cards.find(context.userId, query);
    snapshot.commit();
    // Division rounded up: 41 cards at 20 per page give (41 + 19) / 20 = 3 pages. With no cards
    // the division gives 0, which is raised to 1 so that page 1 always exists. parseCardQuery
    // keeps perPage at 1 or more, so the divisor is never zero.
    const std::int64_t lastPage =
        std::max<std::int64_t>(1, (page.total + query.perPage - 1) / query.perPage);
    // Written as text: building a JSON value of a page of cards cost more than finding them.
    std::string out = "{\"data\":[";
    // The comma goes before each card but the first, which leaves none trailing, and an empty page
    // still gives a valid "[]".
    for (std::size_t i = 0; i < page.cards.size(); ++i) {
        if (i)
            out += ',';
        cards.appendJson(out, page.cards[i]);
    }
    out += "],\"meta\":";
    out += Json{{"total", page.total},
                {"page", query.page},
                {"perPage", query.perPage},
                {"lastPage", lastPage}}
               .dump();
    out += '}';
    Reply reply;
    reply.text = std::move(out);
    return reply;
}

} // namespace

void addCardRoutes(http::Router& router) {
    router.get(kBase + "/cards", listCards);
    router.get(kBase + "/cards/stats", [](Context& context) {
        // One snapshot for the copies and their allocations, which are read separately.
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        Json stats = store::Cards(context.db, context.settings.publicUrl, context.cardIndex)
                         .stats(context.userId);
        snapshot.commit();
        return Reply::json(std::move(stats));
    });
    router.get(kBase + "/cards/{id}", [](Context& context) {
        Json card = store::Cards(context.db, context.settings.publicUrl)
                        .one(context.userId, context.pathId(1));
        // The store reports an unknown card as a JSON null, which must become a 404 here and not a
        // success with empty data.
        if (card.is_null())
            throw http::notFound();
        return Reply::json({{"data", card}});
    });
    // Which catalogue the database holds; a client compares the generation to notice a refresh.
    router.get(kBase + "/catalogue", [](Context& context) {
        const catalogue::CatalogueState state = catalogue::state(context.db);
        using http::orNull;
        return Reply::json({{"generation", state.generation},
                            {"updatedAt", orNull(state.updatedAt)},
                            {"pricesDate", orNull(state.pricesDate)},
                            {"printings", state.printings},
                            {"cards", state.cards},
                            {"sets", state.sets}});
    });
    router.get(kBase + "/printings/{id}/prices", [](Context& context) {
        const std::int64_t printingId = context.pathId(1);
        // Checked before the transaction opens, so a bad window costs no database work.
        const HistoryWindow window = historyWindow(context);
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        // Looked up in the same snapshot as the prices: an unknown printing answers 404, which
        // keeps it apart from a known one without any price history.
        if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
            throw http::notFound();
        Json prices = store::PriceHistory(context.db)
                          .printingPrices(printingId, window.days, window.currency, days::today());
        snapshot.commit();
        return Reply::json(std::move(prices));
    });
    router.get(kBase + "/collection/recent", [](Context& context) {
        return Reply::json(
            {{"data",
              store::Cards(context.db, context.settings.publicUrl).recent(context.userId, 12)}});
    });
}

} // namespace lumora::api
