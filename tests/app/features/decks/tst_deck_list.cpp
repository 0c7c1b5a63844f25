// The decks tab's list: what a search keeps and in what order each sort puts the decks, and the
// deletion against a scripted backend that fails: a failed deletion leaves the deck, and a deck
// that comes back only in part says so.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/decks/data/deck_layout.h"
#include "features/decks/data/deck_list.h"
#include "features/decks/presentation/screens/decks_view_model.h"
#include "support/card_records.h"
#include "support/model_rows.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

DeckModel summary(qint64 id, const QString& name, const QString& format, double value,
                  qint64 cards) {
    return DeckModel(
        {.id = id, .name = name, .format = format, .cardCount = cards, .valueEur = value});
}

Json summaryJson(qint64 id, const char* name) {
    return Json{
        {"id", id},          {"name", name},         {"format", "modern"}, {"description", nullptr},
        {"isPublic", false}, {"commander", nullptr}, {"cardCount", 4},     {"colorIdentity", "R"},
        {"valid", true},     {"missingCopies", 0},   {"valueEur", 1.5},    {"publicUrl", nullptr}};
}

QStringList names(const QList<DeckModel>& decks) {
    QStringList shown;
    for (const DeckModel& deck : decks)
        shown.append(deck.name());
    return shown;
}

} // namespace

class TestDeckList : public QObject {
    Q_OBJECT

private slots:
    void init() { MessageQueue::instance()->clear(); }

    void searchAndOrder_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("expected");
        // Ids give the age: 4 is the newest.
        QTest::newRow("by name, accents and case aside")
            << "" << int(DeckSort::Name) << QStringList{"Élan vert", "elfes", "Rouge", "Rouge"};
        QTest::newRow("search ignores accents")
            << "elan" << int(DeckSort::Name) << QStringList{"Élan vert"};
        QTest::newRow("search matches the format's label")
            << "limit" << int(DeckSort::Name) << QStringList{"elfes"};
        QTest::newRow("nothing matches") << "zzz" << int(DeckSort::Name) << QStringList{};
        QTest::newRow("by format, then name")
            << "" << int(DeckSort::Format) << QStringList{"Élan vert", "elfes", "Rouge", "Rouge"};
        QTest::newRow("by value, dearest first, ties by name")
            << "" << int(DeckSort::Value) << QStringList{"Rouge", "Élan vert", "elfes", "Rouge"};
        QTest::newRow("by count, largest first")
            << "" << int(DeckSort::Cards) << QStringList{"Élan vert", "Rouge", "Rouge", "elfes"};
        QTest::newRow("newest first")
            << "" << int(DeckSort::Newest) << QStringList{"Rouge", "elfes", "Rouge", "Élan vert"};
    }
    void searchAndOrder() {
        QFETCH(QString, query);
        QFETCH(int, sort);
        const QList<DeckModel> decks{
            summary(1, "Élan vert", "commander", 10, 100), summary(2, "Rouge", "modern", 30, 60),
            summary(3, "elfes", "limited", 10, 40), summary(4, "Rouge", "pioneer", 5, 60)};
        const QList<DeckModel> shown = shownDecks(decks, query, DeckSort(sort));
        QTEST(names(shown), "expected");
        // Two decks of one name keep one order: the older first, unless the newest come first.
        if (sort == int(DeckSort::Name) && query.isEmpty())
            QCOMPARE(shown.at(2).id(), qint64(2));
    }

    // The charts' figures count copies of the deck itself: lands out of the curve, a card of two
    // colours or two types under each, the sideboard and the cards considered left out.
    void chartFigures() {
        const auto entry = [](qint64 id, const char* type, double cmc, QStringList colours,
                              qint64 copies, const char* board) {
            Json card = cardJson(id, "C");
            card["typeLine"] = type;
            card["cmc"] = cmc;
            card["colors"] = Json::array();
            for (const QString& colour : colours)
                card["colors"].push_back(colour.toStdString());
            return Json{{"id", id},
                        {"card", card},
                        {"quantity", copies},
                        {"isSideboard", false},
                        {"isCommander", false},
                        {"board", board},
                        {"printingId", nullptr}};
        };
        Json deck = summaryJson(1, "D");
        deck["cards"] = Json::array({entry(1, "Basic Land — Forest", 0, {}, 20, "main"),
                                     entry(2, "Artifact Creature — Golem", 3, {}, 2, "main"),
                                     entry(3, "Instant", 2, {"U", "R"}, 4, "main"),
                                     entry(4, "Creature — Eldrazi", 10, {}, 1, "commander"),
                                     entry(5, "Sorcery", 1, {"B"}, 3, "sideboard"),
                                     entry(6, "Creature — Elf // Land", 1, {"G"}, 2, "maybe")});
        const DeckStats stats = DeckStats::of(DeckModel::fromJson(deck));
        QCOMPARE(stats.curve, (QList<qint64>{0, 0, 4, 2, 0, 0, 0, 1}));
        // W U B R G, colourless (the golem and the eldrazi; the forest is no spell).
        QCOMPARE(stats.colours, (QList<qint64>{0, 4, 0, 4, 0, 3}));
        // Creature, Instant, Sorcery, Artifact, Enchantment, Planeswalker, Battle, Land.
        QCOMPARE(stats.types, (QList<qint64>{3, 4, 0, 2, 0, 0, 0, 20}));
    }

    // A new deck or an import the backend refuses sends no success (so the dialog that asked
    // stays open with its text) and frees the tab for another try; one under way refuses a
    // second.
    void refusedRequestsLeaveTheDialogOpen() {
        ScriptedHttpServer server;
        ProviderContainer scope;
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/decks",
                  ScriptedReply::json({{"data", Json::array({summaryJson(7, "Rouge")})}}));
        server.on("POST", "/api/v1/decks",
                  ScriptedReply::json({{"message", "Trop de decks"}}, 422).after(100ms));
        server.on("POST", "/api/v1/decks/import",
                  ScriptedReply::json({{"message", "Base indisponible"}}, 503));
        DecksViewModel tab(&scope);
        QVERIFY(UiHarness::waitFor([&] { return tab.body() == DecksViewModel::Body::List; }));
        int successes = 0;
        connect(&tab, &DecksViewModel::deckOpened, this, [&] { ++successes; });
        connect(&tab, &DecksViewModel::imported, this, [&] { ++successes; });

        QVERIFY(tab.create("Elfes", "modern"));
        QVERIFY(tab.busy());
        QVERIFY(!tab.create("Elfes", "modern"));
        QVERIFY(UiHarness::waitFor([&] { return !tab.busy(); }));
        QVERIFY(tab.importText("4 Forest", "modern"));
        QVERIFY(UiHarness::waitFor([&] { return !tab.busy(); }));
        QVERIFY(UiHarness::waitFor([] {
            return MessageQueue::instance()->pendingCount() + MessageQueue::instance()->showing() >=
                   1;
        }));
        QCOMPARE(successes, 0);
    }

    // A deletion the backend refuses leaves the deck in the list and says why; one that goes
    // through offers "Annuler", and a way back that fails half-way says the deck is not whole.
    void deletionFaults() {
        ScriptedHttpServer server;
        ProviderContainer scope;
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        Json list{{"data", Json::array({summaryJson(7, "Rouge")})}};
        server.on("GET", "/api/v1/decks",
                  [&](const RecordedRequest&) { return ScriptedReply::json(list); });
        Json whole = summaryJson(7, "Rouge");
        whole.erase("colorIdentity");
        whole.erase("valid");
        whole.erase("missingCopies");
        whole.erase("valueEur");
        whole["cards"] = Json::array({{{"id", 70},
                                       {"card", cardJson(1, "Bolt")},
                                       {"quantity", 4},
                                       {"isSideboard", false},
                                       {"isCommander", false},
                                       {"board", "main"},
                                       {"printingId", nullptr}},
                                      {{"id", 71},
                                       {"card", cardJson(2, "Pyro")},
                                       {"quantity", 2},
                                       {"isSideboard", true},
                                       {"isCommander", false},
                                       {"board", "sideboard"},
                                       {"printingId", 20}}});
        server.on("GET", "/api/v1/decks/7", ScriptedReply::json(whole));
        bool refuse = true;
        server.on("DELETE", "/api/v1/decks/7", [&](const RecordedRequest&) {
            if (refuse)
                return ScriptedReply::json({{"message", "Base indisponible"}}, 503);
            list["data"] = Json::array();
            return ScriptedReply::empty();
        });
        Json made = whole;
        made["id"] = 8;
        made["cards"] = Json::array();
        server.on("POST", "/api/v1/decks", ScriptedReply::json(made, 201));
        int adds = 0;
        server.on("POST", "/api/v1/decks/8/cards", [&](const RecordedRequest&) {
            return ++adds == 1 ? ScriptedReply::json(made, 201)
                               : ScriptedReply::json({{"message", "Trop de requêtes"}}, 429);
        });

        DecksViewModel tab(&scope);
        auto* rows = qobject_cast<QAbstractItemModel*>(tab.decks());
        QVERIFY(UiHarness::waitFor([&] { return tab.body() == DecksViewModel::Body::List; }));

        tab.remove(7);
        QVERIFY(UiHarness::waitFor([] { return MessageQueue::instance()->showing(); }));
        QVERIFY2(MessageQueue::instance()->text().contains("Base indisponible"),
                 qPrintable(MessageQueue::instance()->text()));
        QCOMPARE(roleTexts(rows, "name"), QStringList{"Rouge"});

        refuse = false;
        MessageQueue::instance()->clear();
        tab.remove(7);
        QVERIFY(UiHarness::waitFor([&] { return tab.body() == DecksViewModel::Body::Empty; }));
        QCOMPARE(MessageQueue::instance()->actionLabel(), QString("Annuler"));
        MessageQueue::instance()->runAction();
        QVERIFY(UiHarness::waitFor(
            [] { return MessageQueue::instance()->text().contains("n'a pas pu revenir"); }));
        // The entries went back as they were: the first was sent, the second was refused.
        QStringList sent;
        for (const RecordedRequest& request : server.requests())
            if (request.method == "POST")
                sent.append(QString::fromStdString(request.jsonBody().dump()));
        QCOMPARE(sent.size(), 3);
        QVERIFY(Json::parse(sent.at(0).toStdString()).value("name", "") == "Rouge");
        QCOMPARE(sent.at(1), QString(R"({"quantity":4,"board":"main","card_id":1})"));
        QCOMPARE(sent.at(2),
                 QString(R"({"quantity":2,"board":"sideboard","card_id":2,"printing_id":20})"));
    }
};

QTEST_MAIN(TestDeckList)
#include "tst_deck_list.moc"
