#include "core/api/api_config.h"
#include "core/api/backend_contract.h"
#include "core/api/query_params.h"

#include <QTest>

using namespace lumora;

Q_DECLARE_METATYPE(lumora::QueryParams)

class TestRequestBuilding : public QObject {
    Q_OBJECT
private slots:
    void queryValue_data();
    void queryValue();
    void queryKeepsOrderAndEncodes();
    void baseUrlPolicy_data();
    void baseUrlPolicy();
    void endpointPaths_data();
    void endpointPaths();
};

void TestRequestBuilding::queryValue_data() {
    QTest::addColumn<QueryParams>("params");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("space is plus")
        << QueryParams{{"q", "Black Lotus"}} << QByteArray("q=Black+Lotus");
    QTest::newRow("reserved characters")
        << QueryParams{{"q", "a&b=c/d?e+f%g#h,i:j@k"}}
        << QByteArray("q=a%26b%3Dc%2Fd%3Fe%2Bf%25g%23h%2Ci%3Aj%40k");
    QTest::newRow("unreserved kept") << QueryParams{{"q", "A-z_0.9~"}} << QByteArray("q=A-z_0.9~");
    QTest::newRow("utf-8 percent-encoded") << QueryParams{{"q", QStringLiteral("Éclair d'été")}}
                                           << QByteArray("q=%C3%89clair+d%27%C3%A9t%C3%A9");
    QTest::newRow("key encoded too") << QueryParams{{"a key", 1}} << QByteArray("a+key=1");
    QTest::newRow("integers") << QueryParams{{"page", 2}, {"id", qint64(9007199254740993)}}
                              << QByteArray("page=2&id=9007199254740993");
    QTest::newRow("negative integer") << QueryParams{{"n", -3}} << QByteArray("n=-3");
    QTest::newRow("booleans") << QueryParams{{"owned", true}, {"is_sideboard", false}}
                              << QByteArray("owned=true&is_sideboard=false");
    QTest::newRow("whole real keeps a fraction")
        << QueryParams{{"min", 5.0}} << QByteArray("min=5.0");
    QTest::newRow("real shortest form")
        << QueryParams{{"max", 12.5}, {"p", 0.1}} << QByteArray("max=12.5&p=0.1");
    QTest::newRow("empty text") << QueryParams{{"q", ""}} << QByteArray("q=");
    QTest::newRow("comma list joined by caller")
        << QueryParams{{"colors", "W,U"}} << QByteArray("colors=W%2CU");
    QTest::newRow("no params") << QueryParams{} << QByteArray();
}

void TestRequestBuilding::queryValue() {
    QFETCH(QueryParams, params);
    QFETCH(QByteArray, encoded);
    QCOMPARE(params.encoded(), encoded);
}

void TestRequestBuilding::queryKeepsOrderAndEncodes() {
    QueryParams params;
    params.add("z", 1).add("a", 2).add("m", 3).add("a", 4);
    QCOMPARE(params.encoded(), QByteArray("z=1&a=2&m=3&a=4"));
}

void TestRequestBuilding::baseUrlPolicy_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://backend.example.com/api/v1" << true;
    QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/api/v1" << true;
    QTest::newRow("http 127.x.y.z") << "http://127.10.20.30/api/v1" << true;
    QTest::newRow("http ::1") << "http://[::1]:8080/api/v1" << true;
    QTest::newRow("http localhost") << "http://localhost:8080/api/v1" << true;
    QTest::newRow("http LOCALHOST") << "http://LOCALHOST/api/v1" << true;
    QTest::newRow("http remote name") << "http://backend.example.com/api/v1" << false;
    QTest::newRow("http private address") << "http://192.168.1.10:8080/api/v1" << false;
    QTest::newRow("http 128.0.0.1") << "http://128.0.0.1/api/v1" << false;
    QTest::newRow("http localhost lookalike") << "http://localhost.example.com/api/v1" << false;
    QTest::newRow("other scheme") << "ftp://127.0.0.1/api/v1" << false;
    QTest::newRow("no host") << "/api/v1" << false;
}

void TestRequestBuilding::baseUrlPolicy() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    const QString refusal = baseUrlRefusal(QUrl(url));
    QCOMPARE(refusal.isEmpty(), allowed);
}

void TestRequestBuilding::endpointPaths_data() {
    using namespace endpoints;
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("login") << authLogin << "/auth/login";
    QTest::newRow("register") << authRegister << "/auth/register";
    QTest::newRow("me") << authMe << "/auth/me";
    QTest::newRow("logout") << authLogout << "/auth/logout";
    QTest::newRow("cards") << cards << "/cards";
    QTest::newRow("cards stats") << cardsStats << "/cards/stats";
    QTest::newRow("recent") << collectionRecent << "/collection/recent";
    QTest::newRow("printing") << collectionPrinting(12) << "/collection/printings/12";
    QTest::newRow("allocation") << collectionPrintingAllocation(9007199254740993)
                                << "/collection/printings/9007199254740993/allocation";
    QTest::newRow("import") << collectionImport << "/collection/import";
    QTest::newRow("export") << collectionExport << "/collection/export";
    QTest::newRow("sub-collections") << subCollections << "/sub-collections";
    QTest::newRow("sub-collection") << subCollection(3) << "/sub-collections/3";
    QTest::newRow("decks") << decks << "/decks";
    QTest::newRow("deck") << deck(4) << "/decks/4";
    QTest::newRow("deck validation") << deckValidation(4) << "/decks/4/validate";
    QTest::newRow("deck card") << deckCard(4, 77) << "/decks/4/cards/77";
    QTest::newRow("wishlist") << wishlist << "/wishlist";
    QTest::newRow("wishlist item") << wishlistItem(5) << "/wishlist/5";
    QTest::newRow("acquire") << wishlistItemAcquire(5) << "/wishlist/5/acquire";
    QTest::newRow("wishlist stats") << wishlistStats << "/wishlist/stats";
    QTest::newRow("goals") << goals << "/goals";
    QTest::newRow("goal") << goal(6) << "/goals/6";
    QTest::newRow("goal progress") << goalProgress(6) << "/goals/6/progress";
}

void TestRequestBuilding::endpointPaths() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

QTEST_GUILESS_MAIN(TestRequestBuilding)
#include "tst_request_building.moc"
