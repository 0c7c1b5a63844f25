// labels: e2e;keyring
// Prices over time through the window against a real lumora-server with the demo account (its
// made-up half year of prices): the home page's value card with its change over 30 days and a
// chart whose point under the pointer is the server's value of that day; a card's price chart on
// its detail page, read back from the keyboard and against the server's prices; the catalogue's
// date in the settings. Screenshots at 1280×800 and 800×600.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/backend_contract.h"
#include "features/collection/data/price_history.h"
#include "features/home/presentation/screens/home_view_model.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestPriceHistoryEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    ApiResponse server(AppRun& run, const QString& path, QueryParams query = {}) {
        return await(run.container.read(apiClientProvider)->get(path, std::move(query)));
    }
    // Puts the pointer over the chart at `fraction` of its width (1: its right edge, the last day).
    static void hover(AppRun& run, QQuickItem* chart, double fraction) {
        const QPointF at = chart->mapToScene(QPointF(
            std::clamp(chart->width() * fraction, 2.0, chart->width() - 3), chart->height() / 2));
        QTest::mouseMove(run.ui->view(), at.toPoint(), 20);
        UiHarness::settle(100);
    }
    // The day and the euros of a chart's point text ("dd/MM/yyyy : Name 1.23 € ...").
    static QString dayOf(const QString& text) { return text.section(QStringLiteral(" : "), 0, 0); }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-prices");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void homeValueCard() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.useDarkTheme(false));
        QVERIFY(run.shows("homeValueCard"));

        // The change over 30 days is the server's.
        const QList<ValuePoint> year = valuePointsFromJson(
            server(run, "/collection/value-history", {{"days", 365}}).bareObject());
        QCOMPARE(year.size(), 365);
        const ValueChange change = valueChange(year, 30);
        const QString shown = run.ui->find("homeValueChange")->property("text").toString();
        QVERIFY2(shown.contains(QString::number(std::abs(change.amount), 'f', 2)),
                 qPrintable(shown));
        QVERIFY2(shown.endsWith("en 30 jours"), qPrintable(shown));

        // The point under the pointer, among the last 90 days, is that day's value.
        QQuickItem* chart = run.ui->find("homeValueChart");
        QVERIFY(chart && chart->isVisible());
        QCOMPARE(chart->property("labels").toList().size(), 90);
        hover(run, chart, 0.5);
        const int index = chart->property("currentIndex").toInt();
        QVERIFY(index > 0 && index < 89);
        const ValuePoint& day = year.at(year.size() - 90 + index);
        const QString point = run.ui->find("homeValuePoint")->property("text").toString();
        QCOMPARE(dayOf(point), day.date.toString("dd/MM/yyyy"));
        QVERIFY2(point.endsWith(QString::number(day.value, 'f', 2) + " €"), qPrintable(point));
        QVERIFY(run.screenshot("price-history-home-1280x800"));

        // The month's gains and losses, as the server ranks them.
        const ValueMovers movers = server(run, "/collection/movers").bareRecord<ValueMovers>();
        QVERIFY(!movers.gains.isEmpty() && !movers.losses.isEmpty());
        QVERIFY(run.ui->click("homeValueMovers"));
        QVERIFY(run.shows("moverGain0"));
        QCOMPARE(run.ui->find("valueMoversSince")->property("text").toString(),
                 "Depuis le " + movers.since.toString("dd/MM/yyyy"));
        QVERIFY(run.ui->find("moverGain0Change")
                    ->property("text")
                    .toString()
                    .startsWith("+" + QString::number(movers.gains.front().change, 'f', 2) + " €"));
        QVERIFY(run.ui->find("moverLoss0Change")
                    ->property("text")
                    .toString()
                    .startsWith(QString::number(movers.losses.front().change, 'f', 2) + " €"));
        QVERIFY(run.screenshot("price-history-movers-1280x800"));
        run.ui->pressKey(Qt::Key_Backspace);
        QVERIFY(run.shows("homeValueCard"));

        run.ui->resize(QSize(800, 600));
        UiHarness::settle(300);
        QVERIFY(chart->width() > 300);
        QVERIFY(run.screenshot("price-history-home-800x600"));

        // The catalogue's state in the settings.
        QVERIFY(run.ui->click("homeSettings"));
        QVERIFY(run.shows("settingsScreen"));
        QVERIFY(run.shows("catalogueInfo"));
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QVERIFY(run.ui->find("catalogueLine0")
                    ->property("text")
                    .toString()
                    .startsWith("Catalogue du " + today));
        QVERIFY(run.ui->find("catalogueLine1")
                    ->property("text")
                    .toString()
                    .startsWith("Génération 1 · "));
        QCOMPARE(run.ui->find("catalogueLine2")->property("text").toString(), "Prix du " + today);
    }

    void cardPriceChart() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.useDarkTheme(true));

        QVERIFY(run.ui->click("navSearch") && run.shows("searchScreen"));
        auto* vm = run.ui->findAs<SearchViewModel>("searchViewModel");
        run.ui->click(run.ui->find("searchFieldInput"));
        run.ui->typeText("Goldspan");
        QVERIFY(UiHarness::waitFor(
            [&] { return !vm->results()->loading() && vm->cardResults().records().size() == 1; },
            10000));
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("cardDetailScreen"));
        const auto card = run.ui->find("cardDetailScreen")->property("card").value<CardModel>();
        const qint64 printing = card.printings().front().id();

        // Down to the panel; the chart shows the last 90 days of the first printing.
        QQuickItem* scroller = run.ui->find("cardDetailScroller");
        QQuickItem* panel = run.ui->find("priceHistoryPanel");
        QVERIFY(scroller && panel);
        scroller->setProperty(
            "contentY",
            std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
        QQuickItem* chart = run.ui->find("priceChart");
        QVERIFY(UiHarness::waitFor([&] { return chart->isVisible(); }, 10000));
        QCOMPARE(chart->property("labels").toList().size(), 90);
        const QList<PricePoint> prices = pricePointsFromJson(
            server(run, endpoints::printingPrices(printing), {{"days", 90}}).bareObject());
        QCOMPARE(prices.size(), 90);

        // From the keyboard: the focus starts on the latest day, Left goes one day back.
        chart->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(UiHarness::waitFor([&] { return chart->property("currentIndex").toInt() == 89; }));
        run.ui->pressKey(Qt::Key_Left);
        QCOMPARE(chart->property("currentIndex").toInt(), 88);
        const QString point = run.ui->find("priceChartPoint")->property("text").toString();
        QCOMPARE(dayOf(point), prices.at(88).date.toString("dd/MM/yyyy"));
        QVERIFY2(point.contains("Normal " + QString::number(*prices.at(88).normal, 'f', 2) + " €"),
                 qPrintable(point));
        run.ui->pressKey(Qt::Key_Home);
        QCOMPARE(dayOf(run.ui->find("priceChartPoint")->property("text").toString()),
                 prices.front().date.toString("dd/MM/yyyy"));

        // 30 days: the same prices, fewer of them.
        QVERIFY(run.ui->click("pricePeriod30"));
        QVERIFY(
            UiHarness::waitFor([&] { return chart->property("labels").toList().size() == 30; }));
        QCOMPARE(run.ui->find("pricesDate")->property("text").toString(),
                 "Prix du " + QDate::currentDate().toString("dd/MM/yyyy"));
        QVERIFY(!run.ui->find("pricesStale")->isVisible());
        hover(run, chart, 1.0);
        QCOMPARE(dayOf(run.ui->find("priceChartPoint")->property("text").toString()),
                 prices.back().date.toString("dd/MM/yyyy"));
        QVERIFY(run.screenshot("price-history-detail-1280x800"));

        run.ui->resize(QSize(800, 600));
        UiHarness::settle(300);
        scroller->setProperty(
            "contentY",
            std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
        QVERIFY(chart->width() > 300);
        QVERIFY(run.screenshot("price-history-detail-800x600"));
    }
};

QTEST_MAIN(TestPriceHistoryEndToEnd)
#include "tst_price_history_e2e.moc"
