#include "core/api/api_client.h"
#include "core/api/backend_contract.h"
#include "core/i18n/translations.h"
#include "core/list/paged_list_model.h"
#include "shared/models/card_roles.h"
#include "support/scripted_http_server.h"
#include "support/scripted_token_store.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using CardList = PagedListModel<CardModel, QString>;

namespace {

// The backend's card search in miniature: `q` keeps the cards whose name starts with it,
// `page`/`per_page` slice them and meta.total counts them.
struct Catalogue {
    QList<std::pair<qint64, QString>> cards; // in the server's order
    QString nameSuffix;                      // a changed catalogue, for reloads
    std::chrono::milliseconds delay{0};
    std::optional<int> failingPage;

    Catalogue() {
        const auto add = [this](const QString& kind, int count) {
            for (int n = 1; n <= count; ++n)
                cards.append({cards.size() + 1, QStringLiteral("%1 %2").arg(kind).arg(n)});
        };
        add(QStringLiteral("Goblin"), 25);
        add(QStringLiteral("Elf"), 20);
        add(QStringLiteral("Dragon"), 7);
    }

    ScriptedReply answer(const RecordedRequest& request) const {
        const QUrlQuery params(QString::fromUtf8(request.query));
        const int page = params.queryItemValue(QStringLiteral("page")).toInt();
        const int perPage = params.queryItemValue(QStringLiteral("per_page")).toInt();
        if (failingPage == page)
            return ScriptedReply::json({{"message", "indisponible"}}, 503).after(delay);
        Json matching = Json::array();
        for (const auto& [id, name] : cards) {
            if (name.startsWith(params.queryItemValue(QStringLiteral("q"))))
                matching.push_back({{"id", id},
                                    {"name", (name + nameSuffix).toStdString()},
                                    {"cmc", 1.0},
                                    {"colors", Json::array()},
                                    {"colorIdentity", Json::array()},
                                    {"typeLine", "Creature"}});
        }
        Json data = Json::array();
        for (int i = (page - 1) * perPage; i < page * perPage && i < int(matching.size()); ++i)
            data.push_back(matching[size_t(i)]);
        return ScriptedReply::json({{"data", data}, {"meta", {{"total", matching.size()}}}})
            .after(delay);
    }
};

// A list over a real client and a real asynchronous server. `answered` counts the answers that
// reached the fetcher, wanted or stale.
struct Rig {
    Rig()
        : client(ApiConfig{server.url(), 2s, 2s}, std::make_shared<ScriptedTokenStore>()) {
        server.on("GET", "/api/v1/cards",
                  [this](const RecordedRequest& request) { return catalogue.answer(request); });
        list = std::make_unique<CardList>(fetcher());
        list->setPageSize(10);
    }

    CardList::Fetcher fetcher() {
        return [this](const QString& q, int page, int perPage) -> QCoro::Task<Page<CardModel>> {
            const auto count = qScopeGuard([this] { ++answered; });
            QueryParams params;
            params.add(QStringLiteral("q"), q).add(QStringLiteral("page"), page);
            params.add(QStringLiteral("per_page"), perPage);
            const ApiResponse response = co_await client.get(endpoints::cards, std::move(params));
            co_return response.page<CardModel>();
        };
    }

    bool settled() const {
        return QTest::qWaitFor([&] { return !list->loading(); }, 5000);
    }
    // Every request sent so far has been answered and the answer handled.
    bool allAnswered() const {
        return QTest::qWaitFor([&] { return answered == server.requests().size(); }, 5000);
    }
    int requestedPage(qsizetype request) const {
        return QUrlQuery(QString::fromUtf8(server.requests().at(request).query))
            .queryItemValue(QStringLiteral("page"))
            .toInt();
    }
    QStringList names() const {
        QStringList names;
        for (const CardModel& card : list->records())
            names.append(card.name());
        return names;
    }

    ScriptedHttpServer server;
    ApiClient client;
    Catalogue catalogue;
    qsizetype answered = 0;
    std::unique_ptr<CardList> list;
};

CardModel card(qint64 id, const QString& name) {
    return CardModel({.id = id,
                      .name = name,
                      .cmc = 2.0,
                      .colors = {},
                      .colorIdentity = {},
                      .typeLine = QStringLiteral("Creature")});
}

QStringList numbered(const QString& kind, int first, int last, const QString& suffix = {}) {
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(QStringLiteral("%1 %2%3").arg(kind).arg(n).arg(suffix));
    return names;
}

enum class Action { SetGoblin, SetElf, NextPage, Reload };
enum class Edit { Replace, Prepend, Remove };

void perform(CardList& list, Action action) {
    switch (action) {
    case Action::SetGoblin:
        return list.setQuery(QStringLiteral("Goblin"));
    case Action::SetElf:
        return list.setQuery(QStringLiteral("Elf"));
    case Action::NextPage:
        return list.fetchMore();
    case Action::Reload:
        return list.reload();
    }
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Edit)

class TestPagedListModel : public QObject {
    Q_OBJECT
private slots:
    void consistentUnderModelTester();
    void rowsShowTheirFieldsByName_data();
    void rowsShowTheirFieldsByName();
    void staleAnswersAreIgnored_data();
    void staleAnswersAreIgnored();
    void pagingStopsAtTheLastPage_data();
    void pagingStopsAtTheLastPage();
    void failedPageKeepsRowsUntilRetried_data();
    void failedPageKeepsRowsUntilRetried();
    void fetchesWithinPrefetchDistance_data();
    void fetchesWithinPrefetchDistance();
    void propertiesNotifyOnlyOnChange();
    void rowsAreReadAgainInANewLanguage();
    void reloadKeepsRowsUntilFirstPageArrives();
    void newPageSizeStartsFromPageOne();
    void rowEditsTouchOneRow_data();
    void rowEditsTouchOneRow();
    void pageRepeatingShownRowsAddsOnlyNewOnes();
    void destroyedWithRequestInFlight_data();
    void destroyedWithRequestInFlight();
};

void TestPagedListModel::consistentUnderModelTester() {
    Rig rig;
    QAbstractItemModelTester tester(rig.list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    tester.setUseFetchMore(true);
    CardList& list = *rig.list;

    list.setQuery(QStringLiteral("Goblin"));
    while (list.hasMore()) {
        QVERIFY(rig.settled());
        list.fetchMore();
    }
    QCOMPARE(list.count(), 25);

    QVERIFY(list.prependRecord(card(100, QStringLiteral("Goblin King"))));
    QVERIFY(list.replaceRecord(card(5, QStringLiteral("Goblin Five"))));
    QVERIFY(list.removeRecord(3));
    QCOMPARE(list.count(), 25);

    rig.catalogue.delay = 200ms;
    list.setQuery(QStringLiteral("Elf"));
    QVERIFY(rig.server.waitForRequests(4));
    rig.catalogue.delay = 0ms;
    list.setQuery(QStringLiteral("Dragon"));
    list.reload();
    QVERIFY(rig.server.waitForRequests(5));
    QVERIFY(rig.allAnswered());
    QCOMPARE(rig.names(), numbered("Dragon", 1, 7));
    QVERIFY(!list.hasMore());

    // A page failing in the middle keeps the rows before it; its retry carries on.
    rig.catalogue.failingPage = 2;
    list.setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());
    list.fetchMore();
    QVERIFY(rig.settled());
    QVERIFY(!list.errorText().isEmpty());
    QCOMPARE(list.count(), 10);
    rig.catalogue.failingPage.reset();
    list.retry();
    while (list.hasMore()) {
        QVERIFY(rig.settled());
        list.fetchMore();
    }
    QVERIFY(rig.settled());
    QCOMPARE(rig.names(), numbered("Goblin", 1, 25));

    // A replacing query keeps the rows until its page arrives; clearing drops them.
    list.replaceQuery(QStringLiteral("Elf"));
    QCOMPARE(list.count(), 25);
    QVERIFY(rig.settled());
    QCOMPARE(rig.names().mid(0, 10), numbered("Elf", 1, 10));
    list.clearQuery();
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.loading());
    QVERIFY(!list.hasMore());

    // A whole list set from outside, then changed: rows removed, edited and appended.
    list.setRows(
        {card(1, QStringLiteral("A")), card(2, QStringLiteral("B")), card(3, QStringLiteral("C"))});
    list.setRows({card(1, QStringLiteral("A*")), card(3, QStringLiteral("C")),
                  card(4, QStringLiteral("D"))});
    QCOMPARE(rig.names(), (QStringList{"A*", "C", "D"}));
    QVERIFY(!list.canFetchMore());
    QVERIFY(rig.allAnswered());
}

void TestPagedListModel::rowsShowTheirFieldsByName_data() {
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QVariant>("printed");   // a card with two printings, the first priced
    QTest::addColumn<QVariant>("unprinted"); // a card without any printing
    const QVariant none;
    QTest::newRow("card") << QByteArray("card") << QVariant(qint64(1)) << QVariant(qint64(2));
    QTest::newRow("id") << QByteArray("id") << QVariant(qint64(1)) << QVariant(qint64(2));
    QTest::newRow("name") << QByteArray("name") << QVariant("Annul") << QVariant("Sans");
    QTest::newRow("typeLine") << QByteArray("typeLine") << QVariant("Instant")
                              << QVariant("Creature");
    QTest::newRow("manaCost") << QByteArray("manaCost") << QVariant("{U}") << none;
    QTest::newRow("setCode") << QByteArray("setCode") << QVariant("KLD") << QVariant("");
    QTest::newRow("imageUrl") << QByteArray("imageUrl") << QVariant("https://img/annul.jpg")
                              << none;
    QTest::newRow("pictureSource")
        << QByteArray("pictureSource") << QVariant("image://card/https%3A%2F%2Fimg%2Fannul.jpg")
        << QVariant("");
    QTest::newRow("priceEur") << QByteArray("priceEur") << QVariant(0.25) << none;
    QTest::newRow("quantity") << QByteArray("quantity") << QVariant(qint64(3))
                              << QVariant(qint64(0));
}

// A delegate binds to each field by its name; the record role carries the card itself.
void TestPagedListModel::rowsShowTheirFieldsByName() {
    QFETCH(QByteArray, role);
    QFETCH(QVariant, printed);
    QFETCH(QVariant, unprinted);
    const auto printing = [](qint64 id, const char* set, std::optional<QString> image,
                             std::optional<double> price, qint64 copies) {
        return PrintingModel({.id = id,
                              .scryfallId = {},
                              .setCode = set,
                              .setName = {},
                              .rarity = QStringLiteral("common"),
                              .imageUri = std::move(image),
                              .priceEur = price,
                              .owned = copies > 0,
                              .quantity = copies});
    };
    CardModel::Fields annul = card(1, QStringLiteral("Annul")).fields();
    annul.typeLine = QStringLiteral("Instant");
    annul.manaCost = QStringLiteral("{U}");
    annul.printings = {printing(10, "KLD", QStringLiteral("https://img/annul.jpg"), 0.25, 1),
                       printing(11, "M20", std::nullopt, std::nullopt, 2)};
    CardList list([](const QString&, int, int) -> QCoro::Task<Page<CardModel>> { co_return {}; });
    QVERIFY(list.prependRecord(card(2, QStringLiteral("Sans"))));
    QVERIFY(list.prependRecord(CardModel(annul)));

    const int roleId = list.roleNames().key(role, -1);
    QVERIFY2(roleId >= 0, role.constData());
    QCOMPARE(list.roleNames().keys(role).size(), 1);
    for (const auto& [row, expected] : {std::pair{0, printed}, std::pair{1, unprinted}}) {
        QVariant value = list.data(list.index(row), roleId);
        if (role == "card")
            value = value.value<CardModel>().id();
        QCOMPARE(value, expected);
    }
}

// The slow request reaches the server first; the fast one that replaces it is answered first.
void TestPagedListModel::staleAnswersAreIgnored_data() {
    QTest::addColumn<bool>("goblinPageFirst");
    QTest::addColumn<Action>("slow");
    QTest::addColumn<Action>("fast");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("query replaced by a query")
        << false << Action::SetGoblin << Action::SetElf << numbered("Elf", 1, 10, "*");
    QTest::newRow("next page replaced by a query")
        << true << Action::NextPage << Action::SetElf << numbered("Elf", 1, 10, "*");
    QTest::newRow("next page replaced by a reload")
        << true << Action::NextPage << Action::Reload << numbered("Goblin", 1, 10, "*");
    QTest::newRow("reload replaced by a reload")
        << true << Action::Reload << Action::Reload << numbered("Goblin", 1, 10, "*");
}

void TestPagedListModel::staleAnswersAreIgnored() {
    QFETCH(bool, goblinPageFirst);
    QFETCH(Action, slow);
    QFETCH(Action, fast);
    QFETCH(QStringList, expected);
    Rig rig;
    if (goblinPageFirst) {
        rig.list->setQuery(QStringLiteral("Goblin"));
        QVERIFY(rig.settled());
    }
    const qsizetype before = rig.server.requests().size();

    rig.catalogue.delay = 300ms;
    perform(*rig.list, slow);
    QVERIFY(rig.server.waitForRequests(before + 1));
    rig.catalogue.delay = 0ms;
    rig.catalogue.nameSuffix = QStringLiteral("*");
    perform(*rig.list, fast);

    QVERIFY(rig.server.waitForRequests(before + 2));
    QVERIFY(rig.allAnswered());
    QCOMPARE(rig.names(), expected);
    QVERIFY(!rig.list->loading());
    QVERIFY(rig.list->hasMore());

    // Paging goes on from the newest answer alone.
    rig.list->fetchMore();
    QVERIFY(rig.settled());
    QCOMPARE(rig.requestedPage(before + 2), 2);
    QCOMPARE(rig.list->count(), 20);
}

void TestPagedListModel::pagingStopsAtTheLastPage_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rows");

    QTest::newRow("short last page") << "Goblin" << 3 << 25;
    QTest::newRow("empty page after full ones") << "Elf" << 3 << 20;
    QTest::newRow("one short page") << "Dragon" << 1 << 7;
    QTest::newRow("nothing found") << "Unicorn" << 1 << 0;
}

void TestPagedListModel::pagingStopsAtTheLastPage() {
    QFETCH(QString, query);
    QFETCH(int, pages);
    QFETCH(int, rows);
    Rig rig;

    rig.list->setQuery(query);
    for (int page = 1; page <= pages; ++page) {
        QVERIFY(rig.settled());
        QCOMPARE(rig.list->hasMore(), page < pages);
        rig.list->fetchMore();
    }
    rig.list->fetchMoreNear(0);
    QVERIFY(!rig.list->canFetchMore());
    QVERIFY(!rig.list->loading());

    QCOMPARE(rig.list->count(), rows);
    QCOMPARE(rig.server.requests().size(), pages);
    for (int page = 1; page <= pages; ++page) {
        QCOMPARE(rig.server.requests().at(page - 1).query,
                 QByteArray("q=" + query.toUtf8() + "&page=" + QByteArray::number(page) +
                            "&per_page=10"));
    }
}

void TestPagedListModel::failedPageKeepsRowsUntilRetried_data() {
    QTest::addColumn<Action>("failing");
    QTest::addColumn<int>("failingPage");
    QTest::addColumn<int>("rowsAfterRetry");

    QTest::newRow("next page") << Action::NextPage << 2 << 20;
    QTest::newRow("reload") << Action::Reload << 1 << 10;
}

void TestPagedListModel::failedPageKeepsRowsUntilRetried() {
    QFETCH(Action, failing);
    QFETCH(int, failingPage);
    QFETCH(int, rowsAfterRetry);
    Rig rig;
    rig.list->setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());
    QSignalSpy errorChanges(rig.list.get(), &PagedListModelBase::errorTextChanged);

    rig.catalogue.failingPage = failingPage;
    perform(*rig.list, failing);
    QVERIFY(rig.settled());
    QVERIFY2(rig.list->errorText().contains("indisponible"), qPrintable(rig.list->errorText()));
    QCOMPARE(errorChanges.size(), 1);
    QCOMPARE(rig.names(), numbered("Goblin", 1, 10));
    QVERIFY(!rig.list->canFetchMore());
    rig.list->fetchMore();
    rig.list->fetchMoreNear(0);
    QVERIFY(!rig.list->loading());

    rig.catalogue.failingPage.reset();
    rig.list->retry();
    QVERIFY(rig.settled());
    QCOMPARE(rig.server.requests().size(), 3);
    QCOMPARE(rig.requestedPage(2), failingPage);
    QCOMPARE(rig.list->errorText(), QString());
    QCOMPARE(errorChanges.size(), 2);
    QCOMPARE(rig.names(), numbered("Goblin", 1, rowsAfterRetry));
    QVERIFY(rig.list->canFetchMore());
}

void TestPagedListModel::fetchesWithinPrefetchDistance_data() {
    QTest::addColumn<qreal>("distanceToEnd");
    QTest::addColumn<bool>("fetches");

    QTest::newRow("at the end") << 0.0 << true;
    QTest::newRow("pulled past the end") << -40.0 << true;
    QTest::newRow("just within") << 299.5 << true;
    QTest::newRow("at the limit") << 300.0 << true;
    QTest::newRow("just beyond") << 300.5 << false;
    QTest::newRow("far away") << 5000.0 << false;
}

void TestPagedListModel::fetchesWithinPrefetchDistance() {
    QFETCH(qreal, distanceToEnd);
    QFETCH(bool, fetches);
    Rig rig;
    QCOMPARE(rig.list->prefetchDistance(), 300.0);
    rig.list->setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());

    rig.list->fetchMoreNear(distanceToEnd);
    QCOMPARE(rig.list->loading(), fetches);
    rig.list->fetchMoreNear(distanceToEnd);
    QVERIFY(rig.settled());
    QVERIFY(rig.allAnswered());

    QCOMPARE(rig.server.requests().size(), fetches ? 2 : 1);
    QCOMPARE(rig.list->count(), fetches ? 20 : 10);
}

void TestPagedListModel::propertiesNotifyOnlyOnChange() {
    Rig rig;
    CardList& list = *rig.list;
    QSignalSpy loading(&list, &PagedListModelBase::loadingChanged);
    QSignalSpy hasMore(&list, &PagedListModelBase::hasMoreChanged);
    QSignalSpy count(&list, &PagedListModelBase::countChanged);
    QSignalSpy error(&list, &PagedListModelBase::errorTextChanged);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);

    list.setQuery(QStringLiteral("Goblin"));
    list.fetchMore();
    QCOMPARE(loading.size(), 1);
    QCOMPARE(hasMore.size(), 1);
    QCOMPARE(count.size(), 0);
    QVERIFY(rig.settled());
    list.fetchMore();
    QVERIFY(rig.settled());
    QCOMPARE(loading.size(), 4);
    QCOMPARE(hasMore.size(), 1);
    QCOMPARE(count.size(), 2);

    // A new query removes the rows it had in one go (a view then reuses their delegates); an
    // empty list announces nothing.
    list.setQuery(QStringLiteral("Dragon"));
    QCOMPARE(list.count(), 0);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removals.size(), 1);
    QCOMPARE(removals.first().at(1).toInt(), 0);
    QCOMPARE(removals.first().at(2).toInt(), 19);
    QCOMPARE(count.size(), 3);
    QVERIFY(rig.settled());
    QCOMPARE(hasMore.size(), 2);
    QCOMPARE(count.size(), 4);
    QCOMPARE(error.size(), 0);
}

// Roles may hold translated text: a change of the interface language announces every row, and
// only a real change does.
void TestPagedListModel::rowsAreReadAgainInANewLanguage() {
    Rig rig;
    rig.list->setRows({card(1, QStringLiteral("A")), card(2, QStringLiteral("B"))});
    QSignalSpy changed(rig.list.get(), &QAbstractItemModel::dataChanged);
    Translations* translations = Translations::instance();
    QVERIFY(translations->apply(AppLanguage::English));
    const auto restore = qScopeGuard([translations] { translations->apply(AppLanguage::French); });
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    QVERIFY(translations->apply(AppLanguage::English));
    QCOMPARE(changed.size(), 1);
}

void TestPagedListModel::reloadKeepsRowsUntilFirstPageArrives() {
    Rig rig;
    rig.list->setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());
    rig.list->fetchMore();
    QVERIFY(rig.settled());

    rig.catalogue.nameSuffix = QStringLiteral("*");
    rig.list->reload();
    QVERIFY(rig.list->loading());
    QCOMPARE(rig.list->count(), 20);
    QVERIFY(rig.settled());
    QCOMPARE(rig.requestedPage(2), 1);
    QCOMPARE(rig.names(), numbered("Goblin", 1, 10, "*"));

    rig.list->fetchMore();
    QVERIFY(rig.settled());
    QCOMPARE(rig.requestedPage(3), 2);
    QCOMPARE(rig.list->count(), 20);
}

// Page numbers of one size are offsets: page 3 of 10 after pages of 15 would skip rows.
void TestPagedListModel::newPageSizeStartsFromPageOne() {
    Rig rig;
    rig.list->setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());
    rig.list->fetchMore();
    QVERIFY(rig.settled());

    rig.list->setPageSize(15);
    QVERIFY(rig.settled());
    rig.list->fetchMore();
    QVERIFY(rig.settled());
    QCOMPARE(rig.requestedPage(2), 1);
    QCOMPARE(rig.requestedPage(3), 2);
    QVERIFY(rig.server.requests().at(3).query.endsWith("per_page=15"));
    QCOMPARE(rig.names(), numbered("Goblin", 1, 25));
}

void TestPagedListModel::rowEditsTouchOneRow_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<int>("row"); // -1: the edit is refused and nothing changes
    QTest::addColumn<int>("rows");

    QTest::newRow("replace") << Edit::Replace << qint64(4) << 3 << 10;
    QTest::newRow("replace unknown") << Edit::Replace << qint64(99) << -1 << 10;
    QTest::newRow("prepend") << Edit::Prepend << qint64(99) << 0 << 11;
    QTest::newRow("prepend shown") << Edit::Prepend << qint64(4) << -1 << 10;
    QTest::newRow("remove") << Edit::Remove << qint64(4) << 3 << 9;
    QTest::newRow("remove unknown") << Edit::Remove << qint64(99) << -1 << 10;
}

void TestPagedListModel::rowEditsTouchOneRow() {
    QFETCH(Edit, edit);
    QFETCH(qint64, id);
    QFETCH(int, row);
    QFETCH(int, rows);
    Rig rig;
    CardList& list = *rig.list;
    list.setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&list, &QAbstractItemModel::layoutChanged);

    const CardModel edited = card(id, QStringLiteral("Edited"));
    bool done = false;
    QSignalSpy* expected = nullptr;
    switch (edit) {
    case Edit::Replace:
        done = list.replaceRecord(edited);
        expected = &changed;
        break;
    case Edit::Prepend:
        done = list.prependRecord(edited);
        expected = &inserted;
        break;
    case Edit::Remove:
        done = list.removeRecord(id);
        expected = &removed;
        break;
    }

    QCOMPARE(done, row >= 0);
    QCOMPARE(list.count(), rows);
    QCOMPARE(resets.size() + layouts.size(), 0);
    QCOMPARE(changed.size() + inserted.size() + removed.size(), done ? 1 : 0);
    if (!done)
        return;
    QCOMPARE(expected->size(), 1);
    const QList<QVariant> arguments = expected->first();
    if (edit == Edit::Replace) {
        QCOMPARE(arguments[0].toModelIndex().row(), row);
        QCOMPARE(arguments[1].toModelIndex().row(), row);
    } else {
        QCOMPARE(arguments[1].toInt(), row);
        QCOMPARE(arguments[2].toInt(), row);
    }
    if (edit == Edit::Remove) {
        QCOMPARE(list.rowOf(id), -1);
    } else {
        const QModelIndex at = list.index(row);
        QCOMPARE(list.data(at, PagedListModelBase::IdRole).value<qint64>(), id);
        QCOMPARE(list.data(at, PagedListModelBase::RecordRole).value<CardModel>(), edited);
    }
}

// A card added optimistically (and meanwhile on the server) shifts the server's pages by one: the
// next page starts with a row already shown.
void TestPagedListModel::pageRepeatingShownRowsAddsOnlyNewOnes() {
    Rig rig;
    rig.list->setQuery(QStringLiteral("Goblin"));
    QVERIFY(rig.settled());

    QVERIFY(rig.list->prependRecord(card(100, QStringLiteral("Goblin King"))));
    rig.catalogue.cards.prepend({100, QStringLiteral("Goblin King")});
    rig.list->fetchMore();
    QVERIFY(rig.settled());

    QCOMPARE(rig.names(), QStringList("Goblin King") + numbered("Goblin", 1, 19));
    QVERIFY(rig.list->hasMore());
}

void TestPagedListModel::destroyedWithRequestInFlight_data() {
    QTest::addColumn<bool>("waitForServer");
    QTest::newRow("in the turn it asked") << false;
    QTest::newRow("while the answer travels") << true;
}

// A request leaves as soon as it is asked for; an answer that finds its list gone is handled
// by the fetcher and applied to nothing.
void TestPagedListModel::destroyedWithRequestInFlight() {
    QFETCH(bool, waitForServer);
    Rig rig;
    rig.catalogue.delay = 100ms;
    rig.list->setQuery(QStringLiteral("Goblin"));
    if (waitForServer)
        QVERIFY(rig.server.waitForRequests(1));

    rig.list.reset();
    QVERIFY(rig.server.waitForRequests(1));
    QVERIFY(rig.allAnswered());
    QCOMPARE(rig.server.requests().size(), 1);
    QCOMPARE(rig.answered, 1);
}

QTEST_GUILESS_MAIN(TestPagedListModel)
#include "tst_paged_list_model.moc"
