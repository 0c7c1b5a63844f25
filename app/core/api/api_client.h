#pragma once

#include "core/api/api_config.h"
#include "core/api/api_error.h"
#include "core/api/api_response.h"
#include "core/api/query_params.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {

class SecureStorageService;

struct RequestOptions {
    std::optional<std::chrono::milliseconds> sendTimeout;    // none: only a stalled upload fails
    std::optional<std::chrono::milliseconds> receiveTimeout; // none: the client's receive limit
    bool plainText = false; // take the body as text whatever its content type
    // Keep a successful answer's body as the bytes it came in, for the caller to decode (away
    // from the interface's thread when it is large); an error's body is decoded as usual.
    bool rawBytes = false;
    // This bearer instead of the stored one (a sign-out the server has yet to hear of).
    std::optional<QString> bearer = std::nullopt;
};

// The one HTTP client of the app. Every request takes the bearer token from the secure store
// (which keeps it in memory once read, so a login or logout takes effect on the very next
// request without a keychain round trip each time), carries
// `Accept: application/json`, and resolves to a 2xx ApiResponse or throws ApiError. No status
// is handled apart: a 401 is an ordinary BadResponse and the stored token stays.
//
// Paths are appended to the base URL as given (see backend_contract.h for every endpoint).
// Requests are neither queued nor retried; several may be in flight at once.
class ApiClient : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // The client shares the store with whoever else writes the token (the auth repository); a
    // null store means requests never carry a token (and plain http to any host is then fine).
    ApiClient(ApiConfig config, std::shared_ptr<SecureStorageService> store,
              QObject* parent = nullptr);
    // Requests still in flight end with a Cancelled error.
    ~ApiClient() override;

    QCoro::Task<ApiResponse> get(QString path, QueryParams query = {}, RequestOptions options = {});
    QCoro::Task<ApiResponse> post(QString path, std::optional<Json> body = std::nullopt,
                                  RequestOptions options = {});
    // A POST whose address also carries query parameters.
    QCoro::Task<ApiResponse> postWithQuery(QString path, QueryParams query,
                                           std::optional<Json> body, RequestOptions options = {});
    QCoro::Task<ApiResponse> patch(QString path, Json body, RequestOptions options = {});
    QCoro::Task<ApiResponse> del(QString path, QueryParams query = {}, RequestOptions options = {});

    const ApiConfig& config() const { return m_config; }

private:
    QCoro::Task<ApiResponse> send(QByteArray method, QString path, QueryParams query,
                                  std::optional<Json> body, RequestOptions options);
    QUrl urlFor(const QString& path, const QueryParams& query) const;

    ApiConfig m_config;
    QString m_baseUrlRefusal;
    std::shared_ptr<SecureStorageService> m_store;
    QNetworkAccessManager* m_network;
};

} // namespace lumora
