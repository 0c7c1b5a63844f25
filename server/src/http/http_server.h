#pragma once

#include "config.h"
#include "http/router.h"

#include <memory>
#include <string>

namespace lumora::http {

struct ServerThreads {
    int workers = 8;
    int slowLane = 2;
    // Requests of the slow lane waiting for a thread before new ones are refused with 503.
    int slowLaneQueue = 64;
};

// HTTP/1.1 on Boost.Beast. Connections are read and written asynchronously on one I/O thread, so
// a slow or idle client holds a socket and nothing else; a complete request runs on a worker
// thread (or the slow lane's) and its answer goes back through the I/O thread.
class HttpServer {
public:
    HttpServer(const Router& router, const HttpLimits& limits, ServerThreads threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens with the system's longest connection queue; port 0 picks a free one.
    // Returns the bound port, or -1 with the reason in `error`.
    int listen(const std::string& host, int port, std::string& error);
    // Serves until stop(), SIGINT or SIGTERM; in-flight requests are finished first.
    void run();
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace lumora::http
