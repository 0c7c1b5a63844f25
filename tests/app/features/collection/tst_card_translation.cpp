// The French card text: which text a search answer gives, what is kept for the run and what is
// asked again, the request itself, the full-screen view's overlay states, and the real card
// database search of lumora-server.
#include "core/api/api_client.h"
#include "features/collection/data/card_translation_service.h"
#include "features/collection/presentation/screens/card_fullscreen_model.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTest>
#include <QUrlQuery>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Small builders make the JSON of a search answer, and clientFor makes an API client on a scripted
// server. The tests go up in layers: first the pure choice of a text from an answer, then the
// service with its request and its memory of earlier answers, then the full-screen model on top of
// the service, and last the service against a real local server. Counting the server's requests,
// or changing its reply between two lookups, shows whether a lookup was answered from memory.
Json printed(const char* text) {
    return Json{{"lang", "fr"}, {"printed_text", text}};
}
// Makes a printing with several faces and no printed text of its own, so the text can only come
// from the faces.
Json faces(std::initializer_list<Json> list) {
    return Json{{"lang", "fr"}, {"card_faces", Json(list)}};
}

// One limit serves for both connecting and receiving. The base address ends in /carddb, which is
// why the scripted routes begin with it.
std::shared_ptr<ApiClient> clientFor(const ScriptedHttpServer& server,
                                     std::chrono::milliseconds timeout = 2s) {
    ApiConfig config{.baseUrl = server.url("/carddb"),
                     .connectTimeout = timeout,
                     .receiveTimeout = timeout,
                     .userAgent = CardTranslationService::userAgentFor("collector@example.org")};
    return std::make_shared<ApiClient>(config, nullptr);
}

} // namespace

class TestCardTranslation : public QObject {
    Q_OBJECT

private slots:
    void textOfAnswers_data() {
        QTest::addColumn<Json>("answer");
        // An invalid QVariant means that no text is found, which keeps that case apart from an
        // empty string.
        QTest::addColumn<QVariant>("text");
        // The first printing with a text wins; later ones are not joined to it.
        QTest::newRow("first printing")
            << Json{{"data", {printed("Vol"), printed("Autre")}}} << QVariant("Vol");
        QTest::newRow("empty first, text second")
            << Json{{"data", {printed(""), printed("Célérité")}}} << QVariant("Célérité");
        // An empty printed text moves on without looking at that printing's faces.
        QTest::newRow("empty text hides faces")
            << Json{{"data", {Json{{"printed_text", ""}, {"card_faces", {printed("Face")}}}}}}
            << QVariant();
        // The faces' texts are joined with a blank line between them.
        QTest::newRow("two faces") << Json{{"data", {faces({printed("Recto"), printed("Verso")})}}}
                                   << QVariant("Recto\n\nVerso");
        // Faces with a missing or empty text are left out before joining, so "Recto" has no
        // trailing blank lines.
        QTest::newRow("a face without text")
            << Json{{"data", {faces({printed("Recto"), Json{{"name", "x"}}, printed("")})}}}
            << QVariant("Recto");
        QTest::newRow("no texts anywhere")
            << Json{{"data", {Json{{"lang", "fr"}}, faces({Json{{"name", "x"}}})}}} << QVariant();
        QTest::newRow("empty data") << Json{{"data", Json::array()}} << QVariant();
        QTest::newRow("no data") << Json{{"object", "list"}} << QVariant();
        // A text of the wrong type is passed over like a missing one, and the search goes on to
        // the next printing.
        QTest::newRow("text not a string")
            << Json{{"data", {Json{{"printed_text", 3}}, printed("Ok")}}} << QVariant("Ok");
    }
    void textOfAnswers() {
        QFETCH(Json, answer);
        QFETCH(QVariant, text);
        const std::optional<QString> found = CardTranslationService::textOf(answer);
        QCOMPARE(found.has_value(), text.isValid());
        if (found)
            QCOMPARE(*found, text.toString());
    }

    // The request, and a real answer kept: the second lookup sends nothing.
    void requestAndCache() {
        ScriptedHttpServer server;
        server.on("GET", "/carddb/cards/search",
                  ScriptedReply::json({{"data", {printed("Vol, célérité")}}}));
        CardTranslationService service(clientFor(server));
        const TranslationLookup first = await(service.fetchTranslatedText("Goldspan Dragon"));
        QCOMPARE(first.text, std::optional<QString>("Vol, célérité"));
        QVERIFY(!first.unavailable);
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest& sent = server.requests().first();
        // Form encoding: a blank travels as '+'.
        const QUrlQuery query(QString::fromLatin1(sent.query).replace(u'+', QStringLiteral("%20")));
        // The name is sent in quotes after a '!', followed by the language; the check decodes the
        // value first, so it does not depend on how the quotes were escaped.
        QCOMPARE(query.queryItemValue("q", QUrl::FullyDecoded),
                 QString("!\"Goldspan Dragon\" lang:fr"));
        QCOMPARE(query.queryItemValue("unique"), QString("prints"));
        QCOMPARE(query.queryItemValue("order"), QString("released"));
        QCOMPARE(sent.header("User-Agent").value_or(""),
                 QByteArray("Lumora/1.0 (collector@example.org)"));
        QCOMPARE(sent.header("Accept").value_or(""), QByteArray("application/json"));
        QVERIFY(!sent.header("Authorization"));

        const TranslationLookup again = await(service.fetchTranslatedText("Goldspan Dragon"));
        QCOMPARE(again, first);
        // Still one request after two lookups, so the second answer came from memory.
        QCOMPARE(server.requests().size(), 1);
    }

    // "Nothing found" is a real answer and is kept; failures are not, and are told apart.
    void whatIsKept_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<bool>("unavailable");
        // A 404 counts as an answer only when its body says not_found. The HTML 404 further down
        // has the same status but counts as a failure.
        QTest::newRow("no French printing")
            << ScriptedReply::json({{"object", "error"}, {"code", "not_found"}, {"status", 404}},
                                   404)
            << false;
        QTest::newRow("empty list") << ScriptedReply::json({{"data", Json::array()}}) << false;
        QTest::newRow("server error") << ScriptedReply::json({{"object", "error"}}, 503) << true;
        QTest::newRow("unknown 404") << ScriptedReply::text("Not Found", "text/html", 404) << true;
        QTest::newRow("malformed body") << ScriptedReply::rawJson("{\"data\": [") << true;
        QTest::newRow("wrong shape") << ScriptedReply::json({{"data", "oops"}}) << true;
        // The reply never completes, so the lookup ends only through the client's time limit.
        QTest::newRow("time-out") << ScriptedReply::stall() << true;
    }
    void whatIsKept() {
        QFETCH(ScriptedReply, reply);
        QFETCH(bool, unavailable);
        ScriptedHttpServer server;
        server.on("GET", "/carddb/cards/search", reply);
        // The short limit keeps the stalled row from waiting the default two seconds on each try.
        CardTranslationService service(clientFor(server, 300ms));
        const TranslationLookup lookup = await(service.fetchTranslatedText("Séance"));
        QVERIFY(!lookup.text);
        QCOMPARE(lookup.unavailable, unavailable);
        // Kept exactly when the lookup was not a failure, even though no row gives a text.
        QCOMPARE(service.isCached("Séance"), !unavailable);
        // From here the server has a text. A second lookup that returns it must have asked again;
        // one that still returns nothing used the kept answer.
        server.on("GET", "/carddb/cards/search",
                  ScriptedReply::json({{"data", {printed("Texte")}}}));
        const TranslationLookup next = await(service.fetchTranslatedText("Séance"));
        QCOMPARE(next.text.has_value(), unavailable); // asked again only after a failure
    }

    // The overlay: shown and hidden, the text kept while hidden, "unavailable" asked again.
    void overlayStates() {
        ScriptedHttpServer server;
        server.on("GET", "/carddb/cards/search", ScriptedReply::json({{"object", "error"}}, 500));
        ProviderContainer scope;
        // The model takes its service from the scope, so the override comes before the view is
        // made.
        scope.overrideWith(cardTranslationServiceProvider,
                           std::make_shared<CardTranslationService>(clientFor(server)));
        CardFullscreenModel view(&scope);
        view.setCardName("Séance");

        // The task is held and not awaited yet, so the state during the lookup can be checked:
        // showing and loading are already set when toggle returns.
        auto showing = view.toggle();
        QVERIFY(view.showing() && view.loading());
        await(std::move(showing));
        // A failed lookup must not be shown as "not found", which would tell the user that no
        // French text exists.
        QVERIFY(view.unavailable() && !view.notFound() && !view.loading());

        await(view.toggle()); // hide
        QVERIFY(!view.showing());
        server.on("GET", "/carddb/cards/search",
                  ScriptedReply::json({{"data", {printed("Texte")}}}));
        await(view.toggle()); // show again: a failure is looked up again
        QCOMPARE(view.translation(), QString("Texte"));
        QVERIFY(!view.unavailable() && !view.notFound());
        // One request for the failure and one for the new try; hiding the overlay sent none.
        QCOMPARE(server.requests().size(), 2);

        // Hides the overlay; the next call shows it again with the text still held, so the count
        // stays at two.
        await(view.toggle());
        await(view.toggle()); // a held text needs no request
        QVERIFY(view.showing() && !view.loading());
        QCOMPARE(server.requests().size(), 2);
    }

    // A lookup that ends after the view closed is still kept by the service.
    void aViewClosedDuringTheLookup() {
        ScriptedHttpServer server;
        server.on("GET", "/carddb/cards/search",
                  ScriptedReply::json({{"data", {printed("Texte")}}}).after(150ms));
        ProviderContainer scope;
        const auto service = std::make_shared<CardTranslationService>(clientFor(server));
        scope.overrideWith(cardTranslationServiceProvider, service);
        {
            // The block ends the view's life while the reply is still held back for 150 ms.
            CardFullscreenModel view(&scope);
            view.setCardName("Séance");
            // Started without awaiting, so the lookup is still running when the view is destroyed.
            view.toggleTranslation();
        }
        // The test and the scope hold the service, so it outlives the view and can store the
        // answer when it comes.
        QVERIFY(UiHarness::waitFor([&] { return service->isCached("Séance"); }));
    }

    // The card database search of the reference server, end to end.
    void againstTheReferenceServer() {
        // The test is skipped, not failed, in a tree where the server has not been built.
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        LocalServer server;
        QVERIFY2(server.start(), qPrintable(server.output()));
        CardTranslationService service(QUrl(server.baseUrl().toString() + "/carddb"),
                                       "collector@example.org");
        const TranslationLookup found = await(service.fetchTranslatedText("Goldspan Dragon"));
        QVERIFY(found.text);
        QVERIFY2(found.text->contains(u"Trésor"), qPrintable(*found.text));
        // A name the server does not know gives an answer without text, not a failure, and that
        // answer is kept.
        const TranslationLookup none = await(service.fetchTranslatedText("Pas Une Carte"));
        QVERIFY(!none.text && !none.unavailable);
        QVERIFY(service.isCached("Pas Une Carte"));
    }
};

QTEST_MAIN(TestCardTranslation)
#include "tst_card_translation.moc"
