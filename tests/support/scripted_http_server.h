#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTcpSocket;

namespace lumora::test {

// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target; // path and query exactly as sent
    QByteArray path;   // target up to '?'
    QByteArray query;  // target after '?', still encoded
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Case-insensitive; none when the header was not sent.
    std::optional<QByteArray> header(const QByteArray& name) const;
    nlohmann::ordered_json jsonBody() const;
};

// What the server does with one request. Answers are always sent from the event loop, never
// from inside the read that delivered the request, so a client sees real asynchrony.
struct ScriptedReply {
    enum class Mode {
        Answer,           // status, headers and body after `delay`
        Stall,            // accept the request and never answer
        HeadersThenStall, // send the status line and headers (and `body` bytes) then go silent
    };

    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};
    Mode mode = Mode::Answer;

    static ScriptedReply json(const nlohmann::ordered_json& body, int status = 200);
    // Raw bytes declared as JSON, e.g. a malformed document.
    static ScriptedReply rawJson(QByteArray body, int status = 200);
    static ScriptedReply text(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8",
                              int status = 200);
    static ScriptedReply empty(int status = 204);
    static ScriptedReply stall();

    ScriptedReply& after(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    ScriptedReply& withHeader(QByteArray name, QByteArray value) {
        headers.append(std::make_pair(std::move(name), std::move(value)));
        return *this;
    }
    ScriptedReply& thenStall() {
        mode = Mode::HeadersThenStall;
        return *this;
    }
};

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for client tests: routes by method and path
// to scripted replies, records every request, keeps connections alive like a real server.
// Unrouted requests get 404 with a JSON message.
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    explicit ScriptedHttpServer(QObject* parent = nullptr);
    // The same over TLS with this configuration (certificate and key); url() is then https.
    explicit ScriptedHttpServer(const QSslConfiguration& tls, QObject* parent = nullptr);
    ~ScriptedHttpServer() override;

    quint16 port() const;
    // http://127.0.0.1:<port><path>
    QUrl url(const QString& path = QStringLiteral("/api/v1")) const;

    // `path` is matched without the query. A later call for the same route replaces it.
    void on(const QByteArray& method, const QByteArray& path, ScriptedReply reply);
    void on(const QByteArray& method, const QByteArray& path, Handler handler);

    // What answers requests that no route takes (a 404 with a JSON message unless set).
    void otherwise(Handler handler) { m_fallback = std::move(handler); }
    // Passes every unrouted request on to a real server at `upstream` and answers with its
    // answer: a recording proxy in front of lumora-server.
    void forwardTo(const QUrl& upstream);

    const QList<RecordedRequest>& requests() const { return m_requests; }
    // Spins the event loop until at least `count` requests arrived; false on time-out.
    bool waitForRequests(qsizetype count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));
    qsizetype openConnections() const;

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const ScriptedReply& reply);

    void listen();

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    std::map<std::pair<QByteArray, QByteArray>, Handler> m_routes;
    Handler m_fallback;
    QList<RecordedRequest> m_requests;
};

} // namespace lumora::test
