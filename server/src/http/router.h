#pragma once

#include "config.h"
#include "db/database.h"
#include "http/errors.h"

#include <functional>
#include <httplib.h>
#include <optional>
#include <string>

namespace lumora::store {
class CardIndex;
}

namespace lumora::http {

// What a handler sees: the request, a pooled database connection and the signed-in user.
struct Context {
    const httplib::Request& request;
    db::Connection& db;
    const Settings& settings;
    std::int64_t userId = 0;
    std::string token;
    // The catalogue's filter index, built once at start-up; null when there is none.
    const store::CardIndex* cardIndex = nullptr;

    // The request body as a JSON object: 400 when it is not JSON, 422 when it is not an object.
    Json body() const;
    // The n-th captured path segment as an identifier; anything else is an unknown id (404).
    std::int64_t pathId(std::size_t index) const;
    std::optional<std::string> query(const char* key) const;
};

struct Reply {
    int status = 200;
    Json body = nullptr;
    // When set, the answer is this text with this content type instead of JSON.
    std::optional<std::string> text;
    std::string contentType = "application/json";

    static Reply json(Json body, int status = 200) {
        return Reply{status, std::move(body), {}, {}};
    }
    static Reply noContent() { return Reply{204, nullptr, {}, {}}; }
};

using Handler = std::function<Reply(Context&)>;

class Router {
public:
    Router(httplib::Server& server, db::Pool& pool, const Settings& settings,
           const store::CardIndex* cardIndex = nullptr)
        : m_server(server)
        , m_pool(pool)
        , m_settings(settings)
        , m_cardIndex(cardIndex) {}

    enum class Access { Public, Signed };

    void get(const std::string& pattern, Handler handler, Access access = Access::Signed);
    void post(const std::string& pattern, Handler handler, Access access = Access::Signed);
    void patch(const std::string& pattern, Handler handler, Access access = Access::Signed);
    void del(const std::string& pattern, Handler handler, Access access = Access::Signed);

private:
    httplib::Server::Handler wrap(Handler handler, Access access);

    httplib::Server& m_server;
    db::Pool& m_pool;
    const Settings& m_settings;
    const store::CardIndex* m_cardIndex;
};

// Answers used by the server itself (unknown route, body too large) in the same JSON shape.
void writeError(httplib::Response& response, int status, const std::string& message,
                const Json& errors = nullptr);

} // namespace lumora::http
