// Sub-collections against a scripted backend: the list held for the run and changed in place
// from the backend's answers, the copies of a printing per sub-collection with the card counts
// kept in step, and the page's name rules, messages and choice.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/sub_collections_notifier.h"
#include "features/collection/presentation/screens/sub_collections_view_model.h"
#include "features/collection/presentation/widgets/printing_tile_state.h"
#include "support/await_failure.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// One record as the backend writes it, used both for the entries of a list and for the answer to a
// create or rename.
Json entry(qint64 id, const char* name, qint64 cardCount = 0) {
    return Json{{"id", id}, {"name", name}, {"cardCount", cardCount}};
}

// Holds the backend and the container for one test. The list's reply is a constructor argument
// because it has to be scripted before anything reads the provider; a test can still script the
// same route again later for a second load.
struct Rig {
    // Each entry is an object and not a key-value pair, so the inner braces give an array of two
    // records under "data".
    explicit Rig(ScriptedReply list = ScriptedReply::json(
                     {{"data", {entry(1, "Classeur", 3), entry(2, "Doubles", 0)}}})) {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/sub-collections", std::move(list));
    }
    SubCollectionsNotifier* list() { return scope.read(subCollectionsProvider); }
    // Waits for the end of loading, not for success: it is also true after a failed load, which
    // the tests with a 503 rely on. It is false when the wait runs out.
    bool loaded() {
        return UiHarness::waitFor([this] { return !list()->state().isLoading(); });
    }
    // "id:name:count" per entry, in order.
    QStringList shown() {
        QStringList rows;
        for (const SubCollectionModel& e : list()->currentItems())
            rows.append(QStringLiteral("%1:%2:%3").arg(e.id()).arg(e.name()).arg(e.cardCount()));
        return rows;
    }
    // Looks at the latest request of whatever method, so call it right after the change under test
    // and after at least one request. The text is compact and compared exactly, spacing and key
    // order included.
    QByteArray lastBody() const {
        return QByteArray::fromStdString(server.requests().constLast().jsonBody().dump());
    }
    // Counts each GET whatever its path, which equals the loads of the list as long as a test
    // makes no other GET.
    qsizetype listLoads() const {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const RecordedRequest& r) { return r.method == "GET"; });
    }

    // Declared before the container, hence destroyed after it: the client and the notifiers are
    // gone before the server they talk to.
    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

class TestSubCollections : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and data row. The queue is one instance for the whole process, so a
    // message left by an earlier test would satisfy a wait on showing().
    void init() { MessageQueue::instance()->clear(); }

    void listShapes_data() {
        QTest::addColumn<Json>("body");
        // The same two records once under "data" and once as a plain array; both must give the
        // same rows in the same order.
        QTest::newRow("wrapped") << Json{{"data", {entry(1, "A"), entry(2, "B")}}};
        QTest::newRow("bare") << Json::array({entry(1, "A"), entry(2, "B")});
    }
    void listShapes() {
        QFETCH(Json, body);
        Rig rig(ScriptedReply::json(body));
        QVERIFY(rig.loaded());
        QCOMPARE(rig.shown(), (QStringList{"1:A:0", "2:B:0"}));
    }

    // Create, rename and remove apply the backend's answer in place; nothing is loaded again.
    void changesApplyInPlaceWithoutReload() {
        Rig rig;
        QVERIFY(rig.loaded());
        // The id 9 exists only in this answer, so a row "9:Rouge:0" shows that the entry was built
        // from the reply and not from the name sent.
        rig.server.on("POST", "/api/v1/sub-collections",
                      ScriptedReply::json({{"data", entry(9, "Rouge")}}, 201));
        rig.server.on("PATCH", "/api/v1/sub-collections/1",
                      ScriptedReply::json(entry(1, "Bleu", 3))); // a bare record is taken too
        // The reply has no body, so the entry to drop is known from the id given to remove().
        rig.server.on("DELETE", "/api/v1/sub-collections/2", ScriptedReply::empty());

        const SubCollectionModel created = await(rig.list()->create("Rouge"));
        QCOMPARE(created.id(), 9);
        QCOMPARE(rig.lastBody(), QByteArray(R"({"name":"Rouge"})"));
        // A created entry goes to the end; the others keep their place and count.
        QCOMPARE(rig.shown(), (QStringList{"1:Classeur:3", "2:Doubles:0", "9:Rouge:0"}));

        await(rig.list()->rename(1, "Bleu"));
        // The id travels in the path, so the body holds the name alone.
        QCOMPARE(rig.lastBody(), QByteArray(R"({"name":"Bleu"})"));
        QCOMPARE(rig.shown(), (QStringList{"1:Bleu:3", "2:Doubles:0", "9:Rouge:0"}));

        await(rig.list()->remove(2));
        QCOMPARE(rig.shown(), (QStringList{"1:Bleu:3", "9:Rouge:0"}));
        // The one load is the first; a reload after any of the three changes would make it more.
        QCOMPARE(rig.listLoads(), 1);
    }

    // Four operations and three statuses (422, 500, 404) all have to surface as ApiError, with no
    // change applied ahead of the answer left behind.
    void failuresLeaveTheListAsItWas() {
        Rig rig;
        QVERIFY(rig.loaded());
        rig.server.on("POST", "/api/v1/sub-collections",
                      ScriptedReply::json({{"message", "Le nom est obligatoire."}}, 422));
        rig.server.on("PATCH", "/api/v1/sub-collections/1", ScriptedReply::json({}, 500));
        rig.server.on("DELETE", "/api/v1/sub-collections/2", ScriptedReply::json({}, 404));
        rig.server.on("PATCH", "/api/v1/collection/printings/5/allocation",
                      ScriptedReply::json({}, 422));
        const QStringList before = rig.shown();
        awaitFailure<ApiError>(rig.list()->create("x"));
        awaitFailure<ApiError>(rig.list()->rename(1, "y"));
        awaitFailure<ApiError>(rig.list()->remove(2));
        // The arguments are quantity 0 and previous 2, a printing leaving sub-collection 1. If
        // applied, its count would go from 3 to 2; the refusal must keep it at 3.
        awaitFailure<ApiError>(rig.list()->setAllocation(5, 1, 0, 2));
        QCOMPARE(rig.shown(), before);
    }

    // The card count follows a printing entering (0 → n) or leaving (n → 0) a sub-collection.
    void allocationCardCounts_data() {
        // An invalid QVariant stands for the copies outside any sub-collection and is turned into
        // nullopt in the test.
        QTest::addColumn<QVariant>("subCollection");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QByteArray>("body");
        // The count is of printings and not of copies: 2 copies entering take "Doubles" from 0 to
        // 1.
        QTest::newRow("enters") << QVariant(2) << 0 << 2
                                << QStringList{"1:Classeur:3", "2:Doubles:1"}
                                << QByteArray(R"({"sub_collection_id":2,"quantity":2})");
        // Going from 2 copies to 0 takes one card off, so "Classeur" falls from 3 to 2.
        QTest::newRow("leaves") << QVariant(1) << 2 << 0
                                << QStringList{"1:Classeur:2", "2:Doubles:0"}
                                << QByteArray(R"({"sub_collection_id":1,"quantity":0})");
        // From 1 copy to 4 the printing was already in, so the count stays at 3.
        QTest::newRow("more of it")
            << QVariant(1) << 1 << 4 << QStringList{"1:Classeur:3", "2:Doubles:0"}
            << QByteArray(R"({"sub_collection_id":1,"quantity":4})");
        // Going from 0 to 3 outside any sub-collection touches no count, and the id is sent as an
        // explicit null instead of being left out.
        QTest::newRow("unassigned")
            << QVariant() << 0 << 3 << QStringList{"1:Classeur:3", "2:Doubles:0"}
            << QByteArray(R"({"sub_collection_id":null,"quantity":3})");
    }
    void allocationCardCounts() {
        QFETCH(QVariant, subCollection);
        QFETCH(int, previous);
        QFETCH(int, quantity);
        QFETCH(QStringList, counts);
        QFETCH(QByteArray, body);
        Rig rig;
        QVERIFY(rig.loaded());
        // Every row gets this same answer, whatever was sent. In "more of it", for example, it has
        // no entry for sub-collection 1 and yet the count must stay at 3, so the counts have to
        // follow the previous and new quantities and not the answer.
        rig.server.on(
            "PATCH", "/api/v1/collection/printings/5/allocation",
            ScriptedReply::json(
                {{"printingId", 5},
                 {"allocations",
                  {{{"subCollectionId", nullptr}, {"quantity", 1}},
                   {{"subCollectionId", 2}, {"subCollectionName", "Doubles"}, {"quantity", 2}}}}}));
        const std::optional<qint64> id = subCollection.isValid()
                                             ? std::optional<qint64>(subCollection.toLongLong())
                                             : std::nullopt;
        // Mind the order: the new quantity comes before the previous one, the reverse of the data
        // columns. Swapped, "enters" would count as a printing leaving.
        const QList<AllocationModel> answer =
            await(rig.list()->setAllocation(5, id, quantity, previous));
        QCOMPARE(rig.lastBody(), body);
        QCOMPARE(rig.shown(), counts);
        // The returned list is the backend's, with the entry without a sub-collection first and
        // "Doubles" second.
        QCOMPARE(answer.size(), 2);
        QCOMPARE(answer.at(1).subCollectionId(), std::optional<qint64>(2));
    }

    // A failed first load stays an error until the user retries; the retry loads again.
    void aFailedLoadIsRetried() {
        Rig rig(ScriptedReply::json({{"message", "panne"}}, 503));
        // The page reads the same container as the rig, so waiting on the rig's list is waiting on
        // the load the page shows.
        SubCollectionsViewModel page(&rig.scope);
        QVERIFY(rig.loaded());
        QCOMPARE(page.body(), SubCollectionsViewModel::Body::Error);
        QVERIFY2(page.errorText().startsWith("Erreur : "), qPrintable(page.errorText()));
        // Scripting the route again replaces the 503. The empty array gives a body that is neither
        // Error nor List, so the wait below can end only on the second load.
        rig.server.on("GET", "/api/v1/sub-collections", ScriptedReply::json(Json::array()));
        page.retry();
        QVERIFY(UiHarness::waitFor(
            [&] { return page.body() == SubCollectionsViewModel::Body::Empty; }));
    }

    // Without a list (its load failed), a creation loads the list again instead of showing the
    // new entry alone.
    void aChangeWithoutAListLoadsItAgain() {
        // The failed load leaves no list to change in place, which is the case create() has to
        // notice.
        Rig rig(ScriptedReply::json({{"message", "panne"}}, 503));
        QVERIFY(rig.loaded());
        QVERIFY(rig.list()->state().hasError());
        rig.server.on("POST", "/api/v1/sub-collections",
                      ScriptedReply::json({{"data", entry(9, "Rouge")}}, 201));
        // Must be scripted before create(), which sets off the reload. "Classeur" appears here and
        // not in the POST's answer, so its row proves that the list was loaded.
        rig.server.on("GET", "/api/v1/sub-collections",
                      ScriptedReply::json({entry(1, "Classeur", 3), entry(9, "Rouge")}));
        await(rig.list()->create("Rouge"));
        // The creation can finish while the list it asked for is still loading, hence a second
        // wait.
        QVERIFY(rig.loaded());
        QCOMPARE(rig.shown(), (QStringList{"1:Classeur:3", "9:Rouge:0"}));
    }

    void pageNamesMessagesAndChoice() {
        Rig rig;
        SubCollectionsViewModel page(&rig.scope);
        QVERIFY(rig.loaded());
        QCOMPARE(page.body(), SubCollectionsViewModel::Body::List);
        rig.server.on("POST", "/api/v1/sub-collections",
                      ScriptedReply::json({{"data", entry(9, "Rouge")}}, 201));
        rig.server.on("PATCH", "/api/v1/sub-collections/1", ScriptedReply::json({}, 500));

        // Blank names are refused without a request; the name is sent trimmed.
        QVERIFY(!page.create("   "));
        QVERIFY(!page.rename(1, ""));
        // The one request is the load of the list, so neither refusal reached the server.
        QCOMPARE(rig.server.requests().size(), 1);
        // True means that the name was accepted and the request started; how it ended is told
        // later by a message.
        QVERIFY(page.create("  Rouge "));
        QVERIFY(UiHarness::waitFor([&] { return MessageQueue::instance()->showing(); }));
        QCOMPARE(rig.lastBody(), QByteArray(R"({"name":"Rouge"})"));
        QCOMPARE(MessageQueue::instance()->text(), QString("« Rouge » créée"));
        // Without this the next wait would end at once on the message of the creation.
        MessageQueue::instance()->clear();

        // The name is valid, so this returns true although the backend will refuse; the failure
        // shows as a message and the row stays.
        QVERIFY(page.rename(1, "Classeur"));
        QVERIFY(UiHarness::waitFor([&] { return MessageQueue::instance()->showing(); }));
        QVERIFY(MessageQueue::instance()->text().startsWith("Erreur : "));
        QCOMPARE(rig.shown().first(), QString("1:Classeur:3"));

        // Choosing filters the collection by it and keeps the rest of the filter.
        const CardFilterPtr before = rig.scope.read(collectionFilterProvider);
        // A rarity is set first so that there is something to lose: choose() must add the id 9 to
        // this filter and not start from a blank one.
        collectionFilterProvider.set(rig.scope, before->copyWith({.rarity = "rare"}));
        page.choose(9);
        const CardFilterPtr after = rig.scope.read(collectionFilterProvider);
        QCOMPARE(after->subCollectionId(), std::optional<qint64>(9));
        QCOMPARE(after->rarity(), std::optional<QString>("rare"));
    }

    // A message is dropped when the page has gone before the answer.
    void noMessageAfterThePageLeft() {
        Rig rig;
        QVERIFY(rig.loaded());
        // The delay is what makes the page go first: its block ends long before the 200 ms are
        // over.
        rig.server.on("DELETE", "/api/v1/sub-collections/2", ScriptedReply::empty().after(200ms));
        {
            SubCollectionsViewModel page(&rig.scope);
            page.remove(2, "Doubles");
        }
        // The entry still leaves the list, since the removal runs in the notifier held by the
        // container and outlives the page that asked for it.
        QVERIFY(UiHarness::waitFor([&] { return rig.shown().size() == 1; }));
        // Gives a message that came with the answer, or just after it, time to appear before its
        // absence is checked.
        UiHarness::settle(50);
        QVERIFY(!MessageQueue::instance()->showing());
    }

    // Zero takes the plural here, and 1 the singular.
    void countTexts() {
        QCOMPARE(CardDetailFormat::cardCountText(0), QString("0 cartes"));
        QCOMPARE(CardDetailFormat::cardCountText(1), QString("1 carte"));
        QCOMPARE(CardDetailFormat::cardCountText(2), QString("2 cartes"));
    }
};

QTEST_MAIN(TestSubCollections)
#include "tst_sub_collections.moc"
