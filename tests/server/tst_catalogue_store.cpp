// What the catalogue loader keeps of a printing in the database, on each store: the identifiers
// other services give it, which the importers match lines by.
#include "catalogue/loader.h"
#include "db/database.h"
#include "db/migrations.h"
#include "support/postgres_test_database.h"
#include "support/server_process.h"

#include <QTemporaryDir>
#include <QtTest>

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

private:
    QTemporaryDir m_dir;
    std::unique_ptr<test::PostgresTestDatabase> m_postgres;
    std::unique_ptr<db::Connection> m_db;
};

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_catalogue_store.moc"
