#include "support/api_client.h"

namespace lumora::test {

ApiClient::ApiClient(int port, std::string base)
    : m_client(std::make_unique<httplib::Client>("127.0.0.1", port))
    , m_base(std::move(base)) {
    m_client->set_read_timeout(60, 0);
    m_client->set_write_timeout(60, 0);
}

void ApiClient::setTimeout(int seconds) {
    m_client->set_read_timeout(seconds, 0);
    m_client->set_write_timeout(seconds, 0);
}

httplib::Headers ApiClient::headers() const {
    httplib::Headers headers = {{"Accept", "application/json"}};
    if (!m_token.empty())
        headers.emplace("Authorization", "Bearer " + m_token);
    return headers;
}

Answer ApiClient::wrap(const httplib::Result& result) {
    Answer answer;
    if (!result)
        return answer;
    answer.status = result->status;
    answer.text = result->body;
    answer.contentType = result->get_header_value("Content-Type");
    answer.retryAfter = result->get_header_value("Retry-After");
    answer.body = json::parse(result->body, nullptr, false);
    if (answer.body.is_discarded())
        answer.body = nullptr;
    return answer;
}

Answer ApiClient::get(const std::string& path, const httplib::Params& query) {
    return wrap(m_client->Get(m_base + path, query, headers()));
}

Answer ApiClient::post(const std::string& path, const json& body) {
    if (body.is_null())
        return wrap(m_client->Post(m_base + path, headers(), "", "application/json"));
    return postRaw(path, body.dump(), "application/json");
}

Answer ApiClient::postRaw(const std::string& path, const std::string& body,
                          const std::string& type) {
    return wrap(m_client->Post(m_base + path, headers(), body, type));
}

Answer ApiClient::patch(const std::string& path, const json& body) {
    return patchRaw(path, body.dump(), "application/json");
}

Answer ApiClient::patchRaw(const std::string& path, const std::string& body,
                           const std::string& type) {
    return wrap(m_client->Patch(m_base + path, headers(), body, type));
}

Answer ApiClient::del(const std::string& path, const httplib::Params& query) {
    const std::string target =
        query.empty() ? m_base + path : httplib::append_query_params(m_base + path, query);
    return wrap(m_client->Delete(target, headers()));
}

json ApiClient::registerUser(const std::string& name, const std::string& email,
                             const std::string& password) {
    const Answer answer = post("/auth/register", {{"name", name},
                                                  {"email", email},
                                                  {"password", password},
                                                  {"password_confirmation", password}});
    if (answer.status != 201 || !answer.body.is_object())
        return nullptr;
    m_token = answer.body["token"].get<std::string>();
    return answer.body["user"];
}

} // namespace lumora::test
