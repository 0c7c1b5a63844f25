// Goals against a scripted backend: the criteria object the form builds, the list held for the
// run and changed from the backend's answers, each goal's progress, and the goal form's
// validation, live count and save.
#include "core/api/api_client.h"
#include "core/api/api_error.h"
#include "core/api/api_providers.h"
#include "features/goals/data/goal_criteria.h"
#include "features/goals/data/goals_providers.h"
#include "features/goals/presentation/screens/goal_form_view_model.h"
#include "support/await_failure.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Lets listShapes_data hold a Json value in a test column, since QTest stores and fetches its
// columns by metatype.
Q_DECLARE_METATYPE(Json)

namespace {

// Loading again, still offering what it had.
template <class Value> bool reloadsKeepingData(const Value& value) {
    // Both halves are needed: a first load has no value yet, and a settled provider has a value
    // but is no longer loading.
    return value.isLoading() && value.hasValue();
}

// A goal as the backend sends it. Null criteria leave the key out altogether instead of sending a
// null. The key is camelCase here, while the bodies the app sends use filter_criteria.
Json goal(qint64 id, const char* name, Json criteria = nullptr) {
    Json g{{"id", id}, {"name", name}};
    if (!criteria.is_null())
        g["filterCriteria"] = std::move(criteria);
    return g;
}

// One scripted backend and one provider container for a single test. The server is declared before
// the container, so it exists when the constructor asks for its URL and outlives the client held
// in the container.
struct Rig {
    explicit Rig(ScriptedReply list =
                     ScriptedReply::json({{"data",
                                           {goal(1, "Dragons", {{"type_line_contains", "Dragon"}}),
                                            goal(2, "Rares")}}})) {
        // The override has to be in place before the first read of goalsProvider, so that the list
        // is fetched from the scripted server.
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/goals", std::move(list));
    }
    GoalsNotifier* goals() { return scope.read(goalsProvider); }
    // Waits for the end of loading, not for a value, so a test still has to check what shown()
    // returns.
    bool loaded() {
        return UiHarness::waitFor([this] { return !goals()->state().isLoading(); });
    }
    // One "id:name" row per goal in list order, such as "1:Dragons", so that a single comparison
    // checks identity, name and position.
    QStringList shown() {
        QStringList rows;
        for (const GoalModel& g : goals()->currentItems())
            rows.append(QStringLiteral("%1:%2").arg(g.id()).arg(g.name()));
        return rows;
    }
    // Matches the method and the exact path. The query is recorded apart, so "/api/v1/cards" finds
    // the counts whatever their filters, and each match keeps its own query for inspection.
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QByteArray& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : server.requests())
            if (r.method == method && r.path == path)
                found.append(r);
        return found;
    }

    ScriptedHttpServer server;
    ProviderContainer scope;
};

// A count answer: the catalogue page's total.
ScriptedReply countReply(qint64 total) {
    // The data array stays empty whatever the total, so a preview that shows 2 cards can only have
    // read meta.total and not the length of the list.
    return ScriptedReply::json({{"data", Json::array()}, {"meta", {{"total", total}}}});
}

} // namespace

// Tests that need a backend build their own Rig, so replies, recorded requests and the held list
// do not pass from one test to the next.
class TestGoals : public QObject {
    Q_OBJECT

private slots:
    // An empty rarity or format cell means unset, and "none" means that no object is built. The
    // other expected cells are exact JSON text, so the order of the keys matters as well as their
    // values.
    void criteriaObject_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QString>("rarity");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing set: no object") << "  " << QStringList() << ""
                                                << ""
                                                << "none";
        QTest::newRow("type trimmed") << " Dragon " << QStringList() << ""
                                      << ""
                                      << R"({"type_line_contains":"Dragon"})";
        QTest::newRow("colours in picking order R,U") << "" << QStringList{"R", "U"} << ""
                                                      << ""
                                                      << R"({"color_identity":["R","U"]})";
        QTest::newRow("colours in picking order U,R") << "" << QStringList{"U", "R"} << ""
                                                      << ""
                                                      << R"({"color_identity":["U","R"]})";
        QTest::newRow("every key")
            << "Elf" << QStringList{"G"} << "rare"
            << "modern"
            << R"({"type_line_contains":"Elf","color_identity":["G"],"rarity":"rare","format_legal":"modern"})";
        QTest::newRow("values outside the chips kept")
            << "" << QStringList() << "special"
            << "vintage"
            << R"({"rarity":"special","format_legal":"vintage"})";
    }
    void criteriaObject() {
        QFETCH(QString, type);
        QFETCH(QStringList, colors);
        QFETCH(QString, rarity);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // Turns the table's empty cells into nullopt, because the form tells an unset choice apart
        // from a chosen text.
        GoalCriteria criteria{type, colors, rarity.isEmpty() ? std::nullopt : std::optional(rarity),
                              format.isEmpty() ? std::nullopt : std::optional(format)};
        const std::optional<Json> object = criteria.toJson();
        // The ordered JSON type dumps keys in the order they were inserted, so this also pins that
        // order: type, colours, rarity, then format.
        QCOMPARE(object ? QString::fromStdString(object->dump()) : QString("none"), expected);
        // What is saved reads back as the same form (the type as it was trimmed).
        if (object) {
            criteria.typeContains = criteria.typeContains.trimmed();
            QCOMPARE(GoalCriteria::fromJson(object), criteria);
        }
    }

    // Stored criteria are read leniently: repeats collapse, a non-list colour value is ignored,
    // a key of the wrong type is left out.
    void storedCriteriaReadLeniently() {
        const auto read = [](const char* text) {
            return GoalCriteria::fromJson(Json::parse(text));
        };
        // The repeat is dropped at its second occurrence, so R,U,R gives R,U and not U,R: the
        // first pick keeps its place.
        QCOMPARE(read(R"({"color_identity":["R","U","R"]})").colors, (QStringList{"R", "U"}));
        QCOMPARE(read(R"({"color_identity":"RU"})").colors, QStringList());
        // A number for the rarity and a null type must give the same form as no criteria, without
        // an exception.
        QCOMPARE(read(R"({"rarity":3,"type_line_contains":null})"), GoalCriteria());
        QCOMPARE(GoalCriteria::fromJson(std::nullopt), GoalCriteria());
    }

    // The same two goals, once under a data key and once as a plain array; both have to produce
    // the same rows.
    void listShapes_data() {
        QTest::addColumn<Json>("body");
        QTest::newRow("wrapped") << Json{{"data", {goal(1, "A"), goal(2, "B")}}};
        QTest::newRow("bare") << Json::array({goal(1, "A"), goal(2, "B")});
    }
    void listShapes() {
        QFETCH(Json, body);
        Rig rig(ScriptedReply::json(body));
        QVERIFY(rig.loaded());
        QCOMPARE(rig.shown(), (QStringList{"1:A", "2:B"}));
    }

    // The bodies the backend receives, and the list following its answers without a reload.
    void createEditRemove() {
        Rig rig;
        QVERIFY(rig.loaded());
        // The created goal comes wrapped in data, the edited one bare and the deletion with no
        // body. The notifier has to read both shapes, and to remove a goal knowing only its id.
        rig.server.on("POST", "/api/v1/goals", ScriptedReply::json({{"data", goal(3, "Elfes")}}));
        rig.server.on("PATCH", "/api/v1/goals/1", ScriptedReply::json(goal(1, "Tous les dragons")));
        rig.server.on("DELETE", "/api/v1/goals/2", ScriptedReply::empty());

        await(rig.goals()->create("Elfes", std::nullopt, std::nullopt));
        // Arguments left unset are absent from a creation's body, not sent as null.
        QCOMPARE(rig.requestsTo("POST", "/api/v1/goals").constLast().jsonBody().dump(),
                 std::string(R"({"name":"Elfes"})"));
        QCOMPARE(rig.shown(), (QStringList{"1:Dragons", "2:Rares", "3:Elfes"}));

        await(rig.goals()->editGoal(1, "Tous les dragons", std::nullopt, std::nullopt));
        // An edit differs from a creation: the empty description and the target count go out as
        // explicit nulls, while criteria that were not given are left out.
        QCOMPARE(
            rig.requestsTo("PATCH", "/api/v1/goals/1").constLast().jsonBody().dump(),
            std::string(R"({"name":"Tous les dragons","description":null,"target_count":null})"));
        // The edited goal keeps its place and the created one stays at the end, so the answer
        // replaces the row instead of being appended.
        QCOMPARE(rig.shown(), (QStringList{"1:Tous les dragons", "2:Rares", "3:Elfes"}));

        await(rig.goals()->remove(2));
        QCOMPARE(rig.shown(), (QStringList{"1:Tous les dragons", "3:Elfes"}));
        // Checked last so that it covers all three changes: the only list request is the first
        // load.
        QCOMPARE(rig.requestsTo("GET", "/api/v1/goals").size(), 1);
    }

    void failuresChangeNothing() {
        Rig rig;
        QVERIFY(rig.loaded());
        rig.server.on("POST", "/api/v1/goals",
                      ScriptedReply::json({{"message", "Nom trop long"}}, 422));
        rig.server.on("DELETE", "/api/v1/goals/1", ScriptedReply::json({{"message", "Non"}}, 500));
        awaitFailure<ApiError>(rig.goals()->create("X", std::nullopt, std::nullopt));
        awaitFailure<ApiError>(rig.goals()->remove(1));
        // Neither a row for the refused goal nor a gap for the one that could not be deleted may
        // remain.
        QCOMPARE(rig.shown(), (QStringList{"1:Dragons", "2:Rares"}));
    }

    // A goal's progress is fetched for its watcher, kept while an edit fetches it again, and
    // dropped with its last watcher.
    void progressFollowsEdits() {
        Rig rig;
        QVERIFY(rig.loaded());
        // Captured by reference, so each progress request is answered with the value at that
        // moment: 3 at first, 4 after the edit.
        int owned = 3;
        rig.server.on("GET", "/api/v1/goals/1/progress", [&](const RecordedRequest&) {
            return ScriptedReply::json({{"owned", owned}, {"total", 19}, {"percentage", 15.8}})
                .after(150ms);
        });
        rig.server.on("PATCH", "/api/v1/goals/1", ScriptedReply::json(goal(1, "Dragons!")));
        auto progress = [&]() -> const AsyncValue<GoalProgress>& {
            return rig.scope.read(goalProgressProvider(1));
        };
        {
            // The callback is empty because only the subscription's lifetime matters. It ends with
            // the inner block, which leaves the progress without a watcher.
            Subscription watching = rig.scope.watch(goalProgressProvider(1), [] {});
            QVERIFY(UiHarness::waitFor([&] { return progress().hasValue(); }));
            QCOMPARE(progress().value().owned(), 3);

            owned = 4;
            await(rig.goals()->editGoal(1, "Dragons!", std::nullopt, std::nullopt));
            // The 150 ms delay of the progress answer keeps the refetch pending at this point.
            // With an immediate answer the state that is loading yet still shows 3 could be
            // missed.
            QVERIFY(reloadsKeepingData(progress()));
            QCOMPARE(progress().value().owned(), 3);
            // Waiting for a value would return at once here, since the old one is still held; only
            // the end of loading marks the new answer.
            QVERIFY(UiHarness::waitFor([&] { return !progress().isLoading(); }));
            QCOMPARE(progress().value().owned(), 4);
        }
        // Gives the event loop time to drop the provider. The check then uses exists(), because
        // reading the provider could create it again.
        UiHarness::settle(50);
        QVERIFY(!rig.scope.exists(goalProgressProvider(1)));
        QCOMPARE(rig.requestsTo("GET", "/api/v1/goals/1/progress").size(), 2);
    }

    void formRefusesABlankName() {
        Rig rig;
        // Opening the form counts cards at once, so even a test about the name needs an answer for
        // this path.
        rig.server.on("GET", "/api/v1/cards", countReply(5));
        GoalFormViewModel form(&rig.scope);
        form.start(std::nullopt);
        QSignalSpy saved(&form, &GoalFormViewModel::saved);
        form.save("   ", "description");
        QCOMPARE(form.errorText(), QString("Le nom est obligatoire"));
        QVERIFY(!form.submitting());
        // Without this pause the next check would pass even if a request had been sent and was
        // still on its way.
        UiHarness::settle(100);
        QVERIFY(rig.requestsTo("POST", "/api/v1/goals").isEmpty());
        QCOMPARE(saved.size(), 0);
    }

    // Opening counts at once; a burst of criteria changes gives one count 400 ms after the last;
    // a count for criteria changed since is not shown.
    void previewDebounceAndLateAnswers() {
        Rig rig;
        rig.server.on("GET", "/api/v1/cards", [](const RecordedRequest& request) {
            // Slow for red cards, quick otherwise: the red count arrives after the newer one.
            const bool red = request.query.contains("colors=R");
            // With 600 ms, a red count sent at time 0 is still unanswered after the 500 ms pause
            // below, when the criteria change again. A delay shorter than that pause would let the
            // red count show legitimately.
            return countReply(red ? 7 : 1).after(red ? 600ms : 0ms);
        });
        GoalFormViewModel form(&rig.scope);
        form.start(GoalModel::fromJson(goal(1, "Dragons", {{"type_line_contains", "Dragon"}})));
        QVERIFY(form.previewLoading());
        QCOMPARE(form.previewText(), QString("Calcul en cours…"));
        QVERIFY(UiHarness::waitFor([&] { return !form.previewLoading(); }));
        QCOMPARE(form.previewText(), QString("1 carte correspondent à ce filtre"));
        QCOMPARE(rig.requestsTo("GET", "/api/v1/cards").size(), 1);
        QVERIFY(rig.requestsTo("GET", "/api/v1/cards")[0].query.contains("type_contains=Dragon"));

        // Three quick changes: one count, with the last criteria, in picking order.
        form.toggleColor("U");
        form.toggleColor("R");
        form.chooseRarity("rare");
        // Loading begins when the count is sent, not when a criterion changes, so the form is idle
        // during the 400 ms wait.
        QVERIFY(!form.previewLoading());
        QVERIFY(rig.server.waitForRequests(2, 2s));
        // Longer than the 400 ms wait, so an extra count started by the burst would have arrived
        // before the total is checked.
        UiHarness::settle(500);
        QCOMPARE(rig.requestsTo("GET", "/api/v1/cards").size(), 2);
        const QByteArray query = rig.requestsTo("GET", "/api/v1/cards")[1].query;
        QVERIFY2(query.contains("colors=U%2CR") && query.contains("rarity=rare"), query);

        // The slow red count is overtaken by the count without red: only the latter shows.
        form.toggleColor("R");
        form.setTypeContains("Dragon ");
        QVERIFY(UiHarness::waitFor([&] { return form.previewText().startsWith("1 "); }, 3000));
        // Outlasts the 600 ms red answer, so a late 7 would have replaced the text by now if it
        // were accepted.
        UiHarness::settle(800);
        QCOMPARE(form.previewText(), QString("1 carte correspondent à ce filtre"));
        QCOMPARE(form.criteria().colors, QStringList{"U"});
        QVERIFY(!form.previewLoading());
    }

    void previewTexts() {
        Rig rig;
        qint64 total = 0;
        bool fail = false;
        rig.server.on("GET", "/api/v1/cards", [&](const RecordedRequest&) {
            return fail ? ScriptedReply::json({{"message", "indisponible"}}, 503)
                        : countReply(total);
        });
        GoalFormViewModel form(&rig.scope);
        form.start(std::nullopt);
        QVERIFY(UiHarness::waitFor([&] { return !form.previewLoading(); }));
        QCOMPARE(form.previewText(), QString("0 cartes correspondent à ce filtre"));
        total = 2;
        form.chooseFormat("modern");
        // Waits for the count itself: loading is still false during the debounce, so waiting for
        // its end would return at once with the old 0.
        QVERIFY(UiHarness::waitFor([&] { return form.previewCount() == 2; }));
        QCOMPARE(form.previewText(), QString("2 cartes correspondent à ce filtre"));
        fail = true;
        form.chooseFormat("modern"); // picked again: cleared
        // A failed count clears the previous 2 instead of leaving a number that no longer matches
        // the criteria.
        QVERIFY(UiHarness::waitFor([&] { return !form.previewCount().has_value(); }));
        QCOMPARE(form.previewText(), QString("Aperçu indisponible"));
        QCOMPARE(form.format(), QString());
    }

    // Creating sends only what is set; editing sends the edited goal's id and clears what the
    // form left empty; a failure keeps the form open with the backend's reason.
    void savePaths() {
        Rig rig;
        QVERIFY(rig.loaded());
        rig.server.on("GET", "/api/v1/cards", countReply(3));
        rig.server.on("POST", "/api/v1/goals", ScriptedReply::json(goal(3, "Elfes")));
        bool failPatch = true;
        rig.server.on("PATCH", "/api/v1/goals/1", [&](const RecordedRequest&) {
            return failPatch ? ScriptedReply::json({{"message", "Objectif introuvable"}}, 404)
                             : ScriptedReply::json(goal(1, "Dragons rares"));
        });

        GoalFormViewModel create(&rig.scope);
        create.start(std::nullopt);
        QSignalSpy created(&create, &GoalFormViewModel::saved);
        create.setTypeContains("  Elf ");
        create.save(" Elfes ", "  ");
        // Saving only starts the request, so the form is already submitting here and the signal
        // cannot fire before the wait below begins.
        QVERIFY(create.submitting());
        QVERIFY(created.wait(3000));
        QVERIFY(!create.submitting());
        QCOMPARE(rig.requestsTo("POST", "/api/v1/goals").constLast().jsonBody().dump(),
                 std::string(R"({"name":"Elfes","filter_criteria":{"type_line_contains":"Elf"}})"));
        QCOMPARE(rig.shown(), (QStringList{"1:Dragons", "2:Rares", "3:Elfes"}));

        GoalFormViewModel edit(&rig.scope);
        edit.start(GoalModel::fromJson(
            goal(1, "Dragons", {{"type_line_contains", "Dragon"}, {"rarity", "special"}})));
        QCOMPARE(edit.title(), QString("Modifier l'objectif"));
        QCOMPARE(edit.rarity(), QString("special"));
        QSignalSpy edited(&edit, &GoalFormViewModel::saved);
        edit.setTypeContains("");
        edit.save("Dragons rares", "");
        // A failed save emits no signal, so the end of submitting is what can be waited for.
        QVERIFY(UiHarness::waitFor([&] { return !edit.submitting(); }));
        QCOMPARE(edit.errorText(), QString("Erreur : Objectif introuvable"));
        QCOMPARE(edited.size(), 0);

        failPatch = false;
        // The same form is saved again without being restarted, which shows that its criteria
        // survive the failure and that the old error is cleared.
        edit.save("Dragons rares", "");
        QVERIFY(edited.wait(3000));
        QCOMPARE(edit.errorText(), QString());
        // The failed attempt was recorded too, so the last request is the retry. Clearing the type
        // removes its key, while the rarity "special" from the stored goal is sent back unchanged.
        QCOMPARE(
            rig.requestsTo("PATCH", "/api/v1/goals/1").constLast().jsonBody().dump(),
            std::string(
                R"({"name":"Dragons rares","description":null,"filter_criteria":{"rarity":"special"},"target_count":null})"));
        QCOMPARE(rig.shown(), (QStringList{"1:Dragons rares", "2:Rares", "3:Elfes"}));
    }
};

QTEST_MAIN(TestGoals)
#include "tst_goals.moc"
