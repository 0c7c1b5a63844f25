// labels: e2e;keyring
// A deck opened by location against a real lumora-server with the demo account: the location
// given at start-up waits for the sign-in, then the deck shows its sections and its validation
// banner; taking a main-deck card off removes it on the server and leaves the banner as it was.
// After a restart (session restored) an unknown location shows the not-found page.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/startup/startup_options.h"
#include "features/decks/data/deck_layout.h"
#include "features/decks/presentation/screens/deck_detail_view_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestDecksEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    static std::optional<QString> openOption(const QString& location) {
        return StartupOptions::parse({"lumora", "--open", location}, QProcessEnvironment())
            .openLocation;
    }
    // Repeater rows are visual children, not QObject children, of their column.
    static QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }
    DeckModel serverDeck(AppRun& run, qint64 id) {
        return await(run.container.read(apiClientProvider)->get(QString("/decks/%1").arg(id)))
            .bareRecord<DeckModel>();
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-decks");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void openADeckByLocation() {
        {
            AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
            run.ui->resize(QSize(900, 900));
            QVERIFY2(run.load(), qPrintable(run.ui->errors()));
            const std::optional<QString> location = openOption("/decks/1");
            QVERIFY(location);
            run.host->openOnceSignedIn(*location);
            // Signed out, the location waits for the sign-in.
            QVERIFY(run.shows("loginScreen"));
            QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
            QVERIFY(run.shows("deckDetailScreen"));
            auto* page = run.ui->findAs<DeckDetailViewModel>("deckDetailViewModel");
            QVERIFY(page);
            QVERIFY(UiHarness::waitFor(
                [&] {
                    return page->body() == DeckDetailViewModel::Body::Deck &&
                           page->banner() != DeckDetailViewModel::Banner::Checking;
                },
                10000));

            // What the server holds, by section, and its verdict in the banner.
            const DeckModel deck = serverDeck(run, 1);
            const DeckSections sections = DeckSections::of(deck);
            QCOMPARE(run.ui->find("deckTopBar")->property("title").toString(), deck.name());
            QCOMPARE(run.ui->find("deckFormat")->property("text").toString(), deck.format());
            QCOMPARE(run.ui->find("deckCardCount")->property("text").toString(),
                     QString("%1 cartes").arg(deck.cards()->size()));
            QVERIFY(!sections.mainDeck.isEmpty());
            const DeckValidation verdict = DeckValidation::fromJson(
                await(run.container.read(apiClientProvider)->get("/decks/1/validate"))
                    .bareObject());
            QVERIFY2(!verdict.complete(), "the demo deck is expected to lack cards");
            QCOMPARE(page->banner(), DeckDetailViewModel::Banner::Problems);
            QCOMPARE(run.ui->find("deckBannerSummary")->property("text").toString(),
                     verdict.summary());
            QVERIFY(run.ui->find("deckBannerProblems")->isVisible());
            QVERIFY(run.useDarkTheme(false));
            QVERIFY(run.screenshot("deck-invalid-light"));
            QVERIFY(run.useDarkTheme(true));
            QVERIFY(run.screenshot("deck-invalid-dark"));
            QVERIFY(run.useDarkTheme(false));

            // The first main-deck card's button takes it off, on the server too.
            const QString mainTitle = QString("Maindeck (%1)").arg(sections.mainDeck.size());
            QQuickItem* mainSection = nullptr;
            for (int i = 0; i < 3 && !mainSection; ++i) {
                QQuickItem* section = run.ui->find(QString("deckSection%1").arg(i));
                auto* title =
                    section ? section->findChild<QQuickItem*>("deckSectionTitle") : nullptr;
                if (title && title->property("text").toString() == mainTitle)
                    mainSection = section;
            }
            QVERIFY(mainSection);
            QQuickItem* firstRow = itemNamed(mainSection, "deckCard0");
            QVERIFY(firstRow);
            const qint64 removed = sections.mainDeck.first().card().id();
            QVERIFY(run.ui->click(itemNamed(firstRow, "deckCardRemove")));
            const auto stillThere = [&] {
                const DeckModel now = serverDeck(run, 1);
                for (const DeckCardModel& entry : *now.cards())
                    if (entry.card().id() == removed && !entry.isSideboard())
                        return true;
                return false;
            };
            QVERIFY(UiHarness::waitFor([&] { return !stillThere(); }, 10000));
            QVERIFY(UiHarness::waitFor(
                [&] {
                    return run.ui->find("deckCardCount")->property("text").toString() ==
                           QString("%1 cartes").arg(deck.cards()->size() - 1);
                },
                10000));
            // The banner keeps the verdict it had until a refresh.
            QCOMPARE(run.ui->find("deckBannerSummary")->property("text").toString(),
                     verdict.summary());
        }
        {
            // Restarted with the session restored, the location is opened at once; an unknown
            // one shows the not-found page.
            AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
            QVERIFY(run.load());
            run.host->openOnceSignedIn(*openOption("/nulle-part"));
            QVERIFY(run.shows("notFoundScreen"));
        }
    }
};

QTEST_MAIN(TestDecksEndToEnd)
#include "tst_decks_e2e.moc"
