// The details of owned copies as the app shows and changes them: a lot's line, a typed purchase
// price, the foil mark and condition of a card's row (also from an older server that sends
// neither), and the lot editor's change as the server receives it.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_repository.h"
#include "features/collection/presentation/widgets/copies_editor_model.h"
#include "shared/models/card_roles.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Looks a role up by name in the card's field table and reads it straight from the card, so no
// list model has to be built.
QVariant role(const CardModel& card, const char* name) {
    for (const auto& field : ListRoles<CardModel>::fields())
        if (field.name == name)
            return field.read(card);
    // An unknown name gives an invalid QVariant, which reads as false and as an empty string. The
    // older card's expectations look just like that, so it is the first card's true and NM–PL that
    // show both names to exist.
    return {};
}

// With no extra, the record has neither foilQuantity nor conditions, which is how an older
// server's printing looks.
Json printing(qint64 id, Json extra = Json::object()) {
    Json json = {
        {"id", id},         {"scryfallId", "x"}, {"setCode", "khm"}, {"setName", "Kaldheim"},
        {"rarity", "rare"}, {"owned", true},     {"quantity", 2}};
    // Keys in extra replace those of the base and new ones are added.
    json.update(extra);
    return json;
}

} // namespace

// Qt Test runs the private slots in the order they are declared; prices_data is not a test of its
// own but feeds prices, matched by its name. Only editorChanges needs a server.
class TestCopyLots : public QObject {
    Q_OBJECT

private slots:
    void prices_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QVariant>("amount"); // invalid: none
        // Blank text is a readable answer meaning no price, which differs from text that can't be
        // read.
        QTest::newRow("blank clears") << "  " << true << QVariant();
        QTest::newRow("comma") << "1,50" << true << QVariant(1.5);
        QTest::newRow("symbol and spaces") << " 1,50 € " << true << QVariant(1.5);
        QTest::newRow("dollar") << "$0.48" << true << QVariant(0.48);
        QTest::newRow("negative") << "-2" << false << QVariant();
        QTest::newRow("words") << "deux" << false << QVariant();
        // This is a well-formed number, so it is its size that gets it refused.
        QTest::newRow("absurd") << "1e12" << false << QVariant();
    }
    // parsePrice answers with an optional inside an optional: the outer one is empty when the text
    // can't be read, the inner one when no price was given.
    void prices() {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(QVariant, amount);
        const auto price = CopiesEditorModel::parsePrice(typed);
        QCOMPARE(price.has_value(), readable);
        if (readable) {
            QCOMPARE(price->has_value(), amount.isValid());
            // Both levels are known to be filled here, because a failed QCOMPARE above would have
            // returned from the test.
            if (amount.isValid())
                QCOMPARE(**price, amount.toDouble());
        }
    }

    void lotLines() {
        CopyLot plain;
        plain.quantity = 3;
        plain.finish = "nonfoil";
        // The nonfoil finish is not worth a mention, so a lot with nothing else said gets the
        // placeholder.
        QCOMPARE(CopiesEditorModel::lotText(plain), QString("3 × sans précision"));
        CopyLot foil{.id = 2,
                     .quantity = 1,
                     .finish = "etched",
                     .condition = "light_played",
                     .language = "fr",
                     .purchasePrice = 12.5,
                     .purchaseCurrency = "USD"};
        QCOMPARE(CopiesEditorModel::lotText(foil), QString("1 × Etched · LP · FR · 12.50 $"));
    }

    // A row's marks from every printing of the card; an older server's printings have neither.
    void rowMarks() {
        // The marks combine both printings: one foil copy in the second is enough for the foil
        // mark, and the conditions run from the best, near_mint in the second, to the worst,
        // played in the first. The excellent one between them is not shown.
        const CardModel card = lumora::test::card(
            1, {PrintingModel::fromJson(
                    printing(1, {{"foilQuantity", 0}, {"conditions", {"excellent", "played"}}})),
                PrintingModel::fromJson(
                    printing(2, {{"foilQuantity", 1}, {"conditions", {"near_mint"}}}))});
        QCOMPARE(role(card, "foil").toBool(), true);
        QCOMPARE(role(card, "conditionMark").toString(), QString("NM–PL"));
        const CardModel older = lumora::test::card(2, {PrintingModel::fromJson(printing(3))});
        QCOMPARE(role(older, "foil").toBool(), false);
        QCOMPARE(role(older, "conditionMark").toString(), QString());
    }

    // The editor sends the details whole (nothing said: null), a price in euros unless the lot
    // had another currency, reads the lots again, and refuses an unreadable price unsent.
    void editorChanges() {
        // The server is declared before the scope and the editor after it, so they are destroyed
        // in reverse and neither outlives what it uses.
        ScriptedHttpServer server;
        ProviderContainer scope;
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        // GBP is neither the default nor what the save names, so finding it in the PATCH shows
        // that the lot's own currency was kept.
        const Json lot = {{"id", 7},
                          {"finish", "nonfoil"},
                          {"condition", nullptr},
                          {"language", "de"},
                          {"purchasePrice", 2},
                          {"purchaseCurrency", "GBP"},
                          {"purchaseDate", nullptr},
                          {"signed", false},
                          {"altered", false},
                          {"proxy", false},
                          {"quantity", 2}};
        // The braces around lot make a list of one, while the PATCH route below answers with the
        // bare object.
        server.on("GET", "/api/v1/collection/printings/5/copies",
                  ScriptedReply::json({{"data", {lot}}}));
        server.on("PATCH", "/api/v1/collection/printings/5/copies/7",
                  ScriptedReply::json({{"data", lot}}));
        CopiesEditorModel editor(&scope);
        editor.setPrintingId(5);
        QVERIFY(UiHarness::waitFor([&] { return !editor.loading(); }));
        QCOMPARE(editor.lots().size(), 1);
        QCOMPARE(editor.lots().first().toMap().value("text").toString(),
                 QString("2 × DE · 2.00 £"));
        QCOMPARE(editor.lots().first().toMap().value("price").toString(), QString("2.00"));

        // The queue is shared by the whole process, so it is emptied for the next text to come
        // from this save.
        MessageQueue::instance()->clear();
        editor.save(7, "foil", "", "de", "beaucoup");
        QVERIFY(MessageQueue::instance()->text().startsWith("Prix d'achat illisible"));
        QVERIFY(std::none_of(server.requests().begin(), server.requests().end(),
                             [](const RecordedRequest& r) { return r.method == "PATCH"; }));

        QSignalSpy saved(&editor, &CopiesEditorModel::saved);
        // The empty language must be sent as null to clear the lot's "de", and the decimal comma
        // must arrive as the number 3.1.
        editor.save(7, "foil", "near_mint", "", "3,10");
        QVERIFY(saved.wait());
        // The first PATCH found is this save's, since the refused one was just shown to have sent
        // none.
        const auto patch =
            std::find_if(server.requests().begin(), server.requests().end(),
                         [](const RecordedRequest& r) { return r.method == "PATCH"; });
        // The bodies are compared as text, so key order counts. The keys sent use underscores,
        // unlike the purchasePrice and purchaseCurrency received.
        QCOMPARE(QByteArray::fromStdString(patch->jsonBody().dump()),
                 QByteArray(R"({"finish":"foil","condition":"near_mint","language":null,)"
                            R"("purchase_price":3.1,"purchase_currency":"GBP"})"));
        // One GET came from setPrintingId and the second is the reload after the save, which may
        // still be under way when saved is emitted.
        QVERIFY(UiHarness::waitFor([&] {
            return std::count_if(server.requests().begin(), server.requests().end(),
                                 [](const RecordedRequest& r) { return r.method == "GET"; }) == 2;
        }));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this .cpp and not
// in a header.
QTEST_MAIN(TestCopyLots)
#include "tst_copy_lots.moc"
