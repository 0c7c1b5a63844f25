/*
 * Decodes JSON into records and checks the outcome as text: accepted input by the exact dump it is
 * written back as, refused input by the exact message of its DecodeError. The data tables name the
 * record type as a string, and withRecordType turns that name into a compile-time type, so one
 * helper, decodedDump, serves both tests. A row therefore needs no code of its own, only a type
 * name, an input and the expected text. Both tests parse the input first and hand the result to
 * that helper.
 */
#include "record_types.h"

#include <QTest>

using namespace lumora;
using lumora::testing::minimalCard;
using lumora::testing::parse;
using lumora::testing::withRecordType;

namespace {

// A decoded record seen through its encoding: the dump shows every field, its type (3 vs 3.0)
// and whether an optional value is absent (null) or present.
QByteArray decodedDump(const QByteArray& type, const json::Json& input) {
    // The lambda is generic because the record class is known only once the name has been looked
    // up. The argument serves purely as a carrier for its `type` member; its value is not used.
    return withRecordType(type, [&](auto record) {
        using Record = typename decltype(record)::type;
        // A DecodeError thrown by fromJson passes through withRecordType to the caller; rejects()
        // depends on that.
        return QByteArray::fromStdString(Record::fromJson(input).toJson().dump());
    });
}

// Reopens minimalCard by cutting off its closing brace, then appends the given members and closes
// it again. This needs minimalCard to end in "}" with nothing after it. A member the card already
// has then occurs twice, and rows such as the one with "cmc":"1" rely on the later one taking
// effect.
QByteArray cardWith(const char* extraMembers) {
    // The constructor copies the text, so chop() shortens the copy and leaves the shared constant
    // as it is.
    QByteArray card(minimalCard);
    card.chop(1);
    return card + "," + extraMembers + "}";
}

// Five members that are enough for a printing to decode; the first printing row below shows what
// the others become when absent.
const char* const minimalPrinting =
    R"({"id":7,"scryfallId":"s-7","setCode":"m21","setName":"Core Set 2021","rarity":"rare"})";

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data.
class TestRecordDecoding : public QObject {
    Q_OBJECT

private slots:
    // The column names and types must match the QFETCH calls in decodes(), and each row must
    // stream its values in column order. The expected text is compact, lists the fields in the
    // record's own order and shows absent optional values as null.
    void decodes_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // What minimalCard becomes once decoded and written back; rows that embed the card splice
        // it in unchanged. cmc reads 1.0 although the input holds an integer, because the field is
        // a real.
        const QByteArray minimalCardDump =
            R"({"id":1,"name":"Opt","manaCost":null,"cmc":1.0,"colors":["U"],)"
            R"("colorIdentity":["U"],"typeLine":"Instant","oracleText":null,"power":null,)"
            R"("toughness":null,"owned":false,"printings":[]})";

        // The absent printings come back as an empty list and the absent owned as false, while
        // manaCost, oracleText, power and toughness become null.
        QTest::newRow("card without printings, integer cmc")
            << QByteArray("CardModel") << QByteArray(minimalCard) << minimalCardDump;
        // Null counts as absent for printings and gives an empty list. This leniency does not
        // extend to colors, where null is refused in rejects_data().
        QTest::newRow("card with null printings")
            << QByteArray("CardModel") << cardWith(R"("printings":null,"manaCost":null)")
            << minimalCardDump;
        // The output order comes from the record, not from the input. A real without a fraction is
        // accepted for an integer field, so 12.0 is written as 12.
        QTest::newRow("card with every field, keys shuffled, id as 12.0")
            << QByteArray("CardModel")
            << QByteArray(R"({"printings":[],"owned":true,"toughness":"1+*","power":"*",)"
                          R"("oracleText":"Scry 1.","typeLine":"Creature","colorIdentity":[],)"
                          R"("colors":[],"cmc":2.5,"manaCost":"{U}","name":"Æther","id":12.0})")
            << QByteArray(R"({"id":12,"name":"Æther","manaCost":"{U}","cmc":2.5,"colors":[],)"
                          R"("colorIdentity":[],"typeLine":"Creature","oracleText":"Scry 1.",)"
                          R"("power":"*","toughness":"1+*","owned":true,"printings":[]})");
        // An absent quantity stays null and so remains distinct from 0, whereas foilQuantity falls
        // back to 0 and owned to false.
        QTest::newRow("printing without quantity or owned")
            << QByteArray("PrintingModel") << QByteArray(minimalPrinting)
            << QByteArray(R"({"id":7,"scryfallId":"s-7","setCode":"m21","setName":"Core Set )"
                          R"(2021","rarity":"rare","collectorNumber":null,"imageUri":null,)"
                          R"("priceEur":null,"priceEurFoil":null,"owned":false,"quantity":null,)"
                          R"("allocations":[],"foilQuantity":0,"conditions":[]})");
        // Integers are cut, not rounded: a quantity of 2.9 gives 2. The opposite conversion keeps
        // the value but changes the type, so a price of 2 is written as 2.0.
        QTest::newRow("printing with prices as integers and a truncated quantity")
            << QByteArray("PrintingModel")
            << QByteArray(R"({"id":7,"scryfallId":"s","setCode":"m","setName":"M","rarity":"r",)"
                          R"("collectorNumber":"12a","imageUri":"https://i/7.jpg","priceEur":2,)"
                          R"("priceEurFoil":12.5,"owned":true,"quantity":2.9,)"
                          R"("allocations":[{"quantity":1}]})")
            << QByteArray(R"({"id":7,"scryfallId":"s","setCode":"m","setName":"M","rarity":"r",)"
                          R"("collectorNumber":"12a","imageUri":"https://i/7.jpg","priceEur":2.0,)"
                          R"("priceEurFoil":12.5,"owned":true,"quantity":2,"allocations":[)"
                          R"({"subCollectionId":null,"subCollectionName":null,"quantity":1}],)"
                          R"("foilQuantity":0,"conditions":[]})");
        // An explicit null for subCollectionId and a missing subCollectionName end up the same
        // way, as null.
        QTest::newRow("unassigned allocation")
            << QByteArray("AllocationModel")
            << QByteArray(R"({"subCollectionId":null,"quantity":2})")
            << QByteArray(R"({"subCollectionId":null,"subCollectionName":null,"quantity":2})");
        // The unknown member "x" is ignored and does not reappear in the output.
        QTest::newRow("user") << QByteArray("UserModel")
                              << QByteArray(R"({"email":"a@b.fr","name":"Ana","id":3,"x":1})")
                              << QByteArray(R"({"id":3,"name":"Ana","email":"a@b.fr"})");
        // The missing count becomes 0 here, unlike the cardCount of a deck, which stays null.
        QTest::newRow("sub-collection without cardCount")
            << QByteArray("SubCollectionModel") << QByteArray(R"({"id":4,"name":"Binder"})")
            << QByteArray(R"({"id":4,"name":"Binder","cardCount":0})");
        // A missing quantity means 1 for a wishlist item, not null or 0. The embedded card is
        // written exactly as it is on its own.
        QTest::newRow("wishlist item with only the required fields")
            << QByteArray("WishlistItemModel")
            << QByteArray(R"({"id":5,"card":)") + minimalCard + "}"
            << QByteArray(R"({"id":5,"card":)") + minimalCardDump +
                   R"(,"maxPriceEur":null,"cheapestPriceEur":null,"priceAlertTriggered":false,)"
                   R"("priority":null,"notes":null,"foil":false,"quantity":1})";
        // Truncation applies to required integers too: 1.5 gives 1.
        QTest::newRow("wishlist stats truncated")
            << QByteArray("WishlistStats") << QByteArray(R"({"acquiredCount":1.5,"totalCount":4})")
            << QByteArray(R"({"acquiredCount":1,"totalCount":4})");
        // The criteria are free-form JSON carried along as they came, so "set" stays ahead of
        // "rarity" and "a", and the null inside "a" is kept rather than removed.
        QTest::newRow("goal with criteria kept in order and a null progress")
            << QByteArray("GoalModel")
            << QByteArray(R"({"id":6,"name":"Rares","filterCriteria":{"set":"m21","rarity":)"
                          R"(["rare","mythic"],"a":{"z":1,"b":null}},"progress":null})")
            << QByteArray(R"({"id":6,"name":"Rares","description":null,"targetCount":null,)"
                          R"("filterCriteria":{"set":"m21","rarity":["rare","mythic"],)"
                          R"("a":{"z":1,"b":null}},"progress":null})");
        // Criteria that are not an object are dropped to null without an error. Other fields are
        // stricter: a progress given as text makes the goal fail.
        QTest::newRow("goal with text criteria")
            << QByteArray("GoalModel") << QByteArray(R"({"id":6,"name":"G","filterCriteria":"x"})")
            << QByteArray(R"({"id":6,"name":"G","description":null,"targetCount":null,)"
                          R"("filterCriteria":null,"progress":null})");
        // The list is dropped like the text above. The two numbers show the field types:
        // targetCount 10.0 becomes 10 and percentage 30 becomes 30.0.
        QTest::newRow("goal with array criteria and a progress")
            << QByteArray("GoalModel")
            << QByteArray(R"({"id":6,"name":"G","targetCount":10.0,"filterCriteria":[1],)"
                          R"("progress":{"owned":3,"total":10,"percentage":30}})")
            << QByteArray(R"({"id":6,"name":"G","description":null,"targetCount":10,)"
                          R"("filterCriteria":null,"progress":{"owned":3,"total":10,)"
                          R"("percentage":30.0}})");
        QTest::newRow("goal with numeric criteria")
            << QByteArray("GoalModel") << QByteArray(R"({"id":6,"name":"G","filterCriteria":5})")
            << QByteArray(R"({"id":6,"name":"G","description":null,"targetCount":null,)"
                          R"("filterCriteria":null,"progress":null})");
        // Missing cards stay null, so a deck sent without its entries can be told from an empty
        // one. The printings of a card make no such distinction.
        QTest::newRow("deck without cards")
            << QByteArray("DeckModel")
            << QByteArray(R"({"id":8,"name":"Mono U","format":"modern","commander":null})")
            << QByteArray(
                   R"({"id":8,"name":"Mono U","format":"modern","description":null,)"
                   R"("isPublic":false,"commander":null,"cards":null,"cardCount":null,)"
                   R"("colorIdentity":null,"valid":null,"missingCopies":null,"valueEur":null,"publicUrl":null})");
        // Counterpart of the row above: an empty list and a count of 0 are real values and must
        // not turn into null.
        QTest::newRow("deck with empty cards and a commander")
            << QByteArray("DeckModel")
            << QByteArray(R"({"id":8,"name":"D","format":"commander","isPublic":true,)"
                          R"("cards":[],"cardCount":0,"commander":)") +
                   minimalCard + "}"
            << QByteArray(R"({"id":8,"name":"D","format":"commander","description":null,)"
                          R"("isPublic":true,"commander":)") +
                   minimalCardDump +
                   R"(,"cards":[],"cardCount":0,"colorIdentity":null,"valid":null,"missingCopies":null,"valueEur":null,"publicUrl":null})";
        // An older backend sends the flags alone: the board is the one they mean.
        QTest::newRow("deck entry without a board")
            << QByteArray("DeckCardModel")
            << QByteArray(R"({"id":9,"card":)") + minimalCard +
                   R"(,"quantity":4,"isSideboard":true,"isCommander":false})"
            << QByteArray(R"({"id":9,"card":)") + minimalCardDump +
                   R"(,"quantity":4,"isSideboard":true,"isCommander":false,"board":"sideboard",)"
                   R"("printingId":null})";
        // Both flags are false, yet the board remains "maybe": a board that is sent is kept, not
        // derived from the flags as in the row above.
        QTest::newRow("deck entry considered, with a printing")
            << QByteArray("DeckCardModel")
            << QByteArray(R"({"id":9,"card":)") + minimalCard +
                   R"(,"quantity":1,"isSideboard":false,"isCommander":false,"board":"maybe",)"
                   R"("printingId":12})"
            << QByteArray(R"({"id":9,"card":)") + minimalCardDump +
                   R"(,"quantity":1,"isSideboard":false,"isCommander":false,"board":"maybe",)"
                   R"("printingId":12})";
    }
    // Compares byte for byte, so a change in field order or a 3 in place of 3.0 fails the row.
    void decodes() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(decodedDump(type, parse(input)), expected);
    }

    // The expected message is the path to the faulty value, a colon and the reason. Nested members
    // are joined by dots and list positions count from zero in brackets. When the record itself
    // has the wrong type there is no path, only the reason.
    void rejects_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("error");

        QTest::newRow("card not an object")
            << QByteArray("CardModel") << QByteArray("[]") << "expected an object";
        // A real field accepts an integer, but text is not converted even when it spells a number.
        QTest::newRow("cmc as text")
            << QByteArray("CardModel") << cardWith(R"("cmc":"1")") << "cmc: expected a real";
        // Written out in full because cardWith can add or override a member but cannot remove one.
        QTest::newRow("colors missing")
            << QByteArray("CardModel")
            << QByteArray(R"({"id":1,"name":"O","cmc":1,"colorIdentity":[],"typeLine":"I"})")
            << "colors: missing";
        // Null in a required field is reported as a wrong type; "missing" is kept for a member
        // that is not there at all.
        QTest::newRow("colors null")
            << QByteArray("CardModel") << cardWith(R"("colors":null)") << "colors: expected a list";
        QTest::newRow("colour that is not text")
            << QByteArray("CardModel") << cardWith(R"("colors":["U",1])")
            << "colors[1]: expected text";
        // Numbers are not read as truth values, so 1 does not pass for true.
        QTest::newRow("owned as 1")
            << QByteArray("CardModel") << cardWith(R"("owned":1)") << "owned: expected a boolean";
        QTest::newRow("name null")
            << QByteArray("CardModel") << cardWith(R"("name":null)") << "name: expected text";
        // Optional means that null or absence is allowed, not that another type is accepted.
        QTest::newRow("power as a number")
            << QByteArray("CardModel") << cardWith(R"("power":2)") << "power: expected text";
        QTest::newRow("printings as an object")
            << QByteArray("CardModel") << cardWith(R"("printings":{})")
            << "printings: expected a list";
        QTest::newRow("printing that is not an object")
            << QByteArray("CardModel") << cardWith(R"("printings":[5])")
            << "printings[0]: expected an object";
        // Two valid printings come first, so the fault sits at index 2. Its setCode is present but
        // is the number 7, hence "expected text". The joined text is a temporary that lives until
        // the end of the whole statement, so the pointer passed to cardWith stays valid during the
        // call.
        QTest::newRow("third printing without a set code")
            << QByteArray("CardModel")
            << cardWith(QByteArray(R"("printings":[)") + minimalPrinting + "," + minimalPrinting +
                        R"(,{"id":3,"scryfallId":"s","setCode":7,"setName":"n","rarity":"r"}])")
            << "printings[2].setCode: expected text";
        // The first allocation is valid and the second has no quantity, which gives index 1 at the
        // inner level and index 0 for the only printing.
        QTest::newRow("allocation without quantity deep in a card")
            << QByteArray("CardModel")
            << cardWith(R"("printings":[{"id":3,"scryfallId":"s","setCode":"c","setName":"n",)"
                        R"("rarity":"r","allocations":[{"quantity":1},{"subCollectionId":2}]}])")
            << "printings[0].allocations[1].quantity: missing";
        // 1e19 lies above the largest signed 64-bit integer, about 9.22e18. It has to be reported,
        // since truncation as for 2.9 cannot give a usable value.
        QTest::newRow("id out of range")
            << QByteArray("CardModel") << cardWith(R"("id":1e19)") << "id: integer out of range";
        QTest::newRow("printing price as text")
            << QByteArray("PrintingModel")
            << QByteArray(R"({"id":7,"scryfallId":"s","setCode":"c","setName":"n","rarity":"r",)"
                          R"("priceEur":"1,50"})")
            << "priceEur: expected a real";
        QTest::newRow("allocation sub-collection as text")
            << QByteArray("AllocationModel")
            << QByteArray(R"({"subCollectionId":"2","quantity":1})")
            << "subCollectionId: expected an integer";
        QTest::newRow("user without email")
            << QByteArray("UserModel") << QByteArray(R"({"id":1,"name":"A"})") << "email: missing";
        // The default of 0 covers absence only; a count of the wrong type is still an error.
        QTest::newRow("sub-collection count as text")
            << QByteArray("SubCollectionModel")
            << QByteArray(R"({"id":1,"name":"A","cardCount":"3"})")
            << "cardCount: expected an integer";
        // This card lacks both colorIdentity and typeLine. Decoding stops at the first fault, and
        // the message names the field that comes first in the record.
        QTest::newRow("wishlist item with a broken card")
            << QByteArray("WishlistItemModel")
            << QByteArray(R"({"id":1,"card":{"id":1,"name":"O","cmc":1,"colors":[]}})")
            << "card.colorIdentity: missing";
        QTest::newRow("wishlist item with a null card")
            << QByteArray("WishlistItemModel") << QByteArray(R"({"id":1,"card":null})")
            << "card: expected an object";
        QTest::newRow("wishlist stats without total")
            << QByteArray("WishlistStats") << QByteArray(R"({"acquiredCount":1})")
            << "totalCount: missing";
        // Null is accepted for progress, but text is refused instead of being dropped like text
        // criteria.
        QTest::newRow("goal progress as text")
            << QByteArray("GoalModel") << QByteArray(R"({"id":1,"name":"G","progress":"50%"})")
            << "progress: expected an object";
        // The percentage is not worked out from owned and total: 1 of 2 does not become 50.
        QTest::newRow("goal progress without percentage")
            << QByteArray("GoalModel")
            << QByteArray(R"({"id":1,"name":"G","progress":{"owned":1,"total":2}})")
            << "progress.percentage: missing";
        QTest::newRow("deck commander as a list")
            << QByteArray("DeckModel")
            << QByteArray(R"({"id":1,"name":"D","format":"modern","commander":[]})")
            << "commander: expected an object";
        // One faulty entry fails the whole deck; it is not skipped.
        QTest::newRow("deck entry without isSideboard fails the deck")
            << QByteArray("DeckModel")
            << QByteArray(R"({"id":1,"name":"D","format":"f","cards":[{"id":2,"card":)") +
                   minimalCard + R"(,"quantity":1,"isCommander":false}]})"
            << "cards[0].isSideboard: missing";
        QTest::newRow("deck cards as an object")
            << QByteArray("DeckModel")
            << QByteArray(R"({"id":1,"name":"D","format":"f","cards":{}})")
            << "cards: expected a list";
        QTest::newRow("deck entry flag as 0")
            << QByteArray("DeckCardModel")
            << QByteArray(R"({"id":2,"card":)") + minimalCard +
                   R"(,"quantity":1,"isSideboard":0,"isCommander":false})"
            << "isSideboard: expected a boolean";
    }
    // Parsing happens before the try block, so the block covers decoding alone.
    void rejects() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, input);
        QFETCH(QString, error);
        const json::Json parsed = parse(input);
        try {
            const QByteArray dump = decodedDump(type, parsed);
            // Reached only if decoding succeeded. The dump in the message shows what the input was
            // taken for.
            QFAIL(qPrintable("decoded instead of failing: " + dump));
        } catch (const DecodeError& decodeError) {
            // The whole text is compared, path included. An exception of another type is not
            // caught here.
            QCOMPARE(decodeError.text(), error);
        }
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for the
// Q_OBJECT code to be compiled and linked.
QTEST_GUILESS_MAIN(TestRecordDecoding)
#include "tst_record_decoding.moc"
