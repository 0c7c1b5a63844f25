/*
 * Carries HTTP/1.1 requests from the socket to the router and back. The thread that calls run()
 * does the socket work: accept() passes a connection to onAccept(), which applies the limits and
 * starts a Session. The session then loops: wait, read header and body, build a Request,
 * dispatch() it to a thread pool, and write the answer that the pool posts back. Pending callbacks
 * and jobs own the session through shared_ptr, and its destructor gives back the connection
 * counts. Those counts and the idle table are shared with worker threads, under one mutex.
 * listen() has to succeed before run().
 */
#include "http/http_server.h"

#include "http/inflate.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace lumora::http {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

class Session;

std::string str(beast::string_view view) {
    return std::string(view.data(), view.size());
}

std::chrono::milliseconds ms(int value) {
    return std::chrono::milliseconds(value);
}

// A whole answer written without the session machinery, for connections refused at the door.
std::string cannedAnswer(int status, const char* reason, const std::string& message) {
    const Response response = errorResponse(status, message);
    return "HTTP/1.1 " + std::to_string(status) + ' ' + reason +
           "\r\nContent-Type: application/json\r\nConnection: close\r\nRetry-After: 1\r\n"
           "Content-Length: " +
           std::to_string(response.body.size()) + "\r\n\r\n" + response.body;
}

} // namespace

struct HttpServer::Impl {
    Impl(const Router& router, const HttpLimits& limits, ServerThreads threads)
        : router(router)
        , limits(limits)
        , threads(threads)
        , acceptor(io)
        , signals(io, SIGINT, SIGTERM)
        , workers(static_cast<std::size_t>(threads.workers))
        , slowLane(static_cast<std::size_t>(threads.slowLane)) {
        // Each address is parsed and written back, so that an IPv6 address spelled differently
        // still matches the text comparison in isTrustedProxy(). A bad entry throws out of the
        // constructor and no server is built.
        for (const std::string& proxy : limits.trustedProxies) {
            beast::error_code error;
            const auto address = net::ip::make_address(proxy, error);
            if (error)
                throw std::invalid_argument("--trusted-proxy is not an IP address: " + proxy);
            trustedProxies.push_back(address.to_string());
        }
    }

    void accept();
    void onAccept(tcp::socket socket);
    void refuse(tcp::socket& socket, int status, const char* reason, const std::string& message);

    bool isTrustedProxy(const std::string& address) const {
        return std::find(trustedProxies.begin(), trustedProxies.end(), address) !=
               trustedProxies.end();
    }
    // The client behind a trusted proxy: the rightmost X-Forwarded-For address that is not
    // itself a trusted proxy (each proxy appends the address it got the request from).
    std::string clientAddress(const std::string& peer, std::string_view forwardedFor) const;

    // Connection book-keeping, also touched by sessions ending on a worker thread.
    void forget(const std::string& address, Session* session);
    void setIdle(Session* session, bool idle);

    const Router& router;
    const HttpLimits limits;
    const ServerThreads threads;
    std::vector<std::string> trustedProxies; // in the form the acceptor reports addresses

    // Guards connections, perAddress and idle. ~Session locks it through forget(), so the last
    // reference to a session must not be dropped while it is held.
    std::mutex mutex;
    int connections = 0;
    std::unordered_map<std::string, int> perAddress;
    // Sessions waiting for a request's first byte, the ones onAccept() may close to make room.
    // Weak pointers keep the table from prolonging a session's life.
    std::unordered_map<Session*, std::weak_ptr<Session>> idle;
    // Slow requests queued or running: dispatch() adds one and the job takes it off after handle()
    // returns, so running requests use up slowLaneQueue too.
    std::atomic<int> slowPending = 0;

    // Declared after the counters and the table, hence destroyed before them: callbacks still
    // queued here own sessions, whose destructors call forget() and need the mutex.
    net::io_context io{1};
    tcp::acceptor acceptor;
    net::signal_set signals;
    net::thread_pool workers;
    net::thread_pool slowLane;
};

namespace {

// One client connection, serving its requests one after the other. At most one read, write or job
// is under way at a time, and its closure holds the shared_ptr; when a step starts nothing
// further, the session is destroyed.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, HttpServer::Impl& server, std::string address)
        : m_stream(std::move(socket))
        , m_server(server)
        , m_address(std::move(address)) {}
    ~Session() { m_server.forget(m_address, this); }

    // A new connection gets the header timeout for its first byte; the idle timeout applies only
    // between requests.
    void start() {
        m_requestStart = Clock::now();
        waitForRequest(m_server.limits.headerTimeoutMs);
    }

    // Closes a connection that waits for its next request, to make room for a new one.
    void evict() {
        // The pending read then completes with an error, and its callback starts nothing further,
        // so the session ends and frees its slot.
        beast::error_code ignored;
        m_stream.socket().cancel(ignored);
        m_stream.socket().close(ignored);
    }

private:
    // Waits for the first byte of the next request, then reads it against its deadlines.
    void waitForRequest(int timeoutMs) {
        // Bytes of a pipelined request can be left from the previous read. Waiting on the socket
        // would stall on data already here, and the session must not be listed as idle.
        if (m_buffer.size() > 0) {
            m_requestStart = Clock::now();
            return readHeader();
        }
        m_server.setIdle(this, true);
        m_stream.expires_after(ms(timeoutMs));
        m_stream.async_read_some(
            m_buffer.prepare(8192),
            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                // Off the list before anything else, so that onAccept() cannot evict a session
                // that has begun a request.
                self->m_server.setIdle(self.get(), false);
                if (error)
                    return self->close();
                self->m_buffer.commit(bytes);
                self->m_requestStart = Clock::now();
                self->readHeader();
            });
    }

    void readHeader() {
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_server.limits.maxHeaderBytes));
        m_parser->body_limit(m_server.limits.maxBodyBytes);
        // Counted from the first byte and not from now: a client that sends a little at a time
        // does not push the deadline back. The body's deadline starts from the same moment, so
        // requestTimeoutMs covers header and body together.
        m_stream.expires_at(m_requestStart + ms(m_server.limits.headerTimeoutMs));
        bhttp::async_read_header(m_stream, m_buffer, *m_parser,
                                 [self = shared_from_this()](beast::error_code error, std::size_t) {
                                     self->onHeader(error);
                                 });
    }

    void onHeader(beast::error_code error) {
        if (error)
            return onReadError(error);
        const auto& header = m_parser->get();
        // A transfer coding other than chunked would leave the body's end unknown.
        if (header.find(bhttp::field::transfer_encoding) != header.end() && !m_parser->chunked())
            return answerAndClose(
                errorResponse(400, "Le codage de transfert de la requête n'est pas accepté."));
        if (m_parser->is_done())
            return onRequest();
        // Such a client holds its body back until it gets this interim answer; reading straight
        // away could wait until the deadline.
        if (beast::iequals(header[bhttp::field::expect], "100-continue")) {
            // Static because the asynchronous write uses the bytes after this function has
            // returned.
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            m_stream.expires_at(m_requestStart + ms(m_server.limits.requestTimeoutMs));
            return net::async_write(
                m_stream, net::buffer(kContinue),
                [self = shared_from_this()](beast::error_code error, std::size_t) {
                    if (error)
                        return self->close();
                    self->readBody();
                });
        }
        readBody();
    }

    void readBody() {
        m_stream.expires_at(m_requestStart + ms(m_server.limits.requestTimeoutMs));
        bhttp::async_read(m_stream, m_buffer, *m_parser,
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error)
                                  return self->onReadError(error);
                              self->onRequest();
                          });
    }

    // The two limit errors share the parser's error category, so they are tested before the
    // general 400 below, which would otherwise take them.
    void onReadError(beast::error_code error) {
        if (error == bhttp::error::body_limit)
            return answerAndClose(
                errorResponse(413, "Le corps de la requête est trop volumineux."));
        if (error == bhttp::error::header_limit)
            return answerAndClose(
                errorResponse(431, "Les en-têtes de la requête sont trop volumineux."));
        // What the parser refuses (conflicting lengths, bad chunks, bad syntax) is answered; a
        // client that left, or whose deadline passed (the stream is closed then), is not.
        const bool refusedByParser =
            error.category() == bhttp::make_error_code(bhttp::error::bad_target).category() &&
            error != bhttp::error::end_of_stream && error != bhttp::error::partial_message;
        if (!refusedByParser)
            return close();
        answerAndClose(errorResponse(400, "Requête HTTP mal formée."));
    }

    void onRequest() {
        auto message = m_parser->release();
        m_parser.reset();
        m_keepAlive = message.keep_alive();

        Request request;
        request.method = str(message.method_string());
        const std::string target = str(message.target());
        const std::size_t question = target.find('?');
        // substr(0, npos) is the whole target when there is no query. A '+' stays a plus in a
        // path: "/a+b%20c?x=1" gives "/a+b c".
        request.path = percentDecode(std::string_view(target).substr(0, question), false);
        if (question != std::string::npos) {
            const std::string_view query = std::string_view(target).substr(question + 1);
            request.params = parseQuery(query);
            request.malformedParam = malformedQueryParam(query);
        }
        request.headers.reserve(8);
        for (const auto& field : message)
            request.headers.emplace_back(str(field.name_string()), str(field.value()));
        // X-Forwarded-For is read only when the peer is a listed proxy; any other client could
        // write what it likes there.
        request.remoteAddress =
            m_server.isTrustedProxy(m_address)
                ? m_server.clientAddress(m_address, request.header("X-Forwarded-For"))
                : m_address;

        const std::string encoding = str(message[bhttp::field::content_encoding]);
        if (encoding.empty() || beast::iequals(encoding, "identity")) {
            request.body = std::move(message.body());
        } else if (beast::iequals(encoding, "gzip") || beast::iequals(encoding, "x-gzip") ||
                   beast::iequals(encoding, "deflate")) {
            // The body limit applies a second time, to the inflated size: the read limited only
            // the compressed bytes.
            switch (inflateBody(message.body(), m_server.limits.maxBodyBytes, request.body)) {
            case InflateResult::Ok:
                break;
            case InflateResult::TooLarge:
                return answerAndClose(
                    errorResponse(413, "Le corps de la requête est trop volumineux."));
            case InflateResult::Corrupt:
                // The body has been read to its end, so the connection stands at the next request
                // and may be kept.
                return answer(
                    errorResponse(400, "Le corps compressé de la requête est illisible."));
            }
        } else {
            return answer(errorResponse(415, "Cet encodage du corps n'est pas accepté."));
        }
        dispatch(std::move(request));
    }

    void dispatch(Request request) {
        // match() fills in request.matches, so it comes before the request is moved into the job.
        // The route points into the router's own list, which must not change while serving.
        const Router::Route* route = m_server.router.match(request);
        const bool slow = m_server.router.laneOf(route) == Router::Lane::Slow;
        // Adding first and testing the old value makes the check atomic. With a limit of 64, the
        // 64th request sees 63 and goes on; the 65th sees 64, takes its count back and gets 503.
        if (slow && m_server.slowPending.fetch_add(1) >= m_server.threads.slowLaneQueue) {
            m_server.slowPending.fetch_sub(1);
            Response busy =
                errorResponse(503, "Le serveur est occupé ; réessayez dans un instant.");
            busy.headers.emplace_back("Retry-After", "1");
            return answer(std::move(busy));
        }
        // The job owns the request and a reference to the session. No read is pending meanwhile,
        // so a pipelined request waits its turn and answers keep their order.
        auto job = [self = shared_from_this(), route, slow,
                    request = std::move(request)]() mutable {
            Response response = self->m_server.router.handle(route, request);
            if (slow)
                self->m_server.slowPending.fetch_sub(1);
            // The session goes back to the I/O thread with the answer; nothing of it stays here.
            auto& io = self->m_server.io;
            // io was fetched beforehand because self is moved from here. The stream is not made
            // for use from two threads, so the worker only posts the answer.
            net::post(io, [session = std::move(self), response = std::move(response)]() mutable {
                session->answer(std::move(response));
            });
        };
        if (slow)
            net::post(m_server.slowLane, std::move(job));
        else
            net::post(m_server.workers, std::move(job));
    }

    void answer(Response response) { write(std::move(response), m_keepAlive, false); }

    // For a request whose rest will not be read: the answer, then the connection ends.
    void answerAndClose(Response response) {
        m_parser.reset();
        write(std::move(response), false, true);
    }

    // m_response is a member because async_write needs it until the callback runs.
    void write(Response response, bool keepAlive, bool drainAfter) {
        m_response = {};
        m_response.version(11);
        m_response.result(static_cast<unsigned>(response.status));
        if (!response.contentType.empty())
            m_response.set(bhttp::field::content_type, response.contentType);
        for (const auto& [name, value] : response.headers)
            m_response.set(name, value);
        m_response.body() = std::move(response.body);
        m_response.keep_alive(keepAlive);
        // Derives Content-Length from the body, so the body has to be in place.
        m_response.prepare_payload();
        m_stream.expires_after(ms(m_server.limits.writeTimeoutMs));
        bhttp::async_write(m_stream, m_response,
                           [self = shared_from_this(), keepAlive,
                            drainAfter](beast::error_code error, std::size_t) {
                               self->m_response = {};
                               if (error)
                                   return self->close();
                               // Tested before keepAlive, since answerAndClose() passes false for
                               // that too and the drain would be skipped.
                               if (drainAfter)
                                   return self->drainThenClose();
                               if (!keepAlive)
                                   return self->close();
                               self->waitForRequest(self->m_server.limits.idleTimeoutMs);
                           });
    }

    // Reads and drops what the client still sends for a short while, so that closing does not
    // reset the connection before the client has read the answer.
    void drainThenClose() {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_buffer.clear();
        // Set once and not renewed by drainSome(), so the drain lasts two seconds at most, however
        // much arrives.
        m_stream.expires_after(std::chrono::seconds(2));
        drainSome();
    }
    void drainSome() {
        // Nothing is committed, so each round overwrites the same 64 KiB and the buffer does not
        // grow.
        m_stream.async_read_some(m_buffer.prepare(64 * 1024),
                                 [self = shared_from_this()](beast::error_code error, std::size_t) {
                                     if (error)
                                         return self->close();
                                     self->drainSome();
                                 });
    }

    void close() {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.close();
    }

    beast::tcp_stream m_stream;
    HttpServer::Impl& m_server;
    const std::string m_address;
    // Outlives each request: bytes read beyond one request's end are the start of the next.
    beast::flat_buffer m_buffer;
    std::optional<bhttp::request_parser<bhttp::string_body>> m_parser;
    bhttp::response<bhttp::string_body> m_response;
    Clock::time_point m_requestStart;
    bool m_keepAlive = true;
};

} // namespace

void HttpServer::Impl::forget(const std::string& address, Session* session) {
    std::lock_guard lock(mutex);
    --connections;
    // An address without connections is removed, or the table would keep an entry for each address
    // ever seen.
    if (auto it = perAddress.find(address); it != perAddress.end() && --it->second <= 0)
        perAddress.erase(it);
    idle.erase(session);
}

void HttpServer::Impl::setIdle(Session* session, bool isIdle) {
    std::lock_guard lock(mutex);
    if (!isIdle) {
        idle.erase(session);
        return;
    }
    idle[session] = session->weak_from_this();
}

std::string HttpServer::Impl::clientAddress(const std::string& peer,
                                            std::string_view forwardedFor) const {
    // Read from the right. With "a, b, p" and p a trusted proxy, p is skipped and b returned; a is
    // not looked at, since the client itself may have sent it.
    while (!forwardedFor.empty()) {
        const std::size_t comma = forwardedFor.rfind(',');
        std::string_view entry =
            comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
        forwardedFor =
            comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        beast::error_code error;
        const auto address = net::ip::make_address(std::string(entry), error);
        if (error)
            return peer; // not an address: nothing further left can be believed either
        const std::string normal = address.to_string();
        if (!isTrustedProxy(normal))
            return normal;
    }
    // Reached without a header, or when it lists trusted proxies only.
    return peer;
}

// onAccept() calls this with the mutex held, so it must neither block nor lock.
void HttpServer::Impl::refuse(tcp::socket& socket, int status, const char* reason,
                              const std::string& message) {
    // Best effort and without waiting: a client that does not read simply gets the close.
    const std::string text = cannedAnswer(status, reason, message);
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(net::buffer(text), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

void HttpServer::Impl::onAccept(tcp::socket socket) {
    beast::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    if (error)
        return;
    const std::string address = endpoint.address().to_string();
    socket.set_option(tcp::no_delay(true), error);

    // Declared outside the locked block: if this became the last reference, releasing it inside
    // would run ~Session, which locks the same mutex.
    std::shared_ptr<Session> evict;
    {
        std::lock_guard lock(mutex);
        // A trusted proxy is exempt, as its one address stands for many clients.
        if (auto it = perAddress.find(address); it != perAddress.end() &&
                                                it->second >= limits.maxConnectionsPerAddress &&
                                                !isTrustedProxy(address)) {
            refuse(socket, 429, "Too Many Requests",
                   "Trop de connexions ouvertes depuis cette adresse.");
            return;
        }
        if (connections >= limits.maxConnections) {
            // Room is made by closing a connection that only waits for its next request.
            for (auto it = idle.begin(); it != idle.end() && !evict; it = idle.erase(it))
                evict = it->second.lock();
            if (!evict) {
                refuse(socket, 503, "Service Unavailable",
                       "Le serveur est occupé ; réessayez dans un instant.");
                return;
            }
        }
        // Counted before the evicted session gives its slot back, so the total can pass the
        // maximum for a moment.
        ++connections;
        ++perAddress[address];
    }
    if (evict)
        evict->evict();
    // start() uses shared_from_this(), which needs a shared_ptr to exist already, so the
    // constructor cannot call it.
    std::make_shared<Session>(std::move(socket), *this, address)->start();
}

void HttpServer::Impl::accept() {
    acceptor.async_accept(io, [this](beast::error_code error, tcp::socket socket) {
        // stop() closed the acceptor: not waiting again ends the chain of accepts.
        if (error == net::error::operation_aborted)
            return;
        if (!error)
            onAccept(std::move(socket));
        else if (error == net::error::no_descriptors) // out of files: wait a little
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        accept();
    });
}

HttpServer::HttpServer(const Router& router, const HttpLimits& limits, ServerThreads threads)
    : d(std::make_unique<Impl>(router, limits, threads)) {}

// Waits for running jobs, which still use the router, the counters and io; only then may d go.
// After run() the pools are already joined.
HttpServer::~HttpServer() {
    stop();
    d->workers.join();
    d->slowLane.join();
}

int HttpServer::listen(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    const auto address = net::ip::make_address(host, ec);
    if (ec) {
        error = "not an IP address: " + host;
        return -1;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    // Each step runs only if the ones before it succeeded, so ec keeps the first failure. Address
    // reuse has to be set before bind(); it lets a restarted server take the port while old
    // connections linger.
    d->acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        d->acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec)
        d->acceptor.bind(endpoint, ec);
    if (!ec)
        d->acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return -1;
    }
    return d->acceptor.local_endpoint().port();
}

void HttpServer::run() {
    d->signals.async_wait([this](beast::error_code error, int) {
        if (!error)
            stop();
    });
    d->accept();
    // A handler that throws (out of memory, say) costs its own connection, not the server.
    while (true) {
        try {
            // Returns after stop(). An exception leaves io unstopped, so run() can simply be
            // entered again.
            d->io.run();
            break;
        } catch (const std::exception& error) {
            std::cerr << "error in the connection loop: " << error.what() << std::endl;
        }
    }
    // Requests already running finish; their answers are dropped with the connections.
    d->workers.join();
    d->slowLane.join();
}

// Posted, so that any thread may call it while the acceptor is closed on the I/O thread.
void HttpServer::stop() {
    net::post(d->io, [this] {
        beast::error_code ignored;
        d->acceptor.close(ignored);
        d->signals.cancel(ignored);
        // Callbacks not yet run stay queued and are destroyed with io, along with the sessions
        // they own.
        d->io.stop();
    });
}

} // namespace lumora::http
