// The read-only page of a public deck, at /d/<slug>: its boards with the cards' pictures and
// counts, the mana curve, the format's check and the deck's value, in plain HTML and CSS. It
// shows nothing else of its owner's account: no address, no collection, no other deck.
#include "api/routes.h"
#include "store/decks.h"
#include "util/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

// Formats with two decimals, then swaps the point for a French comma: 1234.5 gives "1234,50 €",
// with no thousands separator. The text is left as it is if the C locale already wrote something
// other than a point.
std::string euros(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    if (const auto dot = text.find('.'); dot != std::string::npos)
        text[dot] = ',';
    return text + " €";
}

// Inlined whole into each page by page(), so a page needs no second request for its style. The
// dark block redefines the same variables, so rules below should take colours from var() to follow
// both schemes. The 2px min-height keeps a bar visible at 0%, and the aspect-ratio holds a
// picture's place until the lazy load fills it.
constexpr const char* kStyle = R"css(
:root { color-scheme: light dark; --bg: #fdf8f6; --fg: #201a18; --muted: #53433f;
  --card: #f4ebe8; --accent: #904a3a; --ok: #2e6b30; --ko: #ba1a1a; }
@media (prefers-color-scheme: dark) { :root { --bg: #1a1110; --fg: #f1dfdb; --muted: #d8c2bd;
  --card: #271d1b; --accent: #ffb4a4; --ok: #8fd88c; --ko: #ffb4ab; } }
* { box-sizing: border-box; }
body { margin: 0; background: var(--bg); color: var(--fg);
  font: 16px/1.5 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; }
main { max-width: 1100px; margin: 0 auto; padding: 24px 16px 48px; }
h1 { font-size: 1.8rem; margin: 0 0 4px; overflow-wrap: anywhere; }
h2 { font-size: 1.15rem; margin: 28px 0 12px; }
.meta, .description { color: var(--muted); margin: 0; }
.description { margin-top: 8px; white-space: pre-wrap; overflow-wrap: anywhere; }
.check { margin-top: 20px; padding: 12px 16px; border-radius: 12px; background: var(--card);
  border-left: 4px solid var(--ok); }
.check.broken { border-left-color: var(--ko); }
.check p { margin: 0; font-weight: 600; }
.check ul { margin: 8px 0 0; padding-left: 20px; }
.curve { display: flex; align-items: flex-end; gap: 8px; height: 140px; padding: 0 4px; }
.bar { flex: 1; display: flex; flex-direction: column; align-items: center; justify-content: flex-end;
  height: 100%; font-size: .85rem; color: var(--muted); }
.bar span.fill { display: block; width: 100%; max-width: 48px; background: var(--accent);
  border-radius: 6px 6px 0 0; min-height: 2px; }
.cards { list-style: none; margin: 0; padding: 0; display: grid; gap: 12px;
  grid-template-columns: repeat(auto-fill, minmax(150px, 1fr)); }
.cards li { background: var(--card); border-radius: 12px; padding: 8px; }
.cards img { display: block; width: 100%; aspect-ratio: 488 / 680; border-radius: 8px; }
.cards .name { display: block; margin-top: 6px; font-size: .9rem; overflow-wrap: anywhere; }
.count { font-weight: 700; color: var(--accent); }
footer { margin-top: 40px; color: var(--muted); font-size: .85rem; }
@media (max-width: 480px) { main { padding: 16px 12px 32px; } h1 { font-size: 1.5rem; }
  .cards { grid-template-columns: repeat(2, 1fr); gap: 8px; } }
)css";

// Wraps a body in the full document. The title is escaped here, but the body goes in as it comes,
// so callers must escape each piece of deck text they put in it. The policy's 'unsafe-inline' for
// styles is needed twice: for the style element and for the height attribute on each bar of the
// curve. A script, font or outside image added to the page would be blocked until the policy
// changes.
Reply page(int status, const std::string& title, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.text = "<!doctype html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                 "<meta name=\"robots\" content=\"noindex\">\n<title>" +
                 text::markupEscaped(title) + "</title>\n<style>" + kStyle +
                 "</style>\n</head>\n<body>\n<main>\n" + body + "</main>\n</body>\n</html>\n";
    reply.contentType = "text/html; charset=utf-8";
    // Nothing but this server's pictures and the page's own style; never kept, so that a deck
    // made private is gone at once.
    reply.headers = {{"Content-Security-Policy",
                      "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
                      "base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
                     {"X-Content-Type-Options", "nosniff"},
                     {"Referrer-Policy", "no-referrer"},
                     {"Cache-Control", "no-store"}};
    return reply;
}

// One row of the deck query, its members in the order deckPage() fills them by position.
// printingId is empty when the card has no printing at all, and the card is then listed without a
// picture.
struct Entry {
    std::string name;
    std::string typeLine;
    double cmc = 0;
    std::string board;
    std::int64_t quantity = 0;
    std::optional<std::int64_t> printingId;
};

// Turns the slug into a deck and its owner, reads everything into memory, then builds the HTML
// section by section. The visitor has no part in the reads: the owner's id comes from publicDeck()
// and serves to call the same one() and validate() that the owner's own routes use.
Reply deckPage(Context& context) {
    store::Decks decks(context.db, context.settings.publicUrl);
    // One read transaction spans the lookup, the deck, its check and the rows, so the page can't
    // mix two states of a deck being edited.
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    const auto found = decks.publicDeck(context.pathText(1));
    // An unknown slug and a deck no longer shared get the same answer, so the page doesn't tell
    // which it was.
    if (!found)
        return page(404, "Deck introuvable",
                    "<h1>Deck introuvable</h1>\n<p class=\"meta\">Ce deck n'existe pas ou n'est "
                    "plus partagé.</p>\n");
    const auto [deckId, ownerId] = *found;
    const Json deck = decks.one(ownerId, deckId);
    const Json check = decks.validate(ownerId, deckId);

    // Each entry with its picture: the preferred printing, else the card's newest paper one.
    auto rows = context.db.prepare(
        "SELECT c.name, c.type_line, c.cmc, e.board, e.quantity, COALESCE(e.printing_id, (SELECT "
        "n.id FROM printings n WHERE n.card_id = e.card_id ORDER BY n.digital ASC, n.released_at "
        "DESC, n.id ASC LIMIT 1)), (SELECT MIN(p.price_eur) FROM printings p WHERE p.card_id = "
        "e.card_id AND p.digital = 0) FROM deck_cards e JOIN cards c ON c.id = e.card_id WHERE "
        "e.deck_id = ? ORDER BY c.name, e.id");
    // Sorting on digital first means a digital printing is pictured only if the card has no other.
    // The price in column 6 is separate: the lowest among the card's non-digital printings,
    // whichever one is pictured.
    rows.bind(deckId);
    std::map<std::string, std::vector<Entry>> boards;
    // Slots 0 to 6 hold those exact mana values and slot 7 holds everything from 7 up. The value
    // is floored, then capped: 2.5 counts in slot 2 and 9 in slot 7.
    std::array<std::int64_t, 8> curve{};
    double value = 0;
    std::int64_t cards = 0;
    while (rows.step()) {
        Entry entry{rows.text(0), rows.text(1), rows.f64(2),
                    rows.text(3), rows.i64(4),  rows.optI64(5)};
        // Cards under consideration are still listed further down, but add nothing to the card
        // count, the value or the curve. Sideboard cards add to the first two.
        if (entry.board != "maybe") {
            cards += entry.quantity;
            // A card with no known price counts as 0, so the total can be lower than the real
            // cost.
            value += rows.optF64(6).value_or(0) * static_cast<double>(entry.quantity);
            // The curve counts the spells the deck plays: no land, nothing of the sideboard.
            if (entry.board != "sideboard" &&
                entry.typeLine.substr(0, entry.typeLine.find(" // ")).find("Land") ==
                    std::string::npos)
                curve[static_cast<std::size_t>(std::min(7.0, std::floor(entry.cmc)))] +=
                    entry.quantity;
        }
        // The move comes last because the tests above still read the entry.
        boards[entry.board].push_back(std::move(entry));
    }
    snapshot.commit();

    const std::string name = deck["name"].get<std::string>();
    std::string body = "<header>\n<h1>" + text::markupEscaped(name) + "</h1>\n<p class=\"meta\">" +
                       text::markupEscaped(deck["format"].get<std::string>()) + " · " +
                       std::to_string(cards) + (cards > 1 ? " cartes" : " carte") + " · valeur " +
                       euros(value) + "</p>\n";
    // The description may be null, and get<std::string>() would throw on it.
    if (deck["description"].is_string())
        body += "<p class=\"description\">" +
                text::markupEscaped(deck["description"].get<std::string>()) + "</p>\n";
    body += "</header>\n";

    const bool valid = check["valid"].get<bool>();
    body += std::string("<section class=\"check") + (valid ? "" : " broken") + "\">\n<p>" +
            (valid ? "Conforme aux règles du format " : "Non conforme aux règles du format ") +
            text::markupEscaped(deck["format"].get<std::string>()) + "</p>\n";
    if (!valid) {
        body += "<ul>\n";
        for (const Json& problem : check["problems"])
            body += "<li>" + text::markupEscaped(problem["message"].get<std::string>()) + "</li>\n";
        body += "</ul>\n";
    }
    body += "</section>\n";

    // At least 1, so that a deck without spells doesn't divide by zero below.
    const std::int64_t tallest =
        std::max<std::int64_t>(1, *std::max_element(curve.begin(), curve.end()));
    body += "<h2>Courbe de mana</h2>\n<div class=\"curve\" role=\"img\" aria-label=\"Courbe de "
            "mana\">\n";
    // Heights are whole percentages of the tallest bar: with 3 cards against a tallest of 8, 300 /
    // 8 gives 37%.
    for (std::size_t i = 0; i < curve.size(); ++i)
        body += "<div class=\"bar\"><span>" + std::to_string(curve[i]) +
                "</span><span class=\"fill\" style=\"height:" +
                std::to_string(curve[i] * 100 / tallest) + "%\"></span><span>" +
                (i == 7 ? std::string("7+") : std::to_string(i)) + "</span></div>\n";
    body += "</div>\n";

    // Fixes the order of the sections, which the map would otherwise give alphabetically. A board
    // missing from this list would not be shown.
    const std::pair<const char*, const char*> sections[] = {{"commander", "Commandant"},
                                                            {"main", "Deck"},
                                                            {"sideboard", "Réserve"},
                                                            {"maybe", "À l'étude"}};
    for (const auto& [board, title] : sections) {
        const auto it = boards.find(board);
        if (it == boards.end())
            continue;
        // The heading counts copies, not entries: 4 of one card and 2 of another show as 6.
        std::int64_t count = 0;
        for (const Entry& entry : it->second)
            count += entry.quantity;
        body += "<section>\n<h2>" + std::string(title) + " (" + std::to_string(count) +
                ")</h2>\n<ul class=\"cards\">\n";
        for (const Entry& entry : it->second) {
            body += "<li>";
            if (entry.printingId)
                body += "<img src=\"/images/" + std::to_string(*entry.printingId) +
                        ".svg\" alt=\"\" loading=\"lazy\">";
            body += "<span class=\"name\"><span class=\"count\">" + std::to_string(entry.quantity) +
                    "×</span> " + text::markupEscaped(entry.name) + "</span></li>\n";
        }
        body += "</ul>\n</section>\n";
    }
    body += "<footer>Deck partagé avec Lumora.</footer>\n";
    // The name goes in unescaped here because page() escapes its title; escaping it twice would
    // show the entities as text.
    return page(200, name + " — Lumora", body);
}

} // namespace

// Registered as public, since the page must open without an account; publicDeck() decides what may
// be seen.
void addDeckPageRoutes(http::Router& router) {
    router.get("/d/{slug}", deckPage, http::Router::Access::Public);
}

} // namespace lumora::api
