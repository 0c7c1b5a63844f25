// A deck's editor against a scripted backend: its boards, the validation banner's texts, the
// changes (copies, removal, a card added by name) shown at once, sent, and followed by a new
// check; the undo of the last ones; and the deck handed over with the navigation standing in
// until the first load.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/decks/data/deck_layout.h"
#include "features/decks/presentation/screens/deck_detail_view_model.h"
#include "support/card_records.h"
#include "support/model_rows.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Body = DeckDetailViewModel::Body;
using Banner = DeckDetailViewModel::Banner;

// QTest carries a data column through Qt's meta-type system, so Json is declared to it for
// addColumn<Json> and QFETCH(Json, ...). The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Json)

namespace {

// The entry's id is ten times its card's.
Json entry(qint64 cardId, const char* name, const QString& board, qint64 quantity = 1) {
    // The flags follow from the board: "maybe" and an empty board leave both false, so only the
    // "board" text tells them from "main". For entry(5, "Bolt", "main", 4) the entry's id is 50
    // and the card's is 5; the tests need both, since a PATCH goes to /cards/50 but a DELETE to
    // /cards/5.
    return Json{{"id", cardId * 10},
                {"card", cardJson(cardId, name)},
                {"quantity", quantity},
                {"isSideboard", board == "sideboard"},
                {"isCommander", board == "commander"},
                {"board", board.toStdString()},
                {"printingId", nullptr}};
}

// The cards are passed on as given, null included, so a test can send "cards": null. The id 7 is
// the one that the scripted routes and page.open() use.
Json deck(Json cards, const char* name = "Rouge") {
    Json d{{"id", 7}, {"name", name}, {"format", "modern"}, {"description", "Rapide"}};
    d["cards"] = std::move(cards);
    return d;
}

// Flattens each section to "title:name,name", such as "Deck principal (5):A,B", so that a whole
// page compares as one list. A section without a row model reads "(no rows)", which keeps it apart
// from an empty one, "Deck principal (0):".
QStringList titles(const QVariantList& sections) {
    QStringList shown;
    for (const QVariant& section : sections) {
        const auto* rows = section.toMap().value("rows").value<QAbstractItemModel*>();
        const QStringList names = rows ? roleTexts(rows, "name") : QStringList{"(no rows)"};
        shown.append(section.toMap().value("title").toString() + ":" + names.join(','));
    }
    return shown;
}

// Each test builds its own server and container, so no scripted route or recorded request carries
// over. The server is declared first: its URL is needed when the client is built, and it is
// destroyed after the container that holds that client. The override is in place before a page is
// created on the scope.
struct Rig {
    Rig() {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
    }
    // Counts since the rig was built, so expected values include the first load. Only the path is
    // compared; a request's query is held apart and does not affect the match.
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }
    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

// The tests drive the view model without any QML. A check made right after a call, with no
// waitFor, is deliberate: it proves that the change shows before the server has answered. Effects
// that need an answer are waited for. The page is declared after the rig in each test, so it is
// destroyed before the container it points to.
class TestDecks : public QObject {
    Q_OBJECT

private slots:
    // The queue is shared by the whole process and QTest calls init() before each test and data
    // row, so a message left by one cannot satisfy the wait in another.
    void init() { MessageQueue::instance()->clear(); }

    void sections_data() {
        QTest::addColumn<Json>("cards");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("count");
        // Titles and the count add up copies, not entries: 4 of A and 1 of B give 5.
        QTest::newRow("main deck only")
            << Json::array({entry(1, "A", "main", 4), entry(2, "B", "main")})
            << QStringList{"Deck principal (5):A,B"} << "5 cartes";
        // The main section stays when it is empty, unlike the other boards, which have no section
        // without cards.
        QTest::newRow("no cards") << Json::array() << QStringList{"Deck principal (0):"}
                                  << "0 cartes";
        QTest::newRow("cards null")
            << Json(nullptr) << QStringList{"Deck principal (0):"} << "0 cartes";
        // The count is the deck's own: the sideboard and the cards considered are left out.
        QTest::newRow("every board")
            << Json::array({entry(1, "Cmd", "commander"), entry(2, "A", "main", 4),
                            entry(3, "Side", "sideboard", 2), entry(4, "Maybe", "maybe", 3)})
            << QStringList{"Commandant (1):Cmd", "Deck principal (4):A", "Réserve (2):Side",
                           "À l'étude (3):Maybe"}
            << "5 cartes";
    }
    void sections() {
        QFETCH(Json, cards);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.server.on("GET", "/api/v1/decks/7", ScriptedReply::json(deck(cards)));
        // Validation and availability are held back, so the boards must show without them and the
        // banner must still read Checking at the end.
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::stall());
        rig.server.on("GET", "/api/v1/decks/7/availability", ScriptedReply::stall());
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Deck; }));
        QCOMPARE(titles(page.sections()), expected);
        QTEST(page.cardCountText(), "count");
        QCOMPARE(page.banner(), Banner::Checking);
    }

    void bannerTexts_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("banner");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("illegal");
        QTest::addColumn<QString>("missing");
        // Complete needs a valid deck with nothing missing; all three texts are then empty. The
        // null list counts as no names.
        QTest::newRow("valid and complete")
            << Json{{"valid", true}, {"illegal_cards", nullptr}, {"missing_from_collection", {}}}
            << int(Banner::Complete) << ""
            << ""
            << "";
        // With neither names nor rules to count, the summary still says "0 carte(s) illégale(s)",
        // so a refused deck does not get an empty banner.
        QTest::newRow("invalid without names")
            << Json{{"valid", false}} << int(Banner::Problems) << "0 carte(s) illégale(s)"
            << ""
            << "";
        // When there are no illegal cards but a rule is broken, the summary counts the entries of
        // "problems" instead of announcing zero illegal cards.
        QTest::newRow("too small: the rules are counted")
            << Json{{"valid", false},
                    {"illegal_cards", Json::array()},
                    {"problems", Json::array({{{"code", "deck_size"},
                                               {"message", "Le deck doit compter au moins 60 "
                                                           "cartes (0 actuellement)."},
                                               {"cards", Json::array()}}})}}
            << int(Banner::Problems) << "1 règle(s) du format non respectée(s)"
            << ""
            << "";
        // A valid deck is still a problem when the collection lacks cards: "valid" alone does not
        // decide the banner.
        QTest::newRow("valid, two missing")
            << Json{{"valid", true}, {"missing_from_collection", {"A", "B"}}}
            << int(Banner::Problems) << "2 manquante(s) en collection"
            << ""
            << "Manquantes : A, B";
        QTest::newRow("three names, no ellipsis")
            << Json{{"valid", false}, {"illegal_cards", {"A", "B", "C"}}} << int(Banner::Problems)
            << "3 carte(s) illégale(s)"
            << "Illégales : A, B, C"
            << "";
        // "valid" is a string here, not a boolean, and the problems must be reported all the same.
        // The fourth name turns into the ellipsis while the summary keeps the full count, 4; its
        // two parts are joined by " · ".
        QTest::newRow("four names and both parts")
            << Json{{"valid", "yes"},
                    {"illegal_cards", {"A", "B", "C", "D"}},
                    {"missing_from_collection", {"E"}}}
            << int(Banner::Problems) << "4 carte(s) illégale(s) · 1 manquante(s) en collection"
            << "Illégales : A, B, C…"
            << "Manquantes : E";
    }
    void bannerTexts() {
        QFETCH(Json, answer);
        Rig rig;
        rig.server.on("GET", "/api/v1/decks/7", ScriptedReply::json(deck(Json::array())));
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::json(answer));
        rig.server.on("GET", "/api/v1/decks/7/availability", ScriptedReply::stall());
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        // Availability never arrives in this test, so the verdict has to settle the banner without
        // it.
        QVERIFY(UiHarness::waitFor([&] { return page.banner() != Banner::Checking; }));
        QTEST(int(page.banner()), "banner");
        QTEST(page.bannerSummary(), "summary");
        QTEST(page.bannerIllegal(), "illegal");
        QTEST(page.bannerMissing(), "missing");
        // The expected list is parsed from the same answer, so this checks that the page hands the
        // problems on unchanged, not how they are parsed.
        QCOMPARE(page.bannerProblems(), DeckValidation::fromJson(answer).problems);
    }

    // A removal names the card and its board; the entry goes at once, and the verdict and the
    // collection's counts are asked for again. A failure says so and shows the deck the backend
    // holds.
    void removal() {
        Rig rig;
        // This reply is fixed: it goes on holding both cards after the removals, which is how a
        // reload can be told from a local change further down.
        rig.server.on("GET", "/api/v1/decks/7",
                      ScriptedReply::json(deck(Json::array(
                          {entry(5, "Bolt", "main", 4), entry(6, "Bolt side", "sideboard")}))));
        rig.server.on("GET", "/api/v1/decks/7/validate",
                      ScriptedReply::json({{"valid", false}, {"illegal_cards", {"Bolt"}}}));
        rig.server.on(
            "GET", "/api/v1/decks/7/availability",
            ScriptedReply::json(
                {{"deckId", 7},
                 {"entries", Json::array({{{"id", 50}, {"owned", 1}, {"missing", 3}}})}}));
        // Read by the handler at each request, so the same route accepts the first removal of card
        // 5 and refuses the second.
        bool fail = false;
        rig.server.on("DELETE", "/api/v1/decks/7/cards/5", [&](const RecordedRequest&) {
            return fail ? ScriptedReply::json({{"message", "non"}}, 500) : ScriptedReply::empty();
        });
        rig.server.on("DELETE", "/api/v1/decks/7/cards/6", ScriptedReply::empty());
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        // The first check and availability requests must be in before anything is removed, because
        // the counts of 2 awaited below start from them.
        QVERIFY(UiHarness::waitFor([&] {
            return page.body() == Body::Deck && page.banner() == Banner::Problems &&
                   rig.count("GET", "/api/v1/decks/7/availability") == 1;
        }));
        // A request received is not yet an answer shown, hence this second wait. "1 / 4" is the 1
        // copy owned against the 4 in the deck.
        QVERIFY(UiHarness::waitFor([&] {
            const auto* rows =
                page.sections().at(0).toMap().value("rows").value<QAbstractItemModel*>();
            return roleTexts(rows, "ownedText") == QStringList{"1 / 4"};
        }));

        // Takes the entry's id, 60, while the request below names card 6 and its board. The
        // emptied sideboard loses its section at once.
        page.removeEntry(60);
        QCOMPARE(titles(page.sections()), QStringList{"Deck principal (4):Bolt"});
        page.removeEntry(50);
        QCOMPARE(titles(page.sections()), QStringList{"Deck principal (0):"});
        // One request of each kind came from the load; the second is the new check that follows
        // the two removals.
        QVERIFY(UiHarness::waitFor([&] {
            return rig.count("GET", "/api/v1/decks/7/validate") == 2 &&
                   rig.count("GET", "/api/v1/decks/7/availability") == 2;
        }));
        QStringList queries;
        for (const RecordedRequest& r : rig.server.requests())
            if (r.method == "DELETE")
                queries.append(QString::fromLatin1(r.path + "?" + r.query));
        QCOMPARE(queries, (QStringList{"/api/v1/decks/7/cards/6?board=sideboard",
                                       "/api/v1/decks/7/cards/5?board=main"}));
        // Nothing was reloaded: the removals showed at once.
        QCOMPARE(rig.count("GET", "/api/v1/decks/7"), 1);

        // The backend still holds both cards, so reloading brings Bolt back and gives the refused
        // removal something to act on.
        page.refresh();
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/decks/7") == 2; }));
        QVERIFY(UiHarness::waitFor(
            [&] { return titles(page.sections()).value(0) == "Deck principal (4):Bolt"; }));
        fail = true;
        page.removeEntry(50);
        // The message joins the card's name and the backend's own reason, "non".
        QVERIFY(UiHarness::waitFor([&] {
            return MessageQueue::instance()->text() == "« Bolt » n'a pas été retirée : non";
        }));
        // The third load is started by the failure itself, after those of open() and refresh(); it
        // replaces the row that was taken away too early.
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/decks/7") == 3; }));
        QVERIFY(UiHarness::waitFor(
            [&] { return titles(page.sections()).value(0) == "Deck principal (4):Bolt"; }));
    }

    // A copy more shows at once and is sent as the new count; a card named in the field is
    // found in the catalogue (its very name before a longer one) and added to the board chosen;
    // the undo puts back what each change touched, the last first.
    void changesAndUndo() {
        Rig rig;
        // Stands for the backend's state: the handlers below change it and each load returns it,
        // so waiting on it shows what was really sent.
        Json shown = deck(Json::array({entry(5, "Bolt", "main", 4)}));
        rig.server.on("GET", "/api/v1/decks/7",
                      [&](const RecordedRequest&) { return ScriptedReply::json(shown); });
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::json({{"valid", true}}));
        rig.server.on("GET", "/api/v1/decks/7/availability", ScriptedReply::json(Json::object()));
        rig.server.on("PATCH", "/api/v1/decks/7/cards/50", [&](const RecordedRequest& r) {
            shown["cards"][0]["quantity"] = r.jsonBody()["quantity"];
            return ScriptedReply::json(shown);
        });
        rig.server.on("GET", "/api/v1/cards", [](const RecordedRequest&) {
            // The longer name comes first, so taking the first result would add card 8 instead of
            // 9.
            return ScriptedReply::json(
                {{"data", Json::array({cardJson(8, "Pyroblast"), cardJson(9, "Pyro")})},
                 {"meta", {{"total", 2}}}});
        });
        rig.server.on("POST", "/api/v1/decks/7/cards", [&](const RecordedRequest& r) {
            const Json body = r.jsonBody();
            shown["cards"].push_back(entry(body["card_id"].get<qint64>(), "Pyro", "sideboard",
                                           body["quantity"].get<qint64>()));
            return ScriptedReply::json(shown, 201);
        });
        rig.server.on("DELETE", "/api/v1/decks/7/cards/9", [&](const RecordedRequest&) {
            // Pyro was appended after Bolt, so it is at index 1.
            shown["cards"].erase(1);
            return ScriptedReply::empty();
        });
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Deck; }));
        QVERIFY(!page.canUndo());

        // The argument is a difference, +1, but the PATCH carries the resulting count, 4 + 1 = 5.
        page.changeQuantity(50, 1);
        QCOMPARE(titles(page.sections()), QStringList{"Deck principal (5):Bolt"});
        QVERIFY(UiHarness::waitFor([&] { return shown["cards"][0]["quantity"] == 5; }));

        // A count of zero and a blank text are refused on the spot. They must send nothing either:
        // the first POST found below is the one for 3 copies.
        QVERIFY(!page.addFromText("0 Pyro", "sideboard"));
        QVERIFY(!page.addFromText("   ", "sideboard"));
        // "3x" gives the quantity and the name matches whatever its case, so this adds 3 of card
        // 9.
        QVERIFY(page.addFromText("3x pyro", "sideboard"));
        QVERIFY(UiHarness::waitFor([&] { return page.sections().size() == 2; }));
        QCOMPARE(titles(page.sections()).value(1), QString("Réserve (3):Pyro"));
        const auto posted =
            std::find_if(rig.server.requests().begin(), rig.server.requests().end(),
                         [](const RecordedRequest& r) { return r.method == "POST"; });
        QVERIFY(posted != rig.server.requests().end());
        // The body is compared as text, so the order of its keys counts as well as their values.
        QCOMPARE(QString::fromStdString(posted->jsonBody().dump()),
                 QString(R"({"quantity":3,"board":"sideboard","card_id":9})"));

        // Undo: the card added goes, then the copy more.
        QVERIFY(page.canUndo());
        // Undoing the addition deletes card 9, and the section goes with it. That is awaited
        // before the second undo, which sends the quantity 4 again.
        page.undo();
        QVERIFY(UiHarness::waitFor([&] { return page.sections().size() == 1; }));
        page.undo();
        QVERIFY(UiHarness::waitFor([&] { return shown["cards"][0]["quantity"] == 4; }));
        QVERIFY(UiHarness::waitFor(
            [&] { return titles(page.sections()) == QStringList{"Deck principal (4):Bolt"}; }));
        // Two changes, two undos: the refused texts left no step behind.
        QVERIFY(!page.canUndo());
    }

    // An entry's menu offers the other boards (no commander outside the commander formats), the
    // card's printings and the removal; a printing chosen is sent and shown on the row.
    void entryMenuAndPrinting() {
        Rig rig;
        Json bolt = entry(5, "Bolt", "main", 4);
        // Replaces the plain card with one that has two printings, 51 and 52, so the menu has some
        // to offer.
        bolt["card"] = card(5, {printing(51, false), printing(52, false)}).toJson();
        Json shown = deck(Json::array({bolt}));
        rig.server.on("GET", "/api/v1/decks/7",
                      [&](const RecordedRequest&) { return ScriptedReply::json(shown); });
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::json({{"valid", true}}));
        rig.server.on("GET", "/api/v1/decks/7/availability", ScriptedReply::json(Json::object()));
        rig.server.on("PATCH", "/api/v1/decks/7/cards/50", [&](const RecordedRequest& r) {
            // The request says "printing_id" while the deck's entry holds "printingId"; the
            // handler moves the value from one to the other.
            shown["cards"][0]["printingId"] = r.jsonBody()["printing_id"];
            return ScriptedReply::json(shown);
        });
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Deck; }));
        QStringList values;
        for (const QVariant& item : page.entryMenu(50))
            values.append(item.toMap().value("value").toString());
        QCOMPARE(values, (QStringList{"move:sideboard", "move:maybe", "printing:51", "printing:52",
                                      "remove"}));
        // Takes one of the menu's values as it stands: the action, a colon and its argument.
        page.chooseFromMenu(50, "printing:52");
        QVERIFY(UiHarness::waitFor([&] { return shown["cards"][0]["printingId"] == 52; }));
        // The model is fetched once, so the printing has to appear in this same model, not only in
        // a new one.
        const auto* rows = page.sections().at(0).toMap().value("rows").value<QAbstractItemModel*>();
        QVERIFY(UiHarness::waitFor(
            [&] { return roleTexts(rows, "printingText") == QStringList{"SET"}; }));
    }

    // The handed-over deck shows while the first load runs; a failed load shows the error (not
    // the handed-over deck) and "Réessayer" asks for the deck only.
    void handedOverDeckAndFailure() {
        Rig rig;
        int loads = 0;
        // Only the first load fails, and 200 ms late, which leaves time to see the handed-over
        // deck before the error. The later reply has another name, so the title tells which deck
        // is shown.
        rig.server.on("GET", "/api/v1/decks/7", [&](const RecordedRequest&) {
            ++loads;
            return loads == 1 ? ScriptedReply::json({{"message", "panne"}}, 500).after(200ms)
                              : ScriptedReply::json(
                                    deck(Json::array({entry(1, "A", "")}), "Rouge chargé"));
        });
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::json({{"valid", true}}));
        rig.server.on("GET", "/api/v1/decks/7/availability", ScriptedReply::json(Json::object()));
        DeckDetailViewModel page(&rig.scope);
        page.open(7, DeckModel::fromJson(deck(Json::array(), "Rouge transmis")));
        // Checked without waiting: the handed-over deck must be there as soon as open() returns.
        QCOMPARE(page.body(), Body::Deck);
        QCOMPARE(page.title(), QString("Rouge transmis"));
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Error; }));
        // The title falls back to "Deck", so nothing of the handed-over deck remains beside the
        // error.
        QCOMPARE(page.title(), QString("Deck"));
        QVERIFY(page.errorText().startsWith("Erreur : "));

        page.retry();
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Deck; }));
        QCOMPARE(page.title(), QString("Rouge chargé"));
        // The only check is the one made on opening; the retry did not ask for another.
        QCOMPARE(rig.count("GET", "/api/v1/decks/7/validate"), 1);
    }
};

QTEST_MAIN(TestDecks)
#include "tst_decks.moc"
