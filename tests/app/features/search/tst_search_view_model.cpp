// The search page's logic against a scripted catalogue: the debounce, a reset for every new
// filter object, paging one page at a time until a short page, and a failed page that can be
// retried instead of passing for an empty result.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// A catalogue of `size` cards named "Card <n>" answering /cards by page; a page number listed
// in `failing` answers 500 once.
struct Catalogue {
    // One full page of 20 and a short one of 7, the smallest setup that shows both loading more
    // and stopping.
    int size = 27;
    QSet<int> failing;
    // Keeps a request in flight long enough for the tests to see the loading state and to ask
    // again meanwhile.
    std::chrono::milliseconds delay{30};

    // With 27 cards and 20 a page, page 2 runs from n = 21 to min(27, 40) = 27, which gives 7
    // cards. Page 3 would start at 41 and give an empty array, not an error.
    ScriptedReply answer(const RecordedRequest& request) {
        const QUrlQuery query(QString::fromUtf8(request.query));
        const int page = query.queryItemValue("page").toInt();
        const int perPage = query.queryItemValue("per_page").toInt();
        // remove() is true only if the page was listed, and takes it off the list, so the same
        // page succeeds when asked for again.
        if (failing.remove(page))
            return ScriptedReply::json({{"message", "panne"}}, 500).after(delay);
        Json data = Json::array();
        for (int n = (page - 1) * perPage + 1; n <= std::min(size, page * perPage); ++n)
            data.push_back({{"id", n},
                            {"name", "Card " + std::to_string(n)},
                            {"cmc", 1.0},
                            {"colors", Json::array()},
                            {"colorIdentity", Json::array()},
                            {"typeLine", "Instant"},
                            {"owned", false}});
        // The total counts the whole catalogue, not the cards in this page.
        return ScriptedReply::json({{"data", data}, {"meta", {{"total", size}}}}).after(delay);
    }
};

// The handler captures `this`, so a Rig must stay where it was built. A view model takes its
// client from scope(), so build the Rig first; the override is then in place before anything reads
// it.
struct Rig {
    Rig() {
        scope()->overrideWith(apiClientProvider, std::make_shared<ApiClient>(
                                                     ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/cards",
                  [this](const RecordedRequest& r) { return catalogue.answer(r); });
    }
    ProviderContainer* scope() { return theme.container(); }
    // In the order of arrival, and without requests to other paths, so tests can compare the whole
    // list.
    QList<QByteArray> cardQueries() const {
        QList<QByteArray> queries;
        for (const RecordedRequest& r : server.requests())
            if (r.path == "/api/v1/cards")
                queries.append(r.query);
        return queries;
    }
    // True at once when nothing is loading. After a change that starts a load later, wait for
    // another sign of it first.
    bool idle(SearchViewModel& vm) {
        return UiHarness::waitFor([&] { return !vm.results()->loading(); });
    }

    // Members are destroyed in reverse order: the theme scope with its container goes first, then
    // the server, and last the catalogue its handler reads.
    Catalogue catalogue;
    ScriptedHttpServer server;
    ThemeScope theme;
};

} // namespace

class TestSearchViewModel : public QObject {
    Q_OBJECT

private slots:
    void firstDisplayListsTheCatalogueByName() {
        Rig rig;
        SearchViewModel vm(rig.scope());
        QCOMPARE(vm.body(), SearchViewModel::Body::Shimmer);
        QVERIFY(rig.idle(vm));
        QCOMPARE(vm.results()->count(), 20);
        QCOMPARE(rig.cardQueries(),
                 QList<QByteArray>{"page=1&per_page=20&sort=name&direction=asc&include_digital=0"});
        QCOMPARE(vm.body(), SearchViewModel::Body::Content);
        QVERIFY(!vm.showClear());
    }

    // Two bursts separated by a pause send two searches; one burst sends one.
    void debounce_data() {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<QList<QByteArray>>("searches");
        QTest::newRow("one burst") << 50 << QList<QByteArray>{"search=abcd"};
        QTest::newRow("two bursts") << 600 << QList<QByteArray>{"search=ab", "search=abcd"};
    }
    void debounce() {
        QFETCH(int, pauseMs);
        QFETCH(QList<QByteArray>, searches);
        Rig rig;
        SearchViewModel vm(rig.scope());
        QVERIFY(rig.idle(vm));
        vm.textEdited("a");
        vm.textEdited("ab");
        QTest::qWait(pauseMs);
        vm.textEdited("abc");
        vm.textEdited("abcd");
        QTest::qWait(SearchViewModel::debounceMs + 200);
        QVERIFY(rig.idle(vm));
        QList<QByteArray> sent;
        for (const QByteArray& query : rig.cardQueries().mid(1))
            sent.append(query.mid(query.indexOf("search=")).split('&').first());
        QCOMPARE(sent, searches);
        QVERIFY(vm.showClear());
        QCOMPARE(vm.emptyText(), "Aucun résultat pour ces filtres");
    }

    // A filter equal to the last one is still a new object: the list starts again at page 1.
    void everyNewFilterObjectResets() {
        Rig rig;
        SearchViewModel vm(rig.scope());
        QVERIFY(rig.idle(vm));
        vm.results()->fetchMore();
        QVERIFY(rig.idle(vm));
        QCOMPARE(vm.results()->count(), 27);
        // copyWith({}) changes no field, so only the identity of the filter object is new.
        cardFilterProvider.set(*rig.scope(), rig.scope()->read(cardFilterProvider)->copyWith({}));
        // The rows must go before the new page arrives. It also shows that the reload has begun,
        // without which idle() could return on the old state.
        QVERIFY(UiHarness::waitFor([&] { return vm.results()->count() == 0; }, 1000));
        QVERIFY(rig.idle(vm));
        QCOMPARE(vm.results()->count(), 20);
        // Seven characters, so that the "&" is included and "page=10" could not pass for page 1.
        QCOMPARE(rig.cardQueries().constLast().left(7), QByteArray("page=1&"));
    }

    void pagingStopsAfterAShortPageOneAtATime() {
        Rig rig;
        SearchViewModel vm(rig.scope());
        QVERIFY(rig.idle(vm));
        // Three asks while page 2 is on its way: one request.
        vm.results()->fetchMoreNear(0);
        vm.results()->fetchMoreNear(0);
        vm.results()->fetchMoreNear(0);
        QVERIFY(rig.idle(vm));
        // The first display and page 2.
        QCOMPARE(rig.cardQueries().size(), 2);
        QCOMPARE(vm.results()->count(), 27);
        // Page 2 brought 7 cards where 20 were asked for, and a short page marks the end.
        QVERIFY(!vm.results()->hasMore());
        vm.results()->fetchMoreNear(0);
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives an
        // unwanted request time to arrive.
        UiHarness::settle(100);
        QCOMPARE(rig.cardQueries().size(), 2);
    }

    // The first page failing shows the error, not "no results"; retry fetches it again. A later
    // page failing keeps the rows and retries the same page number.
    void failedPagesAreRetried() {
        Rig rig;
        rig.catalogue.failing = {1, 2};
        SearchViewModel vm(rig.scope());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^card search ERROR"));
        QVERIFY(rig.idle(vm));
        QCOMPARE(vm.body(), SearchViewModel::Body::Error);
        QVERIFY(vm.results()->errorText().contains("panne"));

        vm.results()->retry();
        QVERIFY(UiHarness::waitFor([&] { return vm.results()->count() == 20; }));
        QCOMPARE(vm.body(), SearchViewModel::Body::Content);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^card search ERROR"));
        vm.results()->fetchMoreNear(0);
        QVERIFY(UiHarness::waitFor([&] { return !vm.results()->errorText().isEmpty(); }));
        QCOMPARE(vm.results()->count(), 20);
        vm.results()->retry();
        QVERIFY(UiHarness::waitFor([&] { return vm.results()->count() == 27; }));
        QList<QByteArray> pages;
        for (const QByteArray& query : rig.cardQueries())
            pages.append(query.left(query.indexOf('&')));
        QCOMPARE(pages, (QList<QByteArray>{"page=1", "page=1", "page=2", "page=2"}));
    }

    void emptyResultTexts() {
        Rig rig;
        rig.catalogue.size = 0;
        SearchViewModel vm(rig.scope());
        QVERIFY(rig.idle(vm));
        QCOMPARE(vm.body(), SearchViewModel::Body::Empty);
        // With no search and no filter set, an empty list invites the user to type instead of
        // reporting no match.
        QCOMPARE(vm.emptyText(), "Commencez à taper pour chercher");
    }

    void clearDropsThePendingTextAndTheSearch() {
        Rig rig;
        SearchViewModel vm(rig.scope());
        QVERIFY(rig.idle(vm));
        vm.textEdited("gold");
        QTest::qWait(SearchViewModel::debounceMs + 100);
        QVERIFY(vm.showClear());
        // "golde" is still waiting for its debounce when the search is cleared. If the clear left
        // it pending, it would enter the filter during the wait below.
        vm.textEdited("golde");
        vm.clearSearch();
        QTest::qWait(SearchViewModel::debounceMs + 100);
        QVERIFY(!vm.showClear());
        QVERIFY(!rig.scope()->read(cardFilterProvider)->search().has_value());
    }

    // The field shows what is searched: the typing during the pause, then the search applied;
    // a filter reset elsewhere (the sheet's "Réinitialiser tout") empties it, an emptied field
    // stops searching at once, and a new page shows the search already applied.
    void theFieldShowsTheAppliedSearch() {
        Rig rig;
        SearchViewModel vm(rig.scope());
        QVERIFY(rig.idle(vm));
        vm.textEdited("gol");
        QCOMPARE(vm.searchText(), QString("gol"));
        QVERIFY(UiHarness::waitFor([&] { return vm.showClear(); }));
        QCOMPARE(vm.searchText(), QString("gol"));

        SearchViewModel again(rig.scope());
        QCOMPARE(again.searchText(), QString("gol"));

        QSignalSpy fieldChanges(&vm, &SearchViewModel::searchTextChanged);
        cardFilterProvider.set(*rig.scope(), CardFilter::empty());
        QVERIFY(fieldChanges.size() >= 1);
        QCOMPARE(vm.searchText(), QString());

        vm.textEdited("drag");
        QVERIFY(UiHarness::waitFor([&] { return vm.showClear(); }));
        vm.textEdited("");
        QVERIFY(!vm.showClear()); // no pause for an emptied field
        QCOMPARE(vm.searchText(), QString());
        QVERIFY(!rig.scope()->read(cardFilterProvider)->search().has_value());
    }

    // The list/grid choice is a preference: a new page (or a new run) starts with it.
    void viewModeIsRemembered() {
        Rig rig;
        {
            // The block destroys the first view model, so the second can learn the choice only
            // from what was stored.
            SearchViewModel vm(rig.scope());
            QVERIFY(!vm.gridView());
            vm.setGridView(true);
        }
        UiHarness::settle(100);
        SearchViewModel again(rig.scope());
        QVERIFY(again.gridView());
        QVERIFY(rig.scope()->read(prefsStorageProvider)->getSearchGridView());
    }
};

QTEST_MAIN(TestSearchViewModel)
#include "tst_search_view_model.moc"
