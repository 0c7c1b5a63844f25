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
    // Returns false only when the file cannot be opened; a failed write is not an error here but
    // the expected end of each pass.
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    // The sizes fall from 1 MiB to a single byte, so whatever space a refused larger write leaves
    // free is tried again in smaller pieces.
    for (const qint64 chunk : {1 << 20, 4096, 1}) {
        const QByteArray bytes(chunk, 'x');
        // The flush belongs to the condition because write may only reach QFile's own buffer and
        // still report success; the refusal by the file system then shows at the flush.
        while (filler.write(bytes) == chunk && filler.flush()) {
        }
        // The refused write leaves an error on the file, which is cleared before the next chunk
        // size starts.
        filler.unsetError();
    }
    filler.close();
    return true;
}

// Runs SQLite's consistency check over a connection of its own, beside the server's, and returns
// the first row: "ok" for a whole database, otherwise a problem it found. A check that yields no
// row gives "no answer", so a failure to run it also compares unequal to "ok".
QString integrity(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return QStringLiteral("cannot open");
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // The column text belongs to the statement and dies with it; fromUtf8 copies it, so the answer
    // outlives the finalize below.
    QString answer =
        sqlite3_step(check) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)))
            : QStringLiteral("no answer");
    sqlite3_finalize(check);
    sqlite3_close(db);
    return answer;
}

} // namespace

// Both tests work on tmpfs mounts below one temporary directory. The first mount is made once for
// the class; the read-only test makes and removes its own, since it changes how the whole file
// system behaves.
class TestStorageFaults : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Stays empty until the Postgres and root checks have passed, which tells cleanupTestCase
    // whether there may be a mount to undo.
    QString m_mount;

private slots:
    // A skip in here skips both tests, so neither repeats these checks.
    void initTestCase() {
        if (ServerProcess::onPostgres())
            QSKIP("a full disk is made for an SQLite file");
        if (geteuid() != 0)
            QSKIP("mounting the small file system for a full disk needs root");
        m_mount = m_dir.filePath("disk");
        QVERIFY(QDir().mkpath(m_mount));
        // The size bounds the work of fillUp: 64 MiB takes at most 64 of its largest chunks.
        if (mount("tmpfs", m_mount.toUtf8().constData(), "tmpfs", 0, "size=64m") != 0)
            QSKIP("this machine cannot mount a tmpfs");
    }

    // Runs even after initTestCase skipped. MNT_DETACH takes the mount out of the tree even while
    // a file in it is still open, so the directory can be deleted when m_dir is destroyed.
    void cleanupTestCase() {
        if (!m_mount.isEmpty())
            umount2(m_mount.toUtf8().constData(), MNT_DETACH);
    }

    // Works in four phases: set up rows while there is space, fill the disk, send each write once
    // and note its status, then free the space and compare every status with what the database
    // holds. The stored checks wait for the last phase because some of them need to write
    // themselves.
    void aFullDiskStoresNothingItDoesNotAcknowledge() {
        const QString database = m_mount + "/lumora.sqlite";
        ServerProcess server({}, database);
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient api(server.port());
        QVERIFY(!api.registerUser("Pleine", "pleine@example.org").is_null());
        const std::int64_t bolt = findCard(api, "Lightning Bolt")["id"];
        const std::int64_t dragon = printingId(api, "Goldspan Dragon");
        const std::int64_t annul = printingId(api, "Annul");
        const std::int64_t rats = printingId(api, "Relentless Rats");
        // Gives the new row's id, or 0 for any answer but 201, so one check below covers all the
        // creations.
        const auto created = [&](const std::string& path, const json& body) {
            const Answer answer = api.post(path, body);
            return answer.status == 201 ? answer.body["data"]["id"].get<std::int64_t>() : 0;
        };
        const auto path = [](const std::string& base, std::int64_t id) {
            return base + "/" + std::to_string(id);
        };
        // Something for every write to change: goals, places, wishes, copies and a deck.
        const std::int64_t goal = created("/goals", {{"name", "Avant"}});
        // Removals get rows of their own, apart from those that are renamed or edited. Otherwise a
        // stored removal would hide whether the edit of the same row was stored.
        const std::int64_t doomedGoal = created("/goals", {{"name", "Ôter"}});
        const std::int64_t shelf = created("/sub-collections", {{"name", "Avant"}});
        const std::int64_t doomedShelf = created("/sub-collections", {{"name", "Ôter"}});
        const std::int64_t wish =
            created("/wishlist", {{"card_id", findCard(api, "Phelddagrif")["id"]}});
        const std::int64_t doomedWish =
            created("/wishlist", {{"card_id", findCard(api, "Giant Ox")["id"]}});
        const std::int64_t gotWish =
            created("/wishlist", {{"card_id", findCard(api, "Doomskar")["id"]}});
        QVERIFY(goal && doomedGoal && shelf && doomedShelf && wish && doomedWish && gotWish);
        // Annul gets a first copy for the placing test to add to, and Relentless Rats is owned so
        // that there is something to disown. Goldspan Dragon is left out, because owning it is one
        // of the writes.
        QCOMPARE(api.post(path("/collection/printings", annul)).status, 200);
        QCOMPARE(api.post(path("/collection/printings", rats)).status, 200);
        QByteArray output;
        // The deck holds a single card, so removing that card later must leave its card list
        // empty.
        QCOMPARE(runServerCommand({"import-deck", "--db", database, "--email", "pleine@example.org",
                                   "--name", "Rouge", "--format", "modern", "-"},
                                  "4 Lightning Bolt\n", &output),
                 0);
        const std::int64_t deck = api.get("/decks").body["data"][0]["id"];
        // A second session for the same user, used up by the sign-out. Signing out with the main
        // token could make the later requests and checks fail.
        ApiClient leaving(server.port());
        const Answer second = leaving.post(
            "/auth/login", {{"email", "pleine@example.org"}, {"password", "motdepasse1"}});
        leaving.setToken(second.body["token"]);

        // A fresh write-ahead log (the old one goes with the last connection), then no byte left.
        server.restart();
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient full(server.port());
        // The clients are built again from the port of the restarted server, but keep the tokens
        // issued before it, so no sign-in has to be stored for them.
        full.setToken(api.token());
        ApiClient fullLeaving(server.port());
        fullLeaving.setToken(leaving.token());
        ApiClient signingIn(server.port());
        // The filler lies on the same mount as the database and stays there until the reads have
        // been checked, so everything up to its removal runs on the full disk.
        QVERIFY(fillUp(m_mount + "/filler"));

        // Each write, and how to see afterwards whether it was stored.
        // (Each answer is kept in a local: a loop over a member of a temporary reads freed memory.)
        const auto named = [&](const std::string& list, const std::string& name) {
            const Answer answer = full.get(list);
            for (const json& item : answer.body["data"])
                if (item.value("name", "") == name)
                    return true;
            return false;
        };
        // Gives the whole wish, or null when it is not in the list; the removal check takes null
        // as proof that the wish is gone.
        const auto wishOf = [&](std::int64_t id) {
            const Answer answer = full.get("/wishlist");
            for (const json& item : answer.body["data"])
                if (item["id"] == id)
                    return item;
            return json();
        };
        // Looks a printing up through its card, since ownership and quantity are read from the
        // card's list of printings. Null means the card does not list it.
        const auto copiesOf = [&](const std::string& card, std::int64_t printing) {
            const json found = findCard(full, card);
            for (const json& p : found["printings"])
                if (p["id"] == printing)
                    return p;
            return json();
        };
        // The two functions run at different times: send on the full disk, stored after space has
        // returned.
        struct Write {
            const char* what;
            std::function<Answer()> send;
            std::function<bool()> stored;
        };
        // The label is also the key under which the status is kept, so each must be unique: a
        // repeated one would overwrite the earlier status and check both writes against the later
        // answer. The lambdas capture locals by reference and must not outlive this test.
        const std::vector<Write> writes = {
            {"new sub-collection",
             [&] {
                 return full.post("/sub-collections", {{"name", "Pleine"}});
             },
             [&] { return named("/sub-collections", "Pleine"); }},
            {"sub-collection rename",
             [&] {
                 return full.patch(path("/sub-collections", shelf), {{"name", "Renommée"}});
             },
             [&] { return named("/sub-collections", "Renommée"); }},
            {"sub-collection removal",
             [&] { return full.del(path("/sub-collections", doomedShelf)); },
             [&] { return !named("/sub-collections", "Ôter"); }},
            {"new goal",
             [&] {
                 return full.post("/goals", {{"name", "Pleine"}});
             },
             [&] { return named("/goals", "Pleine"); }},
            {"goal edit",
             [&] {
                 return full.patch(path("/goals", goal), {{"name", "Renommé"}});
             },
             [&] { return named("/goals", "Renommé"); }},
            {"goal removal", [&] { return full.del(path("/goals", doomedGoal)); },
             [&] { return !named("/goals", "Ôter"); }},
            {"new wish",
             [&] {
                 return full.post("/wishlist", {{"card_id", bolt}});
             },
             [&] { return full.get("/wishlist").body["data"].size() > 3; }},
            {"wish edit",
             [&] {
                 return full.patch(path("/wishlist", wish), {{"notes", "Foil"}});
             },
             [&] { return wishOf(wish).value("notes", json()) == "Foil"; }},
            {"wish removal", [&] { return full.del(path("/wishlist", doomedWish)); },
             [&] { return wishOf(doomedWish).is_null(); }},
            {"wish acquired", [&] { return full.post(path("/wishlist", gotWish) + "/acquire"); },
             [&] { return !wishOf(gotWish).value("acquiredAt", json()).is_null(); }},
            {"own a printing", [&] { return full.post(path("/collection/printings", dragon)); },
             [&] { return copiesOf("Goldspan Dragon", dragon).value("owned", false); }},
            {"disown a printing", [&] { return full.del(path("/collection/printings", rats)); },
             [&] { return !copiesOf("Relentless Rats", rats).value("owned", true); }},
            {"place copies",
             [&] {
                 // The check expects the copy added during set-up plus the 2 placed here, 3 in
                 // all. A total of 1 would mean that the placement was not stored.
                 return full.patch(path("/collection/printings", annul) + "/allocation",
                                   {{"sub_collection_id", shelf}, {"quantity", 2}});
             },
             [&] { return copiesOf("Annul", annul).value("quantity", 0) == 3; }},
            {"import",
             [&] {
                 // The check looks for the card's name in the export, which works only because
                 // set-up put Lightning Bolt in a deck and not in the collection.
                 return full.post("/collection/import", {{"text", "4 Lightning Bolt"}});
             },
             [&] {
                 for (const std::string& line : exportLines(full))
                     if (line.find("Lightning Bolt") != std::string::npos)
                         return true;
                 return false;
             }},
            {"deck card removal",
             [&] { return full.del(path("/decks", deck) + "/cards/" + std::to_string(bolt)); },
             [&] { return full.get(path("/decks", deck)).body["cards"].empty(); }},
            {"register",
             [&] {
                 return full.post("/auth/register", {{"name", "Nouvelle"},
                                                     {"email", "nouvelle@example.org"},
                                                     {"password", "motdepasse1"},
                                                     {"password_confirmation", "motdepasse1"}});
             },
             [&] {
                 // A new client without a token shows that the account itself exists. This sign-in
                 // needs room for its session, one reason to look only after the filler is gone.
                 ApiClient again(server.port());
                 return again
                            .post("/auth/login",
                                  {{"email", "nouvelle@example.org"}, {"password", "motdepasse1"}})
                            .status == 200;
             }},
            {"sign-in",
             [&] {
                 const Answer answer = signingIn.post(
                     "/auth/login", {{"email", "pleine@example.org"}, {"password", "motdepasse1"}});
                 // The token is kept only on success, so after a refusal it stays empty and the
                 // check reports the sign-in as not stored without asking the server.
                 if (answer.status == 200)
                     signingIn.setToken(answer.body["token"]);
                 return answer;
             },
             [&] { return !signingIn.token().empty() && signingIn.get("/auth/me").status == 200; }},
            // A sign-out the disk refused leaves its token working; one it took ends it.
            {"sign-out", [&] { return fullLeaving.post("/auth/logout"); },
             [&] { return fullLeaving.get("/auth/me").status == 401; }},
        };
        int refused = 0;
        std::map<std::string, int> statuses;
        for (const Write& write : writes) {
            const Answer answer = write.send();
            statuses[write.what] = answer.status;
            // Any other status fails, including 4xx: each request is valid, so a full disk is the
            // only accepted reason to turn it down.
            QVERIFY2(answer.status < 300 || answer.status == 503,
                     qPrintable(QString("%1: %2 %3")
                                    .arg(write.what)
                                    .arg(answer.status)
                                    .arg(QString::fromStdString(answer.text))));
            if (answer.status == 503) {
                ++refused;
                // A missing message reads as an empty string and fails here like a wrong one.
                QVERIFY2(answer.body.value("message", "").find("espace disque plein") !=
                             std::string::npos,
                         answer.text.c_str());
            }
        }
        // Without this, a disk that was not really full would let every write succeed and the test
        // pass without trying a refusal. Which writes are refused is left open, as some may still
        // find room.
        QVERIFY2(refused > 0, "the full disk refused nothing: the test did not fill it");
        qInfo("a full disk: %d of %d writes refused with 503, the rest stored", refused,
              int(writes.size()));
        // Reads go on.
        QCOMPARE(full.get("/goals").status, 200);
        // The filler is still in place, so these reads are answered with no space left.
        QCOMPARE(full.get("/cards", {{"search", "dragon"}}).status, 200);
        QCOMPARE(full.get("/sub-collections").status, 200);
        QCOMPARE(full.get(path("/decks", deck)).status, 200);

        // Space returns: the database is whole, and holds what was acknowledged, nothing else.
        QVERIFY(QFile::remove(m_mount + "/filler"));
        // The server is still running, so this looks at the database as the refused writes left
        // it, with no restart to repair it first.
        QCOMPARE(integrity(database), QString("ok"));
        // Each effect is looked at once: a look may itself write (a sign-in makes a session).
        for (const Write& write : writes) {
            const bool stored = write.stored();
            // Fails in both directions: a goal edit answered 503 must leave no goal named
            // "Renommé", and one answered 200 must show it.
            QVERIFY2(stored == (statuses[write.what] < 300),
                     qPrintable(QString("%1 answered %2 but was %3stored")
                                    .arg(write.what)
                                    .arg(statuses[write.what])
                                    .arg(stored ? "" : "not ")));
        }
    }

    // A database on a file system that became read-only: the server says so and does not start,
    // rather than take requests it could not store.
    void aReadOnlyDatabaseStopsStartUp() {
        const QString readOnly = m_dir.filePath("read-only");
        QVERIFY(QDir().mkpath(readOnly));
        // A failure here is an error and not a skip, because initTestCase has already mounted a
        // tmpfs on this machine.
        QCOMPARE(mount("tmpfs", readOnly.toUtf8().constData(), "tmpfs", 0, "size=64m"), 0);
        // Declared before the server so that it runs after the server's destructor, and also when
        // a check below returns early.
        const auto unmount =
            qScopeGuard([&] { umount2(readOnly.toUtf8().constData(), MNT_DETACH); });
        ServerProcess server({}, readOnly + "/lumora.sqlite");
        // The first start happens while the disk is writable, so the restart meets a database that
        // already exists.
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        // The server must let go of its files first: Linux refuses to remount a file system
        // read-only while a file on it is open for writing.
        server.stop();
        QCOMPARE(mount("tmpfs", readOnly.toUtf8().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       "size=64m"),
                 0);
        server.restart();
        QVERIFY(!server.isRunning());
        QVERIFY2(server.errorOutput().contains("is read-only"), qPrintable(server.errorOutput()));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestStorageFaults)
#include "tst_storage_faults.moc"
