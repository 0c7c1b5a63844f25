/*
 * Checks what the server does to a collection when cards are owned, allocated to sub-collections
 * and given up. Alice makes the changes and Bob shows that they stay invisible and out of reach to
 * other accounts. The tests share m_annul and build on each other: QtTest runs them in declaration
 * order, and the copies one test leaves behind are the starting point of the next. Only the last
 * test stands apart, with a fresh account driven by two clients on two threads.
 */
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QtTest>
#include <thread>

using namespace lumora::test;

namespace {

std::string printingPath(std::int64_t id) {
    return "/collection/printings/" + std::to_string(id);
}

// Fetches the card again on each call, so the result shows the server's present state for that
// client's account. Returns null when the card has no printing with this id. The copy is needed
// because found ends with the function.
json printingOf(ApiClient& api, const std::string& card, std::int64_t id) {
    const json found = findCard(api, card);
    for (const json& p : found["printings"])
        if (p["id"] == id)
            return p;
    return nullptr;
}

} // namespace

class TestServerCollection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
        m_alice = std::make_unique<ApiClient>(m_server->port());
        m_bob = std::make_unique<ApiClient>(m_server->port());
        QVERIFY(!m_alice->registerUser("Alice", "alice@example.org").is_null());
        QVERIFY(!m_bob->registerUser("Bob", "bob@example.org").is_null());
        m_annul = printingId(*m_alice, "Annul");
        // Later tests put this id into their paths, so stop here if it was not found.
        QVERIFY(m_annul > 0);
    }
    void cleanupTestCase() {
        m_alice.reset();
        m_bob.reset();
        m_server.reset();
    }

    void owningGivesOneUnassignedCopyOnce() {
        QCOMPARE(m_alice->post(printingPath(m_annul)).status, 200);
        // Owning twice must change nothing: the quantity below is still 1, not 2. That single copy
        // is what allocationsMoveCopiesBetweenPlaces starts with.
        const Answer again = m_alice->post(printingPath(m_annul));
        QCOMPARE(again.status, 200);
        QCOMPARE(again.body["data"]["owned"], true);
        const json printing = printingOf(*m_alice, "Annul", m_annul);
        QCOMPARE(printing["owned"], true);
        QCOMPARE(printing["quantity"], 1);
        // Copies outside any sub-collection appear as an entry with a null id and name.
        QCOMPARE(
            printing["allocations"],
            json::parse(R"([{"subCollectionId":null,"subCollectionName":null,"quantity":1}])"));
        QCOMPARE(printingOf(*m_bob, "Annul", m_annul)["owned"], false);
    }

    void allocationsMoveCopiesBetweenPlaces() {
        // The spaces around the name must be trimmed before it is stored.
        const Answer created = m_alice->post("/sub-collections", {{"name", "  Classeur  "}});
        QCOMPARE(created.status, 201);
        QCOMPARE(created.body["data"]["name"], "Classeur");
        QCOMPARE(created.body["data"]["cardCount"], 0);
        const std::int64_t binder = created.body["data"]["id"];

        // Sets the quantity held in one place and leaves the others alone. The unassigned copy
        // stays and the binder gets 2, making 3 in all. The comparison below also fixes the order,
        // with the unassigned entry first.
        const Answer set = m_alice->patch(printingPath(m_annul) + "/allocation",
                                          {{"sub_collection_id", binder}, {"quantity", 2}});
        QCOMPARE(set.status, 200);
        QCOMPARE(set.body["allocations"],
                 json::parse(R"([{"subCollectionId":null,"subCollectionName":null,"quantity":1},)"
                             R"({"subCollectionId":)" +
                             std::to_string(binder) +
                             R"(,"subCollectionName":"Classeur","quantity":2}])"));
        // A null id addresses the unassigned pool. Setting it to 0 removes the entry altogether,
        // and the total falls from 3 to 2.
        const Answer pool = m_alice->patch(printingPath(m_annul) + "/allocation",
                                           {{"sub_collection_id", nullptr}, {"quantity", 0}});
        QCOMPARE(pool.body["allocations"].size(), std::size_t(1));
        QCOMPARE(pool.body["quantity"], 2);

        const Answer list = m_alice->get("/sub-collections");
        // cardCount is 1 although the binder holds two copies, so it does not count copies.
        QCOMPARE(list.body["data"][0]["cardCount"], 1);
        const Answer inBinder =
            m_alice->get("/cards", {{"sub_collection_id", std::to_string(binder)}});
        QCOMPARE(inBinder.body["meta"]["total"], 1);
        QCOMPARE(inBinder.body["data"][0]["name"], "Annul");

        // Deleting the sub-collection returns its copies to the unassigned pool.
        QCOMPARE(m_alice->del("/sub-collections/" + std::to_string(binder)).status, 204);
        const json printing = printingOf(*m_alice, "Annul", m_annul);
        QCOMPARE(printing["quantity"], 2);
        QCOMPARE(printing["allocations"][0]["subCollectionId"], nullptr);
        QCOMPARE(m_alice->get("/sub-collections").body["data"].size(), std::size_t(0));
    }

    void allocationRequestsAreValidated_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // A missing key is refused, while an explicit null is accepted and means the unassigned
        // pool. The two must not be treated alike, or a forgotten key would change the pool.
        QTest::newRow("no sub-collection key") << QByteArray(R"({"quantity":1})") << 422;
        QTest::newRow("no quantity") << QByteArray(R"({"sub_collection_id":null})") << 422;
        QTest::newRow("negative") << QByteArray(R"({"sub_collection_id":null,"quantity":-1})")
                                  << 422;
        QTest::newRow("quantity as text")
            << QByteArray(R"({"sub_collection_id":null,"quantity":"2"})") << 422;
        // The body is well formed here and only its target is unknown, hence 404 instead of 422.
        QTest::newRow("unknown sub-collection")
            << QByteArray(R"({"sub_collection_id":999999,"quantity":1})") << 404;
        QTest::newRow("malformed") << QByteArray(R"({"quantity":)") << 400;
    }
    void allocationRequestsAreValidated() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // The raw text of the owned list is kept and compared after the request, so a refused
        // change that altered any part of it would show.
        const std::string before = m_alice->get("/cards", {{"owned", "1"}}).text;
        // Sent as raw bytes: some rows are not valid JSON.
        const Answer answer = m_alice->patchRaw(printingPath(m_annul) + "/allocation",
                                                body.toStdString(), "application/json");
        QCOMPARE(answer.status, status);
        QVERIFY(answer.body["message"].is_string());
        QCOMPARE(m_alice->get("/cards", {{"owned", "1"}}).text, before);
    }

    void otherUsersIdentifiersAnswer404() {
        const std::int64_t mine =
            m_alice->post("/sub-collections", {{"name", "Privé"}}).body["data"]["id"];
        const std::string path = "/sub-collections/" + std::to_string(mine);
        // Bob gets the same 404 as for an id that does not exist, so the answer does not reveal
        // that the sub-collection belongs to someone else.
        QCOMPARE(m_bob->patch(path, {{"name", "Volé"}}).status, 404);
        QCOMPARE(m_bob->del(path).status, 404);
        QCOMPARE(m_bob->get("/cards", {{"sub_collection_id", std::to_string(mine)}}).status, 404);
        // The printing is open to Bob, so it is Alice's sub-collection id in the body that must
        // cause the refusal.
        QCOMPARE(m_bob
                     ->patch(printingPath(m_annul) + "/allocation",
                             {{"sub_collection_id", mine}, {"quantity", 1}})
                     .status,
                 404);
        QVERIFY(m_bob->get("/sub-collections").body["data"].empty());
        // Index 0 is the right one because the earlier binder was deleted, leaving this as Alice's
        // only sub-collection.
        QCOMPARE(m_alice->get("/sub-collections").body["data"][0]["name"], "Privé");
        const Answer renamed = m_alice->patch(path, {{"name", "Rangé"}});
        QCOMPARE(renamed.status, 200);
        QCOMPARE(renamed.body["data"]["name"], "Rangé");
    }

    void subCollectionNamesAreValidated() {
        // Once trimmed, a name of spaces is empty, so it fails as a missing one would.
        const Answer blank = m_alice->post("/sub-collections", {{"name", "   "}});
        QCOMPARE(blank.status, 422);
        QCOMPARE(blank.body["errors"]["name"][0], "Le champ nom est obligatoire.");
        QCOMPARE(m_alice->post("/sub-collections", {{"name", 3}}).status, 422);
    }

    void disowningDropsCopiesAndAllocations() {
        const std::int64_t box =
            m_alice->post("/sub-collections", {{"name", "Boîte"}}).body["data"]["id"];
        // Alice still has 2 unassigned copies from the allocation test, so this brings her to 5 in
        // two places. The single delete below must clear both.
        QCOMPARE(m_alice
                     ->patch(printingPath(m_annul) + "/allocation",
                             {{"sub_collection_id", box}, {"quantity", 3}})
                     .status,
                 200);
        QCOMPARE(m_alice->del(printingPath(m_annul)).status, 204);
        const json printing = printingOf(*m_alice, "Annul", m_annul);
        QCOMPARE(printing["owned"], false);
        QCOMPARE(printing["quantity"], 0);
        QVERIFY(printing["allocations"].empty());
        const json subCollections = m_alice->get("/sub-collections").body["data"];
        for (const json& sc : subCollections)
            QCOMPARE(sc["cardCount"], 0);
    }

    void unknownPrintingsAnswer404() {
        QCOMPARE(m_alice->post(printingPath(987654321)).status, 404);
        QCOMPARE(m_alice->del(printingPath(987654321)).status, 404);
        QCOMPARE(m_alice
                     ->patch(printingPath(987654321) + "/allocation",
                             {{"sub_collection_id", nullptr}, {"quantity", 1}})
                     .status,
                 404);
    }

    // Two clients of the same account toggling at once: every change must land.
    void concurrentTogglesLoseNothing() {
        ApiClient first(m_server->port());
        QVERIFY(!first.registerUser("Camille", "camille@example.org").is_null());
        ApiClient second(m_server->port());
        // Sharing the token makes both clients act for the same account.
        second.setToken(first.token());
        const Answer page = first.get("/cards", {{"per_page", "60"}, {"colors", "G"}});
        std::vector<std::int64_t> ids;
        for (const json& card : page.body["data"])
            ids.push_back(card["printings"][0]["id"]);
        // The count must be exact, since the final check expects 60 owned cards.
        QCOMPARE(ids.size(), std::size_t(60));

        // Both threads add to this, so it has to be atomic. Failures are counted instead of
        // asserted in the worker, where a QCOMPARE would return only from the lambda.
        std::atomic<int> failures = 0;
        // Offset 0 takes the even indices up to 58 and offset 1 the odd ones up to 59. The threads
        // never touch the same printing, so what they contend for is the account's collection. ids
        // is only read from here on and needs no lock.
        auto worker = [&](ApiClient* api, std::size_t offset) {
            for (std::size_t i = offset; i < ids.size(); i += 2) {
                // Own, disown and own again: the end state is owned.
                for (int step = 0; step < 3; ++step) {
                    const Answer a = step == 1 ? api->del(printingPath(ids[i]))
                                               : api->post(printingPath(ids[i]));
                    // Owning answers 200 and disowning 204; anything else counts as a failure.
                    if (a.status != 200 && a.status != 204)
                        ++failures;
                }
            }
        };
        std::thread a(worker, &first, 0);
        std::thread b(worker, &second, 1);
        // Both threads must be finished before the results are read and before the locals they
        // refer to go away.
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // Each thread sends 90 requests, and a single lost change would leave the count short of
        // 60.
        QCOMPARE(first.get("/cards/stats").body["owned"], 60);
    }

private:
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ApiClient> m_alice;
    std::unique_ptr<ApiClient> m_bob;
    std::int64_t m_annul = 0;
};

// Runs on QCoreApplication, so no display is needed. The moc file is included because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestServerCollection)
#include "tst_server_collection.moc"
