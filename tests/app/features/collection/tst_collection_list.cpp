// The collection tab's view-model against a scripted backend: the list starts again on every
// filter change and on an import, follows ownership toggled anywhere without a fetch, retries
// after a failed first page, and names the chosen sub-collection in its banner.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/collection/presentation/screens/collection_list_view_model.h"
#include "support/await_task.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

Json ownedCard(qint64 id, const char* name) {
    Json card = cardJson(id, name);
    card["owned"] = true;
    card["printings"] = {{{"id", id * 10},
                          {"scryfallId", "s"},
                          {"setCode", "khm"},
                          {"setName", "Kaldheim"},
                          {"rarity", "rare"},
                          {"owned", true}}};
    return card;
}

struct Rig {
    Rig() {
        scope.overrideWith(prefsStorageProvider, await(PrefsStorage::init(dir.filePath("p.ini"))));
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/cards", [this](const RecordedRequest& request) {
            return pageReply
                       ? pageReply(request)
                       : ScriptedReply::json(
                             {{"data",
                               {ownedCard(1, "Arctic Treeline"), ownedCard(2, "Goldspan Dragon")}},
                              {"meta", {{"total", 2}}}});
        });
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 152}}));
        server.on(
            "GET", "/api/v1/sub-collections",
            ScriptedReply::json({{"data", {{{"id", 4}, {"name", "Classeur"}}}}}).after(200ms));
    }
    QStringList names(CollectionListViewModel& vm) {
        QStringList shown;
        for (const CardModel& card : vm.cardResults().records())
            shown.append(card.name());
        return shown;
    }
    // The query of the last card page asked for (other requests go out beside it).
    QUrlQuery lastPageQuery() const {
        for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
            if (it->path == "/api/v1/cards")
                return QUrlQuery(QString::fromLatin1(it->query));
        return {};
    }
    qsizetype pageRequests() const {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const RecordedRequest& r) { return r.path == "/api/v1/cards"; });
    }
    bool settled(CollectionListViewModel& vm) {
        return UiHarness::waitFor([&] { return !vm.results()->loading(); });
    }

    QTemporaryDir dir;
    ScriptedHttpServer server;
    ProviderContainer scope;
    std::function<ScriptedReply(const RecordedRequest&)> pageReply;
};

} // namespace

class TestCollectionList : public QObject {
    Q_OBJECT

private slots:
    // The owned cards of the collection's filter, page 1 again on every filter change (every
    // keystroke) and on an import.
    void resetsOnFilterAndImport() {
        Rig rig;
        CollectionListViewModel vm(&rig.scope);
        QVERIFY(rig.settled(vm));
        QCOMPARE(rig.names(vm), (QStringList{"Arctic Treeline", "Goldspan Dragon"}));
        const QUrlQuery first = rig.lastPageQuery();
        QCOMPARE(first.queryItemValue("owned"), QString("1"));
        QVERIFY(UiHarness::waitFor([&] { return vm.ownedText() == "152 cartes"; }));

        vm.textEdited("g");
        vm.textEdited("go");
        QVERIFY(rig.settled(vm));
        const QUrlQuery typed = rig.lastPageQuery();
        QCOMPARE(typed.queryItemValue("search"), QString("go"));
        QVERIFY(vm.showClear());
        // Under a search the header tells both: all owned, and how many the list holds.
        QCOMPARE(vm.ownedText(), QString("152 cartes · 2 affichées"));

        const qsizetype before = rig.pageRequests();
        collectionImportEventProvider.set(rig.scope,
                                          rig.scope.read(collectionImportEventProvider) + 1);
        QVERIFY(UiHarness::waitFor([&] { return rig.pageRequests() == before + 1; }));
        QVERIFY(rig.settled(vm));
        QCOMPARE(vm.cardResults().records().size(), 2);
    }

    // A toggle confirmed anywhere: a newly owned card comes in at the top, a card no longer
    // owned goes; nothing is fetched for it.
    void followsTogglesWithoutFetching() {
        Rig rig;
        CollectionListViewModel vm(&rig.scope);
        QVERIFY(rig.settled(vm));
        rig.server.on("POST", "/api/v1/collection/printings/70", ScriptedReply::empty(201));
        rig.server.on("DELETE", "/api/v1/collection/printings/10", ScriptedReply::empty());
        const qsizetype before = rig.pageRequests();

        CardModel gained = card(7, {printing(70, false)});
        await(rig.scope.read(ownedCardsProvider)->toggleCard(gained));
        QCOMPARE(vm.cardResults().records().first().id(), 7);
        await(rig.scope.read(ownedCardsProvider)->toggleCard(vm.cardResults().records().at(1)));
        QCOMPARE(rig.names(vm), (QStringList{"Card", "Goldspan Dragon"}));
        UiHarness::settle(100);
        QCOMPARE(rig.pageRequests(), before);
    }

    // A failed first page is an error body; its retry fetches page 1 again.
    void retryAfterAFailedFirstPage() {
        Rig rig;
        rig.pageReply = [](const RecordedRequest&) {
            return ScriptedReply::json({{"message", "panne"}}, 503);
        };
        CollectionListViewModel vm(&rig.scope);
        QVERIFY(
            UiHarness::waitFor([&] { return vm.body() == CollectionListViewModel::Body::Error; }));
        rig.pageReply = nullptr;
        vm.refresh();
        QVERIFY(UiHarness::waitFor(
            [&] { return vm.body() == CollectionListViewModel::Body::Content; }));

        // A refresh keeps the cards shown until the new page 1 replaces them.
        rig.pageReply = [](const RecordedRequest&) {
            return ScriptedReply::json({{"data", {ownedCard(5, "Sleep")}}}).after(150ms);
        };
        vm.refresh();
        QVERIFY(vm.results()->loading());
        QCOMPARE(vm.body(), CollectionListViewModel::Body::Content);
        QCOMPARE(vm.cardResults().records().size(), 2);
        QVERIFY(UiHarness::waitFor([&] { return rig.names(vm) == QStringList{"Sleep"}; }));

        // A refresh that fails keeps the cards and says why.
        rig.pageReply = [](const RecordedRequest&) {
            return ScriptedReply::json({{"message", "panne"}}, 503);
        };
        MessageQueue::instance()->clear();
        vm.refresh();
        QVERIFY(UiHarness::waitFor([] { return MessageQueue::instance()->showing(); }));
        QVERIFY(MessageQueue::instance()->text().startsWith("Erreur : "));
        QCOMPARE(rig.names(vm), QStringList{"Sleep"});
    }

    // The banner says "Sous-collection" until the list of them is in, then its name; removing
    // it lists the whole collection again.
    void subCollectionBanner() {
        Rig rig;
        CollectionListViewModel vm(&rig.scope);
        QVERIFY(!vm.hasSubCollection());
        collectionFilterProvider.set(
            rig.scope, rig.scope.read(collectionFilterProvider)->copyWith({.subCollectionId = 4}));
        QVERIFY(vm.hasSubCollection());
        QCOMPARE(vm.subCollectionLabel(), QString("Sous-collection"));
        QVERIFY(UiHarness::waitFor([&] { return vm.subCollectionLabel() == "Classeur"; }));
        QVERIFY(rig.settled(vm));
        const QUrlQuery query = rig.lastPageQuery();
        QCOMPARE(query.queryItemValue("sub_collection_id"), QString("4"));
        vm.clearSubCollection();
        QVERIFY(!vm.hasSubCollection());
        QVERIFY(!rig.scope.read(collectionFilterProvider)->subCollectionId());
    }
};

QTEST_MAIN(TestCollectionList)
#include "tst_collection_list.moc"
