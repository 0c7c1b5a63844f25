// The server on an SQLite file whose disk fills to the last byte (a small tmpfs the test mounts,
// as root): every write either is stored and says so, or answers 503 with the reason and stores
// nothing; reads keep answering; once space returns the database is whole and holds exactly
// what was acknowledged. Skipped without root.
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace lumora::test;

namespace {

// Fills the file system under `path` to its very last byte.
bool fillUp(const QString& path) {
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    for (const qint64 chunk : {1 << 20, 4096, 1}) {
        const QByteArray bytes(chunk, 'x');
        while (filler.write(bytes) == chunk && filler.flush()) {
        }
        filler.unsetError();
    }
    filler.close();
    return true;
}

QString integrity(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return QStringLiteral("cannot open");
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    QString answer =
        sqlite3_step(check) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)))
            : QStringLiteral("no answer");
    sqlite3_finalize(check);
    sqlite3_close(db);
    return answer;
}

} // namespace

class TestStorageFaults : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_mount;

private slots:
    void initTestCase() {
        if (ServerProcess::onPostgres())
            QSKIP("a full disk is made for an SQLite file");
        if (geteuid() != 0)
            QSKIP("mounting the small file system for a full disk needs root");
        m_mount = m_dir.filePath("disk");
        QVERIFY(QDir().mkpath(m_mount));
        if (mount("tmpfs", m_mount.toUtf8().constData(), "tmpfs", 0, "size=64m") != 0)
            QSKIP("this machine cannot mount a tmpfs");
    }

    void cleanupTestCase() {
        if (!m_mount.isEmpty())
            umount2(m_mount.toUtf8().constData(), MNT_DETACH);
    }

    void aFullDiskStoresNothingItDoesNotAcknowledge() {
        const QString database = m_mount + "/lumora.sqlite";
        ServerProcess server({}, database);
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient api(server.port());
        QVERIFY(!api.registerUser("Pleine", "pleine@example.org").is_null());
        const std::int64_t bolt = findCard(api, "Lightning Bolt")["id"];
        const std::int64_t printing = findCard(api, "Goldspan Dragon")["printings"][0]["id"];
        const json goal = api.post("/goals", {{"name", "Avant"}}).body["data"];
        const json shelf = api.post("/sub-collections", {{"name", "Avant"}}).body["data"];
        QVERIFY(goal.is_object() && shelf.is_object());
        ApiClient leaving(server.port());
        const Answer second = leaving.post(
            "/auth/login", {{"email", "pleine@example.org"}, {"password", "motdepasse1"}});
        leaving.setToken(second.body["token"]);

        // A fresh write-ahead log (the old one goes with the last connection), then no byte left.
        server.restart();
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient full(server.port());
        full.setToken(api.token());
        ApiClient fullLeaving(server.port());
        fullLeaving.setToken(leaving.token());
        QVERIFY(fillUp(m_mount + "/filler"));

        struct Write {
            const char* what;
            std::function<Answer()> send;
        };
        const std::string goalPath = "/goals/" + std::to_string(goal["id"].get<std::int64_t>());
        const std::string shelfPath =
            "/sub-collections/" + std::to_string(shelf["id"].get<std::int64_t>());
        const std::vector<Write> writes = {
            {"new sub-collection",
             [&] {
                 return full.post("/sub-collections", {{"name", "Pleine"}});
             }},
            {"new goal",
             [&] {
                 return full.post("/goals", {{"name", "Pleine"}});
             }},
            {"wishlist",
             [&] {
                 return full.post("/wishlist", {{"card_id", bolt}});
             }},
            {"goal edit",
             [&] {
                 return full.patch(goalPath, {{"name", "Pleine"}});
             }},
            {"sub-collection rename",
             [&] {
                 return full.patch(shelfPath, {{"name", "Pleine"}});
             }},
            {"own a printing",
             [&] { return full.post("/collection/printings/" + std::to_string(printing)); }},
            {"import",
             [&] {
                 return full.post("/collection/import", {{"text", "4 Lightning Bolt"}});
             }},
            {"register",
             [&] {
                 return full.post("/auth/register", {{"name", "Nouvelle"},
                                                     {"email", "nouvelle@example.org"},
                                                     {"password", "motdepasse1"},
                                                     {"password_confirmation", "motdepasse1"}});
             }},
            {"sign-out", [&] { return fullLeaving.post("/auth/logout"); }},
        };
        int refused = 0;
        std::map<std::string, int> statuses;
        for (const Write& write : writes) {
            const Answer answer = write.send();
            statuses[write.what] = answer.status;
            QVERIFY2(answer.status < 300 || answer.status == 503,
                     qPrintable(QString("%1: %2 %3")
                                    .arg(write.what)
                                    .arg(answer.status)
                                    .arg(QString::fromStdString(answer.text))));
            if (answer.status == 503) {
                ++refused;
                QVERIFY2(answer.body.value("message", "").find("espace disque plein") !=
                             std::string::npos,
                         answer.text.c_str());
            }
        }
        QVERIFY2(refused > 0, "the full disk refused nothing: the test did not fill it");
        qInfo("a full disk: %d of %d writes refused with 503, the rest stored", refused,
              int(writes.size()));
        // Reads go on.
        QCOMPARE(full.get("/goals").status, 200);
        QCOMPARE(full.get("/cards", {{"search", "dragon"}}).status, 200);
        QCOMPARE(full.get("/sub-collections").status, 200);

        // Space returns: the database is whole, and holds what was acknowledged, nothing else.
        QVERIFY(QFile::remove(m_mount + "/filler"));
        QCOMPARE(integrity(database), QString("ok"));
        const auto has = [&](const std::string& path, const std::string& name) {
            for (const json& item : full.get(path).body["data"])
                if (item.value("name", "") == name)
                    return true;
            return false;
        };
        QCOMPARE(has("/sub-collections", "Pleine"),
                 statuses["new sub-collection"] == 201 || statuses["sub-collection rename"] == 200);
        QCOMPARE(has("/goals", "Pleine"),
                 statuses["new goal"] == 201 || statuses["goal edit"] == 200);
        QCOMPARE(!full.get("/wishlist").body["data"].empty(), statuses["wishlist"] == 201);
        // A sign-out the disk refused leaves its token working; one it took ends it.
        QCOMPARE(fullLeaving.get("/auth/me").status, statuses["sign-out"] == 503 ? 200 : 401);
    }

    // A database on a file system that became read-only: the server says so and does not start,
    // rather than take requests it could not store.
    void aReadOnlyDatabaseStopsStartUp() {
        const QString readOnly = m_dir.filePath("read-only");
        QVERIFY(QDir().mkpath(readOnly));
        QCOMPARE(mount("tmpfs", readOnly.toUtf8().constData(), "tmpfs", 0, "size=64m"), 0);
        const auto unmount =
            qScopeGuard([&] { umount2(readOnly.toUtf8().constData(), MNT_DETACH); });
        ServerProcess server({}, readOnly + "/lumora.sqlite");
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        server.stop();
        QCOMPARE(mount("tmpfs", readOnly.toUtf8().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       "size=64m"),
                 0);
        server.restart();
        QVERIFY(!server.isRunning());
        QVERIFY2(server.errorOutput().contains("is read-only"), qPrintable(server.errorOutput()));
    }
};

QTEST_GUILESS_MAIN(TestStorageFaults)
#include "tst_storage_faults.moc"
