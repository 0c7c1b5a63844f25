#pragma once

#include "config.h"
#include "db/database.h"
#include "http/errors.h"
#include "http/request.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumora::store {
class CardIndex;
class LiveCardIndex;
class ValueHistoryCache;
} // namespace lumora::store

namespace lumora::http {

// What a handler sees: the request, a pooled database connection and the signed-in user.
struct Context {
    const Request& request;
    db::Connection& db;
    const Settings& settings;
    std::int64_t userId = 0;
    std::string token;
    // The catalogue's filter index, built once at start-up; null when there is none.
    const store::CardIndex* cardIndex = nullptr;
    // The server's value histories of past days; null when it keeps none.
    store::ValueHistoryCache* valueHistoryCache = nullptr;

    // The request body as a JSON object: 400 when it is not JSON, 422 when it is not an object.
    Json body() const;
    // The n-th captured path segment as an identifier; anything else is an unknown id (404).
    std::int64_t pathId(std::size_t index) const;
    // The text a "{slug}" segment captured.
    std::string pathText(std::size_t index) const;
    std::optional<std::string> query(const char* key) const;
};

struct Reply {
    int status = 200;
    Json body = nullptr;
    // When set, the answer is this text with this content type instead of JSON.
    std::optional<std::string> text;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;

    static Reply json(Json body, int status = 200) {
        return Reply{status, std::move(body), {}, {}, {}};
    }
    static Reply noContent() { return Reply{204, nullptr, {}, {}, {}}; }
};

using Handler = std::function<Reply(Context&)>;

class Router {
public:
    // Each request answers from the card index in use when it starts.
    Router(db::Pool& pool, const Settings& settings,
           const store::LiveCardIndex* cardIndex = nullptr,
           store::ValueHistoryCache* valueHistoryCache = nullptr)
        : m_pool(pool)
        , m_settings(settings)
        , m_cardIndex(cardIndex)
        , m_valueHistoryCache(valueHistoryCache) {}

    enum class Access { Public, Signed };
    // Routes that hash a password run on threads of their own, so that a burst of sign-ins
    // cannot take the threads every other request needs.
    enum class Lane { Normal, Slow };

    // A pattern is a path whose segments are literal or a named number in braces ("{id}",
    // digits, captured in order), which may be followed by a literal suffix, as in "{id}.svg";
    // the app's route table writes its parameters the same way. "{slug}" is the one text
    // capture: a whole segment of 16 to 64 letters, digits, '-' or '_'.
    void get(const std::string& pattern, Handler handler, Access access = Access::Signed,
             Lane lane = Lane::Normal);
    void post(const std::string& pattern, Handler handler, Access access = Access::Signed,
              Lane lane = Lane::Normal);
    void patch(const std::string& pattern, Handler handler, Access access = Access::Signed,
               Lane lane = Lane::Normal);
    void del(const std::string& pattern, Handler handler, Access access = Access::Signed,
             Lane lane = Lane::Normal);

    struct Route;
    // The route for a request, its captures stored in the request; nullptr when none matches.
    const Route* match(Request& request) const;
    Lane laneOf(const Route* route) const;
    // Runs the route (or answers 404 / 405 without one). Never throws.
    Response handle(const Route* route, const Request& request) const;
    // Every route registered, in the order of registration.
    const std::vector<Route>& routes() const { return m_routes; }

    struct Segment {
        std::string literal; // the whole segment, or the suffix after the digits of a capture
        bool digits = false;
        // "{slug}": a whole segment of 16 to 64 letters, digits, '-' or '_', captured as text.
        bool token = false;
    };
    struct Route {
        std::string method;
        std::string pattern; // as registered, e.g. "/api/v1/cards/{id}"
        std::vector<Segment> segments;
        Handler handler;
        Access access;
        Lane lane;
    };

private:
    void add(std::string method, const std::string& pattern, Handler handler, Access access,
             Lane lane);
    bool pathMatches(const Route& route, const std::vector<std::string_view>& parts,
                     std::vector<std::string>* captures) const;

    std::vector<Route> m_routes;
    db::Pool& m_pool;
    const Settings& m_settings;
    const store::LiveCardIndex* m_cardIndex;
    store::ValueHistoryCache* m_valueHistoryCache;
};

// An answer of the server itself (unknown route, body too large) in the routes' JSON shape.
Response errorResponse(int status, const std::string& message, const Json& errors = nullptr);

} // namespace lumora::http
