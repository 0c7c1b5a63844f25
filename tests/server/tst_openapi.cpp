// The API's OpenAPI document against the server: every route the server registers is in it and
// nothing else is, and the server serves the document of the tree. (The answers themselves are
// checked against it by openapi_answers, from what the contract tests received.)
#include "api/routes.h"
#include "support/api_client.h"
#include "support/server_process.h"

#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <set>

using namespace lumora::test;

namespace {

json treeDocument() {
    std::ifstream in(LUMORA_OPENAPI_DOCUMENT);
    return json::parse(in, nullptr, false);
}

std::string withCase(std::string text, int (*change)(int)) {
    for (char& c : text)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

class TestOpenApi : public QObject {
    Q_OBJECT

private slots:
    void everyRouteIsDocumentedAndNothingElse() {
        const json document = treeDocument();
        QVERIFY2(document.is_object() && document.contains("paths"), LUMORA_OPENAPI_DOCUMENT);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        lumora::db::Pool pool(dir.filePath("routes.sqlite").toStdString(), 1);
        lumora::Settings settings;
        lumora::http::Router router(pool, settings);
        lumora::api::addAllRoutes(router, settings);

        std::set<std::string> served;
        for (const auto& route : router.routes()) {
            const std::string key = route.method + " " + route.pattern;
            served.insert(key);
            const json* operation = nullptr;
            if (document["paths"].contains(route.pattern) &&
                document["paths"][route.pattern].contains(withCase(route.method, ::tolower)))
                operation = &document["paths"][route.pattern][withCase(route.method, ::tolower)];
            QVERIFY2(operation, ("the document lacks " + key).c_str());
            // A public route says so; the others take the document's bearer scheme.
            const bool isPublic = route.access == lumora::http::Router::Access::Public;
            const bool saysPublic =
                operation->contains("security") && (*operation)["security"] == json::array();
            QVERIFY2(isPublic == saysPublic,
                     (key + (isPublic ? " is public" : " needs a token")).c_str());
            // A signed route answers 401 without a valid token.
            const json& responses = (*operation)["responses"];
            if (!isPublic)
                QVERIFY2(responses.contains("401"), (key + " does not list 401").c_str());
        }
        for (const auto& [path, item] : document["paths"].items())
            for (const auto& [method, operation] : item.items()) {
                if (!operation.is_object() || !operation.contains("responses"))
                    continue;
                const std::string key = withCase(method, ::toupper) + " " + path;
                QVERIFY2(served.count(key), ("the document has " + key + ", no route").c_str());
            }
    }

    void theServerServesTheTreesDocument() {
        ServerProcess server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient api(server.port());
        const Answer answer = api.get("/openapi.json");
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.contentType.rfind("application/json", 0) == 0);
        QVERIFY(answer.body == treeDocument());
    }
};

QTEST_GUILESS_MAIN(TestOpenApi)
#include "tst_openapi.moc"
