// labels: e2e;keyring
// A deck opened by location against a real lumora-server with the demo account: the location
// given at start-up waits for the sign-in, then the deck shows its boards and its validation
// banner; taking a main-deck card off (Delete) removes it on the server and the banner follows
// without a refresh.
// After a restart (session restored) an unknown location shows the not-found page.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/startup/startup_options.h"
#include "features/decks/data/deck_layout.h"
#include "features/decks/data/deck_list.h"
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
    // The section whose title starts with `title`.
    static QQuickItem* sectionTitled(AppRun& run, const QString& title) {
        for (int i = 0; i < 4; ++i) {
            QQuickItem* section = run.ui->find(QString("deckSection%1").arg(i));
            auto* heading = section ? section->findChild<QQuickItem*>("deckSectionTitle") : nullptr;
            if (heading && heading->property("text").toString().startsWith(title + " ("))
                return section;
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

            // What the server holds, by board, and its verdict in the banner.
            const DeckModel deck = serverDeck(run, 1);
            const DeckSections sections = DeckSections::of(deck);
            QCOMPARE(run.ui->find("deckTopBar")->property("title").toString(), deck.name());
            QCOMPARE(run.ui->find("deckFormat")->property("text").toString(),
                     deckFormatLabel(deck.format()));
            const qint64 copies =
                DeckSections::copies(sections.mainDeck) + DeckSections::copies(sections.commander);
            QCOMPARE(run.ui->find("deckCardCount")->property("text").toString(),
                     QString("%1 cartes").arg(copies));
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

            // Delete on the first main-deck row takes it off, on the server too, and the verdict
            // is checked again by itself.
            QQuickItem* mainSection = sectionTitled(run, "Deck principal");
            QVERIFY(mainSection);
            QQuickItem* firstRow = itemNamed(mainSection, "deckCard0");
            QVERIFY(firstRow);
            const qint64 removed = sections.mainDeck.first().card().id();
            firstRow->forceActiveFocus();
            run.ui->pressKey(Qt::Key_Delete);
            const auto stillThere = [&] {
                const DeckModel now = serverDeck(run, 1);
                for (const DeckCardModel& entry : *now.cards())
                    if (entry.card().id() == removed && entry.board() == "main")
                        return true;
                return false;
            };
            QVERIFY(UiHarness::waitFor([&] { return !stillThere(); }, 10000));
            QVERIFY(UiHarness::waitFor(
                [&] {
                    return run.ui->find("deckCardCount")->property("text").toString() ==
                           QString("%1 cartes").arg(copies - sections.mainDeck.first().quantity());
                },
                10000));
            const DeckValidation after = DeckValidation::fromJson(
                await(run.container.read(apiClientProvider)->get("/decks/1/validate"))
                    .bareObject());
            QVERIFY(after.summary() != verdict.summary());
            QVERIFY(UiHarness::waitFor(
                [&] {
                    return run.ui->find("deckBannerSummary")->property("text").toString() ==
                           after.summary();
                },
                10000));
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
