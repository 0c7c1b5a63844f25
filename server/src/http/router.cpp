#include "http/router.h"

#include "store/accounts.h"
#include "util/text.h"

#include <iostream>

namespace lumora::http {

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

std::int64_t Context::pathId(std::size_t index) const {
    if (index >= request.matches.size())
        throw notFound();
    const auto value = text::parseInt(request.matches[index].str());
    if (!value || *value <= 0)
        throw notFound();
    return *value;
}

std::optional<std::string> Context::query(const char* key) const {
    if (!request.has_param(key))
        return std::nullopt;
    std::string value = request.get_param_value(key);
    if (!text::isValidUtf8(value))
        throw ApiError(400,
                       std::string("Le paramètre ") + key + " n'est pas un texte UTF-8 valide.");
    return value;
}

void writeError(httplib::Response& response, int status, const std::string& message,
                const Json& errors) {
    Json body = {{"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    response.status = status;
    // A message may quote what the client sent: bytes that are not UTF-8 are replaced.
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace),
                         "application/json");
}

namespace {

std::optional<std::string> bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return header.substr(prefix.size());
}

} // namespace

httplib::Server::Handler Router::wrap(Handler handler, Access access) {
    return [this, handler = std::move(handler), access](const httplib::Request& request,
                                                        httplib::Response& response) {
        try {
            db::Lease lease = m_pool.acquire();
            Context context{request, *lease, m_settings, 0, {}, m_cardIndex};
            if (access == Access::Signed) {
                const auto token = bearerToken(request);
                const auto user =
                    token ? store::Accounts(*lease).userForToken(*token) : std::nullopt;
                if (!user)
                    throw unauthenticated();
                context.userId = *user;
                context.token = *token;
            }
            Reply reply = handler(context);
            response.status = reply.status;
            if (reply.text)
                response.set_content(*reply.text, reply.contentType);
            else if (reply.status != 204)
                response.set_content(
                    reply.body.dump(-1, ' ', false, Json::error_handler_t::replace),
                    "application/json");
        } catch (const ApiError& error) {
            writeError(response, error.status, error.what(), error.errors);
        } catch (const db::DbError& error) {
            if (error.busy) {
                // Another request's write held the database too long: the client may try again.
                writeError(response, 503, "Le serveur est occupé ; réessayez dans un instant.");
                response.set_header("Retry-After", "1");
                return;
            }
            std::cerr << "error on " << request.method << ' ' << request.path << ": "
                      << error.what() << std::endl;
            writeError(response, 500, "Erreur interne du serveur.");
        } catch (const std::exception& error) {
            std::cerr << "error on " << request.method << ' ' << request.path << ": "
                      << error.what() << std::endl;
            writeError(response, 500, "Erreur interne du serveur.");
        } catch (...) {
            std::cerr << "error on " << request.method << ' ' << request.path << std::endl;
            writeError(response, 500, "Erreur interne du serveur.");
        }
    };
}

void Router::get(const std::string& pattern, Handler handler, Access access) {
    m_server.Get(pattern, wrap(std::move(handler), access));
}
void Router::post(const std::string& pattern, Handler handler, Access access) {
    m_server.Post(pattern, wrap(std::move(handler), access));
}
void Router::patch(const std::string& pattern, Handler handler, Access access) {
    m_server.Patch(pattern, wrap(std::move(handler), access));
}
void Router::del(const std::string& pattern, Handler handler, Access access) {
    m_server.Delete(pattern, wrap(std::move(handler), access));
}

} // namespace lumora::http
