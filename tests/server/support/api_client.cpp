#include "support/api_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace lumora::test {

namespace {

// The answers of this test process, for the check against the API's document.
class AnswerLog {
public:
    // Built at the first answered request, which is when the environment and program name are
    // read. The QCoreApplication must exist by then.
    static AnswerLog& instance() {
        static AnswerLog log;
        return log;
    }

    void write(const char* method, const std::string& target, const Answer& answer) {
        // A stream that was never opened means logging is off.
        if (!m_out.is_open())
            return;
        const std::size_t query = target.find('?');
        // Null when no test function is running, hence the empty name below.
        const char* function = QTest::currentTestFunction();
        json line = {{"test", m_test + "::" + (function ? function : "")},
                     {"method", method},
                     {"path", target.substr(0, query)},
                     {"status", answer.status},
                     {"contentType", answer.contentType}};
        // Only the start of the type is compared, so "application/json; charset=utf-8" counts too.
        if (!answer.body.is_null())
            line["body"] = answer.body;
        else if (answer.contentType.rfind("application/json", 0) == 0)
            line["text"] = answer.text; // claims JSON but does not parse: the check says so
        const std::lock_guard lock(m_mutex);
        // By default dump() throws on invalid UTF-8, which a raw answer text may hold, so bad
        // bytes are replaced. The flush keeps the lines written so far if the test crashes later.
        m_out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        m_out.flush();
    }

private:
    AnswerLog() {
        const char* folder = std::getenv("LUMORA_CONTRACT_ANSWERS");
        if (!folder || !*folder)
            return;
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const char* store = std::getenv("LUMORA_TEST_STORE");
        m_test = program.toStdString() + (store ? std::string(" (") + store + ")" : "");
        // The stream can create the file but not its folder. The process id in the name keeps
        // parallel runs of one program from writing over each other.
        QDir().mkpath(QString::fromLocal8Bit(folder));
        m_out.open(std::string(folder) + "/" + program.toStdString() + "-" +
                   std::to_string(::getpid()) + ".jsonl");
    }

    std::mutex m_mutex;
    std::ofstream m_out;
    std::string m_test;
};

} // namespace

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
    // Built anew for each request, so a token takes effect from the next one on.
    httplib::Headers headers = {{"Accept", "application/json"}};
    if (!m_token.empty())
        headers.emplace("Authorization", "Bearer " + m_token);
    return headers;
}

Answer ApiClient::wrap(const char* method, const std::string& target,
                       const httplib::Result& result) {
    Answer answer;
    // No response came, for instance on a refused connection or a timeout: the Answer keeps its
    // defaults and nothing is logged.
    if (!result)
        return answer;
    answer.status = result->status;
    answer.text = result->body;
    answer.contentType = result->get_header_value("Content-Type");
    answer.retryAfter = result->get_header_value("Retry-After");
    answer.etag = result->get_header_value("ETag");
    answer.contentRange = result->get_header_value("Content-Range");
    // Parsing without exceptions marks bad input as discarded. That becomes null, so a test sees
    // no body but can still read the text.
    answer.body = json::parse(result->body, nullptr, false);
    if (answer.body.is_discarded())
        answer.body = nullptr;
    AnswerLog::instance().write(method, target, answer);
    return answer;
}

Answer ApiClient::get(const std::string& path, const httplib::Params& query,
                      const httplib::Headers& extraHeaders) {
    httplib::Headers all = headers();
    // The headers are a multimap, so an extra one with a name already present is added beside it
    // and does not replace it.
    all.insert(extraHeaders.begin(), extraHeaders.end());
    return wrap("GET", m_base + path, m_client->Get(m_base + path, query, all));
}

Answer ApiClient::post(const std::string& path, const json& body) {
    // A null body is sent as no content at all. Dumping it would send the word "null".
    if (body.is_null())
        return wrap("POST", m_base + path,
                    m_client->Post(m_base + path, headers(), "", "application/json"));
    return postRaw(path, body.dump(), "application/json");
}

Answer ApiClient::postRaw(const std::string& path, const std::string& body,
                          const std::string& type) {
    return wrap("POST", m_base + path, m_client->Post(m_base + path, headers(), body, type));
}

Answer ApiClient::patch(const std::string& path, const json& body) {
    return patchRaw(path, body.dump(), "application/json");
}

Answer ApiClient::patchRaw(const std::string& path, const std::string& body,
                           const std::string& type) {
    return wrap("PATCH", m_base + path, m_client->Patch(m_base + path, headers(), body, type));
}

Answer ApiClient::del(const std::string& path, const httplib::Params& query) {
    // The query becomes part of the target here, while get() hands it to httplib separately.
    const std::string target =
        query.empty() ? m_base + path : httplib::append_query_params(m_base + path, query);
    return wrap("DELETE", target, m_client->Delete(target, headers()));
}

json ApiClient::registerUser(const std::string& name, const std::string& email,
                             const std::string& password) {
    const Answer answer = post("/auth/register", {{"name", name},
                                                  {"email", email},
                                                  {"password", password},
                                                  {"password_confirmation", password}});
    // On failure the result is null and the token stays as it was.
    if (answer.status != 201 || !answer.body.is_object())
        return nullptr;
    // From here on requests are made as this user, so a second registration switches users.
    m_token = answer.body["token"].get<std::string>();
    return answer.body["user"];
}

} // namespace lumora::test
