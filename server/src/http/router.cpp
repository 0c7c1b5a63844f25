/*
 * Matches requests to registered routes and turns what a handler returns or throws into a
 * Response. The session calls match() first, which fills the request's captures and gives the
 * route from which laneOf() picks a thread pool; handle() then runs on that pool with the same
 * route. It takes a database lease, checks the bearer token where the route asks for it, and calls
 * the handler with a Context, whose accessors throw ApiError on bad input. Routes are read without
 * a lock, so registration has to be over before requests are served.
 */
#include "http/router.h"

#include "store/accounts.h"
#include "store/live_card_index.h"
#include "util/text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>

namespace lumora::http {

// An empty body is a syntax error too, hence 400; valid JSON that is not an object, such as [1],
// gets 422.
Json Context::body() const {
    Json parsed;
    try {
        parsed = Json::parse(request.body);
    } catch (const Json::exception&) {
        // Syntax errors, and numbers a double cannot hold (1e309).
        throw ApiError(400, "Le corps de la requête n'est pas un JSON valide.");
    }
    if (!parsed.is_object())
        throw invalid("body", "Le corps de la requête doit être un objet JSON.");
    return parsed;
}

// Index 0 is the whole path and captures start at 1; asking beyond them gives 404.
std::string Context::pathText(std::size_t index) const {
    if (index >= request.matches.size())
        throw notFound();
    return request.matches[index];
}

std::int64_t Context::pathId(std::size_t index) const {
    if (index >= request.matches.size())
        throw notFound();
    const auto value = text::parseInt(request.matches[index]);
    // No number, or zero, cannot name a record: 404 without asking the store.
    if (!value || *value <= 0)
        throw notFound();
    return *value;
}

namespace {

// The store's trouble, on the error output at most once a minute.
void reportStorageTrouble(const char* what) {
    static std::atomic<std::int64_t> lastReport{0};
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    std::int64_t last = lastReport.load();
    // Zero stands for no report yet. After a report at second 100, one at 159 is dropped and one
    // at 160 printed.
    if (now - last < 60 && last != 0)
        return;
    // Of several threads that read the same old time, one succeeds in storing the new one, and it
    // prints.
    if (lastReport.compare_exchange_strong(last, now))
        std::cerr << "storage refuses writes: " << what << std::endl;
}

} // namespace

// nullopt means the parameter was not sent; one sent without a value gives an empty string.
std::optional<std::string> Context::query(const char* key) const {
    const std::string* value = request.param(key);
    if (!value)
        return std::nullopt;
    if (!text::isValidUtf8(*value))
        throw ApiError(400,
                       std::string("Le paramètre ") + key + " n'est pas un texte UTF-8 valide.");
    // Not every store can hold one (PostgreSQL refuses it in text): refused the same way on all.
    if (value->find('\0') != std::string::npos)
        throw ApiError(400, std::string("Le paramètre ") + key + " contient un caractère nul.");
    return *value;
}

Response errorResponse(int status, const std::string& message, const Json& errors) {
    Json body = {{"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    // A message may quote what the client sent: bytes that are not UTF-8 are replaced.
    return Response{
        status, body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json", {}};
}

namespace {

std::optional<std::string> bearerToken(const Request& request) {
    const std::string header = request.header("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    // Exact case and one blank are required. "Bearer " alone is as long as the prefix and holds no
    // token.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return header.substr(prefix.size());
}

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // Empty parts are kept: "/a/7" gives "", "a", "7" and "/a/7/" one more, so a trailing
        // slash makes a different path. The parts are views into path, which must outlive them.
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

} // namespace

// Cuts a pattern into segments once, so that matching only compares. A bad pattern throws here, at
// registration.
void Router::add(std::string method, const std::string& pattern, Handler handler, Access access,
                 Lane lane) {
    Route route{std::move(method), pattern, {}, std::move(handler), access, lane};
    for (std::string_view part : splitPath(pattern)) {
        Segment segment;
        if (part == "{slug}") {
            segment.token = true;
            route.segments.push_back(std::move(segment));
            continue;
        }
        // "{id}" takes digits; "{id}.png" takes digits and then exactly ".png". The name between
        // the braces is not used, and "{}" is refused.
        if (!part.empty() && part.front() == '{') {
            const std::size_t close = part.find('}');
            if (close == std::string_view::npos || close == 1)
                throw std::logic_error("unsupported route pattern: " + pattern);
            segment.digits = true;
            part.remove_prefix(close + 1);
        }
        // A brace left over, as in "x{id}" or "{a}{b}", is refused.
        if (part.find_first_of("{}") != std::string_view::npos)
            throw std::logic_error("unsupported route pattern: " + pattern);
        segment.literal = std::string(part);
        route.segments.push_back(std::move(segment));
    }
    m_routes.push_back(std::move(route));
}

// On a mismatch, captures may already hold earlier segments, so the caller must throw the list
// away.
bool Router::pathMatches(const Route& route, const std::vector<std::string_view>& parts,
                         std::vector<std::string>* captures) const {
    if (parts.size() != route.segments.size())
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Segment& segment = route.segments[i];
        std::string_view part = parts[i];
        if (segment.token) {
            const bool fits = part.size() >= 16 && part.size() <= 64 &&
                              std::all_of(part.begin(), part.end(), [](char c) {
                                  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                         (c >= '0' && c <= '9') || c == '-' || c == '_';
                              });
            if (!fits)
                return false;
            if (captures)
                captures->emplace_back(part);
        } else if (segment.digits) {
            // With the literal ".png", "12.png" gives n = 2 and captures "12"; "12a.png" fails on
            // the remainder, and ".png" on n = 0.
            std::size_t n = 0;
            while (n < part.size() && part[n] >= '0' && part[n] <= '9')
                ++n;
            if (n == 0 || part.substr(n) != segment.literal)
                return false;
            if (captures)
                captures->emplace_back(part.substr(0, n));
        } else if (part != segment.literal) {
            return false;
        }
    }
    return true;
}

const Router::Route* Router::match(Request& request) const {
    const std::vector<std::string_view> parts = splitPath(request.path);
    // The first route registered wins when several fit.
    for (const Route& route : m_routes) {
        if (route.method != request.method)
            continue;
        // A fresh list per route, with the whole path at index 0; the request is changed only on a
        // match.
        std::vector<std::string> captures{request.path};
        if (pathMatches(route, parts, &captures)) {
            request.matches = std::move(captures);
            return &route;
        }
    }
    return nullptr;
}

// An unmatched request only needs its 404 or 405, so it stays off the slow lane.
Router::Lane Router::laneOf(const Route* route) const {
    return route ? route->lane : Lane::Normal;
}

Response Router::handle(const Route* route, const Request& request) const {
    if (!route) {
        const std::vector<std::string_view> parts = splitPath(request.path);
        // A route that fits the path here differs in method, since match() found none: 405 instead
        // of 404.
        for (const Route& other : m_routes)
            if (pathMatches(other, parts, nullptr))
                return errorResponse(405, "Méthode non autorisée.");
        return errorResponse(404, "Ressource introuvable.");
    }
    // Refused before a lease or a token lookup is spent on it.
    if (request.malformedParam)
        return errorResponse(400, "Le paramètre « " + *request.malformedParam +
                                      " » est mal encodé dans l'adresse.");
    try {
        // Inside the try, so a failure to get a connection is answered as well; the lease is held
        // until the block is left.
        db::Lease lease = m_pool.acquire();
        // Held to the end of the request: a swap meanwhile does not free it.
        const std::shared_ptr<const store::CardIndex> cardIndex =
            m_cardIndex ? m_cardIndex->current() : nullptr;
        Context context{request, *lease, m_settings, 0, {}, cardIndex.get(), m_valueHistoryCache};
        // Routes with another access run with userId 0 and an empty token.
        if (route->access == Access::Signed) {
            const auto token = bearerToken(request);
            // A missing token and an unknown one end in the same 401.
            const auto user = token ? store::Accounts(*lease).userForToken(*token) : std::nullopt;
            if (!user)
                throw unauthenticated();
            context.userId = *user;
            context.token = *token;
        }
        Reply reply = route->handler(context);
        Response response;
        response.status = reply.status;
        response.headers = std::move(reply.headers);
        // Text wins over the JSON body, whatever the status. A 204 without text has no body, and
        // its empty type makes the session leave out Content-Type.
        if (reply.text) {
            response.body = std::move(*reply.text);
            response.contentType = reply.contentType;
        } else if (reply.status != 204) {
            response.body = reply.body.dump(-1, ' ', false, Json::error_handler_t::replace);
        } else {
            response.contentType.clear();
        }
        return response;
    } catch (const ApiError& error) {
        // ApiError has to be caught before std::exception, its base, or its status would be lost
        // in the 500.
        Response response = errorResponse(error.status, error.what(), error.errors);
        for (const auto& header : error.headers)
            response.headers.push_back(header);
        return response;
    } catch (const db::DbError& error) {
        // Tested first, because a busy database is worth a retry after one second, while the
        // storage errors below ask for sixty.
        if (error.busy) {
            // Another request's write held the database too long: the client may try again.
            Response response =
                errorResponse(503, "Le serveur est occupé ; réessayez dans un instant.");
            response.headers.emplace_back("Retry-After", "1");
            return response;
        }
        if (error.cause == db::DbError::Cause::StorageFull ||
            error.cause == db::DbError::Cause::ReadOnly) {
            // Nothing was stored, and nothing will be until the host acts: said to the client,
            // and logged once a minute rather than for every request.
            const bool full = error.cause == db::DbError::Cause::StorageFull;
            reportStorageTrouble(error.what());
            Response response = errorResponse(
                503, full ? "Le serveur ne peut plus enregistrer : espace disque plein."
                          : "Le serveur ne peut plus enregistrer : base en lecture seule.");
            response.headers.emplace_back("Retry-After", "60");
            return response;
        }
        std::cerr << "error on " << request.method << ' ' << request.path << ": " << error.what()
                  << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "error on " << request.method << ' ' << request.path << ": " << error.what()
                  << std::endl;
    } catch (...) {
        std::cerr << "error on " << request.method << ' ' << request.path << std::endl;
    }
    // The branches that only log end here: the cause goes to the error output and the client gets
    // no detail of it.
    return errorResponse(500, "Erreur interne du serveur.");
}

void Router::get(const std::string& pattern, Handler handler, Access access, Lane lane) {
    add("GET", pattern, std::move(handler), access, lane);
}
void Router::post(const std::string& pattern, Handler handler, Access access, Lane lane) {
    add("POST", pattern, std::move(handler), access, lane);
}
void Router::patch(const std::string& pattern, Handler handler, Access access, Lane lane) {
    add("PATCH", pattern, std::move(handler), access, lane);
}
void Router::del(const std::string& pattern, Handler handler, Access access, Lane lane) {
    add("DELETE", pattern, std::move(handler), access, lane);
}

} // namespace lumora::http
