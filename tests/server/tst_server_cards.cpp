/*
 * Checks the card list of a real server process over HTTP: the shape of a card record, filters,
 * sorting, paging, refused queries, and how owning a card shows in statistics and lists. All tests
 * share one server and one registered account, whose client only reads. The ownership test
 * registers a second account for its changes, so the shared one keeps an empty collection. Filter
 * and sort tests check the cards returned with small helpers instead of comparing fixed lists,
 * while totals and prices are pinned to the demo catalogue.
 */
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/query_params.h"
#include "support/server_process.h"

#include <QtTest>
#include <functional>

using namespace lumora::test;

namespace {

// Returns the lowest price over all printings of a card, normal or foil. Prices that are not
// numbers are skipped, so printings at 0.30 / null and 0.15 / 1.10 give 0.15.
double cheapest(const json& card) {
    // Stays as the result when no printing has a price. Such a card fails an upper price bound and
    // counts as the dearest when the order is checked.
    double best = 1e18;
    for (const json& p : card["printings"])
        for (const char* key : {"priceEur", "priceEurFoil"})
            if (p[key].is_number())
                best = std::min(best, p[key].get<double>());
    return best;
}

// Compares whole colour codes such as "U". A colourless card has an empty list and gives false for
// every code.
bool hasColour(const json& card, const std::string& colour) {
    for (const json& c : card["colors"])
        if (c == colour)
            return true;
    return false;
}

using CardCheck = std::function<bool(const json&)>;

} // namespace

// Lets a `std::function` be stored in a test data column and read back by QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CardCheck)

class TestServerCards : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
        m_api = std::make_unique<ApiClient>(m_server->port());
        // No test adds a card to this account. The record test expects `owned` to be false and the
        // ownership test expects its owned list to be empty, so additions belong in an account of
        // their own.
        QVERIFY(!m_api->registerUser("Cartes", "cartes@example.org").is_null());
    }
    // The client goes before the server it talks to.
    void cleanupTestCase() {
        m_api.reset();
        m_server.reset();
    }

    void cardAnswerHasTheRecordShape() {
        const Answer answer = m_api->get("/cards", {{"search", "Ambitious Farmhand"}});
        QCOMPARE(answer.status, 200);
        // The search text is only the front half of the card's name, yet it has to find exactly
        // this card.
        QCOMPARE(answer.body["meta"]["total"], 1);
        const json& card = answer.body["data"][0];
        QVERIFY(card["id"].is_number_integer());
        QCOMPARE(card["name"], "Ambitious Farmhand // Seasoned Cathar");
        QVERIFY(card["manaCost"].is_string());
        QVERIFY(card["cmc"].is_number());
        QCOMPARE(card["colors"], json::array({"W"}));
        QCOMPARE(card["colorIdentity"], json::array({"W"}));
        QVERIFY(card["typeLine"].get<std::string>().find("Creature") != std::string::npos);
        QVERIFY(card["oracleText"].is_string());
        QCOMPARE(card["owned"], false);
        const json& printing = card["printings"][0];
        QVERIFY(printing["id"].is_number_integer());
        QVERIFY(printing["scryfallId"].is_string());
        QCOMPARE(printing["setCode"], "mid");
        QCOMPARE(printing["setName"], "Innistrad: Midnight Hunt");
        QVERIFY(printing["rarity"].is_string());
        QCOMPARE(printing["collectorNumber"], "2");
        // The set, number and price are those of the demo catalogue and have to follow if its data
        // changes.
        QCOMPARE(printing["priceEur"], 0.15);
        QCOMPARE(printing["owned"], false);
        QVERIFY(printing["allocations"].is_array());
        // The image address contains the port this server listens on, so the expected prefix is
        // put together at run time.
        const std::string image = printing["imageUri"].get<std::string>();
        const std::string prefix =
            "http://127.0.0.1:" + std::to_string(m_server->port()) + "/images/";
        QCOMPARE(image.substr(0, prefix.size()), prefix);

        // One card alone has the same record.
        const Answer one = m_api->get("/cards/" + std::to_string(card["id"].get<int>()));
        QCOMPARE(one.status, 200);
        // Compares the complete JSON values, printings included. A field added to only one of the
        // two answers makes this fail.
        QCOMPARE(one.body["data"], card);
        QCOMPARE(m_api->get("/cards/999999999").status, 404);
    }

    // Each row pairs a query string with a check that every returned card must pass. The checks
    // are plain functions of the card, so a new filter needs only a new row.
    void filtersNarrowTheList_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<CardCheck>("check");
        QTest::newRow("search ignores case") << "search=GOD OF" << CardCheck([](const json& c) {
            return QString::fromStdString(c["name"]).contains("god of", Qt::CaseInsensitive);
        });
        QTest::newRow("search ignores accents")
            << "search=nazgul" << CardCheck([](const json& c) { return c["name"] == "Nazgûl"; });
        // Several colours narrow the list: a card that is only blue must not appear for `U,B`.
        QTest::newRow("colours include every code")
            << "colors=U,B"
            << CardCheck([](const json& c) { return hasColour(c, "U") && hasColour(c, "B"); });
        // One printing of the wanted rarity is enough, whatever the rarity of the card's other
        // printings.
        QTest::newRow("rarity") << "rarity=mythic" << CardCheck([](const json& c) {
            for (const json& p : c["printings"])
                if (p["rarity"] == "mythic")
                    return true;
            return false;
        });
        // The bounds apply to the cheapest price of a card. One with printings at 1.50 and 3.00
        // counts as 1.50 and must not be listed here.
        QTest::newRow("price bounds")
            << "price_min=2.0&price_max=5.0"
            << CardCheck([](const json& c) { return cheapest(c) >= 2.0 && cheapest(c) <= 5.0; });
        QTest::newRow("type contains") << "type_contains=dragon" << CardCheck([](const json& c) {
            return c["typeLine"].get<std::string>().find("Dragon") != std::string::npos;
        });
        QTest::newRow("format legal")
            << "format_legal=standard&search=annul"
            << CardCheck([](const json& c) { return c["name"] == "Annul"; });
    }
    void filtersNarrowTheList() {
        QFETCH(QString, query);
        QFETCH(CardCheck, check);
        // Asks for 100 cards, the most a page can hold, so the check sees as many matches as one
        // request can bring.
        const Answer answer = m_api->get("/cards", queryParams(query, {{"per_page", "100"}}));
        QCOMPARE(answer.status, 200);
        const json& data = answer.body["data"];
        // An empty answer would otherwise pass, as the loop below would check nothing.
        QVERIFY(!data.empty());
        // The total covers matches beyond this page too. A filter without effect would give the
        // whole catalogue, which exceeds this bound, even if the first hundred cards happened to
        // pass the check.
        QVERIFY(answer.body["meta"]["total"].get<int>() < 1162);
        for (const json& card : data)
            QVERIFY2(check(card), card["name"].get<std::string>().c_str());
    }

    void sortOrdersTheList_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("direction");
        QTest::newRow("name asc") << "name"
                                  << "asc";
        QTest::newRow("name desc") << "name"
                                   << "desc";
        QTest::newRow("cmc desc") << "cmc"
                                  << "desc";
        QTest::newRow("price asc") << "price_eur"
                                   << "asc";
        QTest::newRow("price desc") << "price_eur"
                                    << "desc";
    }
    void sortOrdersTheList() {
        QFETCH(QString, sort);
        QFETCH(QString, direction);
        // Limited to red cards, so the order is checked together with a filter.
        const Answer answer = m_api->get("/cards", {{"sort", sort.toStdString()},
                                                    {"direction", direction.toStdString()},
                                                    {"colors", "R"},
                                                    {"per_page", "50"}});
        QCOMPARE(answer.status, 200);
        const json& data = answer.body["data"];
        // A full page is required, so that there are 49 neighbouring pairs to compare.
        QCOMPARE(data.size(), std::size_t(50));
        // The number to compare for the sorts that are not by name. For the price sort it is the
        // cheapest printing, the same measure the price filter is checked with.
        const auto key = [&](const json& card) -> double {
            if (sort == "cmc")
                return card["cmc"].get<double>();
            return cheapest(card);
        };
        // Comparing neighbours is enough to prove the order of the whole page. Equal values may
        // stand in either order, hence `>=` and `<=`.
        for (std::size_t i = 1; i < data.size(); ++i) {
            const bool desc = direction == "desc";
            if (sort == "name") {
                // Both names are lowered first, so upper and lower case do not count as a
                // difference in order.
                const QString a = QString::fromStdString(data[i - 1]["name"]).toLower();
                const QString b = QString::fromStdString(data[i]["name"]).toLower();
                QVERIFY2(desc ? a >= b : a <= b, qPrintable(a + " / " + b));
            } else {
                QVERIFY(desc ? key(data[i - 1]) >= key(data[i]) : key(data[i - 1]) <= key(data[i]));
            }
        }
    }

    // Digital-only cards ("A-" rebalanced cards, online-only printings) are left out on request;
    // listed, each comes right after the paper card it is named after.
    void digitalCardsOnRequestAfterTheirPaperCard() {
        // Without `include_digital` the digital cards are listed, which the name pairs checked
        // below depend on.
        const Answer all = m_api->get("/cards", {{"search", "alrund"}});
        QCOMPARE(all.status, 200);
        QStringList names;
        for (const json& card : all.body["data"])
            names << QString::fromStdString(card["name"]);
        QVERIFY2(names.size() >= 2, qPrintable(names.join(", ")));
        // `indexOf` gives -1 for a missing name, so `paper` is tested before it is used. `value()`
        // returns an empty string past the end, so a paper card in last place fails the check
        // without reading out of range.
        const qsizetype paper = names.indexOf("Alrund's Epiphany");
        QVERIFY2(paper >= 0 && names.value(paper + 1) == "A-Alrund's Epiphany",
                 qPrintable(names.join(", ")));

        const Answer paperOnly =
            m_api->get("/cards", {{"search", "alrund"}, {"include_digital", "0"}});
        QCOMPARE(paperOnly.status, 200);
        for (const json& card : paperOnly.body["data"])
            QVERIFY2(card["name"].get<std::string>().rfind("A-", 0) != 0,
                     card["name"].get<std::string>().c_str());
        // The digital cards have to disappear from the total as well as from the page, or a client
        // would count pages that do not exist.
        QVERIFY(paperOnly.body["meta"]["total"].get<int>() < all.body["meta"]["total"].get<int>());
        const Answer catalogue = m_api->get("/cards", {{"include_digital", "1"}});
        const Answer paperCatalogue = m_api->get("/cards", {{"include_digital", "0"}});
        QCOMPARE(catalogue.body["meta"]["total"].get<int>() -
                     paperCatalogue.body["meta"]["total"].get<int>(),
                 27); // the demo catalogue's digital-only cards
    }

    void pagesDoNotOverlapAndAreCapped() {
        // Pages count from 1. The two pages of five are compared card by card, 25 pairs in all,
        // and must not share an id.
        const Answer first = m_api->get("/cards", {{"per_page", "5"}, {"page", "1"}});
        const Answer second = m_api->get("/cards", {{"per_page", "5"}, {"page", "2"}});
        QCOMPARE(first.body["data"].size(), std::size_t(5));
        QCOMPARE(second.body["meta"]["total"], first.body["meta"]["total"]);
        for (const json& a : first.body["data"])
            for (const json& b : second.body["data"])
                QVERIFY(a["id"] != b["id"]);
        // A page size above the limit is cut to 100 rather than refused.
        const Answer huge = m_api->get("/cards", {{"per_page", "5000"}});
        QCOMPARE(huge.body["data"].size(), std::size_t(100));
        // A page past the end is a valid request with an empty list, unlike page 0, which is
        // refused with 422.
        const Answer beyond = m_api->get("/cards", {{"page", "1000"}});
        QCOMPARE(beyond.status, 200);
        QVERIFY(beyond.body["data"].empty());
    }

    void malformedQueriesAnswer422_data() {
        // The name of the parameter sent, and also the name under which the answer must report the
        // error.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("page zero") << "page"
                                   << "0";
        QTest::newRow("page text") << "page"
                                   << "deux";
        QTest::newRow("unknown sort") << "sort"
                                      << "power";
        QTest::newRow("unknown direction") << "direction"
                                           << "up";
        QTest::newRow("unknown colour") << "colors"
                                        << "W,X";
        QTest::newRow("price text") << "price_min"
                                    << "cher";
        // Common number parsers accept "nan" and "inf", so a successful conversion is not enough
        // to take a price as valid. A NaN bound would also compare false with every price.
        QTest::newRow("price not a number") << "price_min"
                                            << "nan";
        QTest::newRow("price infinite") << "price_max"
                                        << "inf";
        QTest::newRow("price negative infinite") << "price_max"
                                                 << "-inf";
        QTest::newRow("unknown rarity") << "rarity"
                                        << "legendary";
        QTest::newRow("digital neither 0 nor 1") << "include_digital"
                                                 << "peut-être";
    }
    void malformedQueriesAnswer422() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Sends a single parameter at a time, so the 422 can only come from the one under test.
        const Answer answer = m_api->get("/cards", {{key.toStdString(), value.toStdString()}});
        QCOMPARE(answer.status, 422);
        QVERIFY(answer.body["errors"].contains(key.toStdString()));
    }

    void ownershipFeedsStatsRecentAndOwnedFilter() {
        // Works in an account of its own, as the cards added here would break the tests that
        // expect the shared account to own nothing.
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Stats", "stats@example.org").is_null());
        const Answer empty = api.get("/cards/stats");
        QCOMPARE(empty.status, 200);
        // A new account owns nothing and has no value, but its total is already that of the whole
        // catalogue.
        QCOMPARE(empty.body["owned"], 0);
        QCOMPARE(empty.body["total"], 1169);
        QCOMPARE(empty.body["valueEur"].get<double>(), 0.0);

        const std::int64_t farmhand = printingId(api, "Ambitious Farmhand // Seasoned Cathar");
        const std::int64_t annul = printingId(api, "Annul");
        QCOMPARE(api.post("/collection/printings/" + std::to_string(farmhand)).status, 200);
        QCOMPARE(api.post("/collection/printings/" + std::to_string(annul)).status, 200);

        const Answer stats = api.get("/cards/stats");
        QCOMPARE(stats.body["owned"], 2);
        // Given in percent with two decimals: 2 of 1169 cards are 0.1711 percent, which becomes
        // 0.17.
        QCOMPARE(stats.body["percentage"].get<double>(), 0.17);
        QCOMPARE(stats.body["valueEur"].get<double>(), 0.37);

        const Answer recent = api.get("/collection/recent");
        QCOMPARE(recent.status, 200);
        // The newest addition comes first. Annul was added second, and the order must hold even
        // though the two additions follow each other immediately.
        QCOMPARE(recent.body["data"][0]["name"], "Annul");
        QCOMPARE(recent.body["data"][1]["name"], "Ambitious Farmhand // Seasoned Cathar");

        const Answer owned = api.get("/cards", {{"owned", "1"}});
        // Asks for the total as well as the flag of each card: the loop alone would also pass if
        // an owned card were missing.
        QCOMPARE(owned.body["meta"]["total"], 2);
        for (const json& card : owned.body["data"])
            QCOMPARE(card["owned"], true);
        // Another account sees none of it.
        QCOMPARE(m_api->get("/cards", {{"owned", "1"}}).body["meta"]["total"], 0);

        // Giving a card up shows in the very next list, its stats and its export.
        QCOMPARE(api.del("/collection/printings/" + std::to_string(annul)).status, 204);
        // Repeats a request already answered above, so a list kept from before the removal would
        // show up here.
        const Answer after = api.get("/cards", {{"owned", "1"}});
        QCOMPARE(after.body["meta"]["total"], 1);
        QCOMPARE(after.body["data"][0]["name"], "Ambitious Farmhand // Seasoned Cathar");
        QCOMPARE(api.get("/cards/stats").body["owned"], 1);
        const Answer csv = api.get("/collection/export");
        QCOMPARE(csv.status, 200);
        // The export is plain text, so it is searched for the name of the removed card. The next
        // line makes sure that the text is not simply empty.
        QVERIFY(csv.text.find("Annul") == std::string::npos);
        QVERIFY(csv.text.find("Ambitious Farmhand") != std::string::npos);
    }

private:
    // Declared before the client, so that it is destroyed after it should cleanupTestCase() not
    // have run.
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ApiClient> m_api;
};

QTEST_GUILESS_MAIN(TestServerCards)
#include "tst_server_cards.moc"
