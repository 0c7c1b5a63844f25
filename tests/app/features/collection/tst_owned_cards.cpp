// Ownership toggles against an asynchronous scripted backend: the change shows before the
// answer, a refusal rolls it back and says so, only an accepted change is announced, and two quick
// toggles of one printing end as the backend last accepted, whatever order the answers take.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/owned_cards_notifier.h"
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

// Wires a provider container to a scripted HTTP server for one test. Toggles go through the
// notifier the container supplies, the requests that result are read back from the server's log,
// and the announcements gather in received. Each test builds its own Rig, so replies, state and
// counts don't leak from one to the next.
struct Rig {
    Rig() {
        // The override comes before anything is read from the container, so the statistics watch
        // below and the notifier both talk to the scripted server.
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 0}}));
        // The statistics are watched, as the home page does, so an invalidation refetches them.
        statsWatch = scope.watch(collectionStatsProvider, [] {});
        // Waits until the first statistics fetch is in the server's log. Without this, a late
        // first fetch could be counted by a test as the refetch that an accepted toggle causes.
        server.waitForRequests(1);
        events = scope.listen(ownedToggleEventProvider,
                              [this](const std::shared_ptr<const OwnedToggleEvent>& event) {
                                  received.append(event);
                              });
    }
    OwnedCardsNotifier* owned() { return scope.read(ownedCardsProvider); }
    // Counts from the server's whole log, so a test compares against a number it took earlier
    // rather than against an absolute one.
    qsizetype statsRequests() const {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const RecordedRequest& r) { return r.path.endsWith("/stats"); });
    }
    // The path filter drops the statistics fetches, which share the log. Entries keep the log's
    // order and look like "POST /api/v1/collection/printings/10".
    QList<QByteArray> toggleRequests() const {
        QList<QByteArray> sent;
        for (const RecordedRequest& r : server.requests())
            if (r.path.contains("/collection/printings/"))
                sent.append(r.method + " " + r.path);
        return sent;
    }

    // Members are destroyed in reverse order: both subscriptions end before the container they
    // came from, and the container goes before the server its client calls.
    ScriptedHttpServer server;
    ProviderContainer scope;
    Subscription statsWatch;
    Subscription events;
    QList<std::shared_ptr<const OwnedToggleEvent>> received;
};

} // namespace

class TestOwnedCards : public QObject {
    Q_OBJECT

private slots:
    // A card without printings falls back on its own flag. With printings, one owned printing is
    // enough, and the card's flag no longer counts: the last case has it true over a single
    // unowned printing and is still not owned.
    void ownershipRules() {
        Rig rig;
        OwnedCardsNotifier* owned = rig.owned();
        QVERIFY(owned->isCardOwned(card(1, {}, true)));
        QVERIFY(!owned->isCardOwned(card(1, {}, false)));
        QVERIFY(owned->isCardOwned(card(1, {printing(10, false), printing(11, true)})));
        QVERIFY(!owned->isCardOwned(card(1, {printing(10, false)}, true)));
    }

    void acceptedToggleShowsAtOnceAndIsAnnounced() {
        Rig rig;
        // The 150 ms delay holds the answer back, so the checks made before await see the change
        // while it is still unconfirmed.
        rig.server.on("POST", "/api/v1/collection/printings/10",
                      ScriptedReply::empty(201).after(150ms));
        const CardModel target = card(1, {printing(10, false)});
        const qsizetype statsBefore = rig.statsRequests();
        // The task is kept and not awaited yet. No event loop runs before the next check, so
        // toggleCard must have written the new state by the time it returns.
        auto toggle = rig.owned()->toggleCard(target);
        // Before the backend answered.
        QCOMPARE(rig.owned()->state().value(10), true);
        QVERIFY(rig.received.isEmpty());
        await(std::move(toggle));
        // Printing 10 was not owned, so the toggle is an addition: one POST and no DELETE.
        QCOMPARE(rig.toggleRequests(), QList<QByteArray>{"POST /api/v1/collection/printings/10"});
        QCOMPARE(rig.received.size(), 1);
        QCOMPARE(rig.received.at(0)->card, target);
        // The refetch is a separate request that may land after the toggle has finished, hence a
        // wait instead of a direct comparison.
        QVERIFY(UiHarness::waitFor([&] { return rig.statsRequests() == statsBefore + 1; }));
        // A later list carrying the backend's old flag still shows the toggle.
        QVERIFY(rig.owned()->isPrintingOwned(printing(10, false)));
    }

    // A refused or unanswered toggle: the control is back as it was, the message bar says what
    // did not happen and why, and "Réessayer" sends the same change again.
    void refusedToggleRollsBackAndSaysSo() {
        Rig rig;
        MessageQueue::instance()->clear();
        bool refuse = true;
        // The handler reads refuse by reference at each request, so one route can refuse the first
        // DELETE and accept the retry.
        rig.server.on("DELETE", "/api/v1/collection/printings/10", [&](const RecordedRequest&) {
            return refuse ? ScriptedReply::json({{"message", "Serveur en maintenance."}}, 503)
                                .after(50ms)
                          : ScriptedReply::empty(204);
        });
        const qsizetype statsBefore = rig.statsRequests();
        await(rig.owned()->togglePrinting(printing(10, true), card(1, {printing(10, true)})));
        // An explicit entry holding the old value, not a removed one.
        QVERIFY(rig.owned()->state().contains(10));
        QCOMPARE(rig.owned()->state().value(10), true);
        QVERIFY(rig.received.isEmpty());
        // A refetch that must not happen can't be waited for, so this leaves 100 ms for a stray
        // one to reach the server before the counts are compared.
        UiHarness::settle(100);
        QCOMPARE(rig.statsRequests(), statsBefore);
        MessageQueue* messages = MessageQueue::instance();
        // The sentence joins the card's name, the wording for a removal and the message from the
        // body of the 503 reply.
        QCOMPARE(
            messages->text(),
            QString("« Card » n'a pas été retirée de ta collection : Serveur en maintenance."));
        QCOMPARE(messages->tone(), MessageQueue::Tone::Error);
        QCOMPARE(messages->actionLabel(), QString("Réessayer"));

        // Must change before the action runs, since the action sends the DELETE again at once.
        refuse = false;
        messages->runAction();
        QVERIFY(!messages->showing());
        // The event comes with acceptance, so its arrival shows that the retry went through. The
        // two logged requests are the refused one and the retry.
        QVERIFY(UiHarness::waitFor([&] { return rig.received.size() == 1; }));
        QCOMPARE(rig.owned()->state().value(10), false);
        QCOMPARE(rig.toggleRequests().size(), 2);
    }

    // toggleCard acts on the first printing only.
    void firstPrintingRule_data() {
        QTest::addColumn<bool>("firstOwned");
        QTest::addColumn<bool>("secondOwned");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("ownedAfter");
        // The card already counts as owned through printing 11, yet the direction comes from
        // printing 10, which is not owned: the toggle is a POST, and both printings end owned.
        QTest::newRow("only the second owned: adds the first, stays owned")
            << false << true << QByteArray("POST /api/v1/collection/printings/10") << true;
        QTest::newRow("only the first owned: removes it, not owned")
            << true << false << QByteArray("DELETE /api/v1/collection/printings/10") << false;
    }
    void firstPrintingRule() {
        QFETCH(bool, firstOwned);
        QFETCH(bool, secondOwned);
        QFETCH(QByteArray, request);
        QFETCH(bool, ownedAfter);
        Rig rig;
        // Both directions are scripted, so a wrong choice shows up as a wrong request in the
        // comparison below, not as a missing reply.
        rig.server.on("POST", "/api/v1/collection/printings/10", ScriptedReply::empty(201));
        rig.server.on("DELETE", "/api/v1/collection/printings/10", ScriptedReply::empty(204));
        const CardModel target = card(1, {printing(10, firstOwned), printing(11, secondOwned)});
        await(rig.owned()->toggleCard(target));
        QCOMPARE(rig.toggleRequests(), QList<QByteArray>{request});
        // target still carries its old flags, so the notifier's state has to win over them. In the
        // second row the flag of printing 10 says true, and the expected answer is false.
        QCOMPARE(rig.owned()->isCardOwned(target), ownedAfter);
    }

    // With no printing to act on, the task still completes, and it leaves no state entry behind.
    void cardWithoutPrintingsSendsNothing() {
        Rig rig;
        await(rig.owned()->toggleCard(card(1, {}, false)));
        QVERIFY(rig.toggleRequests().isEmpty());
        QVERIFY(rig.received.isEmpty());
        QVERIFY(rig.owned()->state().isEmpty());
    }

    // Two toggles of one printing before either answer: POST then DELETE go out; the printing
    // ends as the last answer the backend accepted says.
    void twoQuickToggles_data() {
        QTest::addColumn<int>("postDelayMs");
        QTest::addColumn<int>("deleteDelayMs");
        QTest::addColumn<int>("deleteStatus");
        QTest::addColumn<bool>("ownedAfter");
        // POST is accepted at 50 ms and DELETE at 150 ms, so the removal has the last word.
        QTest::newRow("answers in order, both accepted") << 50 << 150 << 204 << false;
        // DELETE is accepted at 20 ms and POST at 250 ms, so the addition has the last word
        // although it was asked for first.
        QTest::newRow("answers reversed, both accepted") << 250 << 20 << 204 << true;
        QTest::newRow("second refused") << 50 << 150 << 500 << true;
        // The refusal arrives at 20 ms, while the POST is still unanswered. Rolling back must not
        // hide the addition accepted at 250 ms.
        QTest::newRow("second refused first") << 250 << 20 << 500 << true;
    }
    void twoQuickToggles() {
        QFETCH(int, postDelayMs);
        QFETCH(int, deleteDelayMs);
        QFETCH(int, deleteStatus);
        QFETCH(bool, ownedAfter);
        Rig rig;
        rig.server.on("POST", "/api/v1/collection/printings/10",
                      ScriptedReply::empty(201).after(std::chrono::milliseconds(postDelayMs)));
        rig.server.on("DELETE", "/api/v1/collection/printings/10",
                      ScriptedReply::json({{"ok", deleteStatus < 300}}, deleteStatus)
                          .after(std::chrono::milliseconds(deleteDelayMs)));
        const CardModel target = card(1, {printing(10, false)});
        auto first = rig.owned()->toggleCard(target);
        // The same target is passed, its flag still false. The second call goes the other way
        // because it starts from the state the first one has just written.
        auto second = rig.owned()->toggleCard(target);
        await(std::move(first));
        await(std::move(second));
        // Two connections: the order of arrival is the network's.
        QList<QByteArray> sent = rig.toggleRequests();
        std::sort(sent.begin(), sent.end());
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(sent, (QList<QByteArray>{"DELETE /api/v1/collection/printings/10",
                                          "POST /api/v1/collection/printings/10"}));
        QCOMPARE(rig.owned()->isCardOwned(target), ownedAfter);
        // One announcement per accepted change: two when both pass, and the POST's alone when the
        // DELETE gets 500.
        QCOMPARE(rig.received.size(), deleteStatus < 300 ? 2 : 1);
    }
};

QTEST_MAIN(TestOwnedCards)
#include "tst_owned_cards.moc"
