// The HTTP layer under abuse: framing that could smuggle a request, bodies past the limit once
// decoded, clients that trickle bytes or sit idle, too many connections from one address, and
// floods of sign-ins. Each is refused or contained, and everyone else is still served.
#include "support/api_client.h"
#include "support/raw_connection.h"
#include "support/server_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <future>
#include <thread>
#include <zlib.h>

using namespace lumora::test;

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// gzip of `size` zero bytes, made in slices so that the zeros never sit in memory at once.
std::string gzipOfZeros(std::size_t size) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(kMiB, '\0');
    std::string out;
    char chunk[64 * 1024];
    for (std::size_t done = 0; done <= size; done += zeros.size()) {
        const bool last = done + zeros.size() > size;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(last ? size - done : zeros.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(chunk, sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

std::string gzipOf(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The peak resident memory of a process, in MiB.
long peakMemoryMiB(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

std::string loginBody(const std::string& email, const std::string& password) {
    return json{{"email", email}, {"password", password}}.dump();
}

// One sign-in attempt from a chosen loopback address, with any extra headers.
RawConnection::Reply signIn(int port, const std::string& from, const std::string& email,
                            const std::string& password, const std::string& headers = {}) {
    RawConnection connection(port, from);
    connection.send(rawRequest("POST", "/api/v1/auth/login", loginBody(email, password), headers));
    return connection.read(20000);
}

} // namespace

class TestServerTransport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
        m_api = std::make_unique<ApiClient>(m_server->port());
        QVERIFY(!m_api->registerUser("Alice", "alice@example.org").is_null());
    }
    void cleanupTestCase() {
        m_api.reset();
        m_server.reset();
    }

    void badFramingIsRefused_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const std::string login = "POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\n";
        auto row = [](const char* name, const std::string& request, int status) {
            QTest::newRow(name) << QByteArray::fromStdString(request) << status;
        };
        // Two readings of where the body ends are how requests get smuggled past a proxy.
        row("two different lengths", login + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nabcdef",
            400);
        row("length, then chunked",
            login + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400);
        row("chunked, then length",
            login + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", 400);
        row("a transfer coding other than chunked", login + "Transfer-Encoding: gzip\r\n\r\n", 400);
        row("a bad chunk size", login + "Transfer-Encoding: chunked\r\n\r\nzz\r\n\r\n", 400);
        row("not HTTP", "HELLO\r\n\r\n", 400);
        // Sizes: the declared length is refused before a byte of the body is read.
        row("a declared length over 16 MiB", login + "Content-Length: 17000000\r\n\r\n", 413);
        row("headers over 16 KiB", login + "X-Filler: " + std::string(20000, 'a') + "\r\n\r\n",
            431);
        row("an unknown content encoding",
            login + "Content-Encoding: br\r\nContent-Length: 2\r\n\r\n{}", 415);
        row("a damaged gzip body",
            login + "Content-Encoding: gzip\r\nContent-Length: 10\r\n\r\n\x1f\x8b garbage", 400);
    }
    void badFramingIsRefused() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        RawConnection connection(m_server->port());
        QVERIFY(connection.send(request.toStdString()));
        const RawConnection::Reply reply = connection.read(5000);
        QCOMPARE(reply.status, status);
        const json body = json::parse(reply.body, nullptr, false);
        QVERIFY2(body.is_object() && !body.value("message", "").empty(), reply.body.c_str());
        stillServes();
    }

    // A chunked body is counted as it arrives: 17 MiB is refused however it is cut up.
    void aChunkedBodyOverTheLimitIsRefused() {
        RawConnection connection(m_server->port());
        connection.send("POST /api/v1/collection/import HTTP/1.1\r\nHost: x\r\n"
                        "Authorization: Bearer " +
                        m_api->token() +
                        "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        const std::string chunk = "100000\r\n" + std::string(kMiB, 'a') + "\r\n";
        for (int i = 0; i < 17 && connection.send(chunk); ++i) {
        }
        connection.send("0\r\n\r\n");
        QCOMPARE(connection.read(10000).status, 413);
        stillServes();
    }

    // 0.5 MB of gzip that would inflate to 512 MiB, before signing in: inflating stops at the
    // limit (the server's memory stays far below the inflated size), and a small compressed
    // body is still read.
    void aCompressedBodyStopsInflatingAtTheLimit() {
        const std::string bomb = gzipOfZeros(512 * kMiB);
        QVERIFY(bomb.size() < kMiB);
        RawConnection connection(m_server->port());
        connection.send(
            rawRequest("POST", "/api/v1/auth/login", bomb, "Content-Encoding: gzip\r\n"));
        QCOMPARE(connection.read(20000).status, 413);
        const long peak = peakMemoryMiB(m_server->processId());
        QVERIFY2(peak > 0 && peak < 200, qPrintable(QString("peak %1 MiB").arg(peak)));

        RawConnection small(m_server->port());
        small.send(rawRequest("POST", "/api/v1/auth/login",
                              gzipOf(loginBody("alice@example.org", "motdepasse1")),
                              "Content-Encoding: gzip\r\n"));
        const RawConnection::Reply reply = small.read(10000);
        QCOMPARE(reply.status, 200);
        QVERIFY(json::parse(reply.body).contains("token"));
    }

    // Connections that trickle their headers or their body hold nothing but a socket: a normal
    // client is served at once meanwhile, and the tricklers are cut off at their deadline.
    void slowClientsDoNotHoldOthers() {
        ServerProcess server({"--header-timeout-ms", "1500", "--request-timeout-ms", "3000"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient normal(server.port());
        QVERIFY(!normal.registerUser("Normal", "normal@example.org").is_null());

        std::vector<std::unique_ptr<RawConnection>> headers, bodies;
        for (int i = 0; i < 8; ++i) {
            headers.push_back(std::make_unique<RawConnection>(server.port()));
            headers.back()->send("GET /api/v1/auth/me HTTP/1.1\r\n");
        }
        for (int i = 0; i < 4; ++i) {
            bodies.push_back(std::make_unique<RawConnection>(server.port()));
            bodies.back()->send("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\n"
                                "Content-Type: application/json\r\nContent-Length: 1000\r\n\r\n{");
        }
        QElapsedTimer clock;
        clock.start();
        int slowest = 0;
        while (clock.elapsed() < 4500) {
            for (auto& connection : headers)
                connection->send("X-Trickle: 1\r\n");
            for (auto& connection : bodies)
                connection->send("          ");
            QElapsedTimer request;
            request.start();
            QCOMPARE(normal.get("/auth/me").status, 200);
            slowest = std::max(slowest, static_cast<int>(request.elapsed()));
            QTest::qWait(200);
        }
        QVERIFY2(slowest < 1000, qPrintable(QString("slowest answer %1 ms").arg(slowest)));
        // Past both deadlines every trickling connection has been closed.
        for (auto& connection : headers)
            QVERIFY(connection->closedWithin(100));
        for (auto& connection : bodies)
            QVERIFY(connection->closedWithin(100));
    }

    // Past the per-address limit a connection is refused with 429, other addresses are not
    // affected; at the server's limit, a connection that only waits is closed to make room.
    void connectionsAreBounded() {
        ServerProcess server({"--max-connections", "6", "--max-connections-per-address", "3"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 3; ++i)
            held.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
        QTest::qWait(100);
        RawConnection fourth(server.port(), "127.0.0.2");
        const RawConnection::Reply refused = fourth.read(3000);
        QCOMPARE(refused.status, 429);
        QVERIFY(!json::parse(refused.body).value("message", "").empty());

        for (int i = 0; i < 3; ++i)
            held.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.3"));
        QTest::qWait(100);
        // Six idle connections fill the server: a seventh still gets its answer.
        RawConnection seventh(server.port(), "127.0.0.4");
        seventh.send(rawRequest("GET", "/api/v1/cards/stats"));
        QCOMPARE(seventh.read(3000).status, 401);
        int closed = 0;
        for (auto& connection : held)
            closed += connection->closedWithin(50) ? 1 : 0;
        QVERIFY(closed >= 1);
    }

    // Attempts per address are limited (429 with Retry-After, in French), other addresses go
    // on; five failures lock the account for a while, even for its right password.
    void signInsAreThrottled() {
        ServerProcess server({"--login-attempts-per-minute", "3"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient owner(server.port());
        QVERIFY(!owner.registerUser("Bob", "bob@example.org").is_null());

        for (int i = 0; i < 3; ++i)
            QCOMPARE(signIn(server.port(), "127.0.0.5", "x@example.org", "mauvais1").status, 401);
        const RawConnection::Reply limited =
            signIn(server.port(), "127.0.0.5", "x@example.org", "mauvais1");
        QCOMPARE(limited.status, 429);
        QVERIFY(std::stoi(limited.headers.at("retry-after")) >= 1);
        QVERIFY(json::parse(limited.body)["message"].get<std::string>().find("Réessayez") !=
                std::string::npos);
        QCOMPARE(signIn(server.port(), "127.0.0.6", "x@example.org", "mauvais1").status, 401);

        for (int i = 0; i < 5; ++i)
            QCOMPARE(signIn(server.port(), "127.0.1." + std::to_string(i + 1), "BOB@example.org",
                            "mauvais1")
                         .status,
                     401);
        QCOMPARE(signIn(server.port(), "127.0.2.1", "bob@example.org", "motdepasse1").status, 429);
        // Signed-in requests are not concerned.
        QCOMPARE(owner.get("/auth/me").status, 200);
    }

    // The lock after five failures is kept in the database: a second instance on the same file
    // refuses the account too, and a success through either clears it.
    void anAccountLockHoldsOnEveryInstance() {
        ServerProcess first;
        QVERIFY2(first.isRunning(), qPrintable(first.errorOutput()));
        ServerProcess second({}, first.databasePath());
        QVERIFY2(second.isRunning(), qPrintable(second.errorOutput()));
        ApiClient owner(first.port());
        QVERIFY(!owner.registerUser("Carla", "carla@example.org").is_null());
        ApiClient other(second.port());
        QVERIFY(!other.registerUser("Dan", "dan@example.org").is_null());

        for (int i = 0; i < 4; ++i)
            QCOMPARE(signIn(first.port(), "127.0.0.1", "carla@example.org", "mauvais1").status,
                     401);
        // A success through the other instance clears the count...
        QCOMPARE(signIn(second.port(), "127.0.0.1", "carla@example.org", "motdepasse1").status,
                 200);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(signIn(first.port(), "127.0.0.1", "carla@example.org", "mauvais1").status,
                     401);
        // ...so the lock comes only with the fifth failure since.
        QCOMPARE(signIn(second.port(), "127.0.0.1", "carla@example.org", "mauvais1").status, 401);
        const RawConnection::Reply locked =
            signIn(first.port(), "127.0.0.1", "carla@example.org", "motdepasse1");
        QCOMPARE(locked.status, 429);
        const int wait = std::stoi(locked.headers.at("retry-after"));
        QVERIFY2(wait >= 25 && wait <= 30, qPrintable(QString::number(wait)));
        QCOMPARE(signIn(second.port(), "127.0.0.1", "carla@example.org", "motdepasse1").status,
                 429);
        // Other accounts are not concerned.
        QCOMPARE(signIn(second.port(), "127.0.0.1", "dan@example.org", "motdepasse1").status, 200);
    }

    // Wrong passwords sent all at once, half through each of two instances: each attempt is
    // counted before its password is checked, so no more than five are checked before the lock.
    void simultaneousWrongPasswordsMeetTheLockAfterFive() {
        ServerProcess first;
        QVERIFY2(first.isRunning(), qPrintable(first.errorOutput()));
        ServerProcess second({}, first.databasePath());
        QVERIFY2(second.isRunning(), qPrintable(second.errorOutput()));
        ApiClient owner(first.port());
        QVERIFY(!owner.registerUser("Eve", "eve@example.org").is_null());

        std::vector<int> statuses(16);
        std::vector<std::thread> attempts;
        for (int i = 0; i < 16; ++i)
            attempts.emplace_back([&, i] {
                statuses[static_cast<std::size_t>(i)] =
                    signIn((i % 2 ? second : first).port(), "127.0.4." + std::to_string(i + 1),
                           "eve@example.org", "mauvais1")
                        .status;
            });
        for (std::thread& attempt : attempts)
            attempt.join();
        const auto checked = std::count(statuses.begin(), statuses.end(), 401);
        const auto locked = std::count(statuses.begin(), statuses.end(), 429);
        qInfo("16 simultaneous wrong passwords: %d checked, %d refused by the lock", int(checked),
              int(locked));
        QCOMPARE(checked + locked, 16);
        QVERIFY2(checked <= 5, qPrintable(QString::number(checked)));
        QCOMPARE(signIn(first.port(), "127.0.5.1", "eve@example.org", "motdepasse1").status, 429);
    }

    // Behind a trusted reverse proxy the client is the address the proxy appended to
    // X-Forwarded-For; anyone else's X-Forwarded-For is ignored, so it cannot dodge the limit.
    void aTrustedProxyNamesTheClient() {
        ServerProcess server({"--login-attempts-per-minute", "2", "--trusted-proxy", "127.0.0.7"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        const auto attempt = [&](const char* from, const std::string& forwardedFor) {
            return signIn(server.port(), from, "x@example.org", "mauvais1",
                          "X-Forwarded-For: " + forwardedFor + "\r\n")
                .status;
        };
        QCOMPARE(attempt("127.0.0.7", "192.0.2.1"), 401);
        QCOMPARE(attempt("127.0.0.7", "192.0.2.1"), 401);
        QCOMPARE(attempt("127.0.0.7", "192.0.2.1"), 429);
        // Another client behind the same proxy has its own allowance.
        QCOMPARE(attempt("127.0.0.7", "192.0.2.2"), 401);
        // What a client writes itself stays on the left of what the proxy appends.
        QCOMPARE(attempt("127.0.0.7", "192.0.2.99, 192.0.2.1"), 429);
        // Not a trusted proxy: its header names nobody.
        QCOMPARE(attempt("127.0.0.8", "192.0.2.3"), 401);
        QCOMPARE(attempt("127.0.0.8", "192.0.2.4"), 401);
        QCOMPARE(attempt("127.0.0.8", "192.0.2.5"), 429);
    }

    // Sign-ins hash passwords on threads of their own: a flood of them from many addresses
    // leaves signed-in requests answered at once.
    void aSignInFloodLeavesOthersServed() {
        std::atomic<bool> stop = false;
        std::vector<std::thread> flood;
        for (int t = 0; t < 16; ++t)
            flood.emplace_back([&, t] {
                for (int i = 0; !stop; ++i)
                    signIn(m_server->port(), "127.0.3." + std::to_string(t + 1),
                           "flood" + std::to_string(t * 1000 + i) + "@example.org", "mauvais1");
            });
        QTest::qWait(500);
        int slowest = 0;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer request;
            request.start();
            QCOMPARE(m_api->get("/auth/me").status, 200);
            slowest = std::max(slowest, static_cast<int>(request.elapsed()));
            QTest::qWait(100);
        }
        stop = true;
        for (auto& thread : flood)
            thread.join();
        QVERIFY2(slowest < 1000, qPrintable(QString("slowest answer %1 ms").arg(slowest)));
    }

private:
    void stillServes() { QCOMPARE(m_api->get("/auth/me").status, 200); }

    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ApiClient> m_api;
};

QTEST_GUILESS_MAIN(TestServerTransport)
#include "tst_server_transport.moc"
