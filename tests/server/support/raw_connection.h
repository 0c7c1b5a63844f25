#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lumora::test {

// A bare TCP connection to the server on loopback, for what an HTTP client library will not
// send: conflicting lengths, trickled bytes, a chosen source address (any 127.x.y.z).
class RawConnection {
public:
    explicit RawConnection(int port, const std::string& sourceAddress = {});
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return m_socket >= 0; }
    // False once the server has closed the connection.
    bool send(std::string_view bytes);

    struct Reply {
        int status = 0; // 0: no whole answer within the time, or the connection closed first
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };
    // Reads one answer (its body by Content-Length, or up to the close).
    Reply read(int timeoutMs);
    // Whether the server closes the connection within the time; whatever it sends is dropped.
    bool closedWithin(int timeoutMs);

private:
    // Appends what arrives within the time to m_received; false on close or error.
    bool receive(int timeoutMs);

    int m_socket = -1;
    std::string m_received;
};

// A whole HTTP/1.1 request with a Host header and, when `body` is not empty, its length.
std::string rawRequest(const std::string& method, const std::string& target,
                       const std::string& body = {}, const std::string& extraHeaders = {});

} // namespace lumora::test
