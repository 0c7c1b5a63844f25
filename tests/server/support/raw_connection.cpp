/*
 * Talks to the local server over a plain TCP socket, so tests control the exact bytes and see when
 * the connection closes. receive() appends whatever arrives to one buffer, and read() cuts
 * complete replies off its front. closedWithin() discards that buffer while it waits, so replies
 * must be read before it is called.
 */
#include "support/raw_connection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumora::test {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    // Never negative, because poll() takes a negative timeout as waiting forever.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

} // namespace

// Reports no error itself: on failure the socket stays at -1, and send() and receive() then return
// false.
RawConnection::RawConnection(int port, const std::string& sourceAddress) {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
        return;
    if (!sourceAddress.empty()) {
        // The port is left at zero, so the system picks a free one for the chosen source address.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, sourceAddress.c_str(), &local.sin_addr);
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(m_socket);
            m_socket = -1;
            return;
        }
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

RawConnection::~RawConnection() {
    if (m_socket >= 0)
        ::close(m_socket);
}

bool RawConnection::send(std::string_view bytes) {
    while (m_socket >= 0 && !bytes.empty()) {
        // The kernel may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed connection into an error instead of a SIGPIPE that would end the test
        // program.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return m_socket >= 0;
}

// Returns whether the connection is still open, not whether data came: a timeout also gives true.
bool RawConnection::receive(int timeoutMs) {
    if (m_socket < 0)
        return false;
    pollfd fd{m_socket, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0)
        return true; // nothing yet, still open
    char buffer[64 * 1024];
    const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
    // Zero means the peer closed its side and a negative value is an error; both count as closed.
    if (got <= 0)
        return false;
    m_received.append(buffer, static_cast<std::size_t>(got));
    return true;
}

RawConnection::Reply RawConnection::read(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Reply reply;
    bool open = true;
    while (true) {
        // The buffer is parsed from the start on each round, so a reply may arrive in any number
        // of pieces.
        const std::size_t end = m_received.find("\r\n\r\n");
        if (end != std::string::npos) {
            Reply parsed;
            std::size_t lineEnd = m_received.find("\r\n");
            const std::string statusLine = m_received.substr(0, lineEnd);
            // In "HTTP/1.1 200 OK" the code starts at index 9, and atoi stops at the space after
            // it.
            if (statusLine.size() > 12)
                parsed.status = std::atoi(statusLine.c_str() + 9);
            // `lineEnd` is the line break before the next header. After the last header it equals
            // `end`, which stops the loop.
            while (lineEnd < end) {
                const std::size_t next = m_received.find("\r\n", lineEnd + 2);
                const std::string line = m_received.substr(lineEnd + 2, next - lineEnd - 2);
                const std::size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    std::string name = line.substr(0, colon);
                    std::transform(name.begin(), name.end(), name.begin(),
                                   [](unsigned char c) { return std::tolower(c); });
                    // Names are stored in lower case so that lookups don't depend on the server's
                    // spelling; a repeated header keeps its last value.
                    parsed.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
                }
                lineEnd = next;
            }
            const auto length = parsed.headers.find("content-length");
            const std::size_t bodyStart = end + 4;
            if (length != parsed.headers.end()) {
                const std::size_t size = std::stoul(length->second);
                if (m_received.size() >= bodyStart + size) {
                    parsed.body = m_received.substr(bodyStart, size);
                    // Removes this reply only; bytes of a following one stay for the next read().
                    m_received.erase(0, bodyStart + size);
                    return parsed;
                }
            } else if (!open) {
                // Without a Content-Length the body runs until the server closes, so it is
                // complete only then.
                parsed.body = m_received.substr(bodyStart);
                m_received.clear();
                return parsed;
            }
        }
        // Checked after parsing, so a reply that ends with the close is still returned. On a
        // timeout the partial bytes stay in the buffer.
        if (!open || remainingMs(deadline) == 0)
            return reply;
        // Waits in slices of at most 50 ms and never past the deadline.
        open = receive(std::min(remainingMs(deadline), 50));
    }
}

bool RawConnection::closedWithin(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (remainingMs(deadline) > 0) {
        if (!receive(std::min(remainingMs(deadline), 50)))
            return true;
        m_received.clear();
    }
    return false;
}

// Each extra header must bring its own "\r\n". An empty body sends no Content-Length, while a body
// of 7 bytes announces 7.
std::string rawRequest(const std::string& method, const std::string& target,
                       const std::string& body, const std::string& extraHeaders) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
    if (!body.empty())
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n";
    return request + "\r\n" + body;
}

} // namespace lumora::test
