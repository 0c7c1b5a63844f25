// The wishlist page's view-models against a scripted backend: the header and the banner, the
// export text, the edit dialog's texts as saved, the acquire flow, and the add sheet's search
// (pause, short texts, stale answers, failures) and add.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "features/wishlist/presentation/alerts/price_alert_watcher.h"
#include "features/wishlist/presentation/screens/wishlist_view_model.h"
#include "features/wishlist/presentation/widgets/add_card_sheet_model.h"
#include "support/card_records.h"
#include "support/model_rows.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Builds the support card, then swaps its name through a copy of the fields. Without printings the
// card cannot be acquired, which acquireWithoutPrintingsDoesNothing relies on.
CardModel namedCard(qint64 id, const QString& name, QList<PrintingModel> printings = {}) {
    CardModel::Fields fields = card(id, std::move(printings)).fields();
    fields.name = name;
    return CardModel(fields);
}

// Goes through the model's own toJson, so the scripted backend speaks the format the model writes,
// including for an absent price.
Json itemJson(qint64 id, const CardModel& card, std::optional<double> cheapest = std::nullopt) {
    return WishlistItemModel({.id = id, .card = card, .cheapestPriceEur = cheapest}).toJson();
}

// Ids start at 101 because the counter is raised before use: {"Abzan", "Abyss"} gives cards 101
// and 102. The total equals the number of names, so the page is also the whole result.
Json cardsPage(const QStringList& names) {
    Json data = Json::array();
    qint64 id = 100;
    for (const QString& name : names)
        data.push_back(namedCard(++id, name).toJson());
    return Json{{"data", data}, {"meta", {{"total", names.size()}}}};
}

// The container is destroyed before the server. A page or sheet holds a pointer to the container,
// so tests declare it after the Rig to have it destroyed first.
struct Rig {
    explicit Rig(Json items = Json::array(),
                 Json stats = Json{{"acquiredCount", 1}, {"totalCount", 4}}) {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/wishlist", ScriptedReply::json({{"data", items}}));
        server.on("GET", "/api/v1/wishlist/stats", ScriptedReply::json(stats));
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 0}}));
    }
    // Waits for both the list and the statistics, so that a test starts with neither still
    // loading. A timeout gives a null pointer, which is why callers check the page before using
    // it.
    std::unique_ptr<WishlistViewModel> page() {
        auto vm = std::make_unique<WishlistViewModel>(&scope);
        const bool loaded = UiHarness::waitFor([&] {
            return vm->body() != WishlistViewModel::Body::Loading &&
                   !scope.read(wishlistStatsProvider).isLoading();
        });
        return loaded ? std::move(vm) : nullptr;
    }
    QList<qint64> itemIds() {
        QList<qint64> ids;
        for (const auto& item : scope.read(wishlistProvider)->currentItems())
            ids.append(item.id());
        return ids;
    }
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }
    // Counts whatever the method, unlike count(), so a request sent with an unexpected verb is
    // noticed too.
    qsizetype requestsTo(const QByteArray& path) const {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [&](const RecordedRequest& r) { return r.path == path; });
    }
    // The decoded search texts in the order the server received them. The exact path keeps the
    // requests for card statistics out.
    QList<QByteArray> searches() const {
        QList<QByteArray> queries;
        for (const RecordedRequest& r : server.requests())
            if (r.path == "/api/v1/cards")
                queries.append(QUrlQuery(QString::fromUtf8(r.query))
                                   .queryItemValue("search", QUrl::FullyDecoded)
                                   .toUtf8());
        return queries;
    }

    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

class TestWishlistScreen : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The queue is one instance for
    // the whole process, so a message left by an earlier case would otherwise be read by the next.
    void init() { MessageQueue::instance()->clear(); }

    void header_data() {
        QTest::addColumn<QList<std::optional<double>>>("prices");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("canExport");
        QTest::newRow("empty") << QList<std::optional<double>>{} << "0 cartes" << false;
        QTest::newRow("one, no price")
            << QList<std::optional<double>>{std::nullopt} << "1 carte" << true;
        QTest::newRow("three, no prices")
            << QList<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt} << "3 cartes"
            << true;
        // The sum is 0, so the header falls back to the plain count instead of showing "0.00 €".
        QTest::newRow("zero prices count as none")
            << QList<std::optional<double>>{0.0, std::nullopt} << "2 cartes" << true;
        // The absent price is skipped in the sum but its card still counts: 1.5 + 11.0 = 12.5,
        // shown with two decimals beside 3 cards.
        QTest::newRow("priced, one absent")
            << QList<std::optional<double>>{1.5, std::nullopt, 11.0} << "3 · 12.50 €" << true;
    }
    void header() {
        QFETCH(QList<std::optional<double>>, prices);
        QFETCH(QString, summary);
        QFETCH(bool, canExport);
        Json items = Json::array();
        // Item ids start at 1 and card ids at 10, so the two kinds never coincide here.
        for (qsizetype i = 0; i < prices.size(); ++i)
            items.push_back(itemJson(i + 1, namedCard(i + 10, "C"), prices[i]));
        Rig rig(items);
        auto page = rig.page();
        QVERIFY(page);
        QCOMPARE(page->summaryText(), summary);
        QCOMPARE(page->canExport(), canExport);
        QCOMPARE(page->body(),
                 prices.isEmpty() ? WishlistViewModel::Body::Empty : WishlistViewModel::Body::List);
    }

    void banner_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("stats");
        QTest::addColumn<QString>("text");
        // The fraction behind this text is 1 / 4 = 0.25, the value the test expects whenever the
        // banner is shown.
        QTest::newRow("some acquired")
            << 200 << Json{{"acquiredCount", 1}, {"totalCount", 4}} << "1 / 4 acquises";
        // With nothing to divide by, the banner is hidden and the fraction is 0.0; a failed
        // request gives the same result.
        QTest::newRow("total 0") << 200 << Json{{"acquiredCount", 0}, {"totalCount", 0}} << "";
        QTest::newRow("failed") << 500 << Json::object() << "";
    }
    // The list has items in every case: the banner follows the statistics alone.
    void banner() {
        QFETCH(int, status);
        QFETCH(Json, stats);
        QFETCH(QString, text);
        Rig rig(Json::array({itemJson(1, namedCard(10, "A"))}));
        // Replaces the Rig's own statistics reply before page() creates the view-model that reads
        // them.
        rig.server.on("GET", "/api/v1/wishlist/stats", ScriptedReply::json(stats, status));
        auto page = rig.page();
        QVERIFY(page);
        QCOMPARE(page->statsShown(), !text.isEmpty());
        QCOMPARE(page->statsText(), text);
        QCOMPARE(page->statsFraction(), text.isEmpty() ? 0.0 : 0.25);
    }

    void reloadKeepsTheListUntilTheAnswer() {
        Rig rig(Json::array({itemJson(1, namedCard(10, "A"))}));
        auto page = rig.page();
        QVERIFY(page);
        rig.server.on(
            "GET", "/api/v1/wishlist",
            ScriptedReply::json(
                {{"data", {itemJson(1, namedCard(10, "A")), itemJson(2, namedCard(20, "B"))}}})
                .after(300ms));
        // The answer is held for 300 ms, so the checks that follow see the page during the reload:
        // still a list, still only "A", with no loading state in between.
        page->refresh();
        QCOMPARE(page->body(), WishlistViewModel::Body::List);
        QCOMPARE(roleTexts(page->rowsModel(), "name"), QStringList{"A"});
        QVERIFY(UiHarness::waitFor([&] { return page->rowsModel()->rowCount() == 2; }));

        // A failed reload replaces the list with the error.
        rig.server.on("GET", "/api/v1/wishlist", ScriptedReply::json({}, 500));
        page->refresh();
        QVERIFY(UiHarness::waitFor([&] { return page->body() == WishlistViewModel::Body::Error; }));
        // Two items were on show before the failure, yet nothing of them remains in the header and
        // the export is off.
        QCOMPARE(page->summaryText(), QString());
        QVERIFY(!page->canExport());
    }

    // Edits, removals and additions change only their rows, so the view keeps its place.
    void changesKeepTheRows() {
        // The same card is used in the list and in the PATCH answer, so the note is the only thing
        // that differs in that row.
        const CardModel a = namedCard(10, "A");
        Rig rig(Json::array(
            {itemJson(1, a), itemJson(2, namedCard(20, "B")), itemJson(3, namedCard(30, "C"))}));
        rig.server.on("DELETE", "/api/v1/wishlist/2", ScriptedReply::empty());
        rig.server.on("POST", "/api/v1/wishlist",
                      ScriptedReply::json({{"data", itemJson(4, namedCard(40, "D"))}}, 201));
        rig.server.on(
            "PATCH", "/api/v1/wishlist/1",
            ScriptedReply::json(WishlistItemModel({.id = 1, .card = a, .notes = "n"}).toJson()));
        auto page = rig.page();
        QVERIFY(page);
        // Checks the model's consistency on every change it signals and reports a breach as a
        // failure of this test.
        QAbstractItemModelTester tester(page->rowsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A reset would make a view drop its position and selection, so this spy must stay empty
        // while the other three each record one change.
        QSignalSpy resets(page->rowsModel(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(page->rowsModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(page->rowsModel(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(page->rowsModel(), &QAbstractItemModel::dataChanged);

        // Each change is waited for before the next begins, so every signal can be tied to one
        // action and the row numbers are known.
        page->remove(2);
        QVERIFY(UiHarness::waitFor([&] { return removed.size() == 1; }));
        // The second argument of rowsRemoved is the first removed row: item 2 sat at row 1,
        // between "A" and "C".
        QCOMPARE(removed.first().at(1).toInt(), 1);
        // The sheet is a temporary, destroyed at the end of this statement, so the add must
        // complete without it. The new item lands at the end of the list.
        AddCardSheetModel(&rig.scope).add(40, "D");
        QVERIFY(UiHarness::waitFor([&] { return inserted.size() == 1; }));
        // An empty price is sent as null. The answer changes the note of item 1, and dataChanged
        // must name row 0 only.
        page->saveEdit(1, "", "n");
        QVERIFY(UiHarness::waitFor([&] { return changed.size() == 1; }));
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(roleTexts(page->rowsModel(), "name"), (QStringList{"A", "C", "D"}));
        QCOMPARE(roleValue(page->rowsModel(), 0, "note").toString(), QString("n"));
        QCOMPARE(resets.size(), 0);
    }

    void exportText() {
        Rig rig(Json::array(
            {itemJson(1, namedCard(10, "A"), 2.0), itemJson(2, namedCard(20, "Bolt, Lightning"))}));
        auto page = rig.page();
        QVERIFY(page);
        // One line per item, a count of 1 and the name, with no line break at the end. The comma
        // in a name is not quoted and the price of 2.0 is left out.
        QCOMPARE(page->exportText(), QString("1 A\n1 Bolt, Lightning"));
    }

    void priceFieldText_data() {
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << std::optional<double>() << "";
        // At least one decimal is kept, so 5 becomes "5.0", while 12.5 gets no padding to two
        // decimals.
        QTest::newRow("whole") << std::optional<double>(5) << "5.0";
        QTest::newRow("one decimal") << std::optional<double>(12.5) << "12.5";
        QTest::newRow("two decimals") << std::optional<double>(0.35) << "0.35";
        // Large values are written out in full, with neither an exponent nor group separators.
        QTest::newRow("large") << std::optional<double>(1234567) << "1234567.0";
    }
    void priceFieldText() {
        QFETCH(std::optional<double>, price);
        QFETCH(QString, text);
        QCOMPARE(WishlistViewModel::priceFieldText(price), text);
    }

    // What "Enregistrer" sends for the texts as typed.
    // Which alerts the desktop is told of: the new ones of this list; a wish of the list whose
    // alert stopped leaves the set, another account's wishes stay in it.
    void alertCrossings() {
        const CardModel a = namedCard(10, "A");
        const auto wish = [&](qint64 id, bool alert) {
            return WishlistItemModel({.id = id, .card = a, .priceAlertTriggered = alert});
        };
        // The namespace is spelled out because this test function has the same name and would be
        // found first. Wish 1 is alerting and not yet told, so it crosses; 90 is not in the list
        // and is carried over.
        const AlertCrossings first = lumora::alertCrossings({wish(1, true), wish(2, false)}, {90});
        QCOMPARE(first.crossed.size(), 1);
        QCOMPARE(first.crossed.front().id(), 1);
        QCOMPARE(first.told, (QSet<qint64>{1, 90}));
        // Wish 1 is still alerting but is already in the told set {1, 90}, so only wish 2 is new.
        const AlertCrossings again =
            lumora::alertCrossings({wish(1, true), wish(2, true)}, first.told);
        QCOMPARE(again.crossed.size(), 1);
        QCOMPARE(again.crossed.front().id(), 2);
        // Wish 1 no longer alerts and is dropped from the set, so a later alert on it counts as
        // new. Wish 2 was told before and does not cross again.
        const AlertCrossings stopped =
            lumora::alertCrossings({wish(1, false), wish(2, true)}, again.told);
        QVERIFY(stopped.crossed.isEmpty());
        QCOMPARE(stopped.told, (QSet<qint64>{2, 90}));
    }

    void saveEdit_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("note");
        // An invalid QVariant means no choice was made and leaves "foil" out of the body; true and
        // false are both sent.
        QTest::addColumn<QVariant>("foil");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("decimal comma")
            << "12,5"
            << "" << QVariant() << QByteArray(R"({"max_price_eur":12.5,"notes":null})");
        QTest::newRow("foil wished")
            << "3"
            << "" << QVariant(true)
            << QByteArray(R"({"max_price_eur":3.0,"notes":null,"foil":true})");
        // False is a choice of its own, a plain copy wanted, and must not be dropped as if it were
        // unset.
        QTest::newRow("plain wished")
            << "3"
            << "" << QVariant(false)
            << QByteArray(R"({"max_price_eur":3.0,"notes":null,"foil":false})");
        // The price is trimmed before it is parsed: " 7 " is sent as 7.0.
        QTest::newRow("spaces around")
            << " 7 "
            << "x" << QVariant() << QByteArray(R"({"max_price_eur":7.0,"notes":"x"})");
        QTest::newRow("empty price clears")
            << ""
            << "à surveiller" << QVariant()
            << QByteArray(R"({"max_price_eur":null,"notes":"à surveiller"})");
        // Text that is not a number is saved as no price at all, and the user gets no message
        // about it.
        QTest::newRow("letters clear")
            << "abc"
            << "" << QVariant() << QByteArray(R"({"max_price_eur":null,"notes":null})");
        // Commas are read as decimal separators, so "1,2,3" has two of them and is no number; it
        // is not cut down to 1.2.
        QTest::newRow("two separators")
            << "1,2,3"
            << "" << QVariant() << QByteArray(R"({"max_price_eur":null,"notes":null})");
        // Unlike the price, the note goes out exactly as typed; only an empty note turns into
        // null.
        QTest::newRow("note kept untrimmed")
            << "3.25"
            << "  pour le deck  " << QVariant()
            << QByteArray(R"({"max_price_eur":3.25,"notes":"  pour le deck  "})");
    }
    void saveEdit() {
        QFETCH(QString, price);
        QFETCH(QString, note);
        QFETCH(QVariant, foil);
        QFETCH(QByteArray, body);
        const CardModel a = namedCard(10, "A");
        Rig rig(Json::array({itemJson(1, a)}));
        // The answer has a ceiling of 9.0, which no data row types. Seeing "≤ 9.00 €" therefore
        // proves that the answer was applied and not the typed text.
        rig.server.on(
            "PATCH", "/api/v1/wishlist/1",
            ScriptedReply::json(
                {{"data", WishlistItemModel({.id = 1, .card = a, .maxPriceEur = 9.0}).toJson()}}));
        auto page = rig.page();
        QVERIFY(page);
        page->saveEdit(1, price, note, foil);
        QVERIFY(UiHarness::waitFor(
            [&] { return roleValue(page->rowsModel(), 0, "ceilingText") == "Alerte : ≤ 9.00 €"; }));
        // An update causes no refetch of the statistics, so the PATCH is still the last request
        // when the row has changed.
        const RecordedRequest& patch = rig.server.requests().constLast();
        QCOMPARE(patch.method, QByteArray("PATCH"));
        QCOMPARE(QByteArray::fromStdString(patch.jsonBody().dump()), body);
        // A successful save is silent; the changed row is the only sign of it.
        QVERIFY(MessageQueue::instance()->text().isEmpty());
    }

    // Owned already: no ownership request, only the acquisition. Not owned: the first printing
    // is owned first. Either way the item leaves and the page says so.
    void acquire_data() {
        QTest::addColumn<bool>("owned");
        QTest::newRow("already owned") << true;
        QTest::newRow("not owned") << false;
    }
    void acquire() {
        QFETCH(bool, owned);
        // Printing 51 is never owned, and no reply is scripted for it: when the card is not owned,
        // only the first printing, 50, is to be requested.
        const CardModel a =
            namedCard(10, "Ornithopter", {printing(50, owned), printing(51, false)});
        // The second item stays throughout, so the test sees that only the acquired one leaves the
        // list.
        Rig rig(
            Json::array({itemJson(1, a), itemJson(2, namedCard(20, "B", {printing(60, false)}))}));
        rig.server.on("POST", "/api/v1/collection/printings/50", ScriptedReply::empty(201));
        rig.server.on("POST", "/api/v1/wishlist/1/acquire", ScriptedReply::empty());
        auto page = rig.page();
        QVERIFY(page);
        QSignalSpy asked(page.get(), &WishlistViewModel::acquireAsked);
        // Asking only emits the signal with the sentence to confirm, at once. Nothing is acquired
        // until acquire() is called.
        page->askAcquire(1);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(1).toString(),
                 QString("Ornithopter sera ajoutée à votre collection et retirée de la wishlist."));

        page->acquire(1);
        QVERIFY(UiHarness::waitFor([&] { return rig.itemIds() == QList<qint64>{2}; }));
        // Any ownership request at all for an owned card would be a toggle too many.
        QCOMPARE(rig.requestsTo("/api/v1/collection/printings/50"), owned ? 0 : 1);
        QCOMPARE(rig.count("POST", "/api/v1/collection/printings/50"), owned ? 0 : 1);
        QCOMPARE(rig.count("POST", "/api/v1/wishlist/1/acquire"), 1);
        // Holds in both rows: either the card came with an owned printing, or the request for
        // printing 50 has just made it owned.
        QVERIFY(rig.scope.read(ownedCardsProvider)->isCardOwned(a));
        QCOMPARE(MessageQueue::instance()->text(), QString("Ornithopter ajoutée à la collection"));
    }

    void acquireWithoutPrintingsDoesNothing() {
        Rig rig(Json::array({itemJson(1, namedCard(10, "Token"))}));
        auto page = rig.page();
        QVERIFY(page);
        QSignalSpy asked(page.get(), &WishlistViewModel::acquireAsked);
        // Taken after the page has loaded, so any later difference comes from the two calls below.
        const qsizetype before = rig.server.requests().size();
        page->askAcquire(1);
        page->acquire(1);
        // Leaves time for an unwanted request to reach the server before the count is compared.
        UiHarness::settle(200);
        QCOMPARE(asked.size(), 0);
        QCOMPARE(rig.server.requests().size(), before);
        QCOMPARE(rig.itemIds(), QList<qint64>{1});
    }

    void failedAcquireKeepsTheItemAndTheOwnership() {
        const CardModel a = namedCard(10, "A", {printing(50, false)});
        Rig rig(Json::array({itemJson(1, a)}));
        rig.server.on("POST", "/api/v1/collection/printings/50", ScriptedReply::empty(201));
        // Ownership succeeds first and then the acquisition fails. The first step is not undone,
        // so the card ends up owned while its wish is still listed.
        rig.server.on("POST", "/api/v1/wishlist/1/acquire", ScriptedReply::json({}, 500));
        auto page = rig.page();
        QVERIFY(page);
        page->acquire(1);
        QVERIFY(UiHarness::waitFor([&] {
            return MessageQueue::instance()->text() ==
                   QString("« A » n'a pas été marquée comme acquise : Le serveur a répondu 500 "
                           "(Internal Server Error)");
        }));
        QCOMPARE(rig.itemIds(), QList<qint64>{1});
        QVERIFY(rig.scope.read(ownedCardsProvider)->isCardOwned(a));
    }

    // The page is gone before the backend answers: the acquisition still happens, silently.
    void acquireOutlivesThePageWithoutAWord() {
        // The printing is owned already, so the acquisition is the only request, and its 200 ms
        // delay keeps it running when the page is destroyed.
        Rig rig(Json::array({itemJson(1, namedCard(10, "A", {printing(50, true)}))}));
        rig.server.on("POST", "/api/v1/wishlist/1/acquire", ScriptedReply::empty().after(200ms));
        auto page = rig.page();
        QVERIFY(page);
        page->acquire(1);
        page.reset();
        // The list lives in the container, not in the page, so it can still lose the item after
        // the page is gone.
        QVERIFY(UiHarness::waitFor([&] { return rig.itemIds().isEmpty(); }));
        QVERIFY(!MessageQueue::instance()->showing());
    }

    // A refused removal leaves the item and says so; the other removal goes through.
    void removeFailureIsTold() {
        Rig rig(Json::array({itemJson(1, namedCard(10, "A")), itemJson(2, namedCard(20, "B"))}));
        rig.server.on("DELETE", "/api/v1/wishlist/1", ScriptedReply::json({}, 500));
        rig.server.on("DELETE", "/api/v1/wishlist/2", ScriptedReply::empty());
        auto page = rig.page();
        QVERIFY(page);
        // Both removals are started without waiting, so the refusal of the first must not hold
        // back the second.
        page->remove(1);
        page->remove(2);
        QVERIFY(UiHarness::waitFor([&] {
            return rig.count("DELETE", "/api/v1/wishlist/1") == 1 &&
                   rig.itemIds() == QList<qint64>{1};
        }));
        // The wait above ends once the refused request is recorded and item 2 is gone. The 500 may
        // still be on its way then, and the message comes only after it.
        UiHarness::settle(100);
        QCOMPARE(rig.itemIds(), QList<qint64>{1});
        QCOMPARE(MessageQueue::instance()->text(),
                 QString("« A » n'a pas été retirée de la wishlist : Le serveur a répondu 500 "
                         "(Internal Server Error)"));
        // The failure message also offers to try again.
        QCOMPARE(MessageQueue::instance()->actionLabel(), QString("Réessayer"));
    }

    // A second character within the pause searches once, for the two characters, 25 a page.
    void searchWaitsForThePause() {
        Rig rig;
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json(cardsPage({"Abzan", "Abyss"})));
        AddCardSheetModel sheet(&rig.scope);
        QCOMPARE(sheet.emptyText(), QString("Tapez au moins 2 caractères"));
        QElapsedTimer clock;
        // Started before the first edit, so the elapsed time covers both the 200 ms between the
        // edits and the full pause after the second.
        clock.start();
        sheet.textEdited("a");
        QTest::qWait(200);
        sheet.textEdited("ab");
        QVERIFY(UiHarness::waitFor([&] { return sheet.results()->rowCount() == 2; }));
        // The pause starts over at each edit. Counted from the first one, the results could have
        // come up to 200 ms sooner.
        QVERIFY(clock.elapsed() >= 200 + AddCardSheetModel::debounceMs);
        QCOMPARE(rig.searches(), QList<QByteArray>{"ab"});
        QVERIFY(rig.server.requests().constLast().query.contains("per_page=25"));
        QCOMPARE(roleTexts(sheet.results(), "name"), (QStringList{"Abzan", "Abyss"}));
        QVERIFY(!sheet.loading());

        // The same text with spaces around is not searched again.
        sheet.textEdited("  ab ");
        // Waits beyond the pause by 150 ms, so a second search would have been recorded by now.
        QTest::qWait(AddCardSheetModel::debounceMs + 150);
        QCOMPARE(rig.searches().size(), 1);
    }

    // Shortening to one character while the search runs clears the results; the late answer is
    // dropped.
    void shortTextDropsTheRunningSearch() {
        Rig rig;
        // The long delay keeps the search running while the text is shortened.
        rig.server.on("GET", "/api/v1/cards",
                      ScriptedReply::json(cardsPage({"Abzan"})).after(600ms));
        AddCardSheetModel sheet(&rig.scope);
        sheet.textEdited("ab");
        QVERIFY(UiHarness::waitFor([&] { return sheet.loading(); }));
        sheet.textEdited("a");
        // Loading ends because of the short text, without a new search, and the hint about two
        // characters comes back.
        QVERIFY(UiHarness::waitFor([&] { return !sheet.loading(); }));
        QCOMPARE(sheet.emptyText(), QString("Tapez au moins 2 caractères"));
        // As long as the reply's own delay, which began earlier, so the late answer has had time
        // to arrive and be ignored.
        QTest::qWait(600);
        QCOMPARE(rig.searches().size(), 1);
        QCOMPARE(sheet.results()->rowCount(), 0);
        QVERIFY(!sheet.loading());
    }

    void failedSearchKeepsTheResults() {
        Rig rig;
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json(cardsPage({"Abzan"})));
        AddCardSheetModel sheet(&rig.scope);
        sheet.textEdited("ab");
        QVERIFY(UiHarness::waitFor([&] { return sheet.results()->rowCount() == 1; }));
        rig.server.on("GET", "/api/v1/cards", ScriptedReply::json({}, 500));
        sheet.textEdited("abz");
        // Both conditions are needed: loading may also be false before the second search has
        // started.
        QVERIFY(UiHarness::waitFor([&] { return rig.searches().size() == 2 && !sheet.loading(); }));
        QCOMPARE(roleTexts(sheet.results(), "name"), QStringList{"Abzan"});
        // The last query is the one that failed, although the rows still belong to "ab".
        QCOMPARE(sheet.lastQuery(), QString("abz"));
        // The empty text follows the last query, not the rows: it already reads "no result" while
        // "Abzan" is still listed.
        QCOMPARE(sheet.emptyText(), QString("Aucun résultat"));
    }

    void addTellsTheOutcome() {
        Rig rig;
        const CardModel a = namedCard(101, "Abzan");
        rig.server.on("POST", "/api/v1/wishlist",
                      ScriptedReply::json({{"data", itemJson(7, a)}}, 201));
        AddCardSheetModel sheet(&rig.scope);
        sheet.add(101, "Abzan");
        // Waits on the card ids, which are derived from the list, so the new item is known to be
        // in it before the message is read.
        QVERIFY(UiHarness::waitFor(
            [&] { return rig.scope.read(wishlistCardIdsProvider).contains(101); }));
        QCOMPARE(MessageQueue::instance()->text(), QString("Abzan ajoutée à la wishlist"));
        // The confirmation is shown for one second.
        QCOMPARE(MessageQueue::instance()->durationMs(), 1000);

        MessageQueue::instance()->clear();
        rig.server.on("POST", "/api/v1/wishlist", ScriptedReply::json({}, 500));
        // The failure text gives the server's answer but, unlike the success text, not the card's
        // name.
        sheet.add(102, "Abyss");
        QVERIFY(UiHarness::waitFor([&] {
            return MessageQueue::instance()->text() ==
                   QString("Erreur lors de l'ajout : Le serveur a répondu 500 (Internal Server "
                           "Error)");
        }));
        // Only item 7 from the first add is there; the refused card 102 left no trace in the list.
        QCOMPARE(rig.itemIds(), QList<qint64>{7});
    }
};

QTEST_MAIN(TestWishlistScreen)
#include "tst_wishlist_screen.moc"
