/*
 * Covers records as values: built in code with named fields, written to JSON and decoded again,
 * and read by QML expressions. The round trip and the QML test share one JSON fixture file, which
 * holds a body for each record type under the type's name. Records for QML are wrapped in a
 * QVariant and set as the context property "record", which the expressions in the table then read.
 */
#include "record_types.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>

using namespace lumora;
using lumora::testing::parse;
using lumora::testing::withRecordType;

namespace {

// The file is read and parsed once, on the first call, and the result lives until the program
// ends, so the returned reference stays valid.
const json::Json& fixtures() {
    static const json::Json all = [] {
        QFile file(QStringLiteral(LUMORA_FIXTURES_DIR "/models/full_records.json"));
        // Aborts the whole run: this can be called while a data table is being filled, and without
        // the file there are no bodies to test.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the record fixtures");
        return parse(file.readAll());
    }();
    return all;
}

// Hides the record class behind a QVariant, so the calling slot needs only the type name. at()
// throws if the fixtures have no entry of that name.
QVariant decodedAsVariant(const QByteArray& type) {
    return withRecordType(type, [&](auto record) {
        using Record = typename decltype(record)::type;
        return QVariant::fromValue(Record::fromJson(fixtures().at(type.toStdString())));
    });
}

} // namespace

// Records built in code, written back to JSON, and read from QML.
class TestRecordValues : public QObject {
    Q_OBJECT

private slots:
    void namedValuesTakeTheirDefaults() {
        // Members left out of a designated initializer keep their defaults, and those given must
        // follow the order of declaration.
        const AllocationModel allocation({.subCollectionId = 4, .quantity = 2});
        QCOMPARE(allocation,
                 AllocationModel::fromJson(parse(R"({"subCollectionId":4,"quantity":2})")));
        QVERIFY(!allocation.subCollectionName());

        const PrintingModel printing({.id = 3,
                                      .scryfallId = "s",
                                      .setCode = "c",
                                      .setName = "n",
                                      .rarity = "r",
                                      .priceEur = 5.0});
        QVERIFY(!printing.owned());
        QVERIFY(!printing.quantity());
        QVERIFY(printing.allocations().isEmpty());
        // Fields that were not named are written too: null for optional values, false, 0 or an
        // empty list for the rest.
        QCOMPARE(printing.toJson().dump(),
                 R"({"id":3,"scryfallId":"s","setCode":"c","setName":"n","rarity":"r",)"
                 R"("collectorNumber":null,"imageUri":null,"priceEur":5.0,"priceEurFoil":null,)"
                 R"("owned":false,"quantity":null,"allocations":[],"foilQuantity":0,)"
                 R"("conditions":[]})");

        const CardModel card({.id = 1,
                              .name = "Opt",
                              .cmc = 1,
                              .colors = {"U"},
                              .colorIdentity = {"U"},
                              .typeLine = "Instant",
                              .printings = {printing}});
        QVERIFY(card.toJson().at("manaCost").is_null());
        // The price stays a real through the nesting: 5.0, not 5.
        QCOMPARE(card.toJson()["printings"][0]["priceEur"].dump(), "5.0");
    }

    void criteriaOtherThanAnObjectAreDroppedOnConstruction() {
        // Built without fromJson, so this shows that construction itself drops a list such as [1];
        // the resulting goal equals one that had no criteria.
        const GoalModel goal({.id = 1, .name = "G", .filterCriteria = json::Json::array({1})});
        QVERIFY(!goal.filterCriteria());
        QVERIFY(goal.filterCriteriaMap().isEmpty());
        QCOMPARE(goal, GoalModel::fromJson(parse(R"({"id":1,"name":"G"})")));
    }

    void criteriaKeepTheirOrderWhenWritten() {
        const GoalModel goal =
            GoalModel::fromJson(parse(R"({"id":1,"name":"G","filterCriteria":{"z":1,"a":[2.5]}})"));
        // The written JSON keeps "z" before "a", whereas the map checked next is sorted by key.
        // The two views differ in order, not in content.
        QCOMPARE(goal.toJson()["filterCriteria"].dump(), R"({"z":1,"a":[2.5]})");
        QCOMPARE(goal.filterCriteriaMap(),
                 (QVariantMap{{"a", QVariantList{2.5}}, {"z", QVariant::fromValue(qint64(1))}}));
    }

    // The rows come from the fixture file, so a new entry there is tested without a change here,
    // provided withRecordType knows its name.
    void survivesARoundTrip_data() {
        QTest::addColumn<QByteArray>("type");
        for (const auto& [type, body] : fixtures().items())
            QTest::newRow(type.c_str()) << QByteArray::fromStdString(type);
    }
    void survivesARoundTrip() {
        QFETCH(QByteArray, type);
        // A failing QCOMPARE returns from the lambda only, which is enough because nothing follows
        // it in the slot.
        withRecordType(type, [&](auto record) {
            using Record = typename decltype(record)::type;
            const Record decoded = Record::fromJson(fixtures().at(type.toStdString()));
            const Record again = Record::fromJson(decoded.toJson());
            QCOMPARE(again, decoded);
            // Equality overlooks the member order of criteria and 1 versus 1.0, so the text is
            // compared as well to catch a change in either.
            QCOMPARE(again.toJson().dump(), decoded.toJson().dump());
        });
    }

    void readableFromQml_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");

        const QByteArray card("CardModel");
        QTest::newRow("text") << card << "record.name" << QVariant("Lightning Bolt");
        QTest::newRow("real") << card << "record.cmc" << QVariant(1.0);
        QTest::newRow("text list") << card << "record.colors.join(',')" << QVariant("R");
        // The strict === tells null from undefined, so a misspelt or missing property would not
        // pass for an absent value.
        QTest::newRow("absent text is null") << card << "record.power === null" << QVariant(true);
        QTest::newRow("present optional text") << card << "record.manaCost" << QVariant("{R}");
        QTest::newRow("nested list length") << card << "record.printings.length" << QVariant(2);
        QTest::newRow("nested field")
            << card << "record.printings[1].setName" << QVariant("Double Masters");
        QTest::newRow("optional real")
            << card << "record.printings[0].priceEurFoil" << QVariant(12.5);
        QTest::newRow("absent integer is null")
            << card << "record.printings[1].quantity === null" << QVariant(true);
        QTest::newRow("deep nesting")
            << card << "record.printings[0].allocations[0].subCollectionName"
            << QVariant("Classeur rouge");
        QTest::newRow("unassigned allocation")
            << card << "record.printings[0].allocations[1].subCollectionId === null"
            << QVariant(true);
        QTest::newRow("embedded card")
            << QByteArray("WishlistItemModel") << "record.card.toughness" << QVariant("1+*");
        QTest::newRow("wishlist priority")
            << QByteArray("WishlistItemModel") << "record.priority" << QVariant(2);
        // Criteria appear as ordinary script objects and lists, so members and indexes can be
        // chained.
        QTest::newRow("criteria member")
            << QByteArray("GoalModel") << "record.filterCriteria.rarity[1]" << QVariant("mythic");
        QTest::newRow("nested criteria")
            << QByteArray("GoalModel") << "record.filterCriteria.cmc.max" << QVariant(4.5);
        QTest::newRow("progress") << QByteArray("GoalModel") << "record.progress.percentage"
                                  << QVariant(22.64);
        QTest::newRow("deck entries")
            << QByteArray("DeckModel")
            << "record.cards[0].card.name + ' x' + record.cards[0].quantity"
            << QVariant("Lightning Bolt x4");
        QTest::newRow("absent commander")
            << QByteArray("DeckModel") << "record.commander === null" << QVariant(true);
    }
    void readableFromQml() {
        QFETCH(QByteArray, type);
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        // Declared before the context and the expression that depend on it, so it is destroyed
        // after them.
        QQmlEngine engine;
        QQmlContext context(engine.rootContext());
        context.setContextProperty(QStringLiteral("record"), decodedAsVariant(type));
        QQmlExpression qml(&context, nullptr, expression);
        const QVariant value = qml.evaluate();
        // Checked before the value, because a failed expression yields an invalid QVariant whose
        // text is empty.
        QVERIFY2(!qml.hasError(), qPrintable(qml.error().toString()));
        // Compared as text because a script number may come back as an integer or a real: 1 and
        // 1.0 both read "1".
        QCOMPARE(value.toString(), expected.toString());
    }
};

// A core application without a GUI is enough, since the expressions are evaluated without any
// visual item.
QTEST_GUILESS_MAIN(TestRecordValues)
#include "tst_record_values.moc"
