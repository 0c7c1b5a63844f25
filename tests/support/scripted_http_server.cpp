/*
 * Serves scripted HTTP answers to tests over real local sockets, plain or TLS. Incoming bytes are
 * gathered per socket until a full request can be cut off; it is then recorded, matched to a
 * handler by method and path, and answered from a timer. When no route matches, the fallback
 * handler decides, or a 404 if none is set, and relaying to another server is just such a
 * fallback. Everything depends on the event loop, so a test has to keep it running for requests to
 * be taken in and answered.
 */
#include "support/scripted_http_server.h"

#include <QSslServer>

#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace lumora::test {

namespace {

// Dynamic property on each socket holding the bytes received but not yet parsed, so the leftover
// goes away with its connection.
constexpr char bufferProperty[] = "lumora_pending_bytes";

// A status outside the list still gets a phrase: the 502 that forwardTo() can return goes out as
// "502 Status".
QByteArray reasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Parses one complete request off the front of `buffer`; none while it is still incomplete.
std::optional<RecordedRequest> takeRequest(QByteArray& buffer) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on the lines, which is removed
    // separately below.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() >= 2) {
        request.method = requestLine[0];
        request.target = requestLine[1];
    }
    const qsizetype question = request.target.indexOf('?');
    request.path = question < 0 ? request.target : request.target.left(question);
    request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    // A request without Content-Length counts as having no body.
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        // Only the line ending and the space after the colon go: a trailing space is kept so
        // that tests see a value such as "Bearer " exactly as it was sent.
        QByteArray value = lines[i].mid(colon + 1);
        if (value.endsWith('\r'))
            value.chop(1);
        while (value.startsWith(' ') || value.startsWith('\t'))
            value.remove(0, 1);
        request.headers.append(std::make_pair(name, value));
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // The 4 skips the blank line's two CRLF pairs. With headerEnd at 40 and a Content-Length of
    // 10, the body starts at 44 and the request is complete at 54 bytes.
    const qsizetype bodyStart = headerEnd + 4;
    // Nothing has been removed from the buffer yet, so the next read parses the same headers again
    // with more of the body behind them.
    if (buffer.size() < bodyStart + contentLength)
        return std::nullopt;
    request.body = buffer.mid(bodyStart, contentLength);
    // Bytes past this request stay at the front, ready to be parsed as the next one on the same
    // connection.
    buffer.remove(0, bodyStart + contentLength);
    return request;
}

} // namespace

// When a header was sent more than once, the first one wins; the others can be read from the
// headers list.
std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Throws nlohmann's parse error when the body is not valid JSON, which includes an empty body.
nlohmann::ordered_json RecordedRequest::jsonBody() const {
    return nlohmann::ordered_json::parse(body.toStdString());
}

ScriptedReply ScriptedReply::json(const nlohmann::ordered_json& body, int status) {
    return rawJson(QByteArray::fromStdString(body.dump()), status);
}

ScriptedReply ScriptedReply::rawJson(QByteArray body, int status) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.append(
        std::make_pair(QByteArray("Content-Type"), QByteArray("application/json")));
    return reply;
}

ScriptedReply ScriptedReply::text(QByteArray body, QByteArray contentType, int status) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.append(std::make_pair(QByteArray("Content-Type"), std::move(contentType)));
    return reply;
}

ScriptedReply ScriptedReply::empty(int status) {
    ScriptedReply reply;
    reply.status = status;
    return reply;
}

ScriptedReply ScriptedReply::stall() {
    ScriptedReply reply;
    reply.mode = Mode::Stall;
    return reply;
}

ScriptedHttpServer::ScriptedHttpServer(QObject* parent)
    : QObject(parent)
    , m_server(std::make_unique<QTcpServer>()) {
    listen();
}

ScriptedHttpServer::ScriptedHttpServer(const QSslConfiguration& tls, QObject* parent)
    : QObject(parent)
    , m_tls(true) {
    // The TLS configuration is set while the type is still QSslServer, as QTcpServer has no such
    // setter, and before listening starts.
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    m_server = std::move(server);
    listen();
}

void ScriptedHttpServer::listen() {
    // Over TLS a connection is pending only once its handshake has succeeded.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &ScriptedHttpServer::accept);
    // Port 0 lets the system choose a free port, which port() reads back. A failure ends the test
    // program, so a constructed server is listening.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("ScriptedHttpServer: cannot listen on 127.0.0.1: %s",
               qPrintable(m_server->errorString()));
}

ScriptedHttpServer::~ScriptedHttpServer() = default;

quint16 ScriptedHttpServer::port() const {
    return m_server->serverPort();
}

// The path is appended directly after the port, so it has to begin with a slash.
QUrl ScriptedHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port())
                    .arg(path));
}

// The handler returns a copy of the same reply each time, so one script serves repeated requests.
void ScriptedHttpServer::on(const QByteArray& method, const QByteArray& path, ScriptedReply reply) {
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

// Method and path are compared byte for byte, so their case matters.
void ScriptedHttpServer::on(const QByteArray& method, const QByteArray& path, Handler handler) {
    m_routes[{method, path}] = std::move(handler);
}

// The count covers all requests since the server was made, not since this call: after two earlier
// requests, waiting for one more means passing 3. If enough have already arrived, it returns
// without spinning the loop.
bool ScriptedHttpServer::waitForRequests(qsizetype count, std::chrono::milliseconds timeout) {
    // Not QTest::qWaitFor: while it spins, a keyring read started by the app (the bearer token
    // of the very request awaited) never completes. QTest::qWait's rounds let it through.
    QDeadlineTimer deadline(timeout);
    while (m_requests.size() < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Finds the sockets as children of this object, which accept() makes them. One that has
// disconnected but is not yet deleted is not counted.
qsizetype ScriptedHttpServer::openConnections() const {
    qsizetype open = 0;
    for (const QTcpSocket* socket : findChildren<QTcpSocket*>())
        open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return open;
}

void ScriptedHttpServer::accept() {
    // Drains the queue, since several connections may be pending by the time this runs.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Deleting the socket on disconnect also drops its answers still waiting on a timer.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// One read may bring part of a request or several at once, so the loop takes every complete one
// and keeps the rest.
void ScriptedHttpServer::readFrom(QTcpSocket* socket) {
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    while (std::optional<RecordedRequest> request = takeRequest(buffer)) {
        // Recorded before routing, so stalled and unrouted requests show up in requests() too.
        m_requests.append(*request);
        const auto route = m_routes.find({request->method, request->path});
        // The handler runs right here; only the sending is put off to the timer.
        const ScriptedReply reply =
            route != m_routes.end() ? route->second(*request)
            : m_fallback            ? m_fallback(*request)
                                    : ScriptedReply::json(
                                          {{"message", "no route for " + request->target.toStdString()}}, 404);
        // The connection stays open and later requests on it are still handled.
        if (reply.mode == ScriptedReply::Mode::Stall)
            continue;
        // The socket is the timer's context object, so the callback never runs on a deleted
        // socket.
        QTimer::singleShot(reply.delay, socket, [this, socket, reply] { answer(socket, reply); });
    }
    socket->setProperty(bufferProperty, buffer);
}

// Uses the same slot as otherwise(), so whichever is called later wins, while routes set with on()
// still come first.
void ScriptedHttpServer::forwardTo(const QUrl& upstream) {
    otherwise([upstream](const RecordedRequest& request) {
        // One HTTP/1.0 exchange, waited for here: the upstream is another process, and an
        // answer without chunks or keep-alive ends when the connection does.
        QTcpSocket socket;
        // The upstream URL must spell out its port, because QUrl::port() gives -1 without one.
        socket.connectToHost(upstream.host(), quint16(upstream.port()));
        if (!socket.waitForConnected(5000))
            return ScriptedReply::json({{"message", "upstream unreachable"}}, 502);
        QByteArray out = request.method + ' ' + request.target + " HTTP/1.0\r\n";
        // The client's Connection header gives way to the close added below. The others pass
        // unchanged, among them the Content-Length that tells the upstream where the body ends.
        for (const auto& [name, value] : request.headers)
            if (name.compare("Connection", Qt::CaseInsensitive) != 0)
                out += name + ": " + value + "\r\n";
        out += "Connection: close\r\n\r\n" + request.body;
        socket.write(out);
        QByteArray answer;
        // Ends when the upstream closes the connection or sends nothing for 10 seconds.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
            answer += socket.readAll();
        // Picks up bytes that arrived together with the close, when the loop condition no longer
        // holds.
        answer += socket.readAll();
        const qsizetype headEnd = answer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return ScriptedReply::json({{"message", "upstream answer unreadable"}}, 502);
        const QList<QByteArray> lines = answer.left(headEnd).split('\n');
        ScriptedReply reply;
        // "HTTP/1.0 200 OK" splits at the spaces and its second part gives 200; a line without a
        // second part gives 0.
        reply.status = lines.value(0).split(' ').value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed();
            // answer() writes these two headers itself, so copying them would send them twice.
            // Lines without a header name are skipped as well.
            if (colon > 0 && name.compare("Content-Length", Qt::CaseInsensitive) != 0 &&
                name.compare("Connection", Qt::CaseInsensitive) != 0)
                reply.headers.append({name, line.mid(colon + 1).trimmed()});
        }
        reply.body = answer.mid(headEnd + 4);
        return reply;
    });
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const ScriptedReply& reply) {
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonFor(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    // A 10-byte body is announced as 1034 bytes, leaving the client waiting for 1024 more.
    if (reply.mode == ScriptedReply::Mode::HeadersThenStall) {
        // Promise more than will ever come, so the client keeps waiting for data.
        out += "Content-Length: " + QByteArray::number(reply.body.size() + 1024) + "\r\n\r\n";
    } else {
        // The length comes from the body here, so a scripted reply should not add a Content-Length
        // of its own.
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Connection: keep-alive\r\n\r\n";
    }
    out += reply.body;
    // Only queues the bytes; the event loop sends them.
    socket->write(out);
}

} // namespace lumora::test
