// A deck's page against a scripted backend: its sections, the validation banner's texts, removing
// a card from the main deck or the sideboard (the deck reloads, its validation does not), and the
// deck handed over with the navigation standing in until the first load.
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

Q_DECLARE_METATYPE(Json)

namespace {

// "c" commander, "s" sideboard, "cs" both, "" main deck.
Json entry(qint64 cardId, const char* name, const QString& flags, qint64 quantity = 1) {
    return Json{{"id", cardId * 10},
                {"card", cardJson(cardId, name)},
                {"quantity", quantity},
                {"isSideboard", flags.contains('s')},
                {"isCommander", flags.contains('c')}};
}

Json deck(Json cards, const char* name = "Rouge") {
    Json d{{"id", 7}, {"name", name}, {"format", "modern"}, {"description", "Rapide"}};
    d["cards"] = std::move(cards);
    return d;
}

QStringList titles(const QVariantList& sections) {
    QStringList shown;
    for (const QVariant& section : sections) {
        const auto* rows = section.toMap().value("rows").value<QAbstractItemModel*>();
        const QStringList names = rows ? roleTexts(rows, "name") : QStringList{"(no rows)"};
        shown.append(section.toMap().value("title").toString() + ":" + names.join(','));
    }
    return shown;
}

struct Rig {
    Rig() {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
    }
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }
    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

class TestDecks : public QObject {
    Q_OBJECT

private slots:
    void init() { MessageQueue::instance()->clear(); }

    void sections_data() {
        QTest::addColumn<Json>("cards");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("main deck only") << Json::array({entry(1, "A", ""), entry(2, "B", "")})
                                        << QStringList{"Maindeck (2):A,B"};
        QTest::newRow("no cards") << Json::array() << QStringList{"Maindeck (0):"};
        QTest::newRow("cards null") << Json(nullptr) << QStringList{"Maindeck (0):"};
        QTest::newRow("every section, both flags under both")
            << Json::array({entry(1, "Cmd", "c"), entry(2, "A", ""), entry(3, "Side", "s"),
                            entry(4, "Both", "cs")})
            << QStringList{"Commandant (2):Cmd,Both", "Maindeck (1):A", "Sideboard (2):Side,Both"};
    }
    void sections() {
        QFETCH(Json, cards);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.server.on("GET", "/api/v1/decks/7", ScriptedReply::json(deck(cards)));
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::stall());
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Deck; }));
        QCOMPARE(titles(page.sections()), expected);
        const qsizetype entries = cards.is_array() ? qsizetype(cards.size()) : 0;
        QCOMPARE(page.cardCountText(), QString("%1 cartes").arg(entries));
        QCOMPARE(page.banner(), Banner::Checking);
    }

    void bannerTexts_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("banner");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("illegal");
        QTest::addColumn<QString>("missing");
        QTest::newRow("valid and complete")
            << Json{{"valid", true}, {"illegal_cards", nullptr}, {"missing_from_collection", {}}}
            << int(Banner::Complete) << ""
            << ""
            << "";
        QTest::newRow("invalid without names")
            << Json{{"valid", false}} << int(Banner::Problems) << "0 carte(s) illégale(s)"
            << ""
            << "";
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
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        QVERIFY(UiHarness::waitFor([&] { return page.banner() != Banner::Checking; }));
        QTEST(int(page.banner()), "banner");
        QTEST(page.bannerSummary(), "summary");
        QTEST(page.bannerIllegal(), "illegal");
        QTEST(page.bannerMissing(), "missing");
    }

    // The card's id goes in the path, with is_sideboard 1 only from the sideboard; the deck
    // reloads, the validation does not; a failure says so and reloads nothing.
    void removal() {
        Rig rig;
        rig.server.on("GET", "/api/v1/decks/7",
                      ScriptedReply::json(
                          deck(Json::array({entry(5, "Bolt", ""), entry(6, "Bolt side", "s")}))));
        rig.server.on("GET", "/api/v1/decks/7/validate",
                      ScriptedReply::json({{"valid", false}, {"illegal_cards", {"Bolt"}}}));
        bool fail = false;
        rig.server.on("DELETE", "/api/v1/decks/7/cards/5", [&](const RecordedRequest&) {
            return fail ? ScriptedReply::json({{"message", "non"}}, 500) : ScriptedReply::empty();
        });
        rig.server.on("DELETE", "/api/v1/decks/7/cards/6", ScriptedReply::empty());
        DeckDetailViewModel page(&rig.scope);
        page.open(7, std::nullopt);
        QVERIFY(UiHarness::waitFor(
            [&] { return page.body() == Body::Deck && page.banner() == Banner::Problems; }));

        page.removeCard(5, false);
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/decks/7") == 2; }));
        page.removeCard(6, true);
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/decks/7") == 3; }));
        QStringList queries;
        for (const RecordedRequest& r : rig.server.requests())
            if (r.method == "DELETE")
                queries.append(QString::fromLatin1(r.path + "?" + r.query));
        QCOMPARE(queries, (QStringList{"/api/v1/decks/7/cards/5?is_sideboard=0",
                                       "/api/v1/decks/7/cards/6?is_sideboard=1"}));
        QCOMPARE(rig.count("GET", "/api/v1/decks/7/validate"), 1);
        QCOMPARE(page.bannerIllegal(), QString("Illégales : Bolt"));

        fail = true;
        page.removeCard(5, false);
        QVERIFY(UiHarness::waitFor([&] {
            return MessageQueue::instance()->text() == "Erreur lors de la suppression : non";
        }));
        UiHarness::settle(100);
        QCOMPARE(rig.count("GET", "/api/v1/decks/7"), 3);

        // The refresh asks for both again.
        page.refresh();
        QVERIFY(UiHarness::waitFor([&] {
            return rig.count("GET", "/api/v1/decks/7") == 4 &&
                   rig.count("GET", "/api/v1/decks/7/validate") == 2;
        }));
    }

    // The handed-over deck shows while the first load runs; a failed load shows the error (not
    // the handed-over deck) and "Réessayer" asks for the deck only.
    void handedOverDeckAndFailure() {
        Rig rig;
        int loads = 0;
        rig.server.on("GET", "/api/v1/decks/7", [&](const RecordedRequest&) {
            ++loads;
            return loads == 1 ? ScriptedReply::json({{"message", "panne"}}, 500).after(200ms)
                              : ScriptedReply::json(
                                    deck(Json::array({entry(1, "A", "")}), "Rouge chargé"));
        });
        rig.server.on("GET", "/api/v1/decks/7/validate", ScriptedReply::json({{"valid", true}}));
        DeckDetailViewModel page(&rig.scope);
        page.open(7, DeckModel::fromJson(deck(Json::array(), "Rouge transmis")));
        QCOMPARE(page.body(), Body::Deck);
        QCOMPARE(page.title(), QString("Rouge transmis"));
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Error; }));
        QCOMPARE(page.title(), QString("Deck"));
        QVERIFY(page.errorText().startsWith("Erreur : "));

        page.retry();
        QVERIFY(UiHarness::waitFor([&] { return page.body() == Body::Deck; }));
        QCOMPARE(page.title(), QString("Rouge chargé"));
        QCOMPARE(rig.count("GET", "/api/v1/decks/7/validate"), 1);
    }
};

QTEST_MAIN(TestDecks)
#include "tst_decks.moc"
