// labels: e2e;keyring
// The deck editor in a real window against a real lumora-server with the demo account, driven
// from the keyboard as a user drives it: a card added by typing "4 <name>" and Enter, its copies
// changed with + and −, moved to the sideboard from its menu, removed with Delete, each change
// undone with Ctrl+Z; the deck made public and its link copied. Screenshots at 1280x800 and
// 800x600.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/decks/presentation/screens/deck_detail_view_model.h"
#include "shared/models/wishlist_item_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

// Runs one long editing session and checks most steps twice over: what the window shows, and what
// the server has stored when asked again. The server and the keyring service are set up once for
// the class.
class TestDeckEditorEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    // Holds the preferences file and is deleted along with the test object.
    QTemporaryDir m_dir;
    // Stays empty until the server has started, which is how cleanupTestCase knows whether there
    // is anything to clear.
    QString m_service;

    // The client comes from the running app's own container, so the checks use the session opened
    // by the login in the window. Call it after that login.
    static ApiClient& api(AppRun& run) { return *run.container.read(apiClientProvider); }
    // Fetches the deck anew on every call, so a wait built on it sees what was saved and not what
    // the window believes.
    static DeckModel serverDeck(AppRun& run, qint64 id) {
        return await(api(run).get(QString("/decks/%1").arg(id))).bareRecord<DeckModel>();
    }
    // "board:quantity" of each entry of the card named `name`, in the deck's order.
    static QStringList placesOf(const DeckModel& deck, const QString& name) {
        // A card held in two boards gives two entries, and a card that is not in the deck gives an
        // empty list. Four copies in the main board read "main:4".
        QStringList places;
        for (const DeckCardModel& entry : *deck.cards())
            if (entry.card().name() == name)
                places.append(QString("%1:%2").arg(entry.board()).arg(entry.quantity()));
        return places;
    }
    // Searches depth first and returns the first visible match, or null. root itself is not tested
    // and must not be null.
    static QQuickItem* within(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem* found = within(child, name))
                return found;
        }
        return nullptr;
    }
    // The visible row showing `name`, or null.
    static QQuickItem* rowNamed(AppRun& run, const QString& name) {
        // Null while the deck's body does not exist yet, so callers can poll this from a wait.
        QQuickItem* body = run.ui->find("deckBody");
        if (!body)
            return nullptr;
        // A std::function, because the lambda has to call itself by name.
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            for (QQuickItem* child : item->childItems()) {
                // A hidden item is skipped with everything under it, so a row in a list that is
                // not showing counts as absent.
                if (!child->isVisible())
                    continue;
                // The prefix alone also fits parts of a row such as "deckCardMenu"; the name
                // property tells the wanted row apart.
                if (child->objectName().startsWith("deckCard") &&
                    child->property("name").toString() == name)
                    return child;
                if (QQuickItem* found = search(child))
                    return found;
            }
            return nullptr;
        };
        return search(body);
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-deck-editor");
    }

    void cleanupTestCase() {
        // Qt Test runs this even when initTestCase skipped or failed, and m_service is then still
        // empty.
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    // Each step starts from what the one before left. Banefire goes main:4, main:5, main:4, back
    // to main:5 by undo, sideboard:5, gone, then sideboard:5 and main:5 by two undos. A step added
    // or moved changes what the later undos bring back.
    void editADeckFromTheKeyboard() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        // Created through the API before the decks tab is opened, so the session starts from an
        // empty deck with a known id.
        const DeckModel made =
            await(api(run).post("/decks", json::Json{{"name", "Essai"}, {"format", "modern"}}))
                .bareRecord<DeckModel>();
        const QString card = "Banefire";

        QVERIFY(run.ui->click("navDecks"));
        QVERIFY(run.shows("decksScreen"));
        // Filtering by name makes the first tile the new deck, whatever other decks the demo
        // account has.
        QVERIFY(run.ui->click("deckSearchField"));
        run.ui->typeText("Essai");
        QVERIFY(run.shows("deckTile0"));
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("deckDetailScreen"));
        // The screen can show before its deck has loaded, so the test also waits for the body to
        // turn to Deck.
        auto* page = run.ui->findAs<DeckDetailViewModel>("deckDetailViewModel");
        QVERIFY(
            UiHarness::waitFor([&] { return page->body() == DeckDetailViewModel::Body::Deck; }));

        // Ctrl+F, "4 Banefire", the suggestion, Enter.
        run.ui->pressKey(Qt::Key_F, Qt::ControlModifier);
        // The leading number is the count of copies and the rest is the name to look up.
        run.ui->typeText("4 " + card);
        // Enter takes the first suggestion, so it is pressed once that suggestion is Banefire and
        // not an earlier result.
        QVERIFY(UiHarness::waitFor(
            [&] {
                QQuickItem* first = run.ui->find("deckSuggestion0");
                return first && first->isVisible() && first->property("name").toString() == card;
            },
            10000));
        QVERIFY(run.screenshot("deck-editor-suggestions-1280x800"));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor([&] { return rowNamed(run, card); }, 10000));
        QCOMPARE(placesOf(serverDeck(run, made.id()), card), QStringList{"main:4"});
        QCOMPARE(run.ui->find("deckAddField")->property("text").toString(), QString());
        // The collection's count comes by itself.
        QVERIFY(UiHarness::waitFor(
            [&] { return rowNamed(run, card)->property("ownedText").toString().endsWith("/ 4"); },
            10000));

        // + and − on the focused row, then Ctrl+Z undoes the −.
        rowNamed(run, card)->forceActiveFocus();
        run.ui->pressKey(Qt::Key_Plus);
        // Waiting for the server after each key keeps the changes in a known order, which the undo
        // below relies on.
        QVERIFY(UiHarness::waitFor(
            [&] { return placesOf(serverDeck(run, made.id()), card) == QStringList{"main:5"}; },
            10000));
        run.ui->pressKey(Qt::Key_Minus);
        QVERIFY(UiHarness::waitFor(
            [&] { return placesOf(serverDeck(run, made.id()), card) == QStringList{"main:4"}; },
            10000));
        // Undo takes back the latest change alone: the − goes and the + stays, so the count
        // returns to 5.
        run.ui->pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(UiHarness::waitFor(
            [&] { return placesOf(serverDeck(run, made.id()), card) == QStringList{"main:5"}; },
            10000));
        // The server is right already; the row has to follow it.
        QVERIFY(UiHarness::waitFor(
            [&] { return rowNamed(run, card)->property("quantity").toInt() == 5; }));

        // The menu moves it to the sideboard; Delete takes it off; Ctrl+Z twice brings it back
        // where it was.
        QVERIFY(run.ui->popupsClosed());
        // The button is looked up inside Banefire's row, so one belonging to another row can't be
        // picked.
        QVERIFY(run.ui->click(within(rowNamed(run, card), "deckCardMenu")));
        QVERIFY(run.shows("menuEntry_move:sideboard"));
        QVERIFY(run.screenshot("deck-editor-menu-1280x800"));
        QVERIFY(run.ui->click("menuEntry_move:sideboard"));
        QVERIFY(UiHarness::waitFor(
            [&] {
                return placesOf(serverDeck(run, made.id()), card) == QStringList{"sideboard:5"};
            },
            10000));
        // The row is looked up again after the move instead of keeping the earlier pointer, as the
        // list may have replaced the item.
        QVERIFY(UiHarness::waitFor([&] { return rowNamed(run, card); }));
        rowNamed(run, card)->forceActiveFocus();
        run.ui->pressKey(Qt::Key_Delete);
        QVERIFY(UiHarness::waitFor(
            [&] { return placesOf(serverDeck(run, made.id()), card).isEmpty(); }, 10000));
        QVERIFY(UiHarness::waitFor([&] { return !rowNamed(run, card); }));
        // The first undo restores the deletion, with all 5 copies on the sideboard where they were
        // deleted.
        run.ui->pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(UiHarness::waitFor(
            [&] {
                return placesOf(serverDeck(run, made.id()), card) == QStringList{"sideboard:5"};
            },
            10000));
        QVERIFY(UiHarness::waitFor([&] { return rowNamed(run, card); }, 10000));
        // The second undo reaches past the deletion to the move and puts the copies back in the
        // main board.
        run.ui->pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(UiHarness::waitFor(
            [&] { return placesOf(serverDeck(run, made.id()), card) == QStringList{"main:5"}; },
            10000));

        // The missing copies onto the wishlist, once: a second time adds nothing.
        const auto wishedCopies = [&] {
            // Adds up quantities over the entries of that name, so the result is 0 when there is
            // none and grows if the card is added twice.
            qint64 copies = 0;
            for (const WishlistItemModel& item :
                 await(api(run).get("/wishlist")).list<WishlistItemModel>())
                if (item.card().name() == card)
                    copies += item.quantity();
            return copies;
        };
        QCOMPARE(wishedCopies(), qint64(0));
        // Looks in the panel beside the list, the one showing at this width, which is why the
        // wishlist steps come before the window is narrowed. Null until the button is visible.
        const auto wishButton = [&] {
            return within(run.ui->find("deckChartsBeside"), "deckWishMissing");
        };
        QVERIFY(UiHarness::waitFor([&] { return wishButton(); }, 10000));
        QVERIFY(run.ui->click(wishButton()));
        QVERIFY(UiHarness::waitFor([&] { return wishedCopies() == 5; }, 10000));
        // Empties the queue so that the text awaited next can't be a message left from the first
        // click.
        MessageQueue::instance()->clear();
        QVERIFY(run.ui->click(wishButton()));
        QVERIFY(UiHarness::waitFor(
            [] {
                return MessageQueue::instance()->text() ==
                       "Tout ce qui manque est déjà dans la wishlist";
            },
            10000));
        // Still 5, not 10: the second click found the missing copies already wished for.
        QCOMPARE(wishedCopies(), qint64(5));

        // Public: the server gives the page's address; "Copier le lien" copies it.
        QVERIFY(run.ui->click("deckPublicToggle"));
        QVERIFY(UiHarness::waitFor([&] { return serverDeck(run, made.id()).isPublic(); }, 10000));
        // Read once the deck is known to be public, since the address is dereferenced without a
        // check.
        const QString url = *serverDeck(run, made.id()).publicUrl();
        QVERIFY(url.contains("/d/"));
        QVERIFY(run.shows("deckCopyLink"));
        QVERIFY(run.ui->click("deckCopyLink"));
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        // Wide, the charts stand beside the list; at 800 px a switch shows them instead of it.
        QVERIFY(run.shows("deckChartsBeside"));
        // Banefire is the deck's one card, so the bars add up to its 5 copies whichever bar holds
        // them.
        qint64 spells = 0;
        for (const QVariant& bar : page->curve())
            spells += bar.toMap().value("count").toLongLong();
        QCOMPARE(spells, qint64(5));
        // The value may arrive after the deck, so this waits for an amount in euros without
        // checking the figure.
        QVERIFY(UiHarness::waitFor(
            [&] { return run.ui->find("deckValue")->property("text").toString().endsWith(" €"); },
            10000));
        QVERIFY(run.screenshot("deck-editor-1280x800"));
        run.ui->resize(QSize(800, 600));
        // The layout changes some time after the resize, and the screenshot must show the narrow
        // one.
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->find("deckChartsBeside")->isVisible(); }));
        QVERIFY(run.screenshot("deck-editor-800x600"));
        QVERIFY(run.ui->click("deckViewCharts"));
        QVERIFY(run.shows("deckChartsBelow"));
        // The card is still in the deck; its row is not found because the charts have taken the
        // list's place.
        QVERIFY(!rowNamed(run, card));
        QVERIFY(run.screenshot("deck-editor-charts-800x600"));
        QVERIFY(run.ui->click("deckViewCards"));
        QVERIFY(UiHarness::waitFor([&] { return rowNamed(run, card); }));
        QVERIFY(run.ui->click("deckPublicToggle"));
        QVERIFY(UiHarness::waitFor([&] { return !serverDeck(run, made.id()).isPublic(); }, 10000));
        // Once the deck is private the button may be gone or merely hidden, and either will do.
        QVERIFY(!run.ui->find("deckCopyLink") || !run.ui->find("deckCopyLink")->isVisible());
    }
};

QTEST_MAIN(TestDeckEditorEndToEnd)
#include "tst_deck_editor_e2e.moc"
