// The copies of an owned printing in lots (finish, condition, language, purchase, flags): an
// import brings them with their details, the lots can be read and edited one by one, and they
// always add up to the counts the lists, statistics and allocations show, whichever way those
// change.
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QFile>
#include <QtTest>
#include <cmath>
#include <map>
#include <sqlite3.h>
#include <sstream>

using namespace lumora::test;

namespace {

// A printing's lots as `finish condition language quantity` lines, in their order.
QStringList lotsOf(ApiClient& api, std::int64_t printing) {
    const Answer answer = api.get("/collection/printings/" + std::to_string(printing) + "/copies");
    QStringList lines;
    const json& lots = answer.body["data"];
    for (const json& lot : lots)
        lines << QString::fromStdString(lot["finish"].get<std::string>() + " " +
                                        lot["condition"].dump() + " " + lot["language"].dump() +
                                        " " + std::to_string(lot["quantity"].get<int>()));
    return lines;
}

json printingOf(ApiClient& api, const std::string& name, std::int64_t id) {
    const json card = findCard(api, name);
    for (const json& printing : card["printings"])
        if (printing["id"] == id)
            return printing;
    return nullptr;
}

// An account's export in the given format, its header and lines sorted.
std::vector<std::string> exported(ApiClient& api, const std::string& format) {
    const Answer answer = api.get("/collection/export", {{"format", format}});
    std::vector<std::string> lines;
    std::istringstream in(answer.text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// What a round trip must keep: every lot of every printing (but its id), where the copies lie,
// and the sub-collections with their counts.
json holdings(ApiClient& api) {
    json all = json::object();
    const Answer cards = api.get("/cards", {{"owned", "1"}, {"per_page", "100"}});
    const int pages = cards.body["meta"]["lastPage"].get<int>();
    for (int page = 1; page <= pages; ++page) {
        const Answer list = api.get(
            "/cards", {{"owned", "1"}, {"per_page", "100"}, {"page", std::to_string(page)}});
        const json& data = list.body["data"];
        for (const json& card : data)
            for (const json& printing : card["printings"]) {
                if (!printing["owned"].get<bool>())
                    continue;
                const std::string id = std::to_string(printing["id"].get<std::int64_t>());
                json lots = api.get("/collection/printings/" + id + "/copies").body["data"];
                for (json& lot : lots)
                    lot.erase("id");
                json places = json::array();
                for (const json& place : printing["allocations"])
                    places.push_back({place["subCollectionName"], place["quantity"]});
                all[id] = {{"lots", lots}, {"places", places}};
            }
    }
    json subCollections = json::array();
    const Answer subs = api.get("/sub-collections");
    for (const json& sub : subs.body["data"])
        subCollections.push_back({sub["name"], sub["cardCount"]});
    all["subCollections"] = subCollections;
    return all;
}

// Exports `from` in full, imports that into a new account, and compares the two: their full
// exports, statistics and sub-collections, and (`lotByLot`) every printing's lots and places as
// the other routes answer them.
void roundTrip(ApiClient& from, int port, const std::string& email, bool lotByLot = true) {
    const Answer file = from.get("/collection/export", {{"format", "full"}});
    QCOMPARE(file.status, 200);
    ApiClient to(port);
    // 10,000 lots take a while on PostgreSQL, more so beside the other tests.
    to.setTimeout(240);
    QVERIFY(!to.registerUser("Copie", email).is_null());
    const Answer imported = to.postRaw("/collection/import", file.text, "text/csv");
    QCOMPARE(imported.status, 200);
    QVERIFY2(imported.body["skipped"].empty(),
             imported.body["skipped"].dump().substr(0, 500).c_str());
    QCOMPARE(exported(to, "full"), exported(from, "full"));
    QCOMPARE(to.get("/sub-collections").body["data"].size(),
             from.get("/sub-collections").body["data"].size());
    if (lotByLot)
        QCOMPARE(holdings(to), holdings(from));
    QCOMPARE(to.get("/cards/stats").body, from.get("/cards/stats").body);
}

// A backup with what differs between two accounts' copies of it taken out: its date, and the
// sub-collections' keys (their ids), which are replaced by their names.
json comparable(json backup) {
    backup.erase("createdAt");
    std::map<std::int64_t, std::string> names;
    for (const json& sub : backup["subCollections"])
        names[sub["key"].get<std::int64_t>()] = sub["name"];
    json subs = json::array();
    for (const auto& [key, name] : names)
        subs.push_back(name);
    backup["subCollections"] = subs;
    for (json& printing : backup["printings"])
        for (json& allocation : printing["allocations"])
            allocation["subCollection"] = names[allocation["subCollection"].get<std::int64_t>()];
    return backup;
}

} // namespace

class TestServerCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // The import keeps each row's details as a lot; changes made through the counts (owning,
    // allocations) are followed by the lots: new copies join the plain lot, copies taken away
    // leave the plain lot first, then the most recent.
    void lotsAddUpToTheCounts() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Lots", "lots@example.org").is_null());
        const std::int64_t annul = printingId(api, "Annul");
        const Answer imported =
            api.post("/collection/import",
                     {{"text", "Count,Name,Set Code,Condition,Language,Foil,Purchase Price\n"
                               "2,Annul,KHM,NM,German,foil,\"0,50 €\"\n1,Annul,KHM,LP,English,,\n"
                               "1,Annul,KHM,,,,\n1,Annul,KHM,NM,German,foil,\"0,50 €\"\n"}});
        QCOMPARE(imported.status, 200);
        QCOMPARE(imported.body["imported"], 5);
        QCOMPARE(lotsOf(api, annul),
                 (QStringList{"foil \"near_mint\" \"de\" 3", "nonfoil \"light_played\" \"en\" 1",
                              "nonfoil null null 1"}));
        const json lot =
            api.get("/collection/printings/" + std::to_string(annul) + "/copies").body["data"][0];
        QCOMPARE(lot["purchasePrice"], 0.5);
        QCOMPARE(lot["purchaseCurrency"], "EUR");
        QCOMPARE(printingOf(api, "Annul", annul)["quantity"], 5);
        // The card's lists tell the foil copies and the conditions, from the best.
        QCOMPARE(printingOf(api, "Annul", annul)["foilQuantity"], 3);
        QCOMPARE(printingOf(api, "Annul", annul)["conditions"],
                 json::array({"near_mint", "light_played"}));

        // Two more copies in a binder: the plain lot grows.
        const std::int64_t binder =
            api.post("/sub-collections", {{"name", "Classeur"}}).body["data"]["id"];
        const std::string allocation =
            "/collection/printings/" + std::to_string(annul) + "/allocation";
        QCOMPARE(api.patch(allocation, {{"sub_collection_id", binder}, {"quantity", 2}}).status,
                 200);
        QCOMPARE(lotsOf(api, annul),
                 (QStringList{"foil \"near_mint\" \"de\" 3", "nonfoil \"light_played\" \"en\" 1",
                              "nonfoil null null 3"}));
        // The pool emptied: four copies go, the plain ones first, then the played one.
        QCOMPARE(api.patch(allocation, {{"sub_collection_id", nullptr}, {"quantity", 0}}).status,
                 200);
        QCOMPARE(printingOf(api, "Annul", annul)["quantity"], 2);
        QCOMPARE(lotsOf(api, annul), (QStringList{"foil \"near_mint\" \"de\" 2"}));
    }

    // The statistics count what the copies bought in euros cost and are worth today; copies
    // bought in another currency are counted apart.
    void statisticsWeighThePurchases() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Achats", "achats@example.org").is_null());
        QCOMPARE(api.post("/collection/import",
                          {{"text", "Count,Name,Set Code,Finish,Purchase Price,Purchase Price "
                                    "Currency\n3,Annul,KHM,foil,0.10,EUR\n2,Annul,KHM,,1.00,\n"
                                    "4,Annul,KHM,,0.50,USD\n1,Annul,KHM,,,\n"}})
                     .status,
                 200);
        const json printing = findCard(api, "Annul")["printings"][0];
        const double plain = printing["priceEur"].get<double>();
        const double foil = printing["priceEurFoil"].get<double>();
        const json stats = api.get("/cards/stats").body;
        QCOMPARE(stats["purchaseCostEur"].get<double>(), 2.3);
        QCOMPARE(stats["purchasedCopies"], 5);
        QCOMPARE(stats["otherCurrencyCopies"], 4);
        const double worth = std::round((3 * foil + 2 * plain) * 100) / 100;
        QCOMPARE(stats["purchasedValueEur"].get<double>(), worth);
        QCOMPARE(stats["gainEur"].get<double>(), std::round((worth - 2.3) * 100) / 100);
    }

    // A lot is added, edited and removed on its own; alike lots merge, and the counts follow.
    void lotsAreEditedOneByOne() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Edit", "edit@example.org").is_null());
        const std::int64_t bolt = printingId(api, "Lightning Bolt");
        const std::string copies = "/collection/printings/" + std::to_string(bolt) + "/copies";
        const json french = {{"condition", "excellent"},      {"language", "fr"},
                             {"purchase_price", 1.5},         {"purchase_currency", "EUR"},
                             {"purchase_date", "2026-11-02"}, {"quantity", 2}};
        const Answer added = api.post(copies, french);
        QCOMPARE(added.status, 201);
        QCOMPARE(added.body["data"]["finish"], "nonfoil");
        QCOMPARE(added.body["data"]["purchaseDate"], "2026-11-02");
        QCOMPARE(api.post(copies, french).body["data"]["quantity"], 4); // the same lot
        const Answer plain = api.post(copies, {{"finish", "foil"}});
        QCOMPARE(plain.body["data"]["quantity"], 1);
        const json card = printingOf(api, "Lightning Bolt", bolt);
        QCOMPARE(card["quantity"], 5);

        // The foil one becomes like the French ones: one lot of five, none foil.
        const std::string foilLot =
            copies + "/" + std::to_string(plain.body["data"]["id"].get<int>());
        json likeFrench = french;
        likeFrench["finish"] = "nonfoil";
        likeFrench["quantity"] = 1;
        const Answer merged = api.patch(foilLot, likeFrench);
        QCOMPARE(merged.status, 200);
        QCOMPARE(merged.body["data"]["id"], added.body["data"]["id"]);
        QCOMPARE(merged.body["data"]["quantity"], 5);
        QCOMPARE(lotsOf(api, bolt), QStringList{"nonfoil \"excellent\" \"fr\" 5"});
        QCOMPARE(api.patch(foilLot, {{"condition", "good"}}).status, 404); // merged away

        const std::string frenchLot =
            copies + "/" + std::to_string(added.body["data"]["id"].get<int>());
        QCOMPARE(api.patch(frenchLot, {{"quantity", 3}, {"finish", "etched"}}).status, 200);
        QCOMPARE(printingOf(api, "Lightning Bolt", bolt)["quantity"], 3);
        QCOMPARE(lotsOf(api, bolt), QStringList{"etched \"excellent\" \"fr\" 3"});

        // Someone else's lot is none of theirs; the last lot gone, the printing is not owned.
        ApiClient other(m_server->port());
        QVERIFY(!other.registerUser("Autre", "autre@example.org").is_null());
        QCOMPARE(other.patch(frenchLot, {{"quantity", 1}}).status, 404);
        QCOMPARE(other.del(frenchLot).status, 404);
        QCOMPARE(api.del(frenchLot).status, 204);
        QCOMPARE(printingOf(api, "Lightning Bolt", bolt)["owned"], false);
        QVERIFY(lotsOf(api, bolt).isEmpty());
        QCOMPARE(api.get("/collection/printings/999999999/copies").status, 404);
    }

    // The full export reads back into the same lots, sub-collections and allocations; the
    // generic one has a line a lot, the text one a line a printing.
    void theFullExportReadsBackTheSame() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Export", "export@example.org").is_null());
        const Answer imported = api.post(
            "/collection/import",
            {{"text", "Count,Name,Set Code,Condition,Language,Finish,Purchase Price,Purchase price "
                      "currency,Date Bought,Signed,Altered,Sub-collection\n"
                      "3,Annul,KHM,NM,German,foil,0.1,USD,2026-05-15,true,,Classeur\n"
                      "1,Annul,KHM,LP,,etched,,,,,yes,\n"
                      "2,\"Ragavan, Nimble Pilferer\",MH2,,Japanese,,45,EUR,,,,Boîte\n"
                      "4,Lightning Bolt,M10,EX,,,,,,,,Classeur\n"
                      "1,Lightning Bolt,M10,,,,,,,,,\n"}});
        QCOMPARE(imported.status, 200);
        QVERIFY2(imported.body["skipped"].empty(), imported.text.c_str());
        QCOMPARE(api.get("/sub-collections").body["data"].size(), std::size_t(2));
        roundTrip(api, m_server->port(), "export-copie@example.org");

        QCOMPARE(exported(api, "generic").size(), std::size_t(1 + 5));
        QCOMPARE(exported(api, "text"),
                 (std::vector<std::string>{"4 Annul (KHM) 42", "5 Lightning Bolt (M10) 146",
                                           "2 Ragavan, Nimble Pilferer (MH2) 138"}));
        QCOMPARE(api.get("/collection/export", {{"format", "xml"}}).status, 422);
    }

    // The demo account's collection, in its two sub-collections, reads back the same.
    void theDemoAccountReadsBackTheSame() {
        ServerProcess server(
            {"--demo-email", "demo@lumora.test", "--demo-password", "demo-secret-42"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient demo(server.port());
        const Answer login = demo.post(
            "/auth/login", {{"email", "demo@lumora.test"}, {"password", "demo-secret-42"}});
        QCOMPARE(login.status, 200);
        demo.setToken(login.body["token"].get<std::string>());
        QVERIFY(exported(demo, "full").size() > 10);
        roundTrip(demo, server.port(), "demo-copie@example.org");
    }

    // The whole account in one document: restored into an empty account it gives the same
    // copies, lots, sub-collections (the empty ones too), wishlist, goals and decks. A non-empty
    // account is replaced only when asked; a damaged backup changes nothing.
    void theAccountBacksUpAndRestores() {
        ServerProcess server(
            {"--demo-email", "demo@lumora.test", "--demo-password", "demo-secret-42"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient demo(server.port());
        const Answer login = demo.post(
            "/auth/login", {{"email", "demo@lumora.test"}, {"password", "demo-secret-42"}});
        demo.setToken(login.body["token"].get<std::string>());
        QCOMPARE(demo.post("/sub-collections", {{"name", "Vide"}}).status, 201);
        QCOMPARE(demo.post("/collection/import",
                           {{"text", "Count,Name,Set Code,Condition,Language,Finish,Purchase "
                                     "Price,Signed\n2,Annul,KHM,NM,fr,etched,0.75,true\n"}})
                     .status,
                 200);
        // A card considered for a deck, with the printing preferred, goes with it.
        const std::int64_t deckId = demo.get("/decks").body["data"][0]["id"];
        QCOMPARE(demo.post("/decks/" + std::to_string(deckId) + "/cards",
                           {{"printing_id", printingId(demo, "Annul")},
                            {"quantity", 2},
                            {"board", "maybe"}})
                     .status,
                 201);
        const Answer backup = demo.get("/account/backup");
        QCOMPARE(backup.status, 200);
        const json& considered = backup.body["decks"][0]["cards"].back();
        QCOMPARE(considered["board"], "maybe");
        QVERIFY(considered["printing"].is_string());
        QCOMPARE(backup.body["format"], "lumora-account");
        QCOMPARE(backup.body["version"], 1);
        QVERIFY(!backup.body["decks"].empty() && !backup.body["goals"].empty() &&
                !backup.body["wishlist"].empty());

        ApiClient copy(server.port());
        QVERIFY(!copy.registerUser("Copie", "restore@example.org").is_null());
        const Answer restored = copy.post("/account/restore", backup.body);
        QCOMPARE(restored.status, 200);
        QCOMPARE(comparable(copy.get("/account/backup").body), comparable(backup.body));
        QCOMPARE(holdings(copy), holdings(demo));
        QCOMPARE(copy.get("/cards/stats").body, demo.get("/cards/stats").body);

        // Not into an account that holds something, unless it is to be replaced.
        QCOMPARE(copy.post("/account/restore", backup.body).status, 409);
        QCOMPARE(copy.post("/account/restore?replace=1", backup.body).status, 200);
        QCOMPARE(comparable(copy.get("/account/backup").body), comparable(backup.body));

        // A damaged backup, or one naming a printing this catalogue lacks, changes nothing.
        json damaged = backup.body;
        damaged["printings"][0]["lots"][0]["quantity"] = 0;
        json unknown = backup.body;
        unknown["printings"][0]["scryfallId"] = "00000000-0000-0000-0000-000000000000";
        for (const json& bad : {damaged, unknown, json{{"format", "autre"}}}) {
            const Answer refused = copy.post("/account/restore?replace=1", bad);
            QCOMPARE(refused.status, 422);
            QCOMPARE(comparable(copy.get("/account/backup").body), comparable(backup.body));
        }
    }

    // The same over a generated collection of 10,000 lots laid over three sub-collections and
    // the pool.
    void tenThousandLotsReadBackTheSame() {
        QFile file(QString(LUMORA_CATALOGUE_DIR) + "/cards.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const json catalogue = json::parse(file.readAll().toStdString());
        static const char* conditions[] = {"mint",         "near_mint", "excellent", "good",
                                           "light_played", "played",    "poor"};
        static const char* languages[] = {"en", "fr", "de", "ja"};
        static const char* finishes[] = {"nonfoil", "foil", "etched"};
        static const char* places[] = {"", "Classeur", "Boîte", "Deck rouge"};
        std::string csv = "Count,Name,Scryfall ID,Condition,Language,Finish,Purchase Price,"
                          "Sub-collection\n";
        for (int i = 0; i < 10000; ++i) {
            const json& printing = catalogue[static_cast<std::size_t>(i) % catalogue.size()];
            const std::size_t variant = static_cast<std::size_t>(i) / catalogue.size();
            csv += std::to_string(1 + i % 3) + ",x," + printing["id"].get<std::string>() + "," +
                   conditions[variant] + "," + languages[i % 4] + "," + finishes[i % 3] + "," +
                   (i % 5 ? std::to_string(i % 97) + ".25" : std::string()) + "," + places[i % 4] +
                   "\n";
        }
        ApiClient api(m_server->port());
        api.setTimeout(240);
        QVERIFY(!api.registerUser("Dix mille", "dixmille@example.org").is_null());
        const Answer imported = api.postRaw("/collection/import", csv, "text/csv");
        QCOMPARE(imported.status, 200);
        QVERIFY2(imported.body["skipped"].empty(), imported.text.substr(0, 400).c_str());
        QCOMPARE(exported(api, "generic").size(), std::size_t(1 + 10000));
        roundTrip(api, m_server->port(), "dixmille-copie@example.org", false);
    }

    // Every import is recorded; undone, it puts every printing it changed back as it was, lot
    // by lot and place by place, and takes away the sub-collections it made.
    void anImportIsRecordedAndUndoneAsAWhole() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Annuler", "annuler@example.org").is_null());
        QCOMPARE(api.post("/collection/import",
                          {{"text", "Count,Name,Set Code,Condition,Sub-collection\n"
                                    "2,Annul,KHM,LP,Classeur\n1,Annul,KHM,,\n"}})
                     .status,
                 200);
        const json before = holdings(api);

        const Answer second =
            api.postRaw("/collection/import?file_name=" + std::string("ma%20collection.csv"),
                        "Count,Name,Set Code,Condition,Language,Finish,Sub-collection\n"
                        "3,Annul,KHM,NM,German,foil,Nouveau\n1,Annul,KHM,LP,,,Classeur\n"
                        "1,Lightning Bolt,M10,,,,\n1,Lightning Bolt,ZZZ,,,,\n",
                        "text/csv");
        QCOMPARE(second.status, 200);
        QCOMPARE(second.body["imported"], 5);
        QVERIFY(holdings(api) != before);

        const json records = api.get("/collection/imports").body["data"];
        QCOMPARE(records.size(), std::size_t(2));
        QCOMPARE(records[0]["id"], second.body["importId"]);
        QCOMPARE(records[0]["fileName"], "ma collection.csv");
        QCOMPARE(records[0]["lines"], 4);
        QCOMPARE(records[0]["copies"], 5);
        QCOMPARE(records[0]["skipped"], 1);
        QCOMPARE(records[0]["undoneAt"], nullptr);
        QCOMPARE(records[1]["fileName"], nullptr);

        const std::string undo =
            "/collection/imports/" + std::to_string(second.body["importId"].get<int>()) + "/undo";
        ApiClient other(m_server->port());
        QVERIFY(!other.registerUser("Tiers", "tiers@example.org").is_null());
        QCOMPARE(other.post(undo).status, 404);
        const Answer undone = api.post(undo);
        QCOMPARE(undone.status, 200);
        QVERIFY(undone.body["data"]["undoneAt"].is_string());
        QCOMPARE(holdings(api), before);
        QCOMPARE(api.post(undo).status, 422);
    }

    // An import into a sub-collection adds to it, or replaces what it held (which leaves the
    // collection); undone, the sub-collection holds what it held before.
    void importsGoIntoASubCollection() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Classeur", "classeur@example.org").is_null());
        const std::int64_t binder =
            api.post("/sub-collections", {{"name", "Classeur"}}).body["data"]["id"];
        const std::string into = "/collection/import?sub_collection_id=" + std::to_string(binder);
        QCOMPARE(api.post(into, {{"text", "2 Annul"}}).status, 200);
        QCOMPARE(api.post("/collection/import", {{"text", "1 Lightning Bolt"}}).status, 200);
        QCOMPARE(api.post(into + "&mode=add", {{"text", "3 Island (KHM) 393"}}).status, 200);
        const json before = holdings(api);
        QCOMPARE(api.get("/sub-collections").body["data"][0]["cardCount"], 2);

        const Answer replaced =
            api.post(into + "&mode=replace", {{"text", "1 Ragavan, Nimble Pilferer"}});
        QCOMPARE(replaced.status, 200);
        QCOMPARE(api.get("/sub-collections").body["data"][0]["cardCount"], 1);
        QCOMPARE(findCard(api, "Annul")["owned"], false);
        QCOMPARE(findCard(api, "Lightning Bolt")["printings"][0]["quantity"], 1);
        const json ragavan = findCard(api, "Ragavan, Nimble Pilferer")["printings"][0];
        QCOMPARE(ragavan["allocations"][0]["subCollectionId"], binder);

        QCOMPARE(api.post("/collection/imports/" +
                          std::to_string(replaced.body["importId"].get<int>()) + "/undo")
                     .status,
                 200);
        QCOMPARE(holdings(api), before);

        QCOMPARE(api.post("/collection/import?mode=replace", {{"text", "1 Annul"}}).status, 422);
        QCOMPARE(
            api.post("/collection/import?sub_collection_id=999999", {{"text", "1 Annul"}}).status,
            404);
    }

    void lotsAreValidated_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        const auto row = [](const char* tag, json body, const char* field) {
            QTest::newRow(tag) << QByteArray::fromStdString(body.dump()) << field;
        };
        row("finish", {{"finish", "shiny"}}, "finish");
        row("condition", {{"condition", "NM"}}, "condition");
        row("language", {{"language", "xx"}}, "language");
        row("negative price", {{"purchase_price", -1}}, "purchase_price");
        row("price as text", {{"purchase_price", "1.5"}}, "purchase_price");
        row("currency", {{"purchase_currency", "JPY"}}, "purchase_currency");
        row("date", {{"purchase_date", "2026-13-01"}}, "purchase_date");
        row("no copies", {{"quantity", 0}}, "quantity");
        row("too many", {{"quantity", 100001}}, "quantity");
        row("flag as text", {{"signed", "yes"}}, "signed");
    }
    void lotsAreValidated() {
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Faux", "faux-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const std::int64_t annul = printingId(api, "Annul");
        const Answer answer =
            api.postRaw("/collection/printings/" + std::to_string(annul) + "/copies",
                        body.toStdString(), "application/json");
        QCOMPARE(answer.status, 422);
        QVERIFY2(answer.body["errors"].contains(field.toStdString()), answer.text.c_str());
        QCOMPARE(printingOf(api, "Annul", annul)["owned"], false);
    }

    // Copies owned before there were lots get a plain lot and a foil one.
    void copiesFromBeforeTheLotsGetLots() {
        if (ServerProcess::onPostgres())
            QSKIP("the older schema is made by hand in an SQLite file");
        ServerProcess server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient api(server.port());
        QVERIFY(!api.registerUser("Ancien", "ancien@example.org").is_null());
        QCOMPARE(api.post("/collection/import", {{"text", "3 Annul\n1 Annul (KHM) 42 *F*"}}).status,
                 200);
        server.stop();
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(server.databasePath().toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db,
                                    "DROP TABLE import_records; DROP TABLE collection_lots; "
                                    "DROP INDEX decks_public_slug; ALTER TABLE decks DROP COLUMN "
                                    "public_slug; ALTER TABLE wishlist_items DROP COLUMN "
                                    "quantity; "
                                    "PRAGMA user_version = 9",
                                    nullptr, nullptr, &error);
        sqlite3_free(error);
        sqlite3_close(db);
        QCOMPARE(rc, SQLITE_OK);
        server.restart();
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient again(server.port());
        again.setToken(api.token());
        QCOMPARE(lotsOf(again, printingId(again, "Annul")),
                 (QStringList{"nonfoil null null 3", "foil null null 1"}));
    }

private:
    std::unique_ptr<ServerProcess> m_server;
    int m_users = 0;
};

QTEST_GUILESS_MAIN(TestServerCopies)
#include "tst_server_copies.moc"
