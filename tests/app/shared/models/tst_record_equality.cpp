/*
 * Checks that ==, !=, qHash and std::hash agree with one another for the record types. Hand-picked
 * pairs go through compare(), which decodes both sides and returns the four kinds of result for
 * one slot to judge. A second, systematic test takes one filled-in body per type, lets
 * changeEachLeaf() alter one value at a time, and expects each change to show in both equality and
 * hash. The last tests cover the hash seed and the use of records as keys in Qt and standard
 * containers.
 */
#include "record_types.h"

#include <QSet>
#include <QTest>

#include <unordered_set>

using namespace lumora;
using lumora::testing::minimalCard;
using lumora::testing::parse;
using lumora::testing::withRecordType;

namespace {

// Plain results that no longer depend on the record type. That type exists only inside the lambda
// given to withRecordType, while the checks belong in the test slot, where a failing QCOMPARE can
// return from the test itself.
struct Comparison {
    bool equal;
    bool unequal;
    size_t qtHashA, qtHashB;
    size_t stdHashA, stdHashB;
};

// Starts from text rather than from built records, so key order, number spelling and absent
// members all pass through decoding before the comparison.
Comparison compare(const QByteArray& type, const QByteArray& a, const QByteArray& b) {
    return withRecordType(type, [&](auto record) {
        using Record = typename decltype(record)::type;
        const Record first = Record::fromJson(parse(a));
        const Record second = Record::fromJson(parse(b));
        // std::hash takes no seed, so qHash is called with seed 0 to make the two comparable;
        // equalityAndHash() expects them to be identical.
        return Comparison{first == second,
                          first != second,
                          qHash(first, 0),
                          qHash(second, 0),
                          std::hash<Record>{}(first),
                          std::hash<Record>{}(second)};
    });
}

// The criteria are pasted in as raw JSON, so a text value needs its own quotes: R"("rare")" gives
// "filterCriteria":"rare".
QByteArray goalWithCriteria(const char* criteria) {
    return QByteArray(R"({"id":1,"name":"G","filterCriteria":)") + criteria + "}";
}

// A different leaf of the same JSON type, so that decoding still succeeds.
json::Json changed(const json::Json& leaf) {
    // Keeping the JSON type matters because a value of another type could be refused with a
    // DecodeError, or dropped, instead of giving a different record.
    switch (leaf.type()) {
    case json::Json::value_t::boolean:
        return !leaf.get<bool>();
    // The JSON library stores a parsed non-negative integer as unsigned, so both kinds are handled
    // together: 5 becomes 6.
    case json::Json::value_t::number_integer:
    case json::Json::value_t::number_unsigned:
        return leaf.get<qint64>() + 1;
    case json::Json::value_t::number_float:
        return leaf.get<double>() + 1;
    case json::Json::value_t::string:
        return leaf.get<std::string>() + "x";
    // Null comes back unchanged and would make the comparison pointless. everyFieldCounts()
    // therefore refuses bodies with null leaves before it gets here.
    default:
        return leaf;
    }
}

// The outcome for one altered leaf, again free of the record type.
struct LeafChange {
    // Path of the altered leaf, such as /printings/0/setCode; it serves as the failure message.
    std::string pointer;
    // True when the written form changed as well, which proves that the altered value reached the
    // record. Without it, a member the decoder ignores would look like a fault in the equality.
    bool decodedDiffers;
    bool equal;
    bool sameHash;
};

// Changes each leaf of `body` in turn and compares the record decoded from it with the original.
QList<LeafChange> changeEachLeaf(const QByteArray& type, const json::Json& body) {
    return withRecordType(type, [&](auto record) {
        using Record = typename decltype(record)::type;
        const Record original = Record::fromJson(body);
        QList<LeafChange> changes;
        // flatten() maps each path to its leaf, so {"cmc":{"min":1}} gives "/cmc/min" with 1. The
        // result needs a name because items() only refers to it; looping over a temporary would
        // leave that reference dangling.
        const json::Json leaves = body.flatten();
        for (const auto& [pointer, leaf] : leaves.items()) {
            // A fresh copy for each leaf, so that exactly one value differs from the original and
            // changes do not pile up.
            json::Json copy = body;
            copy[json::Json::json_pointer(pointer)] = changed(leaf);
            const Record other = Record::fromJson(copy);
            changes.append({pointer, other.toJson() != original.toJson(), other == original,
                            qHash(other, 0) == qHash(original, 0)});
        }
        return changes;
    });
}

// Gives minimalCard a single printing. The extra text goes right after the last member, so it must
// be empty or start with a comma, as in ,"quantity":0.
QByteArray cardWithPrinting(const char* printingExtra) {
    QByteArray card(minimalCard);
    card.chop(1);
    return card + R"(,"printings":[{"id":3,"scryfallId":"s","setCode":"c","setName":"n",)" +
           R"("rarity":"r")" + printingExtra + "}]}";
}

} // namespace

class TestRecordEquality : public QObject {
    Q_OBJECT

private slots:
    // The column `equal` states the expected result of ==; the expectations for != and the hashes
    // follow from it in the test.
    void equalityAndHash_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");

        const QByteArray card(minimalCard);
        QTest::newRow("same card json") << QByteArray("CardModel") << card << card << true;
        // Equality is about decoded values, not their spelling: the shuffled keys and the id given
        // as 1.0 make no difference.
        QTest::newRow("same card, keys in another order, 1 vs 1.0")
            << QByteArray("CardModel") << card
            << QByteArray(R"({"typeLine":"Instant","colorIdentity":["U"],"colors":["U"],)"
                          R"("cmc":1.0,"name":"Opt","id":1.0})")
            << true;
        // The searched text runs from the end of colors into the name colorIdentity, so only
        // colors is altered although both lists hold "U". It relies on the two being neighbours in
        // minimalCard with no space between them. If nothing matched, the two sides would be equal
        // and the row would fail.
        QTest::newRow("colors in another order")
            << QByteArray("CardModel")
            << cardWithPrinting("").replace(R"(["U"],"colorI)", R"(["U","R"],"colorI)")
            << cardWithPrinting("").replace(R"(["U"],"colorI)", R"(["R","U"],"colorI)") << false;
        QTest::newRow("nested allocation differs")
            << QByteArray("CardModel") << cardWithPrinting(R"(,"allocations":[{"quantity":1}])")
            << cardWithPrinting(R"(,"allocations":[{"quantity":2}])") << false;
        // An unset quantity is null, and null differs from 0. The next row shows the contrast:
        // owned has a default, so leaving it out equals sending false.
        QTest::newRow("printing quantity absent vs 0")
            << QByteArray("CardModel") << cardWithPrinting("")
            << cardWithPrinting(R"(,"quantity":0)") << false;
        QTest::newRow("printing owned missing vs false")
            << QByteArray("CardModel") << cardWithPrinting("")
            << cardWithPrinting(R"(,"owned":false)") << true;
        // replace() works in place, hence the copy of the constant card. An empty text is a value
        // and is not the same as an absent one.
        QTest::newRow("manaCost absent vs empty")
            << QByteArray("CardModel") << card
            << QByteArray(card).replace("\"Instant\"", "\"Instant\",\"manaCost\":\"\"") << false;
        // 0 is treated as an id like others, not as a mark for "unassigned".
        QTest::newRow("unassigned vs sub-collection 0")
            << QByteArray("AllocationModel") << QByteArray(R"({"quantity":2})")
            << QByteArray(R"({"subCollectionId":0,"quantity":2})") << false;
        QTest::newRow("user email differs")
            << QByteArray("UserModel") << QByteArray(R"({"id":1,"name":"A","email":"a@x"})")
            << QByteArray(R"({"id":1,"name":"A","email":"b@x"})") << false;
        QTest::newRow("wishlist priority absent vs 0")
            << QByteArray("WishlistItemModel") << QByteArray(R"({"id":1,"card":)") + card + "}"
            << QByteArray(R"({"id":1,"priority":0,"card":)") + card + "}" << false;
        QTest::newRow("wishlist prices 1.5 vs 1.50")
            << QByteArray("WishlistItemModel")
            << QByteArray(R"({"id":1,"maxPriceEur":1.5,"card":)") + card + "}"
            << QByteArray(R"({"id":1,"maxPriceEur":1.50,"card":)") + card + "}" << true;
        // Order is ignored for comparison although it is kept when writing. The hash must not
        // depend on member order either, or equal goals would land in different buckets.
        QTest::newRow("criteria members in another order")
            << QByteArray("GoalModel") << goalWithCriteria(R"({"set":"m21","rarity":"rare"})")
            << goalWithCriteria(R"({"rarity":"rare","set":"m21"})") << true;
        // The rule holds at depth as well, including objects that sit inside a list.
        QTest::newRow("nested criteria members in another order")
            << QByteArray("GoalModel") << goalWithCriteria(R"({"a":{"x":1,"y":[{"p":1,"q":2}]}})")
            << goalWithCriteria(R"({"a":{"y":[{"q":2,"p":1}],"x":1}})") << true;
        // Only object members are unordered; the positions in a list count.
        QTest::newRow("criteria lists in another order")
            << QByteArray("GoalModel") << goalWithCriteria(R"({"colors":["W","U"]})")
            << goalWithCriteria(R"({"colors":["U","W"]})") << false;
        QTest::newRow("criteria value differs")
            << QByteArray("GoalModel") << goalWithCriteria(R"({"set":"m21","rarity":"rare"})")
            << goalWithCriteria(R"({"set":"m21","rarity":"mythic"})") << false;
        // A member that is present with null still counts as a member, so it is not equal to its
        // absence.
        QTest::newRow("criteria with an extra member")
            << QByteArray("GoalModel") << goalWithCriteria(R"({"set":"m21"})")
            << goalWithCriteria(R"({"set":"m21","rarity":null})") << false;
        // The two numbers are stored as different JSON types but compare equal, so the hash has to
        // give both the same result.
        QTest::newRow("criteria numbers 1 vs 1.0")
            << QByteArray("GoalModel") << goalWithCriteria(R"({"cmc":1})")
            << goalWithCriteria(R"({"cmc":1.0})") << true;
        QTest::newRow("criteria absent vs empty")
            << QByteArray("GoalModel") << QByteArray(R"({"id":1,"name":"G"})")
            << goalWithCriteria("{}") << false;
        // Text criteria are dropped while decoding, so nothing is left to tell the two goals
        // apart.
        QTest::newRow("criteria dropped vs absent")
            << QByteArray("GoalModel") << QByteArray(R"({"id":1,"name":"G"})")
            << goalWithCriteria(R"("rare")") << true;
        // A progress made up of zeros is still a progress and differs from having none.
        QTest::newRow("progress null vs present")
            << QByteArray("GoalModel") << QByteArray(R"({"id":1,"name":"G","progress":null})")
            << QByteArray(R"({"id":1,"name":"G","progress":{"owned":0,"total":0,)"
                          R"("percentage":0}})")
            << false;
        QTest::newRow("deck without cards vs empty cards")
            << QByteArray("DeckModel") << QByteArray(R"({"id":1,"name":"D","format":"f"})")
            << QByteArray(R"({"id":1,"name":"D","format":"f","cards":[]})") << false;
        // No board is sent, so it is derived from the flags and differs along with isSideboard.
        QTest::newRow("deck entry side differs")
            << QByteArray("DeckCardModel")
            << QByteArray(R"({"id":2,"quantity":1,"isSideboard":false,"isCommander":false,)"
                          R"("card":)") +
                   card + "}"
            << QByteArray(R"({"id":2,"quantity":1,"isSideboard":true,"isCommander":false,)"
                          R"("card":)") +
                   card + "}"
            << false;
    }
    void equalityAndHash() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        const Comparison result = compare(type, a, b);
        QCOMPARE(result.equal, equal);
        QCOMPARE(result.unequal, !equal);
        // Holds because compare() used seed 0 for qHash.
        QCOMPARE(result.stdHashA, result.qtHashA);
        QCOMPARE(result.stdHashB, result.qtHashB);
        // Equal records must hash alike, since a hash container looks only among entries with a
        // matching hash.
        if (equal)
            QCOMPARE(result.qtHashA, result.qtHashB);
        else // not required of a hash, but a hash that ignores a field shows up here
            QVERIFY(result.qtHashA != result.qtHashB);
    }

    // Every field, nested ones included, must count for both equality and the hash: a field left
    // out of either would let two different records pass as one.
    void everyFieldCounts_data() {
        // A body should give its fields values that are neither null nor empty, because a leaf
        // that cannot be altered tests nothing.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");

        const QByteArray card(minimalCard);
        // Used on its own and inside the card, where its leaves are reached through paths that
        // begin with /printings/0.
        const QByteArray printing(R"({"id":3,"scryfallId":"s","setCode":"c","setName":"n",)"
                                  R"("rarity":"r","collectorNumber":"7","imageUri":"u",)"
                                  R"("priceEur":1.5,"priceEurFoil":2.5,"owned":true,"quantity":2,)"
                                  R"("allocations":[{"quantity":2}],"foilQuantity":1,)"
                                  R"("conditions":["near_mint"]})");
        QTest::newRow("AllocationModel")
            << QByteArray("AllocationModel")
            << QByteArray(R"({"subCollectionId":4,"subCollectionName":"Binder","quantity":2})");
        QTest::newRow("PrintingModel") << QByteArray("PrintingModel") << printing;
        QTest::newRow("CardModel")
            << QByteArray("CardModel")
            << QByteArray(R"({"id":1,"name":"Opt","manaCost":"{U}","cmc":1,"colors":["U"],)"
                          R"("colorIdentity":["U"],"typeLine":"Instant","oracleText":"Scry 1.",)"
                          R"("power":"1","toughness":"2","owned":true,"printings":[)") +
                   printing + "]}";
        QTest::newRow("UserModel")
            << QByteArray("UserModel") << QByteArray(R"({"id":1,"name":"A","email":"a@x"})");
        QTest::newRow("SubCollectionModel")
            << QByteArray("SubCollectionModel")
            << QByteArray(R"({"id":1,"name":"Binder","cardCount":3})");
        QTest::newRow("WishlistItemModel")
            << QByteArray("WishlistItemModel")
            << QByteArray(R"({"id":1,"maxPriceEur":2.0,"cheapestPriceEur":1.5,)"
                          R"("priceAlertTriggered":true,"priority":2,"notes":"n","card":)") +
                   card + "}";
        QTest::newRow("WishlistStats")
            << QByteArray("WishlistStats") << QByteArray(R"({"acquiredCount":1,"totalCount":4})");
        QTest::newRow("GoalProgress") << QByteArray("GoalProgress")
                                      << QByteArray(R"({"owned":1,"total":4,"percentage":25.0})");
        // The criteria mix text, a nested number, a list item and a boolean, so several kinds of
        // leaf are altered inside free-form JSON.
        QTest::newRow("GoalModel")
            << QByteArray("GoalModel")
            << QByteArray(R"({"id":1,"name":"G","description":"d","targetCount":5,)"
                          R"("filterCriteria":{"set":"m21","cmc":{"min":1},"colors":["U"],)"
                          R"("owned_only":false},)"
                          R"("progress":{"owned":1,"total":5,"percentage":20.0}})");
        // Shared by the entry row and the deck row, so the same leaves are tried alone and again
        // under /cards/0.
        const QByteArray entry =
            R"({"id":2,"quantity":1,"isSideboard":true,"isCommander":true,"board":"commander",)"
            R"("printingId":5,"card":)" +
            card + "}";
        QTest::newRow("DeckCardModel") << QByteArray("DeckCardModel") << entry;
        QTest::newRow("DeckModel")
            << QByteArray("DeckModel")
            << QByteArray(R"({"id":1,"name":"D","format":"f","description":"d","isPublic":true,)"
                          R"("cardCount":1,"colorIdentity":"UG","valid":true,"missingCopies":2,)"
                          R"("valueEur":3.5,"publicUrl":"host/d/x","commander":)") +
                   card + R"(,"cards":[)" + entry + "]}";
    }
    void everyFieldCounts() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        const json::Json json = parse(body);
        // A field the body leaves out, or leaves empty, would escape the check below.
        const json::Json written = withRecordType(
            type, [&](auto record) { return decltype(record)::type::fromJson(json).toJson(); });
        for (const auto& [key, value] : written.items())
            QVERIFY2(!value.is_null() && value != json::Json::array(), key.c_str());
        // flatten() turns empty lists and objects into null, so this also finds those nested deep
        // in the body.
        const json::Json leaves = json.flatten();
        for (const auto& [key, value] : leaves.items())
            QVERIFY2(!value.is_null(), key.c_str());

        for (const LeafChange& change : changeEachLeaf(type, json)) {
            // Points into change.pointer, which lives as long as the list being looped over.
            const char* where = change.pointer.c_str();
            // Checked first: unless the written form differs, the next two results say nothing
            // about the field.
            QVERIFY2(change.decodedDiffers, where);
            QVERIFY2(!change.equal, where);
            QVERIFY2(!change.sameHash, where);
        }
    }

    // The seed must take part in the result, because Qt's hash containers pass one to vary the
    // order of their entries.
    void hashDependsOnSeed() {
        const CardModel card = CardModel::fromJson(parse(minimalCard));
        QVERIFY(qHash(card, 1) != qHash(card, 2));
    }

    void recordsWorkAsHashKeys() {
        const auto criteria = [](const char* text) {
            return GoalModel::fromJson(parse(goalWithCriteria(text)));
        };
        // The first two goals differ only in member order and count as one key, so three
        // insertions leave two entries.
        QSet<GoalModel> goals{criteria(R"({"a":1,"b":2})"), criteria(R"({"b":2,"a":1})"),
                              criteria(R"({"a":2})")};
        QCOMPARE(goals.size(), 2);
        // This container uses std::hash and == instead of qHash, so it exercises the other half of
        // the key support.
        std::unordered_set<GoalModel> sameGoals(goals.begin(), goals.end());
        // Finding the goal takes both a matching hash and equality, here with other member order
        // and 2.0 in place of 2.
        QVERIFY(sameGoals.contains(criteria(R"({"b":2.0,"a":1})")));
    }
};

QTEST_GUILESS_MAIN(TestRecordEquality)
#include "tst_record_equality.moc"
