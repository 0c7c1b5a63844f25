// The catalogue index against the SQL it replaces: every card list, count, stats and export the
// index answers must be the one the SQL path gives, on a small catalogue full of ties (names equal
// but for case, equal prices and mana values, cards without a price) and accented names. Both
// match the same filter terms (store/card_filter.h); the filter table has a row for each field and
// operator a term can have.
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
         {"legalities", {{"modern", "not_legal"}, {"premodern", "legal"}}}});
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

CardQuery with(const std::function<void(CardQuery&)>& change) {
    CardQuery query;
    query.perPage = 100;
    change(query);
    return query;
}

} // namespace

Q_DECLARE_METATYPE(lumora::store::CardQuery)
Q_DECLARE_METATYPE(std::optional<QStringList>)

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

    // Each row for both users, page by page (and one past the last page): the index answers it
    // and gives the same cards in the same order and the same total as SQL. Where a row writes out
    // what user 1 gets (the cards other than the fillers, in order), that is checked too: a fault
    // both paths share would pass the comparison.
    void filters_data() {
        QTest::addColumn<CardQuery>("query");
        QTest::addColumn<std::optional<QStringList>>("names");
        using Sort = CardQuery::Sort;
        const auto row = [](const char* name, const CardQuery& query,
                            std::optional<QStringList> names = std::nullopt) {
            QTest::newRow(name) << query << names;
        };
        const QStringList byName = {"Ancient Dragon", "Dragon Whelp",        "Iron Golem",
                                    "Nazgûl",         "Online Drake",        "Serra Angel",
                                    "A-Serra Angel",  "Sphinx of the Tides", "Twin Blade",
                                    "TWIN BLADE",     "twin blade",          "Æther Vial",
                                    "Éclair de feu",  "éclair de feu"};
        const auto without = [](QStringList names, std::initializer_list<const char*> left) {
            for (const char* name : left)
                names.removeOne(name);
            return names;
        };

        // Orders: names equal but for case tie on name, then on id; accented names keep their
        // bytes for the order.
        row("by name", {}, byName);
        row("by name, descending: the ties reversed too", {.descending = true},
            QStringList{"éclair de feu", "Éclair de feu", "Æther Vial", "twin blade", "TWIN BLADE",
                        "Twin Blade", "Sphinx of the Tides", "A-Serra Angel", "Serra Angel",
                        "Online Drake", "Nazgûl", "Iron Golem", "Dragon Whelp", "Ancient Dragon"});
        row("by cmc", {.sort = Sort::Cmc});
        row("by cmc, descending", {.sort = Sort::Cmc, .descending = true});
        row("by price", {.sort = Sort::Price});
        row("by price, descending: cards without a price last",
            {.sort = Sort::Price, .descending = true},
            QStringList{"Ancient Dragon", "Æther Vial", "Twin Blade", "TWIN BLADE", "Online Drake",
                        "Nazgûl", "Éclair de feu", "éclair de feu", "Iron Golem", "Serra Angel",
                        "Dragon Whelp", "A-Serra Angel", "Sphinx of the Tides", "twin blade"});

        // Name contains: the search is trimmed and folded as the stored names are.
        row("search folds accents", {.search = "aether"}, QStringList{"Æther Vial"});
        row("search folds the query too", {.search = "ÉCLAIR"},
            QStringList{"Éclair de feu", "éclair de feu"});
        row("search is trimmed", {.search = "  vial "}, QStringList{"Æther Vial"});
        row("search blank asks for nothing", {.search = "   "}, byName);
        row("search 'n d' across words", {.search = "n d"});
        // Three cards of 114: the index sorts the few matches rather than walk a list.
        row("few matches, name descending", {.search = "twin", .descending = true});
        row("few matches, price descending",
            {.search = "twin", .sort = Sort::Price, .descending = true});

        // Colours and colour identity contain all of the letters asked for.
        row("colours R and G", {.colors = {"R", "G"}}, QStringList{"Ancient Dragon"});
        row("identity G", {.colorIdentity = {"G"}}, QStringList{"Ancient Dragon", "éclair de feu"});

        // Rarities include: any printing's rarity counts.
        row("any printing's rarity", {.rarity = "mythic"},
            QStringList{"Ancient Dragon", "Sphinx of the Tides", "Æther Vial"});
        row("rarity nobody has", {.rarity = "bonus"});

        // The lowest price of any printing and finish, bounds included; a card without a price
        // meets no bound.
        const QStringList priced =
            without(byName, {"Dragon Whelp", "A-Serra Angel", "Sphinx of the Tides", "twin blade"});
        row("lowest price at least 4", {.priceMin = 4.0}, QStringList{"Ancient Dragon"});
        row("lowest price at most 0.20", {.priceMax = 0.2},
            QStringList{"Iron Golem", "Nazgûl", "Serra Angel", "Éclair de feu", "éclair de feu"});
        row("price between", {.priceMin = 0.2, .priceMax = 3.0, .sort = Sort::Price});
        row("no price is at least 0", {.priceMin = 0.0}, priced);
        row("no price is at most a million", {.priceMax = 1e6}, priced);

        // Owners include the user who asks (user 2 owns fillers only).
        row("owned", {.ownedOnly = true},
            QStringList{"Ancient Dragon", "Nazgûl", "TWIN BLADE", "twin blade", "Æther Vial",
                        "éclair de feu"});

        // Legal formats contain the format between commas: "modern" is not in ",premodern,".
        row("format modern, not premodern", {.formatLegal = "modern"},
            without(byName, {"Dragon Whelp", "Nazgûl"}));
        row("format commander", {.formatLegal = "commander"},
            QStringList{"Ancient Dragon", "Nazgûl"});
        row("format restricted counts", {.formatLegal = "standard"}, QStringList{"Iron Golem"});
        row("two formats in a row", {.formatLegal = "modern,legacy"});

        // Sub-collections include the one asked for.
        row("sub-collection", {.subCollectionId = m_box}, QStringList{"Ancient Dragon", "Nazgûl"});
        row("unknown sub-collection", {.subCollectionId = 99});

        // Type contains: trimmed and folded.
        row("type dragon", {.typeContains = " DRAGON "},
            QStringList{"Ancient Dragon", "Dragon Whelp"});

        // Digital equals 0 when digital cards are left out.
        row("paper cards only", {.includeDigital = false},
            without(byName, {"A-Serra Angel", "Online Drake"}));

        // Combinations.
        row("paper cards of a name", {.search = "serra", .includeDigital = false},
            QStringList{"Serra Angel"});
        row("owned, in the sub-collection, paper, by price",
            {.ownedOnly = true,
             .subCollectionId = m_box,
             .includeDigital = false,
             .sort = Sort::Price},
            QStringList{"Nazgûl", "Ancient Dragon"});
        row("everything at once", {.search = "dragon",
                                   .colors = {"R"},
                                   .typeContains = "creature",
                                   .sort = Sort::Cmc,
                                   .descending = true});
    }
    void filters() {
        QFETCH(CardQuery, query);
        QFETCH(std::optional<QStringList>, names);
        for (std::int64_t user : {1, 2})
            for (int perPage : {100, 3}) {
                query.perPage = perPage;
                for (query.page = 1; query.page <= 39; ++query.page)
                    QVERIFY2(sameAnswer(user, query), qPrintable(QString("user %1, page %2 of %3")
                                                                     .arg(user)
                                                                     .arg(query.page)
                                                                     .arg(perPage)));
            }
        if (!names)
            return;
        query.page = 1;
        query.perPage = 200; // the whole catalogue on one page
        QStringList got;
        for (const auto& card : store::Cards(*m_db, "", m_index.get()).find(1, query).cards)
            if (card.name.rfind("Filler", 0) != 0)
                got << QString::fromStdString(card.name);
        QCOMPARE(got, *names);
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

    // Past 64 distinct rarities the index cannot tell them all apart: it leaves a rarity filter,
    // whichever the rarity, to SQL (which lists the card), and still answers the other filters.
    void tooManyRaritiesGoToSql() {
        const auto db = db::open(m_dir.filePath("rarities.sqlite").toStdString());
        db::migrate(*db);
        json all = json::array();
        for (int i = 0; i < 66; ++i)
            all.push_back(printing("rarity-" + std::to_string(i), "Rarity " + std::to_string(i),
                                   {{"rarity", "r" + std::to_string(i)}}));
        catalogue::loadObjects(*db, all);
        const store::CardIndex index(*db);
        for (const char* rarity : {"r0", "r65"}) {
            const CardQuery query = with([&](CardQuery& q) { q.rarity = rarity; });
            QVERIFY(!index.find(*db, 1, query));
            QVERIFY(!index.count(*db, 1, query));
            const store::CardPage page = store::Cards(*db, "", &index).find(1, query);
            QCOMPARE(page.total, 1);
            QCOMPARE(page.cards.at(0).name, "Rarity " + std::string(rarity + 1));
        }
        const auto page = index.find(*db, 1, with([](CardQuery& q) { q.search = "rarity 6"; }));
        QVERIFY(page);
        QCOMPARE(page->total, 7); // 6 and 60 to 65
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
    std::int64_t printingOf(const std::string& name) {
        auto stmt = m_db->prepare("SELECT p.id FROM printings p JOIN cards c ON c.id = p.card_id "
                                  "WHERE c.name = ? ORDER BY p.id");
        stmt.bind(name);
        if (!stmt.step())
            throw std::runtime_error("no printing of " + name);
        return stmt.i64(0);
    }

    // The index must answer the query itself (no fall-back to SQL), through find and count
    // alike, with the page and total that SQL gives.
    bool sameAnswer(std::int64_t user, const CardQuery& query) {
        const auto indexed = m_index->find(*m_db, user, query);
        const auto counted = m_index->count(*m_db, user, query);
        if (!indexed || !counted) {
            qWarning("the index left the query to SQL");
            return false;
        }
        store::Cards plain(*m_db, "");
        const store::CardPage sql = plain.find(user, query);
        std::vector<std::int64_t> sqlIds;
        for (const auto& card : sql.cards)
            sqlIds.push_back(card.id);
        const std::int64_t sqlCount = plain.count(user, query);
        if (indexed->ids != sqlIds || indexed->total != sql.total || *counted != sql.total ||
            sqlCount != sql.total) {
            qWarning("index: total %lld, count %lld, %s; SQL: total %lld, count %lld, %s",
                     static_cast<long long>(indexed->total), static_cast<long long>(*counted),
                     json(indexed->ids).dump().c_str(), static_cast<long long>(sql.total),
                     static_cast<long long>(sqlCount), json(sqlIds).dump().c_str());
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
