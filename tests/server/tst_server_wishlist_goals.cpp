#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/query_params.h"
#include "support/server_process.h"

#include <QtTest>
#include <thread>

using namespace lumora::test;

class TestServerWishlistGoals : public QObject {
    Q_OBJECT

private slots:
    // Card ids are looked up by name once the accounts exist, so no test relies on a fixed id. A
    // failed check leaves this slot at once, with the later members still unset.
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
        m_api = std::make_unique<ApiClient>(m_server->port());
        m_other = std::make_unique<ApiClient>(m_server->port());
        QVERIFY(!m_api->registerUser("Wanda", "wanda@example.org").is_null());
        QVERIFY(!m_other->registerUser("Otto", "otto@example.org").is_null());
        m_bolt = findCard(*m_api, "Lightning Bolt")["id"];
        m_ragavan = findCard(*m_api, "Ragavan, Nimble Pilferer")["id"];
    }
    // Also runs when the set-up was skipped or failed; resetting a null pointer does nothing. The
    // clients go before the server they talk to.
    void cleanupTestCase() {
        m_api.reset();
        m_other.reset();
        m_server.reset();
    }

    // The ceiling is JSON text, so one column can hold both null and a number. The card costs 1.5:
    // a ceiling of 1.49 stays quiet, 1.5 already fires, and null never does.
    void priceAlertFiresAtOrBelowTheCeiling_data() {
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<bool>("alert");
        QTest::newRow("no ceiling") << "null" << false;
        QTest::newRow("below the price") << "1.49" << false;
        QTest::newRow("equal to the price") << "1.5" << true;
        QTest::newRow("above the price") << "2.0" << true;
    }
    void priceAlertFiresAtOrBelowTheCeiling() {
        QFETCH(QString, ceiling);
        QFETCH(bool, alert);
        const Answer added = m_api->post("/wishlist", {{"card_id", m_bolt}, {"priority", 0}});
        QCOMPARE(added.status, 201);
        // A reference into the answer's body, so `added` has to outlive it.
        const json& item = added.body["data"];
        QCOMPARE(item["card"]["name"], "Lightning Bolt");
        QCOMPARE(item["cheapestPriceEur"], 1.5);
        QCOMPARE(item["priority"], 0);
        const std::string path = "/wishlist/" + std::to_string(item["id"].get<std::int64_t>());
        const Answer updated =
            m_api->patch(path, {{"max_price_eur", json::parse(ceiling.toStdString())},
                                {"notes", "Pour le deck"}});
        QCOMPARE(updated.status, 200);
        QCOMPARE(updated.body["data"]["priceAlertTriggered"], alert);
        QCOMPARE(updated.body["data"]["notes"], "Pour le deck");
        // Each row adds the same card again, and a card already on the list is refused with 422,
        // so the item has to go before the next row runs.
        QCOMPARE(m_api->del(path).status, 204);
    }

    // A wish for a foil copy is alerted by the foil prices, a plain one by the plain prices.
    void priceAlertLooksAtTheFinishWished() {
        const Answer added =
            m_api->post("/wishlist", {{"card_id", m_bolt}, {"max_price_eur", 3.0}, {"foil", true}});
        QCOMPARE(added.status, 201);
        QCOMPARE(added.body["data"]["foil"], true);
        QCOMPARE(added.body["data"]["cheapestPriceEur"], 4.0);
        QCOMPARE(added.body["data"]["priceAlertTriggered"], false);
        const std::string path =
            "/wishlist/" + std::to_string(added.body["data"]["id"].get<std::int64_t>());
        const Answer plain = m_api->patch(path, {{"foil", false}});
        QCOMPARE(plain.body["data"]["foil"], false);
        QCOMPARE(plain.body["data"]["cheapestPriceEur"], 1.5);
        QCOMPARE(plain.body["data"]["priceAlertTriggered"], true);
        // Left out, the finish stays; anything but a boolean is refused.
        QCOMPARE(m_api->patch(path, {{"notes", "x"}}).body["data"]["foil"], false);
        const Answer wrong = m_api->patch(path, {{"foil", "oui"}});
        QCOMPARE(wrong.status, 422);
        QCOMPARE(wrong.body["errors"]["foil"][0], "Le champ foil doit valoir true ou false.");
        QCOMPARE(m_api->del(path).status, 204);
    }

    void wishlistLifecycle() {
        const Answer added = m_api->post("/wishlist", {{"card_id", m_ragavan}, {"priority", 0}});
        QCOMPARE(added.status, 201);
        const std::int64_t id = added.body["data"]["id"];
        const std::string path = "/wishlist/" + std::to_string(id);

        // The duplicate is refused with an error filed under the offending field, as a list of
        // messages. An unknown id and an id that is not a number get the same 422.
        const Answer duplicate = m_api->post("/wishlist", {{"card_id", m_ragavan}});
        QCOMPARE(duplicate.status, 422);
        QCOMPARE(duplicate.body["errors"]["card_id"][0],
                 "Cette carte est déjà dans ta liste de souhaits.");
        QCOMPARE(m_api->post("/wishlist", {{"card_id", 99999999}}).status, 422);
        QCOMPARE(m_api->post("/wishlist", {{"card_id", "x"}}).status, 422);

        // Gives both members a value first, so that the edits below have something to keep or to
        // clear. An explicit null clears a member.
        QCOMPARE(m_api->patch(path, {{"max_price_eur", 12.5}, {"notes", "n"}}).status, 200);
        // A member left out keeps its value, whatever the others do.
        const Answer noteCleared = m_api->patch(path, {{"notes", nullptr}});
        QCOMPARE(noteCleared.body["data"]["notes"], nullptr);
        QCOMPARE(noteCleared.body["data"]["maxPriceEur"], 12.5);
        QCOMPARE(noteCleared.body["data"]["priority"], 0);
        const Answer cleared = m_api->patch(path, {{"max_price_eur", nullptr}, {"notes", nullptr}});
        QCOMPARE(cleared.body["data"]["maxPriceEur"], nullptr);
        QCOMPARE(cleared.body["data"]["notes"], nullptr);
        QCOMPARE(cleared.body["data"]["priority"], 0);

        // To another account the item does not exist: 404 for each action. This comes before the
        // acquisition, while the item could still be changed or deleted by mistake.
        QCOMPARE(m_other->patch(path, {{"notes", "x"}}).status, 404);
        QCOMPARE(m_other->post(path + "/acquire").status, 404);
        QCOMPARE(m_other->del(path).status, 404);
        QVERIFY(m_other->get("/wishlist").body["data"].empty());

        // Acquiring moves the item from the open list to the acquired count. The total stays the
        // same because it includes acquired items, and a second acquisition finds nothing to act
        // on.
        const json before = m_api->get("/wishlist/stats").body;
        QCOMPARE(m_api->post(path + "/acquire").status, 204);
        const json after = m_api->get("/wishlist/stats").body;
        QCOMPARE(after["acquiredCount"], before["acquiredCount"].get<int>() + 1);
        QCOMPARE(after["totalCount"], before["totalCount"]);
        const json items = m_api->get("/wishlist").body["data"];
        for (const json& item : items)
            QVERIFY(item["id"] != id);
        QCOMPARE(m_api->post(path + "/acquire").status, 404);
    }

    // Each row states one filter twice: as goal criteria and as the query that selects the same
    // cards in the card search.
    void goalProgressFollowsTheCriteria_data() {
        QTest::addColumn<QByteArray>("criteria");
        QTest::addColumn<QString>("equivalentQuery");
        QTest::newRow("type line")
            << QByteArray(R"({"type_line_contains":"Dragon"})") << "type_contains=Dragon";
        QTest::newRow("rarity and format")
            << QByteArray(R"({"rarity":"mythic","format_legal":"standard"})")
            << "rarity=mythic&format_legal=standard";
        QTest::newRow("everything") << QByteArray("null") << "";
    }
    void goalProgressFollowsTheCriteria() {
        QFETCH(QByteArray, criteria);
        QFETCH(QString, equivalentQuery);
        json body = {{"name", "Objectif"}};
        // For the "null" row the member is left out altogether, and the goal must then report null
        // criteria.
        if (criteria != "null")
            body["filter_criteria"] = json::parse(criteria.toStdString());
        const Answer created = m_api->post("/goals", body);
        QCOMPARE(created.status, 201);
        const json& goal = created.body["data"];
        QCOMPARE(goal["filterCriteria"], body.value("filter_criteria", json()));

        // The expected figures come from the card search, so they hold whatever the catalogue
        // contains. The first request counts all matches; adding owned=1 narrows the same query to
        // the cards this account has.
        httplib::Params params = queryParams(equivalentQuery);
        const int total = m_api->get("/cards", params).body["meta"]["total"];
        params.emplace("owned", "1");
        const int owned = m_api->get("/cards", params).body["meta"]["total"];

        const std::string path = "/goals/" + std::to_string(goal["id"].get<std::int64_t>());
        const Answer progress = m_api->get(path + "/progress");
        QCOMPARE(progress.status, 200);
        QCOMPARE(progress.body["total"].get<int>(), total);
        QCOMPARE(progress.body["owned"].get<int>(), owned);
        // The answer to the creation already carries the progress, identical to what the progress
        // endpoint returns while the collection is unchanged.
        QCOMPARE(goal["progress"], progress.body);
        QCOMPARE(m_other->get(path + "/progress").status, 404);
        QCOMPARE(m_api->del(path).status, 204);
    }

    // Needs a collection without this card at the start. The wishlist test may have marked it as
    // acquired by then, which does not add it to the collection: progress still starts at 0 of 1.
    // Importing one copy makes it 1 of 1, or 100 percent.
    void ownedCardsCountTowardsAGoal() {
        const Answer created = m_api->post(
            "/goals",
            {{"name", "Singes"},
             {"description", "Tous les singes"},
             {"filter_criteria", {{"type_line_contains", "Monkey"}, {"color_identity", {"R"}}}}});
        const std::string path =
            "/goals/" + std::to_string(created.body["data"]["id"].get<std::int64_t>());
        QCOMPARE(created.body["data"]["progress"],
                 json::parse(R"({"owned":0,"total":1,"percentage":0.0})"));
        QCOMPARE(m_api->post("/collection/import", {{"text", "1 Ragavan, Nimble Pilferer"}}).status,
                 200);
        QCOMPARE(m_api->get(path + "/progress").body,
                 json::parse(R"({"owned":1,"total":1,"percentage":100.0})"));

        // Null clears the description, while the criteria, left out of the edit, must survive it.
        const Answer edited = m_api->patch(
            path, {{"name", "Primates"}, {"description", nullptr}, {"target_count", nullptr}});
        QCOMPARE(edited.status, 200);
        QCOMPARE(edited.body["data"]["name"], "Primates");
        QCOMPARE(edited.body["data"]["description"], nullptr);
        QCOMPARE(edited.body["data"]["filterCriteria"]["type_line_contains"], "Monkey");
        QCOMPARE(m_other->patch(path, {{"name", "x"}}).status, 404);
        QCOMPARE(m_other->del(path).status, 404);
        // Searches by the new name, which shows that the edit was stored and not merely echoed.
        // Other goals may be listed too.
        bool listed = false;
        const json goals = m_api->get("/goals").body["data"];
        for (const json& goal : goals)
            listed = listed || goal["name"] == "Primates";
        QVERIFY(listed);
        QVERIFY(m_other->get("/goals").body["data"].empty());
    }

    // Apart from the first row, each body has a valid name, so the error can only come from the
    // field given beside it.
    void goalsAreValidated_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        QTest::newRow("no name") << QByteArray(R"({"description":"x"})") << "name";
        QTest::newRow("criteria not an object")
            << QByteArray(R"({"name":"x","filter_criteria":"Dragon"})") << "filter_criteria";
        QTest::newRow("unknown colour")
            << QByteArray(R"({"name":"x","filter_criteria":{"color_identity":["P"]}})")
            << "filter_criteria";
        QTest::newRow("unknown criterion")
            << QByteArray(R"({"name":"x","filter_criteria":{"power":"3"}})") << "filter_criteria";
        QTest::newRow("target below one")
            << QByteArray(R"({"name":"x","target_count":0})") << "target_count";
    }
    void goalsAreValidated() {
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        // The goal from the previous test is still stored, so the size is compared with itself: a
        // refused body must not add a goal.
        const std::size_t before = m_api->get("/goals").body["data"].size();
        const Answer answer = m_api->postRaw("/goals", body.toStdString(), "application/json");
        QCOMPARE(answer.status, 422);
        QVERIFY(answer.body["errors"].contains(field.toStdString()));
        QCOMPARE(m_api->get("/goals").body["data"].size(), before);
    }

    // An edit and a deletion of one record at the same moment, many times: the edit answers the
    // record as it was stored or 404, never an answer made of nothing.
    void anEditRacingADeletionIsTheRecordOr404_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("edit");
        QTest::newRow("goals") << "/goals"
                               << R"({"name": "Renommé"})";
        QTest::newRow("sub-collections") << "/sub-collections"
                                         << R"({"name": "Renommée"})";
        QTest::newRow("wishlist") << "/wishlist"
                                  << R"({"notes": "vite"})";
    }
    void anEditRacingADeletionIsTheRecordOr404() {
        QFETCH(QString, collection);
        QFETCH(QString, edit);
        const std::string base = collection.toStdString();
        const json change = json::parse(edit.toStdString());
        ApiClient editor(m_server->port());
        ApiClient remover(m_server->port());
        editor.setToken(m_api->token());
        remover.setToken(m_api->token());
        int edited = 0;
        int gone = 0;
        for (int attempt = 0; attempt < 300; ++attempt) {
            const json body = base == "/wishlist"
                                  ? json{{"card_id", m_bolt}}
                                  : json{{"name", "Course " + std::to_string(attempt)}};
            const Answer created = m_api->post(base, body);
            QCOMPARE(created.status, 201);
            const std::string path =
                base + "/" + std::to_string(created.body["data"]["id"].get<std::int64_t>());
            Answer editAnswer;
            Answer deleteAnswer;
            std::thread editing([&] { editAnswer = editor.patch(path, change); });
            std::thread deleting([&] { deleteAnswer = remover.del(path); });
            editing.join();
            deleting.join();
            QVERIFY2(deleteAnswer.status == 204, deleteAnswer.text.c_str());
            if (editAnswer.status == 404) {
                ++gone;
                continue;
            }
            QVERIFY2(editAnswer.status == 200, editAnswer.text.c_str());
            QVERIFY2(editAnswer.body.is_object() && editAnswer.body["data"].is_object() &&
                         editAnswer.body["data"]["id"] == created.body["data"]["id"],
                     editAnswer.text.c_str());
            ++edited;
        }
        qInfo("%s: %d edits answered with the record, %d with 404", base.c_str(), edited, gone);
    }

private:
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ApiClient> m_api;
    // The second account, which must never own a wishlist item or a goal, since the tests expect
    // its lists to be empty.
    std::unique_ptr<ApiClient> m_other;
    std::int64_t m_bolt = 0;
    std::int64_t m_ragavan = 0;
};

QTEST_GUILESS_MAIN(TestServerWishlistGoals)
#include "tst_server_wishlist_goals.moc"
