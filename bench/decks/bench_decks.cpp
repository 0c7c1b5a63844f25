// Prints how fast the deck editor shows a card added from its field, against lumora-server and
// its demo catalogue on loopback: a deck of 100 cards is made, then 30 more cards are added one
// by one as a user adds them ("1 <name>", the suggestions come, Enter), each timed from the Enter
// to the first frame drawn with the card's row in the deck.
#include "frame_clock.h"
#include "running_app.h"
#include "sample_stats.h"
#include "scrolling.h"
#include "server_run.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/storage/storage_providers.h"
#include "features/decks/presentation/screens/deck_detail_view_model.h"
#include "shared/models/card_model.h"
#include "shared/models/deck_model.h"
#include "shared/navigation/router_host.h"
#include "support/await_task.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

using namespace bench;

// Doubles as the index where the typed cards begin: cards 0 to 99 go into the deck through the
// API, cards 100 to 129 are added through the field.
constexpr int deckCards = 100;
constexpr int cardsToAdd = 30;

// A visible row of the editor showing `name`.
bool rowShown(QQuickItem* item, const QString& name) {
    // An item hidden by an ancestor also reports isVisible() false in Qt Quick, so the whole
    // branch can be dropped here. Null counts as not shown.
    if (!item || !item->isVisible())
        return false;
    // The row is matched on its name as well as its object name, since the deck already holds rows
    // for other cards.
    if (item->objectName().startsWith(QLatin1String("deckCard")) &&
        item->property("name").toString() == name)
        return true;
    for (QQuickItem* child : item->childItems())
        if (rowShown(child, name))
            return true;
    return false;
}

int run(const QUrl& apiUrl) {
    RunningApp app;
    if (!app.start(apiUrl)) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }
    printMachine(app);
    try {
        if (!app.signUp()) {
            std::fprintf(stderr, "the home page did not show after signing up\n");
            return 1;
        }
        // The set-up requests go through the app's own client, which is why they come after
        // signUp().
        lumora::ApiClient& api = *app.root->container().read(lumora::apiClientProvider);
        // 130 cards of the catalogue: 100 for the deck, 30 to add.
        QList<lumora::CardModel> cards;
        // With full pages of 50, three requests give 150 cards, enough for the 130 needed. The
        // page limit ends the loop after 19 requests when the catalogue is smaller, and the check
        // below then reports it.
        for (int page = 1; cards.size() < deckCards + cardsToAdd && page < 20; ++page)
            cards += lumora::test::await(
                         api.get(QStringLiteral("/cards"), {{QStringLiteral("page"), page},
                                                            {QStringLiteral("per_page"), 50}}))
                         .page<lumora::CardModel>()
                         .items;
        // The cards.at(i) calls further down reach index 129 and rely on this check.
        if (cards.size() < deckCards + cardsToAdd) {
            std::fprintf(stderr, "the catalogue has too few cards\n");
            return 1;
        }
        const auto deck = lumora::test::await(api.post(QStringLiteral("/decks"),
                                                       lumora::json::Json{{"name", "Banc d'essai"},
                                                                          {"format", "commander"}}))
                              .bareRecord<lumora::DeckModel>();
        const QString cardsPath = QStringLiteral("/decks/%1/cards").arg(deck.id());
        // Each request is awaited before the next, so the deck holds its cards before the editor
        // is opened on it.
        for (int i = 0; i < deckCards; ++i)
            lumora::test::await(api.post(
                cardsPath, lumora::json::Json{{"card_id", cards.at(i).id()}, {"quantity", 1}}));

        app.root->navigator()->push(QStringLiteral("/decks/%1").arg(deck.id()));
        if (!app.shows(QStringLiteral("deckAddField"))) {
            std::fprintf(stderr, "the deck editor did not show\n");
            return 1;
        }
        auto* editor = qobject_cast<lumora::DeckDetailViewModel*>(
            app.findDeclared(QStringLiteral("deckDetailViewModel")));
        // The null test must stay first, because the lambda dereferences editor. Waiting for the
        // exact count keeps the first timed addition from starting on a half-loaded deck.
        if (!editor || !waitUntil(
                           [&] {
                               return editor->shownDeck() && editor->shownDeck()->cards() &&
                                      editor->shownDeck()->cards()->size() == deckCards;
                           },
                           15000)) {
            std::fprintf(stderr, "the deck did not load\n");
            return 1;
        }
        settle(1000);

        // Both items are looked up once and used for all the additions, so the editor page has to
        // stay open throughout the loop.
        QQuickItem* field = app.find(QStringLiteral("deckAddField"));
        QQuickItem* body = app.find(QStringLiteral("deckBody"));
        std::vector<double> samples;
        for (int i = deckCards; i < deckCards + cardsToAdd; ++i) {
            const QString name = cards.at(i).name();
            // The Return key below is sent to the window, which delivers it to the item with
            // focus.
            QMetaObject::invokeMethod(field, "forceActiveFocus");
            field->setProperty("text", QStringLiteral("1 ") + name);
            // Qt Quick's textEdited signal comes only for edits by the user, not for text set from
            // code, so the view model is told of the text directly.
            editor->addTextEdited(QStringLiteral("1 ") + name);
            // The suggestions for that name have come, as a user waits for them before Enter.
            if (!waitUntil(
                    [&] {
                        // The query is compared with the bare name, without the "1 " prefix. A
                        // match alone is not enough: the previous card's rows could still be there
                        // while the new answer loads, so loading must be over too.
                        const auto& query = editor->suggestedCards().query();
                        return query && *query == name && !editor->suggestedCards().loading() &&
                               editor->suggestedCards().rowCount() > 0;
                    },
                    10000)) {
                std::fprintf(stderr, "no suggestion came for %s\n", qPrintable(name));
                return 1;
            }
            settle(100);
            // Zero means the row has not been seen yet. The callback sets the mark once, so later
            // frames that also show the row do not move it.
            int mark = 0;
            const auto connection =
                QObject::connect(app.window.get(), &QQuickWindow::afterAnimating, [&] {
                    // afterAnimating comes on the GUI thread before the scene is synchronised, so
                    // the item tree can be walked here and the mark precedes the frame that draws
                    // the row.
                    if (mark == 0 && rowShown(body, name))
                        mark = app.clock->mark();
                });
            // Read before the key is sent, so the handling of the key counts in the sample.
            const double pressed = app.clock->now();
            QTest::keyClick(app.window.get(), Qt::Key_Return);
            const bool shown = waitUntil([&] { return mark != 0; }, 10000);
            // The callback holds references to mark and name, which end with this pass of the
            // loop, so it is disconnected whether or not the row appeared.
            QObject::disconnect(connection);
            // The mark only says that the row is in the scene; the time wanted is that of the
            // frame drawn after it.
            const std::optional<double> drawn =
                shown ? app.clock->frameAfter(mark, 5000) : std::nullopt;
            if (!drawn) {
                std::fprintf(stderr, "%s did not show in the deck\n", qPrintable(name));
                return 1;
            }
            // Enter at 5000.0 ms and the frame at 5042.5 ms give a sample of 42.5 ms.
            samples.push_back(*drawn - pressed);
            settle(300); // the verdict and the collection's counts that follow
        }
        std::printf("deck editor, a deck of %d cards: from Enter in the add field to the first "
                    "frame showing the card added (%d cards):\n",
                    deckCards, cardsToAdd);
        // All 30 samples are present here, as a failed addition returns earlier. The median is the
        // mean of sorted samples 14 and 15 counted from 0, and p90 is sample 26 (0.9 × 29 = 26.1,
        // cut down).
        std::printf("  median %.1f ms, p90 %.1f ms, min %.1f ms, max %.1f ms\n", median(samples),
                    percentile(samples, 0.9), *std::min_element(samples.begin(), samples.end()),
                    *std::max_element(samples.begin(), samples.end()));
        lumora::test::await(app.root->container().read(lumora::secureStorageProvider)->clearAll());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the deck editor run failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Declared first and so destroyed last: the folder holds the server's database and must
    // outlive the server object.
    QTemporaryDir home;
    bench::useThrowAwayFolders(home.path());
    QGuiApplication application(argc, argv);
    bench::nameLikeTheProgram();
    try {
        const std::string db = (home.path() + QStringLiteral("/db.sqlite")).toStdString();
        // Port 0 lets the system choose a free port, so the address is built from server.port()
        // afterwards.
        bench::ServerRun server({"--port", "0", "--db", db, "--catalogue", LUMORA_CATALOGUE_DIR});
        return run(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(server.port())));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumora-server: %s\n", error.what());
        return 1;
    }
}
