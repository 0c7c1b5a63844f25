// What the catalogue loader keeps of a printing in the database, on each store: the identifiers
// other services give it, which the importers match lines by, and the log of its prices; and
// what the price and copy logs give back as histories.
#include "catalogue/loader.h"
#include "db/database.h"
#include "db/migrations.h"
#include "store/price_history.h"
#include "support/postgres_test_database.h"
#include "support/server_process.h"
#include "util/days.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace lumora;
using nlohmann::json;

namespace {

json printing(const std::string& id, const json& fields) {
    json object = {{"object", "card"},
                   {"id", id},
                   {"oracle_id", "o-" + id},
                   {"name", "Card " + id},
                   {"lang", "en"},
                   {"set", "tst"},
                   {"set_name", "Test Set"},
                   {"collector_number", "1"},
                   {"rarity", "common"},
                   {"type_line", "Creature — Elf"},
                   {"legalities", json::object()}};
    object.update(fields);
    return object;
}

} // namespace

class TestCatalogueStore : public QObject {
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
            m_db = db::open(m_dir.filePath("catalogue.sqlite").toStdString());
        }
        db::migrate(*m_db);
    }

    // Each identifier in a column of its own, the multiverse ids (a list) in a table of their
    // own; one that is missing, not a whole number or not above zero is stored as none.
    void identifiersAreKept() {
        const json objects = json::array({
            printing("all", {{"multiverse_ids", {580583, 580584}},
                             {"mtgo_id", 104633},
                             {"arena_id", 82196},
                             {"tcgplayer_id", 284913},
                             {"cardmarket_id", 677466}}),
            printing("none", json::object()),
            printing("odd", {{"multiverse_ids", {"580590", -3, 0, 12.5, 580591}},
                             {"mtgo_id", "104633"},
                             {"arena_id", -1},
                             {"tcgplayer_id", 0},
                             {"cardmarket_id", nullptr}}),
        });
        const catalogue::LoadReport report = catalogue::loadObjects(*m_db, objects);
        QCOMPARE(report.printings, 3);

        const auto columns = [&](const std::string& id) {
            auto select = m_db->prepare(
                "SELECT mtgo_id, arena_id, tcgplayer_id, cardmarket_id, listed FROM printings "
                "WHERE scryfall_id = ?");
            select.bindAll(id);
            QStringList values;
            if (select.step())
                for (int column = 0; column < 5; ++column)
                    values << (select.isNull(column) ? QStringLiteral("-")
                                                     : QString::number(select.i64(column)));
            return values.join(' ');
        };
        const auto multiverse = [&](const std::string& id) {
            auto select = m_db->prepare(
                "SELECT m.multiverse_id FROM printing_multiverse_ids m JOIN printings p ON "
                "p.id = m.printing_id WHERE p.scryfall_id = ? ORDER BY m.multiverse_id");
            select.bindAll(id);
            QList<qint64> ids;
            while (select.step())
                ids << select.i64(0);
            return ids;
        };
        QCOMPARE(columns("all"), QStringLiteral("104633 82196 284913 677466 1"));
        QCOMPARE(multiverse("all"), (QList<qint64>{580583, 580584}));
        QCOMPARE(columns("none"), QStringLiteral("- - - - 1"));
        QCOMPARE(multiverse("none"), QList<qint64>());
        QCOMPARE(columns("odd"), QStringLiteral("- - - - 1"));
        QCOMPARE(multiverse("odd"), QList<qint64>{580591});

        // Loading the same file again adds nothing twice.
        QCOMPARE(catalogue::loadObjects(*m_db, objects).printings, 0);
        QCOMPARE(multiverse("all"), (QList<qint64>{580583, 580584}));
    }

    // A load logs each printing's prices; a refresh logs a row only for a printing whose prices
    // changed, and a second refresh on one day leaves that day's last prices.
    void refreshLogsChangedPricesOnly() {
        const json first = json::array({
            printing("p1", {{"prices", {{"eur", "1.00"}, {"eur_foil", "2.50"}, {"usd", "1.10"}}}}),
            printing("p2", {{"prices", {{"eur", "3.00"}}}}),
            printing("p3", {{"prices", {{"eur", nullptr}}}}),
        });
        QCOMPARE(catalogue::loadObjects(*m_db, first).printings, 3);
        QCOMPARE(logged("p1"), QStringLiteral("100 250 110 -"));
        QCOMPARE(logged("p2"), QStringLiteral("300 - - -"));
        QCOMPARE(logged("p3"), QString());

        json second = first;
        second[1]["prices"]["eur"] = "3.20";
        const catalogue::RefreshReport report = catalogue::refresh(*m_db, write("a.json", second));
        QCOMPARE(report.pricesChanged, 1);
        QCOMPARE(logged("p1"), QStringLiteral("100 250 110 -"));
        QCOMPARE(logged("p2"), QStringLiteral("320 - - -"));
        QCOMPARE(rows(), 2);

        second[2]["prices"]["usd_foil"] = "9.99";
        QCOMPARE(catalogue::refresh(*m_db, write("b.json", second)).pricesChanged, 1);
        QCOMPARE(logged("p3"), QStringLiteral("- - - 999"));
        QCOMPARE(catalogue::refresh(*m_db, write("b.json", second)).pricesChanged, 0);
        QCOMPARE(rows(), 3);
    }

    // Prices hold from the day of their row until the next one; before the first row they are
    // unknown. The collection's value counts, each day, the copies held that day at that day's
    // prices: the window starts from what held before it.
    void historiesFollowTheLogs() {
        const std::int64_t last = days::fromCivil(2026, 12, 31);
        m_db->exec("DELETE FROM price_history; DELETE FROM ownership_log");
        const std::int64_t a = printingIdOf("p1");
        const std::int64_t b = printingIdOf("p2");
        m_db->exec("INSERT INTO users (name, email, password_hash) VALUES ('H', 'h@x', '-')");
        auto user = m_db->prepare("SELECT id FROM users WHERE email = 'h@x'");
        QVERIFY(user.step());
        const std::int64_t userId = user.i64(0);
        // a: 1.00 (foil 4.00) from long before, 2.00 (no foil) on the 29th. b: 10.00 from the 30th.
        addPrice(a, last - 40, 100, 400);
        addPrice(a, last - 2, 200, std::nullopt);
        addPrice(b, last - 1, 1000, std::nullopt);
        // Two copies of a (one foil) from long before, then three on the 30th; one of b on the
        // 31st. Before the window: only its last row counts.
        addCopies(userId, a, last - 50, 5, 0);
        addCopies(userId, a, last - 45, 2, 1);
        addCopies(userId, a, last - 1, 3, 1);
        addCopies(userId, b, last, 1, 0);

        store::PriceHistory history(*m_db);
        const json prices = history.printingPrices(a, 4, store::Currency::Eur, last);
        QCOMPARE(prices["currency"], "eur");
        QCOMPARE(prices["points"].dump(),
                 json::array({{{"date", "2026-12-28"}, {"normal", 1.0}, {"foil", 4.0}},
                              {{"date", "2026-12-29"}, {"normal", 2.0}, {"foil", nullptr}},
                              {{"date", "2026-12-30"}, {"normal", 2.0}, {"foil", nullptr}},
                              {{"date", "2026-12-31"}, {"normal", 2.0}, {"foil", nullptr}}})
                     .dump());
        const json early = history.printingPrices(b, 3, store::Currency::Eur, last);
        QCOMPARE(early["points"][0]["normal"], nullptr);
        QCOMPARE(early["points"][1]["normal"], 10.0);
        QCOMPARE(history.printingPrices(a, 1, store::Currency::Usd, last)["points"][0]["normal"],
                 nullptr);

        // 28th: 1 plain at 1.00 + 1 foil at 4.00. 29th: both at 2.00 (the foil falls back on
        // the plain price). 30th: three copies. 31st: and b at 10.00.
        const json value = history.valueHistory(userId, 5, store::Currency::Eur, last);
        QCOMPARE(value["currency"], "eur");
        QStringList points;
        for (const json& point : value["points"])
            points << QString::fromStdString(point["date"].get<std::string>() + " " +
                                             json(point["value"]).dump() + " " +
                                             json(point["cards"]).dump());
        QCOMPARE(points, (QStringList{"2026-12-27 5.0 2", "2026-12-28 5.0 2", "2026-12-29 4.0 2",
                                      "2026-12-30 6.0 3", "2026-12-31 16.0 4"}));
        // Nothing held before the log began.
        const json before = history.valueHistory(userId, 1, store::Currency::Eur, last - 60);
        QCOMPARE(before["points"][0]["cards"], 0);
        QCOMPARE(before["points"][0]["value"], 0.0);
    }

private:
    std::vector<std::filesystem::path> write(const QString& name, const json& objects) {
        const std::string path = m_dir.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << objects.dump();
        return {path};
    }

    std::int64_t printingIdOf(const std::string& scryfallId) {
        auto select = m_db->prepare("SELECT id FROM printings WHERE scryfall_id = ?");
        select.bindAll(scryfallId).step();
        return select.i64(0);
    }

    // The printing's latest logged prices in cents, "-" for none; empty when it has no row.
    QString logged(const std::string& scryfallId) {
        auto select = m_db->prepare(
            "SELECT h.eur, h.eur_foil, h.usd, h.usd_foil FROM price_history h JOIN printings p "
            "ON p.id = h.printing_id WHERE p.scryfall_id = ? ORDER BY h.day DESC LIMIT 1");
        select.bindAll(scryfallId);
        QStringList values;
        if (select.step())
            for (int column = 0; column < 4; ++column)
                values << (select.isNull(column) ? QStringLiteral("-")
                                                 : QString::number(select.i64(column)));
        return values.join(' ');
    }

    int rows() {
        auto count = m_db->prepare("SELECT COUNT(*) FROM price_history");
        count.step();
        return static_cast<int>(count.i64(0));
    }

    void addPrice(std::int64_t printing, std::int64_t day, std::int64_t eur,
                  std::optional<std::int64_t> foil) {
        auto insert = m_db->prepare(
            "INSERT INTO price_history (printing_id, day, eur, eur_foil) VALUES (?,?,?,?)");
        insert.bindAll(printing, day, eur, foil).run();
    }

    void addCopies(std::int64_t user, std::int64_t printing, std::int64_t day, std::int64_t copies,
                   std::int64_t foil) {
        auto insert = m_db->prepare("INSERT INTO ownership_log (user_id, printing_id, day, copies, "
                                    "foil) VALUES (?,?,?,?,?)");
        insert.bindAll(user, printing, day, copies, foil).run();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<test::PostgresTestDatabase> m_postgres;
    std::unique_ptr<db::Connection> m_db;
};

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_catalogue_store.moc"
