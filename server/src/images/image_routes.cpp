#include "api/routes.h"
#include "images/card_svg.h"

namespace lumora::api {

using http::Context;
using http::Reply;

void addImageRoutes(http::Router& router) {
    router.get(
        "/images/{id}.svg",
        [](Context& context) {
            auto stmt = context.db.prepare(
                "SELECT c.name, c.mana_cost, c.type_line, c.colors, p.set_code, p.rarity, "
                "p.collector_number, c.power, c.toughness FROM printings p "
                "JOIN cards c ON c.id = p.card_id WHERE p.id = ?");
            if (!stmt.bind(context.pathId(1)).step())
                throw http::notFound();
            const images::CardFace face{stmt.text(0),    stmt.optText(1), stmt.text(2),
                                        stmt.text(3),    stmt.text(4),    stmt.text(5),
                                        stmt.optText(6), stmt.optText(7), stmt.optText(8)};
            Reply reply;
            reply.text = images::drawCard(face);
            reply.contentType = "image/svg+xml";
            return reply;
        },
        http::Router::Access::Public);
}

} // namespace lumora::api
