// What a card view shows of a card: one "owned" and one "on the wishlist" boolean that notify
// only the views whose value flips, the first printing's picture, and a wishlist failure that
// changes nothing on screen but is told in the message bar.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/cardlist/card_status.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The rig scripts an empty wishlist and the two stats replies up front, so a test adds only the
// calls it is about. Tests give a CardStatus a card, toggle it, and watch its values and signals
// while the event loop runs. Ownership and wishes live in the shared scope, which is why two views
// on one scope can show whether a change to one card reaches the other.
struct Rig {
    Rig() {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/wishlist", ScriptedReply::json({{"data", Json::array()}}));
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 1}}));
        server.on("GET", "/api/v1/wishlist/stats",
                  ScriptedReply::json({{"acquiredCount", 0}, {"totalCount", 1}}));
    }
    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

class TestCardStatus : public QObject {
    Q_OBJECT

private slots:
    // Two views: a change to one card notifies its view only.
    void onlyTheFlippedViewHears() {
        Rig rig;
        rig.server.on("POST", "/api/v1/collection/printings/10", ScriptedReply::empty(201));
        rig.server.on("POST", "/api/v1/wishlist",
                      ScriptedReply::json({{"id", 5}, {"card", cardJson(1)}}, 201));
        CardStatus first(&rig.scope), second(&rig.scope);
        first.setCard(card(1, {printing(10, false)}));
        second.setCard(card(2, {printing(20, true)}));
        // The wishlist must have loaded before the spies are made, so that signals from loading
        // are not counted as flips.
        QVERIFY(UiHarness::waitFor(
            [&] { return !rig.scope.read(wishlistProvider)->state().isLoading(); }));
        QSignalSpy firstOwned(&first, &CardStatus::ownedChanged);
        QSignalSpy secondOwned(&second, &CardStatus::ownedChanged);
        QSignalSpy firstWished(&first, &CardStatus::wishedChanged);
        QSignalSpy secondWished(&second, &CardStatus::wishedChanged);

        // Ownership is checked right after the call, with no wait for the server's answer; the
        // wish below is waited for.
        first.toggleOwned();
        QVERIFY(first.owned());
        first.toggleWished();
        QVERIFY(UiHarness::waitFor([&] { return first.wished(); }));
        // Gives a late or repeated signal time to arrive; without it the counts of one and zero
        // could pass too early.
        UiHarness::settle(100);
        QCOMPARE(firstOwned.size(), 1);
        QCOMPARE(firstWished.size(), 1);
        QCOMPARE(secondOwned.size(), 0);
        QCOMPARE(secondWished.size(), 0);
        QVERIFY(second.owned() && !second.wished());
    }

    // A heart the backend refused stays as it was; the message says so and can try again.
    void aFailedWishlistCallIsToldAndCanBeTriedAgain() {
        Rig rig;
        MessageQueue::instance()->clear();
        rig.server.on("POST", "/api/v1/wishlist", ScriptedReply::json({{"message", "x"}}, 500));
        CardStatus view(&rig.scope);
        view.setCard(card(1, {printing(10, false)}));
        view.toggleWished();
        QVERIFY(UiHarness::waitFor([] { return MessageQueue::instance()->showing(); }));
        QVERIFY(!view.wished());
        QCOMPARE(MessageQueue::instance()->text(),
                 QString("« Card » n'a pas été ajoutée à la wishlist : x"));

        rig.server.on("POST", "/api/v1/wishlist",
                      ScriptedReply::json({{"data", {{"id", 3}, {"card", cardJson(1)}}}}, 201));
        MessageQueue::instance()->runAction();
        QVERIFY(UiHarness::waitFor([&] { return view.wished(); }));
    }

    // Only the first printing's picture counts; a card without printings takes its own flag and
    // its ownership control does nothing.
    void pictureAndCardsWithoutPrintings() {
        Rig rig;
        CardStatus view(&rig.scope);
        // The first printing has no picture and the second has one, so the view shows none.
        // Ownership looks further: the second printing alone makes the card owned.
        view.setCard(card(1, {printing(10, false), printing(11, true, "http://h/i.png")}));
        QVERIFY(view.imageUrl().isEmpty());
        QVERIFY(view.pictureSource().isEmpty());
        QVERIFY(view.owned());
        view.setCard(card(2, {printing(20, false, "http://h/a b.svg")}));
        QCOMPARE(view.imageUrl(), QUrl("http://h/a b.svg"));
        // The address is percent-encoded whole, so its own slashes and colon cannot be taken for
        // parts of the image address: ':' becomes %3A, '/' becomes %2F and the blank %20.
        QVERIFY(view.pictureSource().startsWith("image://card/http%3A%2F%2Fh%2Fa%20b.svg"));

        // With no printings, the third argument, the card's own flag, decides ownership.
        view.setCard(card(3, {}, true));
        QVERIFY(view.owned());
        view.toggleOwned();
        UiHarness::settle(100);
        QVERIFY(view.owned());
        for (const RecordedRequest& request : rig.server.requests())
            QVERIFY(!request.path.contains("/collection/printings/"));
    }
};

QTEST_MAIN(TestCardStatus)
#include "tst_card_status.moc"
