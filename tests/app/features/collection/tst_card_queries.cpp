// The card filter's edit rules and the catalogue's queries: exact query strings as the backend
// receives them, the count and the list shapes, and the card list fetcher's failure line.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/collection/data/card_pages.h"
#include "features/collection/data/collection_providers.h"
#include "support/await_task.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/settled_value.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Checks card filters first as plain values, then as the requests they turn into. The value tests
// copy a filter and ask whether it is active, with no server involved. Most of the others build a
// Rig, script a reply, await the repository or a page fetcher, and then look at the decoded
// result, the recorded query or the exception. A reply has to be scripted before the call that
// needs it, and the query read only after the call was awaited. The two metatype declarations let
// filters and changes travel as test data columns.
Q_DECLARE_METATYPE(lumora::CardFilterPtr)
Q_DECLARE_METATYPE(lumora::CardFilter::Changes)

namespace {

// A scope whose API client talks to a scripted server.
struct Rig {
    // The override goes in before anything is read from the scope, so the repository and the
    // fetchers built later get this client. The server member is already constructed here, which
    // is why its URL can be used.
    Rig() {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
    }
    CollectionRepository& repository() { return *scope.read(collectionRepositoryProvider); }
    // Needs at least one recorded request, as constLast() must not be called on an empty list. The
    // bytes are left undecoded, so tests can compare the escaping too.
    QByteArray lastQuery() const { return server.requests().constLast().query; }

    // Declared before the scope and so destroyed after it: the client held there never outlives
    // the server it talks to.
    ScriptedHttpServer server;
    ProviderContainer scope;
};

// Rows name just the fields they care about through designated initialisers; the others keep the
// defaults of Fields.
CardFilterPtr filterOf(CardFilter::Fields fields) {
    return std::make_shared<const CardFilter>(std::move(fields));
}

} // namespace

// A function with a matching _data function runs once for each row, so a Rig built in its body is
// new for every row and no recorded request leaks into the next.
class TestCardQueries : public QObject {
    Q_OBJECT

private slots:
    // In the expected columns a null QString means no text and -1.0 means no price bound.
    void copyWith_data() {
        QTest::addColumn<CardFilterPtr>("start");
        QTest::addColumn<CardFilter::Changes>("changes");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("rarity");
        QTest::addColumn<double>("priceMin");
        QTest::addColumn<int>("owned");

        // Sets several unrelated fields, so that a copy which drops one it was not asked to change
        // is noticed.
        const auto full = filterOf({.search = "bolt",
                                    .rarity = "rare",
                                    .priceMin = 5.0,
                                    .owned = 1,
                                    .formatLegal = "modern",
                                    .subCollectionId = 3});
        // Both a new text and the clear flag are given; the result has no search, neither "x" nor
        // the old "bolt".
        QTest::newRow("clear wins over a given search")
            << full << CardFilter::Changes{.search = "x", .clearSearch = true} << QString()
            << "rare" << 5.0 << 1;
        QTest::newRow("no price argument keeps the bound")
            << full << CardFilter::Changes{.rarity = "mythic"} << "bolt"
            << "mythic" << 5.0 << 1;
        QTest::newRow("clear rarity")
            << full << CardFilter::Changes{.clearRarity = true} << "bolt" << QString() << 5.0 << 1;
        // Starts from the collection's own filter, whose owned value of 1 has to survive an
        // unrelated change.
        QTest::newRow("owned is never an argument")
            << CardFilter::emptyCollection() << CardFilter::Changes{.search = "a"} << "a"
            << QString() << -1.0 << 1;
    }
    void copyWith() {
        QFETCH(CardFilterPtr, start);
        QFETCH(CardFilter::Changes, changes);
        QFETCH(QString, search);
        QFETCH(QString, rarity);
        QFETCH(double, priceMin);
        QFETCH(int, owned);
        const CardFilterPtr next = start->copyWith(changes);
        // Compares pointers: the copy is a new object and the starting filter is left as it was.
        QVERIFY(next != start);
        // value_or makes an absent text and an empty one compare equal here.
        QCOMPARE(next->search().value_or(QString()), search);
        QCOMPARE(next->rarity().value_or(QString()), rarity);
        QCOMPARE(next->priceMin().value_or(-1.0), priceMin);
        QCOMPARE(next->owned().value_or(-1), owned);
        // Format and sub-collection are compared with the start, so rows must not change them; the
        // next test does that.
        QCOMPARE(next->formatLegal(), start->formatLegal());
        QCOMPARE(next->subCollectionId(), start->subCollectionId());
    }

    void clearFlagsForFormatAndSubCollection() {
        const auto start = filterOf({.formatLegal = "modern", .subCollectionId = 3});
        QVERIFY(!start->copyWith({.clearFormat = true})->formatLegal());
        QVERIFY(!start->copyWith({.clearSubCollection = true})->subCollectionId());
        // A given id replaces the old one, 3 becoming 9, with no need to clear first.
        QCOMPARE(*start->copyWith({.subCollectionId = 9})->subCollectionId(), 9);
    }

    void hasActiveFilters_data() {
        QTest::addColumn<CardFilterPtr>("filter");
        QTest::addColumn<bool>("active");
        QTest::newRow("empty") << CardFilter::empty() << false;
        // What the user typed, the ordering and the owned restriction do not count as active
        // filters, even all together.
        QTest::newRow("search, sort, direction, owned only")
            << filterOf({.search = "a", .owned = 1, .sort = "cmc", .direction = "desc"}) << false;
        QTest::newRow("one colour") << filterOf({.colors = {"W"}}) << true;
        QTest::newRow("rarity") << filterOf({.rarity = "rare"}) << true;
        QTest::newRow("upper price") << filterOf({.priceMax = 1.0}) << true;
        QTest::newRow("format") << filterOf({.formatLegal = "pauper"}) << true;
        QTest::newRow("sub-collection") << filterOf({.subCollectionId = 2}) << true;
        // Asking for digital cards does count, although it widens the list instead of narrowing
        // it.
        QTest::newRow("digital cards") << filterOf({.includeDigital = true}) << true;
    }
    void hasActiveFilters() {
        QFETCH(CardFilterPtr, filter);
        QFETCH(bool, active);
        QCOMPARE(filter->hasActiveFilters(), active);
    }

    // The query string exactly as it reaches the backend, for each kind of list.
    void cardsQueryOnTheWire_data() {
        QTest::addColumn<CardFilterPtr>("filter");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("collection");
        QTest::addColumn<QByteArray>("query");
        // Page, size, sort, direction and include_digital go out even when nothing was chosen.
        QTest::newRow("empty filter: four keys")
            << CardFilter::empty() << 1 << false
            << QByteArray("page=1&per_page=20&sort=name&direction=asc&include_digital=0");
        // A search that is present but empty is treated like an absent one.
        QTest::newRow("empty search text sends no key")
            << filterOf({.search = ""}) << 1 << false
            << QByteArray("page=1&per_page=20&sort=name&direction=asc&include_digital=0");
        // The spaces at both ends are not trimmed; each is encoded as a plus sign.
        QTest::newRow("search sent as typed")
            << filterOf({.search = " gold "}) << 1 << false
            << QByteArray(
                   "page=1&per_page=20&sort=name&direction=asc&search=+gold+&include_digital=0");
        // Colours share one key, joined by a comma that is escaped as %2C.
        QTest::newRow("colours in chosen order")
            << filterOf({.colors = {"U", "B"}}) << 1 << false
            << QByteArray(
                   "page=1&per_page=20&sort=name&direction=asc&colors=U%2CB&include_digital=0");
        // Fixes the order of the keys as well as their form: the whole price 5.0 keeps its
        // fraction, and true is sent as 1.
        QTest::newRow("every key, prices with a fraction")
            << filterOf({.search = "a",
                         .colors = {"R"},
                         .rarity = "rare",
                         .priceMin = 5.0,
                         .priceMax = 12.5,
                         .owned = 1,
                         .sort = "price_eur",
                         .direction = "desc",
                         .formatLegal = "modern",
                         .subCollectionId = 4,
                         .includeDigital = true})
            << 3 << false
            << QByteArray("page=3&per_page=20&sort=price_eur&direction=desc&search=a&colors=R"
                          "&rarity=rare&price_min=5.0&price_max=12.5&owned=1&format_legal=modern"
                          "&sub_collection_id=4&include_digital=1");
        // The filter itself has no owned value, so owned=1 comes from the collection source, which
        // also leaves include_digital out.
        QTest::newRow("collection page 2 always owned")
            << CardFilter::empty() << 2 << true
            << QByteArray("page=2&per_page=20&sort=name&direction=asc&owned=1");
    }
    void cardsQueryOnTheWire() {
        QFETCH(CardFilterPtr, filter);
        QFETCH(int, page);
        QFETCH(bool, collection);
        QFETCH(QByteArray, query);
        Rig rig;
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json({{"data", Json::array()}}));
        const auto fetch = cardPageFetcher(&rig.scope, collection ? CardSource::Collection
                                                                  : CardSource::Catalogue);
        // Awaiting the page makes sure the request was recorded before its query is read. The
        // default page size is the per_page=20 of the rows.
        QVERIFY(await(fetch(filter, page, defaultPageSize)).items.isEmpty());
        QCOMPARE(rig.lastQuery(), query);
    }

    void getCardsKeepsOrderAndRejectsABadShape() {
        Rig rig;
        // Ids and names both run backwards, so sorting by either would show up as a changed order.
        rig.server.on("GET", "/api/v1/cards",
                      ScriptedReply::json({{"data", {cardJson(2, "B"), cardJson(1, "A")}},
                                           {"meta", {{"total", 2}}}}));
        const QList<CardModel> cards = await(rig.repository().getCards(std::nullopt)).items;
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).name(), "B");
        QCOMPARE(cards.at(1).id(), 1);

        // Scripting the same route again replaces its reply. The list now holds numbers where card
        // objects are expected, which must raise an error and not give an empty page.
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json({{"data", {1, 2}}}));
        QVERIFY_THROWS_EXCEPTION(DecodeError, await(rig.repository().getCards(std::nullopt)));
    }

    void countCards_data() {
        QTest::addColumn<Json>("body");
        QTest::addColumn<qint64>("count");
        // The data list is empty while the total is 42, so the count cannot come from counting the
        // cards received.
        QTest::newRow("total") << Json{{"data", Json::array()}, {"meta", {{"total", 42}}}} << 42ll;
        QTest::newRow("fraction truncated") << Json{{"meta", {{"total", 7.9}}}} << 7ll;
        // A missing or null total counts as 0 and does not raise a decode error.
        QTest::newRow("no meta") << Json{{"data", Json::array()}} << 0ll;
        QTest::newRow("null total") << Json{{"meta", {{"total", nullptr}}}} << 0ll;
    }
    void countCards() {
        QFETCH(Json, body);
        QFETCH(qint64, count);
        Rig rig;
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json(body));
        QCOMPARE(await(rig.repository().countCards(std::nullopt, std::nullopt, std::nullopt, {})),
                 count);
        // Conditions that were not given add no key; only the page size is left.
        QCOMPARE(rig.lastQuery(), QByteArray("per_page=10"));
    }

    void countQueryOrder() {
        // The arguments are colours, format, rarity and type, but the query has the type first and
        // the format last. The function is static, so no server is needed.
        QCOMPARE(CollectionRepository::countQueryParams(QStringList{"G", "W"}, "commander",
                                                        "mythic", "Dragon")
                     .encoded(),
                 QByteArray("per_page=10&type_contains=Dragon&colors=G%2CW&rarity=mythic"
                            "&format_legal=commander"));
    }

    void recentlyAddedTakesBothShapes_data() {
        QTest::addColumn<Json>("body");
        QTest::newRow("wrapped") << Json{{"data", {cardJson(5, "E")}}};
        // The same card without the "data" wrapper; both rows must decode to the same single card.
        QTest::newRow("bare list") << Json::array({cardJson(5, "E")});
    }
    void recentlyAddedTakesBothShapes() {
        QFETCH(Json, body);
        Rig rig;
        rig.server.on("GET", "/api/v1/collection/recent", ScriptedReply::json(body));
        const QList<CardModel> cards = await(rig.repository().getRecentlyAdded());
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.at(0).name(), "E");
    }

    void statsAreTheWholeBody() {
        Rig rig;
        rig.server.on("GET", "/api/v1/cards/stats",
                      ScriptedReply::json(
                          {{"owned", 12}, {"total", 1444}, {"valueEur", 3.5}, {"extra", "kept"}}));
        // Goes through the provider, so the whole path from request to settled value is covered.
        const QVariantMap stats = await(settledValue(rig.scope, collectionStatsProvider));
        QCOMPARE(stats.value("owned").toInt(), 12);
        QCOMPARE(stats.value("valueEur").toDouble(), 3.5);
        // A key with no meaning to the app is passed on, not dropped.
        QCOMPARE(stats.value("extra").toString(), "kept");

        // A list is valid JSON but not an object, so it has to fail as a decode error. The
        // repository is asked directly, since the provider has already settled on the first body.
        rig.server.on("GET", "/api/v1/cards/stats", ScriptedReply::json(Json::array()));
        QVERIFY_THROWS_EXCEPTION(DecodeError, await(rig.repository().getStats()));
    }

    // A failed search page writes one line, and the fetch fails with the backend's error.
    void failedSearchPageIsLogged() {
        Rig rig;
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json({{"message", "boom"}}, 500));
        // Has to be set before the fetch. Qt Test also fails the test if the expected message
        // never comes, so this checks that the line is written. The pattern is anchored at the
        // start only and allows more text after the backend's message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^card search ERROR: boom"));
        const CardFilterPtr filter = CardFilter::empty();
        QVERIFY_THROWS_EXCEPTION(
            ApiError, await(cardPageFetcher(&rig.scope, CardSource::Catalogue)(filter, 1, 20)));
        // The collection's pages fail without a line.
        QVERIFY_THROWS_EXCEPTION(
            ApiError, await(cardPageFetcher(&rig.scope, CardSource::Collection)(filter, 1, 20)));
    }
};

QTEST_MAIN(TestCardQueries)
#include "tst_card_queries.moc"
