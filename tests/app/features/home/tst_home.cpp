// The home page's view-models against a scripted backend: each section's states and texts, a
// refresh that asks again in order while the sections keep what they show, a goal's progress,
// and deleting a goal.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/goals/data/goals_providers.h"
#include "features/home/presentation/screens/goal_progress_view_model.h"
#include "features/home/presentation/screens/home_view_model.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Section = HomeViewModel::Section;

// Runs the two view-models in process: each test builds a Rig, scripts the replies, then creates
// the view-model on the Rig's container and watches what it exposes. Requests travel from the
// view-model through providers and an ApiClient to the scripted server, which also records them.
// Replies have to be scripted before the view-model or goal id that asks for them. Tests wait on a
// condition where a change is expected, and pause for a fixed time where the right outcome may be
// no change. The two metatype declarations let bodies and whole replies be columns of a data
// table.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(ScriptedReply)

namespace {

// Loading again, still offering what it had.
template <class Value> bool reloadsKeepingData(const Value& value) {
    // Both halves matter: loading alone would accept a section that dropped its value, and a value
    // alone would accept a refresh that never started.
    return value.isLoading() && value.hasValue();
}

// The server is declared before the container, so it is built first and destroyed last: whatever
// the container holds goes away while the server still exists.
struct Rig {
    Rig() {
        // Runs once both members exist, so the server's URL is known, and before a test can read
        // the provider.
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
    }
    QStringList paths() const {
        QStringList seen;
        // Keeps the order in which the server recorded the requests, repeats included. The query
        // string is left out, so two calls that differ only there look the same.
        for (const RecordedRequest& r : server.requests())
            seen.append(QString::fromLatin1(r.method + " " + r.path));
        return seen;
    }
    ScriptedHttpServer server;
    ProviderContainer scope;
};

// The total and the value are fixed, so two replies differ only by the arguments: stats(40, 3.4)
// shows as "40 / 1162" and stats(41, 3.5) as "41 / 1162".
ScriptedReply stats(qint64 owned, double percentage) {
    return ScriptedReply::json(
        {{"owned", owned}, {"total", 1162}, {"percentage", percentage}, {"valueEur", 124.35}});
}

} // namespace

class TestHome : public QObject {
    Q_OBJECT

private slots:
    // Each section by what its request gives: nothing yet, a failure, an empty answer, content.
    void sectionStates_data() {
        QTest::addColumn<int>("mode"); // 0 stalls, 1 fails, 2 empty, 3 content
        // The expected sections are stored as int, and the test casts the real ones the same way,
        // because QTEST needs the value and its column to have the same type.
        QTest::addColumn<int>("stats");
        QTest::addColumn<int>("goals");
        QTest::addColumn<int>("recent");
        const int loading = int(Section::Loading);
        QTest::newRow("loading") << 0 << loading << loading << loading;
        // The same failure shows differently: the statistics disappear, while the goals and the
        // recent cards turn to an error.
        QTest::newRow("failed") << 1 << int(Section::Hidden) << int(Section::Error)
                                << int(Section::Error);
        // Zeros are still an answer for the statistics, so that section is Ready where the two
        // lists are Empty.
        QTest::newRow("empty") << 2 << int(Section::Ready) << int(Section::Empty)
                               << int(Section::Empty);
        QTest::newRow("content") << 3 << int(Section::Ready) << int(Section::Ready)
                                 << int(Section::Ready);
    }
    void sectionStates() {
        QFETCH(int, mode);
        Rig rig;
        // Picks one kind of reply for the row, so the three endpoints behave alike. Modes 0 and 1
        // ignore both bodies.
        const auto reply = [mode](Json content, Json empty) {
            switch (mode) {
            case 0:
                return ScriptedReply::stall();
            case 1:
                return ScriptedReply::json({{"message", "panne"}}, 500);
            case 2:
                return ScriptedReply::json(empty);
            default:
                return ScriptedReply::json(content);
            }
        };
        rig.server.on("GET", "/api/v1/cards/stats",
                      reply({{"owned", 1}, {"total", 2}, {"percentage", 50}},
                            {{"owned", 0}, {"total", 0}, {"percentage", 0}}));
        // The two bodies differ in shape: the content sits under "data" and the empty answer is a
        // bare array. The view-model has to read both.
        rig.server.on("GET", "/api/v1/goals",
                      reply({{"data", {{{"id", 1}, {"name", "Dragons"}}}}}, Json::array()));
        rig.server.on("GET", "/api/v1/collection/recent",
                      reply(Json::array({cardJson(7, "Goldspan Dragon")}), Json::array()));
        // Creating the view-model is enough to start the three requests, so the replies above must
        // already be in place.
        HomeViewModel home(&rig.scope);
        QVERIFY(rig.server.waitForRequests(3));
        // The wait above only proves that the requests arrived. The pause leaves time for the
        // answers to be handled, and suits the stalled row too, where no change will ever come.
        UiHarness::settle(200);
        QTEST(int(home.stats()), "stats");
        QTEST(int(home.goals()), "goals");
        QTEST(int(home.recent()), "recent");
        // Only the content row may hold an item; loading, failed and empty rows must leave both
        // lists at zero.
        QCOMPARE(home.goalItems().size(), mode == 3 ? 1 : 0);
        QCOMPARE(home.recentCards()->rowCount(), mode == 3 ? 1 : 0);
    }

    void statisticsTexts_data() {
        QTest::addColumn<Json>("body");
        QTest::addColumn<QString>("owned");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("completion");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("purchases");
        // Shows the rounding: 124.349 becomes "124.35 €" and 42.06 becomes "42.1 %", while the bar
        // keeps the unrounded 42.06 / 100 = 0.4206.
        QTest::newRow("as sent") << Json{{"owned", 40},
                                         {"total", 1162},
                                         {"percentage", 42.06},
                                         {"valueEur", 124.349}}
                                 << "40 / 1162"
                                 << "124.35 €"
                                 << "42.1 % complété" << 0.4206 << "";
        // A body without "valueEur" reads as zero, and one without purchase fields gives an empty
        // purchase text.
        QTest::newRow("no value") << Json{{"owned", 0}, {"total", 10}, {"percentage", 0}}
                                  << "0 / 10"
                                  << "0.00 €"
                                  << "0.0 % complété" << 0.0 << "";
        // The percentage is the backend's, not owned ÷ total; above 100 the bar is just full.
        QTest::newRow("over 100") << Json{{"owned", 3}, {"total", 2}, {"percentage", 150}}
                                  << "3 / 2"
                                  << "0.00 €"
                                  << "150.0 % complété" << 1.0 << "";
        // Copies bought: their cost, and what they gained or lost since.
        QTest::newRow("a loss") << Json{{"owned", 3},           {"total", 10},
                                        {"percentage", 30},     {"valueEur", 8},
                                        {"purchasedCopies", 2}, {"purchaseCostEur", 12.5},
                                        {"gainEur", -4.25}}
                                << "3 / 10"
                                << "8.00 €"
                                << "30.0 % complété" << 0.3
                                << "Achats : 12.50 € · −4.25 € aujourd'hui";
    }
    void statisticsTexts() {
        QFETCH(Json, body);
        Rig rig;
        rig.server.on("GET", "/api/v1/cards/stats", ScriptedReply::json(body));
        HomeViewModel home(&rig.scope);
        // Only the statistics are scripted here, so the wait looks at that section alone.
        QVERIFY(UiHarness::waitFor([&] { return home.stats() == Section::Ready; }));
        QTEST(home.ownedText(), "owned");
        QTEST(home.valueText(), "value");
        QTEST(home.completionText(), "completion");
        // QTEST compares doubles with Qt's fuzzy comparison, so a quotient such as 42.06 / 100
        // need not equal 0.4206 to the last bit.
        QTEST(home.completion(), "fill");
        QTEST(home.purchaseText(), "purchases");
    }

    // A refresh asks for the three (the statistics with the value history) in order; each
    // section shows what it had until its new value arrives, and one whose reload fails turns to
    // its error form.
    void refreshKeepsContentUntilAnswered() {
        Rig rig;
        // The three handlers capture this by reference, so changing it switches all their later
        // replies at once.
        int round = 0;
        rig.server.on("GET", "/api/v1/cards/stats", [&](const RecordedRequest&) {
            // The 300 ms delay on second-round replies opens the window in which the old content
            // is checked.
            return round == 0 ? stats(40, 3.4) : stats(41, 3.5).after(300ms);
        });
        rig.server.on("GET", "/api/v1/goals", [&](const RecordedRequest&) {
            return ScriptedReply::json(
                       {{"data", Json::array({{{"id", 1}, {"name", round ? "Neuf" : "Ancien"}}})}})
                .after(round ? 300ms : 0ms);
        });
        rig.server.on("GET", "/api/v1/collection/recent", [&](const RecordedRequest&) {
            return round == 0 ? ScriptedReply::json(Json::array({cardJson(7, "Goldspan Dragon")}))
                              : ScriptedReply::json({{"message", "panne"}}, 500).after(300ms);
        });
        HomeViewModel home(&rig.scope);
        // The first round must be over before the switch, or a first load could receive a
        // second-round reply.
        QVERIFY(UiHarness::waitFor([&] {
            return home.stats() == Section::Ready && home.goals() == Section::Ready &&
                   home.recent() == Section::Ready;
        }));
        // Marks where the refresh starts in the request log, however many requests the first load
        // made.
        const qsizetype before = rig.server.requests().size();

        round = 1;
        home.refresh();
        // All three are asked for again at once, each keeping its value meanwhile.
        QVERIFY(reloadsKeepingData(rig.scope.read(collectionStatsProvider)));
        // The goals provider gives an object that carries the state, unlike the two providers read
        // directly around it.
        QVERIFY(reloadsKeepingData(rig.scope.read(goalsProvider)->state()));
        QVERIFY(reloadsKeepingData(rig.scope.read(recentlyAddedProvider)));
        // Four requests for three sections, because the value history is fetched along with the
        // statistics.
        QVERIFY(rig.server.waitForRequests(before + 4));
        QStringList asked = rig.paths().mid(before);
        // Sorted before comparing, so the check is about which four requests came and not their
        // order of arrival.
        asked.sort();
        QCOMPARE(asked, (QStringList{"GET /api/v1/cards/stats", "GET /api/v1/collection/recent",
                                     "GET /api/v1/collection/value-history", "GET /api/v1/goals"}));
        // These three checks must run inside the delay, before any second-round reply lands.
        QCOMPARE(home.ownedText(), QString("40 / 1162"));
        QCOMPARE(home.goalItems().first().value<GoalModel>().name(), QString("Ancien"));
        QCOMPARE(home.recent(), Section::Ready);

        QVERIFY(UiHarness::waitFor([&] { return home.recent() == Section::Error; }));
        QCOMPARE(home.ownedText(), QString("41 / 1162"));
        QCOMPARE(home.goalItems().first().value<GoalModel>().name(), QString("Neuf"));
        // The card kept during the reload is dropped once the reload has failed.
        QCOMPARE(home.recentCards()->rowCount(), 0);
    }

    void goalProgress_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("count");
        QTest::addColumn<double>("fraction");
        QTest::newRow("some owned")
            << ScriptedReply::json({{"owned", 3}, {"total", 12}, {"percentage", 25}})
            << int(GoalProgressViewModel::State::Ready) << "3 / 12" << 0.25;
        // A goal with a total of 0 still counts as Ready: the count is printed as "2 / 0" and the
        // fraction stays at 0.
        QTest::newRow("matches nothing")
            << ScriptedReply::json({{"owned", 2}, {"total", 0}, {"percentage", 0}})
            << int(GoalProgressViewModel::State::Ready) << "2 / 0" << 0.0;
        // A failed and a pending goal have the same blank count and zero fraction; only the state
        // tells them apart.
        QTest::newRow("failed") << ScriptedReply::json({{"message", "panne"}}, 500)
                                << int(GoalProgressViewModel::State::Error) << "" << 0.0;
        QTest::newRow("pending") << ScriptedReply::stall()
                                 << int(GoalProgressViewModel::State::Loading) << "" << 0.0;
    }
    void goalProgress() {
        QFETCH(ScriptedReply, reply);
        Rig rig;
        rig.server.on("GET", "/api/v1/goals/5/progress", reply);
        GoalProgressViewModel progress(&rig.scope);
        // Without a goal id there is nothing to ask for; setting it leads to the request awaited
        // below, with the id in its path.
        QCOMPARE(progress.state(), GoalProgressViewModel::State::Idle);
        progress.setGoalId(5);
        QVERIFY(rig.server.waitForRequests(1));
        UiHarness::settle(100);
        QTEST(int(progress.state()), "state");
        QTEST(progress.countText(), "count");
        QTEST(progress.fraction(), "fraction");
    }

    // A failed delete leaves the goal; a successful one takes it off.
    void deletingAGoal() {
        Rig rig;
        // This list is fixed at two goals even after the delete, so a shorter list on the page
        // cannot come from asking the server again.
        rig.server.on("GET", "/api/v1/goals",
                      ScriptedReply::json(
                          Json::array({{{"id", 1}, {"name", "A"}}, {{"id", 2}, {"name", "B"}}})));
        // Captured by reference: the same DELETE is refused first and accepted once this is false.
        bool fail = true;
        rig.server.on("DELETE", "/api/v1/goals/1", [&](const RecordedRequest&) {
            return fail ? ScriptedReply::json({{"message", "panne"}}, 500) : ScriptedReply::empty();
        });
        HomeViewModel home(&rig.scope);
        QVERIFY(UiHarness::waitFor([&] { return home.goals() == Section::Ready; }));
        home.deleteGoal(1);
        QVERIFY(rig.server.waitForRequests(rig.server.requests().size() + 1));
        // A refused delete gives no change to wait for, so the pause gives a wrong removal time to
        // show.
        UiHarness::settle(100);
        QCOMPARE(home.goalItems().size(), 2);
        fail = false;
        home.deleteGoal(1);
        QVERIFY(UiHarness::waitFor([&] { return home.goalItems().size() == 1; }));
        // Checks that the goal removed is the one with the given id, not just any of the two.
        QCOMPARE(home.goalItems().first().value<GoalModel>().name(), QString("B"));
    }
};

// The class lives in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
