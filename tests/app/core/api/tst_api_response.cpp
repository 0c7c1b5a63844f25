/*
 * Checks how ApiResponse turns a JSON or text body into typed records, lists and pages, and what
 * its decoding errors say. Part and Item stand in for real records: their fromJson functions throw
 * DecodeError, and each level that catches one puts its own position in front. Each data-driven
 * slot reads the rows built by the _data function of the same name, wraps the row's body in a
 * response with status 200 and compares the decoded value or the error text. The bodies are built
 * in memory, so no server or network is involved.
 */
#include "core/api/api_response.h"

#include <QTest>

using namespace lumora;
using Json = nlohmann::ordered_json;

// Lets Json be a column type in the QTest data tables below. The macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(Json)

namespace {

// A record with a nested list, enough to see error paths compose like the real ones do.
struct Part {
    qint64 id = 0;
    static Part fromJson(const Json& json) {
        const auto id = json.find("id");
        // Accepts integers only: 1.5 and true both fail here. On a value that is not an object,
        // find() returns end(), so that case also ends in this error.
        if (id == json.end() || !id->is_number_integer())
            throw DecodeError(QStringLiteral("id"), QStringLiteral("expected an integer"));
        return {id->get<qint64>()};
    }
    bool operator==(const Part&) const = default;
};

struct Item {
    qint64 id = 0;
    QList<Part> parts;
    static Item fromJson(const Json& json) {
        // An item's own id goes through Part::fromJson, so a bad one gives the same "id: expected
        // an integer" as a bad part.
        Item item{Part::fromJson(json).id, {}};
        const auto parts = json.find("parts");
        // A missing "parts" leaves the list empty and is not an error.
        if (parts != json.end()) {
            qsizetype index = 0;
            for (const Json& part : *parts) {
                try {
                    item.parts.append(Part::fromJson(part));
                } catch (const DecodeError& error) {
                    // Adds this level to the path: a part failing with "id" at index 0 leaves here
                    // as "parts[0].id", and the response then puts its own "data[1]" in front.
                    throw error.within(QStringLiteral("parts[%1]").arg(index));
                }
                ++index;
            }
        }
        return item;
    }
    // Compares the nested parts too, which is what lets whole lists be checked with one QCOMPARE.
    bool operator==(const Item&) const = default;
};

ApiResponse jsonResponse(const Json& body) {
    return ApiResponse(200, body);
}

} // namespace

class TestApiResponse : public QObject {
    Q_OBJECT
private slots:
    void recordWrappedOrBare_data();
    void recordWrappedOrBare();
    void listWrappedOrBare_data();
    void listWrappedOrBare();
    void pagedList_data();
    void pagedList();
    void shapeFailuresNameTheKey_data();
    void shapeFailuresNameTheKey();
    void bareObjectIgnoresData();
    void plainText_data();
    void plainText();
};

void TestApiResponse::recordWrappedOrBare_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<qint64>("id");
    QTest::newRow("wrapped") << Json::parse(R"({"data": {"id": 7}})") << qint64(7);
    QTest::newRow("bare") << Json::parse(R"({"id": 7})") << qint64(7);
    // A null `data` is no wrapper: the body itself is the record.
    QTest::newRow("data null") << Json::parse(R"({"data": null, "id": 9})") << qint64(9);
}

void TestApiResponse::recordWrappedOrBare() {
    QFETCH(Json, body);
    QFETCH(qint64, id);
    QCOMPARE(jsonResponse(body).record<Item>().id, id);
}

void TestApiResponse::listWrappedOrBare_data() {
    QTest::addColumn<Json>("body");
    const Json items = Json::parse(R"([{"id": 1, "parts": [{"id": 10}]}, {"id": 2}])");
    QTest::newRow("bare array") << items;
    // The same items behind "data". The result must equal the bare array's, so "meta" has no
    // influence on list().
    QTest::newRow("data member") << Json{{"data", items}, {"meta", {{"total", 2}}}};
}

void TestApiResponse::listWrappedOrBare() {
    QFETCH(Json, body);
    // Two items: id 1 holding a single part with id 10, and id 2 with no parts because its JSON
    // has no "parts" key.
    const QList<Item> expected{{1, {{10}}}, {2, {}}};
    QCOMPARE(jsonResponse(body).list<Item>(), expected);
}

void TestApiResponse::pagedList_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<qint64>("total");
    const Json data = Json::parse(R"([{"id": 1}])");
    QTest::newRow("meta.total") << Json{{"data", data}, {"meta", {{"total", 42}}}} << qint64(42);
    // A real total is cut toward zero, not rounded: 41.9 becomes 41.
    QTest::newRow("real total truncated")
        << Json{{"data", data}, {"meta", {{"total", 41.9}}}} << qint64(41);
    // From here on the total is absent or null at one level or another, and each case counts as 0.
    // A total of the wrong type is an error instead, as the "page total not a number" row shows.
    QTest::newRow("no meta") << Json{{"data", data}} << qint64(0);
    QTest::newRow("meta null") << Json{{"data", data}, {"meta", nullptr}} << qint64(0);
    QTest::newRow("no total") << Json{{"data", data}, {"meta", Json::object()}} << qint64(0);
    QTest::newRow("total null") << Json{{"data", data}, {"meta", {{"total", nullptr}}}}
                                << qint64(0);
}

void TestApiResponse::pagedList() {
    QFETCH(Json, body);
    QFETCH(qint64, total);
    const Page<Item> page = jsonResponse(body).page<Item>();
    // The outer parentheses keep the commas inside the braces from being read as extra macro
    // arguments.
    QCOMPARE(page.items, (QList<Item>{{1, {}}}));
    QCOMPARE(page.total, total);
    // pageTotal() reads the total without decoding items and must agree with page().
    QCOMPARE(jsonResponse(body).pageTotal(), total);
}

void TestApiResponse::shapeFailuresNameTheKey_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("message");

    // The fault sits in the second item's first part, so the expected path has to carry two
    // different indexes: [1] for the item and [0] for the part.
    const Json badPart = Json::parse(R"([{"id": 1}, {"id": 2, "parts": [{"id": "x"}]}])");
    QTest::newRow("wrapped list element")
        << "list" << Json{{"data", badPart}} << "data[1].parts[0].id: expected an integer";
    // With no wrapper the path starts at the index, without "data".
    QTest::newRow("bare list element")
        << "list" << badPart << "[1].parts[0].id: expected an integer";
    // This message has to come from the response, before Item::fromJson runs; Item itself would
    // have reported "id: expected an integer".
    QTest::newRow("list element not an object")
        << "list" << Json::parse("[{\"id\": 1}, 3]") << "[1]: expected an object, got a number";
    QTest::newRow("list wrapper without data")
        << "list" << Json::parse(R"({"items": []})") << "data: missing";
    QTest::newRow("list data not an array") << "list" << Json::parse(R"({"data": {"id": 1}})")
                                            << "data: expected a list, got an object";
    QTest::newRow("page element") << "page" << Json{{"data", badPart}}
                                  << "data[1].parts[0].id: expected an integer";
    QTest::newRow("page without data")
        << "page" << Json::parse(R"({"meta": {"total": 1}})") << "data: missing";
    QTest::newRow("page total not a number")
        << "page" << Json::parse(R"({"data": [], "meta": {"total": "3"}})")
        << "meta.total: expected a number, got text";
    QTest::newRow("wrapped record")
        << "record" << Json::parse(R"({"data": {"id": true}})") << "data.id: expected an integer";
    QTest::newRow("wrapped record not an object")
        << "record" << Json::parse(R"({"data": [1]})") << "data: expected an object, got a list";
    // The fault is the body itself, so there is no key to name and the message has no prefix.
    QTest::newRow("record from an array")
        << "record" << Json::parse("[]") << "expected an object, got a list";
    QTest::newRow("bare record") << "bare" << Json::parse(R"({"id": 1.5})")
                                 << "id: expected an integer";
}

void TestApiResponse::shapeFailuresNameTheKey() {
    QFETCH(QString, shape);
    QFETCH(Json, body);
    QFETCH(QString, message);
    const ApiResponse response = jsonResponse(body);
    try {
        if (shape == u"list")
            response.list<Item>();
        else if (shape == u"page")
            response.page<Item>();
        else if (shape == u"record")
            response.record<Item>();
        else
            response.bareRecord<Item>();
        // Reached only when nothing was thrown; without it, a body that decodes by mistake would
        // pass the row.
        QFAIL("decoding succeeded");
    } catch (const DecodeError& error) {
        QCOMPARE(error.text(), message);
    }
}

// When a body has both a "data" object and its own id, the bare accessors must take the outer one:
// id 1, not 2. ordered_json keeps the key order, so comparing the dumps also shows that
// bareObject() returns the body unchanged.
void TestApiResponse::bareObjectIgnoresData() {
    const Json body = Json::parse(R"({"data": {"id": 2}, "id": 1})");
    QCOMPARE(jsonResponse(body).bareRecord<Item>().id, 1);
    QCOMPARE(jsonResponse(body).bareObject().dump(), body.dump());
}

void TestApiResponse::plainText_data() {
    QTest::addColumn<int>("kind"); // 0: none, 1: text
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << 1 << QStringLiteral("name;set\nÉclair;M21\n");
    QTest::newRow("absent body is empty text") << 0 << QString();
}

void TestApiResponse::plainText() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    // A default ResponseBody means no body at all: hasBody() is false, yet text() still gives an
    // empty string and does not throw.
    const ApiResponse response(200, kind == 0 ? ResponseBody{} : ResponseBody{text});
    QCOMPARE(response.text(), text);
    QCOMPARE(response.hasBody(), kind != 0);
    // Text where JSON is expected is a decoding failure, never a silent empty record.
    QVERIFY_THROWS_EXCEPTION(DecodeError, response.bareObject());
    QVERIFY_THROWS_EXCEPTION(DecodeError, response.list<Item>());
}

// Decoding needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestApiResponse)
#include "tst_api_response.moc"
