#pragma once

#include "core/api/response_body.h"
#include "core/error.h"

#include <optional>

namespace lumora {

// The one failure type of ApiClient. `status` and `body` are set only when the server answered;
// the text is readable after "Erreur : " and never contains the bearer token.
class ApiError : public Error {
public:
    enum class Kind {
        ConnectionTimeout, // no connection within the connect time-out
        SendTimeout,       // the request was not handed over within its send time-out
        ReceiveTimeout,    // no response data within the receive time-out
        BadCertificate,    // the TLS peer could not be trusted
        BadResponse,       // the server answered with a status outside 200..299
        Cancelled,         // the request was aborted before an answer (client shutting down)
        ConnectionError,   // unreachable host, refused connection, reset, TLS handshake failure
        Other,             // anything else: unreadable body, refused base URL, token store failure
    };

    ApiError(Kind kind, QString text, std::optional<int> status = std::nullopt,
             ResponseBody body = {});

    static ApiError badResponse(int status, const QString& reason, ResponseBody body);

    Kind kind() const noexcept { return m_kind; }
    std::optional<int> status() const noexcept { return m_status; }
    const ResponseBody& body() const noexcept { return m_body; }
    // The JSON body, or nullptr when the answer was not JSON.
    const nlohmann::ordered_json* jsonBody() const;

private:
    Kind m_kind;
    std::optional<int> m_status;
    ResponseBody m_body;
};

} // namespace lumora
