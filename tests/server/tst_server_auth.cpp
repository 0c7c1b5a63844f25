/*
 * Exercises the account endpoints over HTTP: registration, sign-in, sign-out, the token check on
 * protected routes, and the refusal of bad bodies and unknown routes. One server is started before
 * the first test and shared by nearly all of them, so accounts made by one test are still there
 * for the next, and the tests keep to different addresses. The upgrade test runs a server of its
 * own, because it stops it and rewrites its database. Tests with a _data function run once per
 * row, and those that need existing accounts create them on the first row only.
 */
#include "support/api_client.h"
#include "support/server_process.h"

#include <QtTest>
#include <sqlite3.h>

using namespace lumora::test;

class TestServerAuth : public QObject {
    Q_OBJECT

private slots:
    // A failed check here keeps QtTest from running the test functions, so they can use m_server
    // without testing it for null.
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
    }
    // Ends the shared server right after the last test instead of leaving it to the destruction of
    // the test object.
    void cleanupTestCase() { m_server.reset(); }

    void registerAnswersTokenAndUser() {
        ApiClient api(m_server->port());
        const Answer answer =
            api.post("/auth/register", {{"name", "Alice"},
                                        {"email", "alice@example.org"},
                                        {"password", "motdepasse1"},
                                        {"password_confirmation", "motdepasse1"}});
        QCOMPARE(answer.status, 201);
        const std::string token = answer.body["token"].get<std::string>();
        // QCOMPARE wants both sides of the same type, hence the explicit std::size_t.
        QCOMPARE(token.size(), std::size_t(64));
        QVERIFY(answer.body["user"]["id"].is_number_integer());
        QCOMPARE(answer.body["user"]["name"], "Alice");
        QCOMPARE(answer.body["user"]["email"], "alice@example.org");

        api.setToken(token);
        const Answer me = api.get("/auth/me");
        QCOMPARE(me.status, 200);
        // The user comes bare, not wrapped in a "data" member, and must equal the one the
        // registration returned.
        QVERIFY(!me.body.contains("data"));
        QCOMPARE(me.body, answer.body["user"]);
    }

    // Signs in with another case than the one registered and expects the same user with a
    // different token.
    void loginIssuesAFreshToken() {
        ApiClient api(m_server->port());
        const json user = api.registerUser("Bruno", "bruno@example.org");
        const std::string first = api.token();
        const Answer answer =
            api.post("/auth/login", {{"email", "BRUNO@example.org"}, {"password", "motdepasse1"}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["user"], user);
        QVERIFY(answer.body["token"].get<std::string>() != first);

        ApiClient accented(m_server->port());
        const json zoe = accented.registerUser("Zoé", "zoé@exemple.fr");
        const Answer again = accented.post(
            "/auth/login", {{"email", "ZOÉ@Exemple.FR"}, {"password", "motdepasse1"}});
        QCOMPARE(again.status, 200);
        QCOMPARE(again.body["user"], zoe);
    }

    // Two accounts made before addresses were compared in every script, whose addresses differ
    // only by the case of an accented letter: after the upgrade both still sign in with their
    // own address, and no third one can take either form.
    void accountsThatClashAfterTheUpgradeStillSignIn() {
        if (ServerProcess::onPostgres())
            QSKIP("the older schema is made by hand in an SQLite file");
        ServerProcess server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient first(server.port());
        // Both accounts start with plain, distinct addresses, since the current server would
        // refuse the second of two that differ only by case. The clashing ones are written by the
        // UPDATE statements below, once the key that forbids them is gone.
        QVERIFY(!first.registerUser("Première", "a@exemple.fr").is_null());
        ApiClient second(server.port());
        QVERIFY(!second.registerUser("Seconde", "b@exemple.fr").is_null());
        // The file is edited by hand next, so the server must have let go of it and must not see
        // its tables change while it runs.
        server.stop();

        // The database as it was before the address key (schema version 2): that step and the
        // ones after it (failed sign-ins, digital cards, the printings' identifiers, the
        // catalogue's generation, the price and copy logs, the wishes' finish, the copies' lots,
        // the imports' record) not yet run.
        sqlite3* db = nullptr;
        // SQLite creates a file that is missing, so a wrong path would pass here and show only at
        // the first DROP TABLE.
        QCOMPARE(sqlite3_open(server.databasePath().toUtf8().constData(), &db), SQLITE_OK);
        // The order matters: SQLite refuses to drop a column that an index still uses, so the
        // indexes go before their columns. The two UPDATE statements come after users_email_key is
        // dropped. The version number is set last, when the tables have the older shape, and makes
        // the restarted server run the later steps again. A new table, column or index added by a
        // later schema step has to be undone here too, or that step would find it already present.
        const std::string downgrade =
            "DROP TABLE import_records; DROP TABLE collection_lots;"
            "ALTER TABLE wishlist_items DROP COLUMN foil;"
            "DROP TABLE ownership_log; DROP TABLE price_history;"
            "ALTER TABLE printings DROP COLUMN price_usd;"
            "ALTER TABLE printings DROP COLUMN price_usd_foil;"
            "DROP TABLE catalogue_state; DROP TABLE printing_multiverse_ids;"
            "DROP INDEX printings_mtgo; DROP INDEX printings_arena;"
            "DROP INDEX printings_tcgplayer; DROP INDEX printings_cardmarket;"
            "ALTER TABLE printings DROP COLUMN mtgo_id; ALTER TABLE printings DROP COLUMN arena_id;"
            "ALTER TABLE printings DROP COLUMN tcgplayer_id;"
            "ALTER TABLE printings DROP COLUMN cardmarket_id;"
            "ALTER TABLE printings DROP COLUMN listed;"
            "DROP INDEX cards_sort_name; DROP INDEX cards_filter;"
            "CREATE INDEX cards_filter ON cards(name_key, colors, color_identity, type_key,"
            " legal_formats, min_price_eur, cmc, name COLLATE NOCASE);"
            "ALTER TABLE cards DROP COLUMN digital; ALTER TABLE cards DROP COLUMN sort_name;"
            "ALTER TABLE printings DROP COLUMN digital;"
            "ALTER TABLE carddb_cards DROP COLUMN type_key;"
            "ALTER TABLE carddb_cards DROP COLUMN set_code;"
            "DROP TABLE login_failures;"
            "DROP INDEX users_email_key; ALTER TABLE users DROP COLUMN email_key;"
            "UPDATE users SET email = 'ÉLODIE@exemple.fr' WHERE email = 'a@exemple.fr';"
            "UPDATE users SET email = 'élodie@exemple.fr' WHERE email = 'b@exemple.fr';"
            "DROP INDEX decks_public_slug; ALTER TABLE decks DROP COLUMN public_slug;"
            "ALTER TABLE wishlist_items DROP COLUMN quantity;"
            "PRAGMA user_version = 2";
        char* error = nullptr;
        // Execution stops at the first statement that fails, and its message is left in `error`.
        const int rc = sqlite3_exec(db, downgrade.c_str(), nullptr, nullptr, &error);
        // The message is copied before its memory is given back, and the database is closed before
        // the check, because a failing QVERIFY2 returns from the function at once. Freeing a null
        // pointer does nothing.
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        sqlite3_close(db);
        QVERIFY2(rc == SQLITE_OK, qPrintable(message));

        server.restart();
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient api(server.port());
        // The name is compared as well as the status, since a lookup that ignored case could sign
        // both addresses in to the same account.
        for (const auto& [email, name] : {std::pair{"ÉLODIE@exemple.fr", "Première"},
                                          std::pair{"élodie@exemple.fr", "Seconde"}}) {
            const Answer answer =
                api.post("/auth/login", {{"email", email}, {"password", "motdepasse1"}});
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.body["user"]["name"].get<std::string>(), std::string(name));
        }
        QCOMPARE(api.post("/auth/register", {{"name", "Tierce"},
                                             {"email", "Élodie@Exemple.fr"},
                                             {"password", "motdepasse1"},
                                             {"password_confirmation", "motdepasse1"}})
                     .status,
                 422);
    }

    void registrationIsValidated_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Adds one row in the order of the columns. The body travels as JSON text, ready to be
        // posted as it is, and the message is decoded as UTF-8 for its accents.
        const auto row = [](const char* tag, json body, const char* field, const char* message) {
            QTest::newRow(tag) << QByteArray::fromStdString(body.dump()) << field
                               << QString::fromUtf8(message);
        };
        // A body with nothing wrong in it. Each row copies it and spoils one thing, so the
        // expected error can only come from that change; as every row is refused, this account is
        // never created.
        const json ok = {{"name", "Chloé"},
                         {"email", "chloe@example.org"},
                         {"password", "motdepasse1"},
                         {"password_confirmation", "motdepasse1"}};
        json noName = ok;
        noName.erase("name");
        row("no name", noName, "name", "Le champ nom est obligatoire.");
        json blankName = ok;
        // Spaces alone count as no name and get the same message as a missing one.
        blankName["name"] = "   ";
        row("blank name", blankName, "name", "Le champ nom est obligatoire.");
        json numberName = ok;
        numberName["name"] = 12;
        row("name not text", numberName, "name", "Le champ nom doit être un texte.");
        json badEmail = ok;
        badEmail["email"] = "chloe-at-example";
        row("bad email", badEmail, "email", "L'adresse e-mail n'est pas valide.");
        json shortPassword = ok;
        // Both fields get the same five letters, so that the length is at fault and not the
        // confirmation.
        shortPassword["password"] = shortPassword["password_confirmation"] = "court";
        row("short password", shortPassword, "password",
            "Le mot de passe doit contenir au moins 8 caractères.");
        json mismatch = ok;
        mismatch["password_confirmation"] = "autrechose1";
        row("confirmation differs", mismatch, "password",
            "La confirmation du mot de passe ne correspond pas.");
        json taken = ok;
        // Differs only by case from the account that registrationIsValidated() creates before its
        // first row.
        taken["email"] = "Taken@Example.org";
        row("email taken", taken, "email", "Cette adresse e-mail est déjà utilisée.");
        // Letters outside ASCII compare without case too.
        json takenAccented = ok;
        takenAccented["email"] = "ÉLODIE.ŒUVRE@exemple.fr";
        row("email taken, accented capitals", takenAccented, "email",
            "Cette adresse e-mail est déjà utilisée.");
    }
    void registrationIsValidated() {
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        QFETCH(QString, message);
        ApiClient setup(m_server->port());
        // The function runs once per row on the same server, where registering these addresses a
        // second time would be refused. The flag is set only after both registrations have
        // succeeded.
        static bool seeded = false;
        if (!seeded) {
            QVERIFY(!setup.registerUser("Déjà", "taken@example.org").is_null());
            QVERIFY(!setup.registerUser("Élodie", "élodie.œuvre@exemple.fr").is_null());
            seeded = true;
        }
        ApiClient api(m_server->port());
        const Answer answer = api.postRaw("/auth/register", body.toStdString(), "application/json");
        QCOMPARE(answer.status, 422);
        const json& errors = answer.body["errors"];
        QVERIFY(errors.is_object());
        const std::string key = field.toStdString();
        // Checked before the list is read, because indexing a constant JSON object with a key it
        // lacks is undefined. The whole answer is shown on failure.
        QVERIFY2(errors.contains(key), answer.text.c_str());
        QCOMPARE(QString::fromStdString(errors[key][0].get<std::string>()), message);
        // The client shows the first message of the first list; `message` repeats it.
        QCOMPARE(answer.body["message"], errors.begin().value()[0]);
    }

    void refusedLoginAnswersInFrench_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        // The two rows expect exactly the same answer, so a refusal does not tell whether the
        // address has an account. The first needs Dora's account, made by the test itself.
        QTest::newRow("wrong password") << "dora@example.org"
                                        << "pas-le-bon";
        QTest::newRow("unknown address") << "personne@example.org"
                                         << "motdepasse1";
    }
    void refusedLoginAnswersInFrench() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        // Registers Dora for the first row only; the shared server keeps her for the second.
        static bool seeded = false;
        if (!seeded) {
            ApiClient setup(m_server->port());
            QVERIFY(!setup.registerUser("Dora", "dora@example.org").is_null());
            seeded = true;
        }
        ApiClient api(m_server->port());
        const Answer answer = api.post(
            "/auth/login", {{"email", email.toStdString()}, {"password", password.toStdString()}});
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.body["message"], "E-mail ou mot de passe incorrect.");
        QVERIFY(!answer.body.contains("token"));
    }

    // The address is present and well formed, so the error must be listed under the password.
    void loginRequiresBothFields() {
        ApiClient api(m_server->port());
        const Answer answer = api.post("/auth/login", {{"email", "x@example.org"}});
        QCOMPARE(answer.status, 422);
        QCOMPARE(answer.body["errors"]["password"][0], "Le champ mot de passe est obligatoire.");
    }

    void protectedEndpointsNeedAValidToken_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        // Every endpoint is tried with no token and with one the server has not issued: 11
        // endpoints and 2 tokens make 22 rows. A new protected route is covered by adding it to
        // the list below.
        const QStringList tokens = {"", "0123456789abcdef0123456789abcdef0123456789abcdef01234567"};
        const QList<QPair<QString, QString>> endpoints = {{"GET", "/auth/me"},
                                                          {"POST", "/auth/logout"},
                                                          {"GET", "/cards"},
                                                          {"GET", "/cards/stats"},
                                                          {"GET", "/collection/recent"},
                                                          {"POST", "/collection/printings/1"},
                                                          {"GET", "/sub-collections"},
                                                          {"GET", "/wishlist"},
                                                          {"GET", "/goals"},
                                                          {"GET", "/decks"},
                                                          {"GET", "/collection/export"}};
        for (const auto& [method, path] : endpoints)
            for (const QString& token : tokens)
                QTest::newRow(qPrintable(method + " " + path + (token.isEmpty() ? "" : " bad")))
                    << method << path << token;
    }
    void protectedEndpointsNeedAValidToken() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        ApiClient api(m_server->port());
        api.setToken(token.toStdString());
        // Any method but GET is sent as a POST, so a row with another verb would need a branch
        // here. The empty object is no useful body for these routes and printing 1 need not exist:
        // the 401 has to come before either is looked at.
        const Answer answer = method == "GET" ? api.get(path.toStdString())
                                              : api.post(path.toStdString(), json::object());
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.body["message"], "Non authentifié.");
    }

    // Opens two sessions on one account, the first from the registration and the second from a
    // sign-in, and closes the first.
    void logoutRevokesOnlyThatToken() {
        ApiClient first(m_server->port());
        QVERIFY(!first.registerUser("Émile", "emile@example.org").is_null());
        ApiClient second(m_server->port());
        const Answer login = second.post(
            "/auth/login", {{"email", "emile@example.org"}, {"password", "motdepasse1"}});
        QCOMPARE(login.status, 200);
        second.setToken(login.body["token"].get<std::string>());

        QCOMPARE(first.post("/auth/logout").status, 204);
        QCOMPARE(first.get("/auth/me").status, 401);
        // Signing out needs a valid token itself, so repeating it with the revoked one gives 401
        // and not a second 204.
        QCOMPARE(first.post("/auth/logout").status, 401);
        // The other session still works, which shows that the sign-out removed one token and not
        // all those of the user.
        QCOMPARE(second.get("/auth/me").status, 200);
    }

    void badBodiesAreRefused_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The three rows fail at different stages: text cut short cannot be parsed (400), an array
        // parses but is not the expected object (422), and 17 MiB is over the size limit (413).
        // The last is not JSON either, so its 413 also shows that size is judged before syntax.
        QTest::newRow("malformed JSON") << QByteArray("{\"name\": ") << 400;
        QTest::newRow("not an object") << QByteArray("[1, 2]") << 422;
        QTest::newRow("oversized") << QByteArray(17 * 1024 * 1024, 'x') << 413;
    }
    void badBodiesAreRefused() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        ApiClient api(m_server->port());
        const Answer answer = api.postRaw("/auth/register", body.toStdString(), "application/json");
        QCOMPARE(answer.status, status);
        // Whatever the stage of the refusal, the body is JSON with a message that is not empty.
        QVERIFY(answer.body["message"].is_string());
        QVERIFY(!answer.body["message"].get<std::string>().empty());
    }

    // No token is set, so an unknown path must give 404 and not the 401 of a protected route, with
    // a JSON message like the other refusals.
    void unknownRoutesAnswer404() {
        ApiClient api(m_server->port());
        const Answer answer = api.get("/no-such-thing");
        QCOMPARE(answer.status, 404);
        QVERIFY(answer.body["message"].is_string());
    }

private:
    // Owned here from initTestCase() to cleanupTestCase(); the tests only ask it for its port.
    std::unique_ptr<ServerProcess> m_server;
};

QTEST_GUILESS_MAIN(TestServerAuth)
#include "tst_server_auth.moc"
