// The wishlist state against a scripted backend: results applied only after the backend answers,
// to the list as it is then; statistics refetched after add, remove and acquire only.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "support/await_task.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/settled_value.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Only the id and the card are given, so an item has no notes until an answer brings some.
Json itemJson(qint64 id, qint64 cardId) {
    return Json{{"id", id}, {"card", cardJson(cardId)}};
}

// Members are destroyed in reverse order: the subscription ends before its container, and the
// server goes last, after everything that may still call it.
struct Rig {
    explicit Rig(ScriptedReply initial = ScriptedReply::json({{"data", Json::array()}})) {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/wishlist", std::move(initial));
        server.on("GET", "/api/v1/wishlist/stats",
                  ScriptedReply::json({{"acquiredCount", 1}, {"totalCount", 3}}));
        // Held for the whole life of the Rig, so the statistics keep a listener. The callback is
        // empty because the tests count requests and don't look at the value.
        statsWatch = scope.watch(wishlistStatsProvider, [] {});
    }
    WishlistNotifier* wishlist() { return scope.read(wishlistProvider); }
    QList<qint64> itemIds() {
        QList<qint64> ids;
        for (const auto& item : wishlist()->currentItems())
            ids.append(item.id());
        return ids;
    }
    // The path must match in full, so counting "/api/v1/wishlist" leaves out its "/stats"
    // requests.
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }
    bool loaded() {
        return UiHarness::waitFor([this] { return !wishlist()->state().isLoading(); });
    }

    ScriptedHttpServer server;
    ProviderContainer scope;
    Subscription statsWatch;
};

} // namespace

class TestWishlistNotifier : public QObject {
    Q_OBJECT

private slots:
    void listShapes_data() {
        QTest::addColumn<Json>("body");
        QTest::newRow("wrapped") << Json{{"data", {itemJson(1, 10), itemJson(2, 20)}}};
        // The same two items without the "data" wrapper; both shapes must give ids 1, 2 and cards
        // 10, 20.
        QTest::newRow("bare") << Json::array({itemJson(1, 10), itemJson(2, 20)});
    }
    void listShapes() {
        QFETCH(Json, body);
        Rig rig(ScriptedReply::json(body));
        QVERIFY(rig.loaded());
        QCOMPARE(rig.itemIds(), (QList<qint64>{1, 2}));
        QCOMPARE(rig.scope.read(wishlistCardIdsProvider), (QSet<qint64>{10, 20}));
    }

    // An add answered while the first load is under way shows at once, and is not undone when
    // that load (which read the list before the add) answers: the list is asked for again.
    void addWhileLoadingIsKept() {
        Rig rig;
        bool added = false;
        // Replaces the Rig's immediate reply before the list is first read. The body is built when
        // the request comes in and then held for 400 ms, so the first load carries the empty list
        // even though the add is answered meanwhile.
        rig.server.on("GET", "/api/v1/wishlist", [&](const RecordedRequest&) {
            return ScriptedReply::json(
                       {{"data", added ? Json::array({itemJson(7, 70)}) : Json::array()}})
                .after(400ms);
        });
        rig.server.on("POST", "/api/v1/wishlist", [&](const RecordedRequest&) {
            added = true;
            return ScriptedReply::json({{"data", itemJson(7, 70)}});
        });
        QVERIFY(rig.wishlist()->state().isLoading());
        await(rig.wishlist()->add(70));
        // The GET is still held back here, so item 7 can only come from the answer to the POST.
        QCOMPARE(rig.itemIds(), QList<qint64>{7});
        // Taken right after the await, while the POST is still the last request recorded. The body
        // is compared as text, so key order counts, and an add given only a card sends priority 0.
        const RecordedRequest& post = rig.server.requests().constLast();
        QCOMPARE(QByteArray::fromStdString(post.jsonBody().dump()),
                 QByteArray(R"({"card_id":70,"priority":0})"));
        // Both loads answered: the first (an empty list) was dropped.
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/wishlist") == 2; }));
        // Longer than the 400 ms delay of the second GET, so a late empty answer would show in the
        // ids.
        UiHarness::settle(900);
        QCOMPARE(rig.itemIds(), QList<qint64>{7});
        QVERIFY(!rig.wishlist()->state().isLoading());
    }

    void mutationsApplyAfterTheAnswer() {
        Rig rig(ScriptedReply::json({{"data", {itemJson(1, 10), itemJson(2, 20)}}}));
        QVERIFY(rig.loaded());
        // The delay leaves a moment in which the request is under way and the list can be seen
        // unchanged.
        rig.server.on("DELETE", "/api/v1/wishlist/1", ScriptedReply::empty().after(100ms));
        rig.server.on("DELETE", "/api/v1/wishlist/99", ScriptedReply::empty());
        rig.server.on("POST", "/api/v1/wishlist/2/acquire", ScriptedReply::empty());
        // The answer is a bare item, while the add above gets one wrapped in "data"; both are
        // understood.
        rig.server.on("PATCH", "/api/v1/wishlist/2",
                      ScriptedReply::json(Json{{"id", 2}, {"card", cardJson(20)}, {"notes", "x"}}));

        auto removal = rig.wishlist()->remove(1);
        QCOMPARE(rig.itemIds(), (QList<qint64>{1, 2})); // nothing before the answer
        await(std::move(removal));
        QCOMPARE(rig.itemIds(), QList<qint64>{2});

        // An id the list does not hold is still sent; the list keeps its content.
        await(rig.wishlist()->remove(99));
        QCOMPARE(rig.count("DELETE", "/api/v1/wishlist/99"), 1);
        QCOMPARE(rig.itemIds(), QList<qint64>{2});

        // Without this pause a refetch caused by the removals could be counted after the baseline
        // and be taken for one caused by the update.
        UiHarness::settle(100); // the refetches after the removals
        const qsizetype statsBefore = rig.count("GET", "/api/v1/wishlist/stats");
        // Absent values are sent as explicit nulls, not left out of the body.
        await(rig.wishlist()->updateItem(2, std::nullopt, std::nullopt));
        QCOMPARE(QByteArray::fromStdString(rig.server.requests().constLast().jsonBody().dump()),
                 QByteArray(R"({"max_price_eur":null,"notes":null})"));
        // The row takes the server's item, not what was sent: null went out and "x" came back.
        QCOMPARE(*rig.wishlist()->currentItems().at(0).notes(), "x");
        UiHarness::settle(100);
        QCOMPARE(rig.count("GET", "/api/v1/wishlist/stats"), statsBefore); // not after an update

        await(rig.wishlist()->acquire(2));
        QVERIFY(rig.itemIds().isEmpty());
        QVERIFY(UiHarness::waitFor(
            [&] { return rig.count("GET", "/api/v1/wishlist/stats") == statsBefore + 1; }));
    }

    void failedMutationChangesNothing() {
        Rig rig(ScriptedReply::json({{"data", {itemJson(1, 10)}}}));
        QVERIFY(rig.loaded());
        rig.server.on("POST", "/api/v1/wishlist", ScriptedReply::json({{"message", "x"}}, 422));
        // The 422 reaches the caller as an ApiError, and card 30 never enters the list.
        QVERIFY_THROWS_EXCEPTION(ApiError, await(rig.wishlist()->add(30)));
        QCOMPARE(rig.itemIds(), QList<qint64>{1});
    }
};

QTEST_MAIN(TestWishlistNotifier)
#include "tst_wishlist_notifier.moc"
