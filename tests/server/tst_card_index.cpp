// The catalogue index against the SQL it replaces: every card list, count, stats and export the
// index answers must be the one the SQL path gives, on a small catalogue full of ties (names equal
// but for case, equal prices and mana values, cards without a price) and accented names.
#include "catalogue/loader.h"
#include "db/database.h"
#include "db/migrations.h"
#include "store/card_index.h"
#include "store/cards.h"
#include "store/collection.h"
#include "support/postgres_test_database.h"
#include "support/server_process.h"
#include "util/text.h"

#include <QTemporaryDir>
#include <QtTest>
#include <random>

using namespace lumora;
using nlohmann::json;
using store::CardQuery;

namespace {

int g_next = 0;

// One English printing of a card; the card is named by its oracle id.
json printing(const std::string& oracle, const std::string& name, const json& fields) {
    json object = {{"object", "card"},
                   {"id", "print-" + std::to_string(++g_next)},
                   {"oracle_id", oracle},
                   {"name", name},
                   {"lang", "en"},
                   {"released_at", "2020-01-" + std::to_string(10 + g_next % 19)},
                   {"set", "s" + std::to_string(g_next % 4)},
                   {"set_name", "Set"},
                   {"collector_number", std::to_string(g_next)},
                   {"rarity", "common"},
                   {"cmc", 2.0},
                   {"type_line", "Creature — Elf"},
                   {"colors", json::array()},
                   {"color_identity", json::array()},
                   {"legalities", {{"modern", "legal"}}}};
    object.update(fields);
    return object;
}

json prices(const json& eur, const json& foil) {
    return {{"eur", eur}, {"eur_foil", foil}};
}

json fixture() {
    json all = json::array();
    auto add = [&](const std::string& oracle, const std::string& name, const json& fields) {
        all.push_back(printing(oracle, name, fields));
    };
    // Names equal but for ASCII case tie on name, then on id; accented names fold for the search
    // but keep their bytes for the order.
    add("twin-a", "Twin Blade", {{"cmc", 3.0}, {"prices", prices("1.50", nullptr)}});
    add("twin-b", "TWIN BLADE", {{"cmc", 3.0}, {"prices", prices("1.50", nullptr)}});
    add("twin-c", "twin blade",
        {{"cmc", 1.0}, {"set", "aa"}, {"prices", prices(nullptr, nullptr)}});
    add("aether", "Æther Vial",
        {{"cmc", 1.0},
         {"type_line", "Artifact"},
         {"rarity", "uncommon"},
         {"prices", prices("3.00", "9.00")},
         {"legalities", {{"modern", "legal"}, {"legacy", "legal"}}}});
    add("aether", "Æther Vial", {{"rarity", "mythic"}, {"prices", prices("12.00", nullptr)}});
    add("nazgul", "Nazgûl",
        {{"cmc", 3.0},
         {"colors", {"B"}},
         {"color_identity", {"B"}},
         {"type_line", "Creature — Wraith Knight"},
         {"rarity", "uncommon"},
         {"prices", prices("0.20", "1.00")},
         {"legalities", {{"commander", "legal"}}}});
    add("eclair-upper", "Éclair de feu",
        {{"colors", {"R"}}, {"color_identity", {"R"}}, {"prices", prices("0.20", nullptr)}});
    add("eclair-lower", "éclair de feu",
        {{"colors", {"R"}}, {"color_identity", {"R", "G"}}, {"prices", prices(nullptr, "0.20")}});
    add("dragon", "Ancient Dragon",
        {{"cmc", 6.0},
         {"colors", {"R", "G"}},
         {"color_identity", {"R", "G"}},
         {"type_line", "Creature — Dragon"},
         {"rarity", "rare"},
         {"prices", prices("5.00", nullptr)},
         {"legalities", {{"modern", "legal"}, {"commander", "legal"}}}});
    add("dragon", "Ancient Dragon", {{"rarity", "mythic"}, {"prices", prices("4.00", "6.00")}});
    add("whelp", "Dragon Whelp",
        {{"cmc", 3.0},
         {"colors", {"R"}},
         {"color_identity", {"R"}},
         {"type_line", "Creature — Dragon"},
         {"rarity", "uncommon"},
         {"legalities", {{"modern", "not_legal"}}}});
    add("golem", "Iron Golem",
        {{"cmc", 0.0},
         {"type_line", "Artifact Creature — Golem"},
         {"prices", prices("0.10", nullptr)},
         {"legalities", {{"modern", "legal"}, {"standard", "restricted"}}}});
    add("angel", "Serra Angel",
        {{"cmc", 5.0},
         {"colors", {"W"}},
         {"color_identity", {"W"}},
         {"prices", prices("0.10", nullptr)}});
    add("sphinx", "Sphinx of the Tides",
        {{"cmc", 5.0},
         {"colors", {"W", "U", "B"}},
         {"color_identity", {"W", "U", "B"}},
         {"rarity", "mythic"},
         {"prices", prices(nullptr, nullptr)}});
    add("sphinx", "Sphinx of the Tides", {{"rarity", "rare"}});
    // Digital-only cards: a rebalanced "A-" card, listed after the paper card of its name, and
    // one printed only online.
    add("a-angel", "A-Serra Angel",
        {{"cmc", 5.0},
         {"colors", {"W"}},
         {"color_identity", {"W"}},
         {"digital", true},
         {"prices", prices(nullptr, nullptr)}});
    add("drake", "Online Drake",
        {{"cmc", 4.0}, {"digital", true}, {"prices", prices("0.30", nullptr)}});
    // Plain cards, so that a narrow filter matches far fewer cards than the catalogue holds (the
    // index pages those differently) and sorts meet more ties.
    const std::vector<std::string> colours = {"W", "U", "B", "R", "G"};
    for (int i = 0; i < 100; ++i)
        add("filler-" + std::to_string(i), "Filler " + std::to_string(i),
            {{"cmc", static_cast<double>(i % 4)},
             {"colors", {colours[static_cast<std::size_t>(i % 5)]}},
             {"rarity", i % 7 ? "common" : "rare"},
             {"prices",
              i % 3 ? prices(std::to_string(0.5 * (i % 5)), nullptr) : prices(nullptr, nullptr)}});
    return all;
}

struct Named {
    const char* name;
    CardQuery query;
};

CardQuery with(const std::function<void(CardQuery&)>& change) {
    CardQuery query;
    query.perPage = 100;
    change(query);
    return query;
}

} // namespace

class TestCardIndex : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        QVERIFY(m_dir.isValid());
        if (test::ServerProcess::onPostgres()) {
            QString error;
            m_postgres = test::PostgresTestDatabase::empty(&error);
            QVERIFY2(m_postgres, qPrintable(error));
            m_db = db::open(m_postgres->uri().toStdString());
        } else {
            m_db = db::open(m_dir.filePath("index.sqlite").toStdString());
        }
        db::migrate(*m_db);
        catalogue::loadObjects(*m_db, fixture());
        m_db->exec("INSERT INTO users (name, email, password_hash) VALUES "
                   "('A', 'a@example.org', 'x'), ('B', 'b@example.org', 'x')");
        // User 1 owns a few printings, some of them in a sub-collection and some foil.
        store::Collection collection(*m_db);
        m_box = collection.createSubCollection(1, "Box")["id"].get<std::int64_t>();
        // The export sorts "TWIN BLADE" and "twin blade" by set, not by card.
        for (const char* name :
             {"Nazgûl", "Ancient Dragon", "TWIN BLADE", "twin blade", "éclair de feu"})
            collection.own(1, printingOf(name));
        collection.setAllocation(1, printingOf("Ancient Dragon"), m_box, 3);
        collection.setAllocation(1, printingOf("Nazgûl"), m_box, 1);
        collection.addCopies(1, printingOf("Æther Vial"), {2, 1});
        // User 2 owns plain cards all along the export's order.
        for (int i = 0; i < 100; i += 3)
            collection.own(2, printingOf("Filler " + std::to_string(i)));
        m_index = std::make_unique<store::CardIndex>(*m_db);
        QCOMPARE(m_index->size(), std::size_t(114));
    }

    // Each query of the table, for both users, page by page (and one past the last page): the
    // index and SQL give the same cards in the same order and the same total.
    void listsMatchSql_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < queries().size(); ++i)
            QTest::newRow(queries()[i].name) << static_cast<int>(i);
    }
    void listsMatchSql() {
        QFETCH(int, row);
        CardQuery query = queries()[static_cast<std::size_t>(row)].query;
        for (std::int64_t user : {1, 2})
            for (int perPage : {100, 3}) {
                query.perPage = perPage;
                for (query.page = 1; query.page <= 39; ++query.page)
                    QVERIFY2(sameAnswer(user, query), qPrintable(QString("user %1, page %2 of %3")
                                                                     .arg(user)
                                                                     .arg(query.page)
                                                                     .arg(perPage)));
            }
    }

    // What both paths must answer, written out: a fault both share would pass the comparison.
    void listsAreWhatTheContractSays_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("names");
        const auto row = [](const char* name) {
            const auto& all = queries();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (std::string(all[i].name) == name)
                    return static_cast<int>(i);
            return -1;
        };
        QTest::newRow("name ties break on id")
            << row("by name")
            << QStringList{"Ancient Dragon", "Dragon Whelp", "Iron Golem",    "Nazgûl",
                           "Online Drake",   "Serra Angel",  "A-Serra Angel", "Sphinx of the Tides",
                           "Twin Blade",     "TWIN BLADE",   "twin blade",    "Æther Vial",
                           "Éclair de feu",  "éclair de feu"};
        QTest::newRow("descending name reverses the ties too")
            << row("by name, descending")
            << QStringList{"éclair de feu",       "Éclair de feu", "Æther Vial",
                           "twin blade",          "TWIN BLADE",    "Twin Blade",
                           "Sphinx of the Tides", "A-Serra Angel", "Serra Angel",
                           "Online Drake",        "Nazgûl",        "Iron Golem",
                           "Dragon Whelp",        "Ancient Dragon"};
        QTest::newRow("cards without a price come last, descending too")
            << row("by price, descending")
            << QStringList{"Ancient Dragon",      "Æther Vial",  "Twin Blade",    "TWIN BLADE",
                           "Online Drake",        "Nazgûl",      "Éclair de feu", "éclair de feu",
                           "Iron Golem",          "Serra Angel", "Dragon Whelp",  "A-Serra Angel",
                           "Sphinx of the Tides", "twin blade"};
        QTest::newRow("paper cards only")
            << row("without digital cards")
            << QStringList{"Ancient Dragon", "Dragon Whelp",  "Iron Golem",
                           "Nazgûl",         "Serra Angel",   "Sphinx of the Tides",
                           "Twin Blade",     "TWIN BLADE",    "twin blade",
                           "Æther Vial",     "Éclair de feu", "éclair de feu"};
        QTest::newRow("search folds accents")
            << row("search 'aether'") << QStringList{"Æther Vial"};
        QTest::newRow("search folds the query too")
            << row("search 'ÉCLAIR'") << QStringList{"Éclair de feu", "éclair de feu"};
        QTest::newRow("any printing's rarity")
            << row("rarity mythic")
            << QStringList{"Ancient Dragon", "Sphinx of the Tides", "Æther Vial"};
        QTest::newRow("owned by user 1")
            << row("owned") << QStringList{"Ancient Dragon", "Nazgûl",     "TWIN BLADE",
                                           "twin blade",     "Æther Vial", "éclair de feu"};
    }
    void listsAreWhatTheContractSays() {
        QFETCH(int, row);
        QFETCH(QStringList, names);
        QVERIFY(row >= 0);
        CardQuery query = queries()[static_cast<std::size_t>(row)].query;
        query.perPage = 200; // the whole catalogue on one page
        store::Cards cards(*m_db, "", m_index.get());
        QStringList got;
        for (const auto& card : cards.find(1, query).cards)
            if (card.name.rfind("Filler", 0) != 0)
                got << QString::fromStdString(card.name);
        QCOMPARE(got, names);
    }

    // Seeded random combinations of every filter and order, against SQL.
    void randomQueriesMatchSql() {
        std::mt19937 random(7);
        const std::vector<std::string> searches = {"",      "a",       "dragon", "e", "twin bl",
                                                   "ÆTHER", "  vial ", "x",      "é"};
        const std::vector<std::string> rarities = {"common", "uncommon", "rare", "mythic", "bonus"};
        const std::vector<std::string> formats = {"modern", "legacy", "commander", "standard",
                                                  "vintage"};
        const std::vector<std::string> types = {"creature", "dragon", "artifact", "—", "zzz"};
        for (int i = 0; i < 400; ++i) {
            CardQuery query;
            const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
            if (random() % 2)
                query.search = pick(searches);
            for (char colour : std::string("WUBRG"))
                if (random() % 6 == 0)
                    query.colors.push_back(std::string(1, colour));
            for (char colour : std::string("WUBRG"))
                if (random() % 8 == 0)
                    query.colorIdentity.push_back(std::string(1, colour));
            if (random() % 4 == 0)
                query.rarity = pick(rarities);
            if (random() % 4 == 0)
                query.priceMin = static_cast<double>(random() % 600) / 100.0;
            if (random() % 4 == 0)
                query.priceMax = static_cast<double>(random() % 600) / 100.0;
            query.ownedOnly = random() % 4 == 0;
            if (random() % 4 == 0)
                query.formatLegal = pick(formats);
            if (random() % 6 == 0)
                query.subCollectionId = m_box;
            if (random() % 4 == 0)
                query.typeContains = pick(types);
            query.includeDigital = random() % 3 != 0;
            query.sort = static_cast<CardQuery::Sort>(random() % 3);
            query.descending = random() % 2;
            query.perPage = 1 + static_cast<int>(random() % 5);
            query.page = 1 + static_cast<int>(random() % 12);
            const std::int64_t user = 1 + static_cast<std::int64_t>(random() % 2);
            QVERIFY2(sameAnswer(user, query), qPrintable(QString("query %1").arg(i)));
        }
    }

    // Ownership changes all the time and is read per request: the same index follows it.
    void ownershipChangesBetweenRequests() {
        store::Cards cards(*m_db, "", m_index.get());
        store::Collection collection(*m_db);
        const CardQuery owned = with([](CardQuery& q) {
            q.ownedOnly = true;
            q.search = "serra";
        });
        QCOMPARE(cards.find(1, owned).total, 0);
        collection.own(1, printingOf("Serra Angel"));
        QCOMPARE(cards.find(1, owned).total, 1);
        QCOMPARE(cards.find(2, owned).total, 0);
        QVERIFY(sameAnswer(1, owned));
        collection.disown(1, printingOf("Serra Angel"));
        QCOMPARE(cards.find(1, owned).total, 0);
        QCOMPARE(cards.count(1, owned), 0);
    }

    void statsAndExportMatchSql() {
        store::Cards indexed(*m_db, "", m_index.get());
        store::Cards plain(*m_db, "");
        for (std::int64_t user : {1, 2}) {
            QCOMPARE(indexed.stats(user).dump(), plain.stats(user).dump());
            QCOMPARE(exportText(user, true), exportText(user, false));
        }
        // Foil copies are their own line at the foil price; sub-collection copies count.
        QCOMPARE(exportText(1, true), std::string("Ancient Dragon|s1|9|4|0|5.000000\n"
                                                  "Nazgûl|s2|6|2|0|0.200000\n"
                                                  "twin blade|aa|3|1|0|none\n"
                                                  "TWIN BLADE|s2|2|1|0|1.500000\n"
                                                  "Æther Vial|s0|4|1|0|3.000000\n"
                                                  "Æther Vial|s0|4|1|1|9.000000\n"
                                                  "éclair de feu|s0|8|1|0|none\n"));
    }

private:
    static const std::vector<Named>& queries() {
        static const std::vector<Named> all = {
            {"by name", with([](CardQuery&) {})},
            {"by name, descending", with([](CardQuery& q) { q.descending = true; })},
            {"without digital cards", with([](CardQuery& q) { q.includeDigital = false; })},
            {"by cmc", with([](CardQuery& q) { q.sort = CardQuery::Sort::Cmc; })},
            {"by cmc, descending", with([](CardQuery& q) {
                 q.sort = CardQuery::Sort::Cmc;
                 q.descending = true;
             })},
            {"by price", with([](CardQuery& q) { q.sort = CardQuery::Sort::Price; })},
            {"by price, descending", with([](CardQuery& q) {
                 q.sort = CardQuery::Sort::Price;
                 q.descending = true;
             })},
            {"search 'aether'", with([](CardQuery& q) { q.search = "aether"; })},
            {"search 'ÉCLAIR'", with([](CardQuery& q) { q.search = "ÉCLAIR"; })},
            {"search blank", with([](CardQuery& q) { q.search = "   "; })},
            // Three cards of 114: the index sorts the few matches rather than walk a list.
            {"few matches, name descending", with([](CardQuery& q) {
                 q.search = "twin";
                 q.descending = true;
             })},
            {"few matches, price descending", with([](CardQuery& q) {
                 q.search = "twin";
                 q.sort = CardQuery::Sort::Price;
                 q.descending = true;
             })},
            {"search 'n d' across words", with([](CardQuery& q) { q.search = "n d"; })},
            {"colours R and G", with([](CardQuery& q) {
                 q.colors = {"R", "G"};
             })},
            {"identity G", with([](CardQuery& q) { q.colorIdentity = {"G"}; })},
            {"rarity mythic", with([](CardQuery& q) { q.rarity = "mythic"; })},
            {"rarity nobody has", with([](CardQuery& q) { q.rarity = "bonus"; })},
            {"price between", with([](CardQuery& q) {
                 q.priceMin = 0.2;
                 q.priceMax = 3.0;
                 q.sort = CardQuery::Sort::Price;
             })},
            {"owned", with([](CardQuery& q) { q.ownedOnly = true; })},
            {"format commander", with([](CardQuery& q) { q.formatLegal = "commander"; })},
            {"format restricted counts", with([](CardQuery& q) { q.formatLegal = "standard"; })},
            {"two formats in a row", with([](CardQuery& q) { q.formatLegal = "modern,legacy"; })},
            {"sub-collection", with([](CardQuery& q) { q.subCollectionId = 1; })},
            {"unknown sub-collection", with([](CardQuery& q) { q.subCollectionId = 99; })},
            {"type dragon", with([](CardQuery& q) { q.typeContains = " DRAGON "; })},
            {"everything at once", with([](CardQuery& q) {
                 q.search = "dragon";
                 q.colors = {"R"};
                 q.typeContains = "creature";
                 q.sort = CardQuery::Sort::Cmc;
                 q.descending = true;
             })},
        };
        return all;
    }

    std::int64_t printingOf(const std::string& name) {
        auto stmt = m_db->prepare("SELECT p.id FROM printings p JOIN cards c ON c.id = p.card_id "
                                  "WHERE c.name = ? ORDER BY p.id");
        stmt.bind(name);
        if (!stmt.step())
            throw std::runtime_error("no printing of " + name);
        return stmt.i64(0);
    }

    bool sameAnswer(std::int64_t user, const CardQuery& query) {
        store::Cards indexed(*m_db, "", m_index.get());
        store::Cards plain(*m_db, "");
        const store::CardPage a = indexed.find(user, query);
        const store::CardPage b = plain.find(user, query);
        json left = json::array();
        json right = json::array();
        for (const auto& card : a.cards)
            left.push_back(card.id);
        for (const auto& card : b.cards)
            right.push_back(card.id);
        if (a.total != b.total || left != right || indexed.count(user, query) != b.total) {
            qWarning("index: total %lld %s; SQL: total %lld %s", static_cast<long long>(a.total),
                     left.dump().c_str(), static_cast<long long>(b.total), right.dump().c_str());
            return false;
        }
        return true;
    }

    std::string exportText(std::int64_t user, bool withIndex) {
        std::string text;
        const store::ExportSink sink = [&](const store::ExportLine& line) {
            text += std::string(line.name) + "|" + std::string(line.setCode) + "|" +
                    std::string(line.collectorNumber) + "|" + std::to_string(line.quantity) + "|" +
                    (line.foil ? "1" : "0") + "|" +
                    (line.price ? std::to_string(*line.price) : "none") + "\n";
        };
        if (withIndex)
            m_index->exportLines(*m_db, user, sink);
        else
            store::Collection(*m_db).exportLines(user, sink);
        return text;
    }

    QTemporaryDir m_dir;
    // Declared before the connection, so that it is dropped after the connection closed.
    std::unique_ptr<test::PostgresTestDatabase> m_postgres;
    std::unique_ptr<db::Connection> m_db;
    std::unique_ptr<store::CardIndex> m_index;
    std::int64_t m_box = 0;
};

QTEST_GUILESS_MAIN(TestCardIndex)
#include "tst_card_index.moc"
