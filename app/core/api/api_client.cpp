/*
 * Sends HTTP requests and turns each finished reply into an ApiResponse or a thrown ApiError. The
 * public verbs forward to the coroutine `send`, which checks the base URL, serialises the body,
 * obtains a token, starts the request and suspends until the reply finishes. `collect` then copies
 * the reply's data into an Outcome, and `interpret` judges that copy alone. The split matters
 * because the client may be destroyed at either suspension point of `send`: a QPointer guards the
 * first, and no member is used after the second.
 */
#include "core/api/api_client.h"

#include "core/api/reply_watchdog.h"
#include "core/logging.h"
#include "core/storage/secure_storage_service.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace lumora {

namespace {

using Json = nlohmann::ordered_json;

// Everything taken from a finished reply, so that turning it into a result touches neither the
// reply nor the client.
struct Outcome {
    std::optional<ApiError::Kind> expired;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString; // Qt's own English wording, for the log only
    // Separates a refused certificate from other TLS handshake failures in `transportError`.
    bool sawSslErrors = false;
    // Empty when no HTTP status was received, which `interpret` treats as a transport failure even
    // if `error` is NoError.
    std::optional<int> status;
    QString reason;
    QByteArray contentType;
    QByteArray bytes;
};

Outcome collect(QNetworkReply* reply, const ReplyWatchdog* watchdog) {
    Outcome outcome;
    outcome.expired = watchdog->expired();
    outcome.sawSslErrors = watchdog->sawSslErrors();
    outcome.error = reply->error();
    outcome.errorString = reply->errorString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        outcome.status = status.toInt();
    outcome.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    outcome.contentType = reply->rawHeader("Content-Type");
    if (reply->isOpen()) // an aborted reply is closed and has nothing to read
        outcome.bytes = reply->readAll();
    return outcome;
}

// The default branch words ReceiveTimeout, and would word any other kind the same way.
QString timeoutText(ApiError::Kind kind) {
    switch (kind) {
    case ApiError::Kind::ConnectionTimeout:
        return QCoreApplication::translate("ApiClient", "Délai de connexion au serveur dépassé");
    case ApiError::Kind::SendTimeout:
        return QCoreApplication::translate("ApiClient", "Délai d'envoi de la requête dépassé");
    default:
        return QCoreApplication::translate("ApiClient", "Délai de réponse du serveur dépassé");
    }
}

// What went wrong on the way, in the user's language: Qt's own texts are English.
QString transportCause(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("ApiClient", "connexion refusée");
    case QNetworkReply::RemoteHostClosedError:
        return QCoreApplication::translate("ApiClient", "connexion fermée par le serveur");
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("ApiClient", "serveur introuvable");
    case QNetworkReply::SslHandshakeFailedError:
        return QCoreApplication::translate("ApiClient", "échec de la connexion sécurisée");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QCoreApplication::translate("ApiClient", "réseau indisponible");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QCoreApplication::translate("ApiClient", "redirection refusée");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QCoreApplication::translate("ApiClient", "proxy injoignable");
    default:
        return QCoreApplication::translate("ApiClient", "erreur réseau");
    }
}

// Cancellation is tested first, so an aborted request is neither logged nor shown as a network
// failure. A handshake that fails without reported certificate errors falls through to
// ConnectionError.
ApiError transportError(const Outcome& outcome) {
    if (outcome.error == QNetworkReply::OperationCanceledError)
        return ApiError(ApiError::Kind::Cancelled,
                        QCoreApplication::translate("ApiClient", "Requête annulée"));
    qCInfo(lumoraApi).noquote() << "transport failure:" << outcome.errorString;
    if (outcome.error == QNetworkReply::SslHandshakeFailedError && outcome.sawSslErrors)
        return ApiError(ApiError::Kind::BadCertificate,
                        QCoreApplication::translate(
                            "ApiClient", "Certificat du serveur refusé (certificat non reconnu)"));
    // A time-out reported by Qt itself; those found by the watchdog have already been thrown by
    // `interpret`.
    if (outcome.error == QNetworkReply::TimeoutError)
        return ApiError(ApiError::Kind::ConnectionTimeout,
                        timeoutText(ApiError::Kind::ConnectionTimeout));
    return ApiError(
        ApiError::Kind::ConnectionError,
        QCoreApplication::translate("ApiClient", "Impossible de joindre le serveur (%1)")
            .arg(transportCause(outcome.error)));
}

// HostNotFoundError (3) counts, ContentNotFoundError (203) does not. Protocol errors such as
// ProtocolUnknownError (301) do not count either, but without a status `interpret` still hands
// them to `transportError`.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    // Qt numbers connection and proxy failures below 200; 2xx-4xx codes mirror HTTP statuses,
    // which the status code itself already tells.
    return error != QNetworkReply::NoError && int(error) < 200;
}

// The order of the tests decides the error: an expired limit wins over whatever network error the
// reply also ended with, so a reply that is both expired and cancelled is reported as a time-out.
ApiResponse interpret(const Outcome& outcome, const RequestOptions& options) {
    const bool plainText = options.plainText;
    if (outcome.expired)
        throw ApiError(*outcome.expired, timeoutText(*outcome.expired));
    // A status alone does not prove a whole answer: if the server sends 200 and then drops the
    // connection, the error is RemoteHostClosedError (2) and the partial body is discarded.
    if (isTransportFailure(outcome.error) || !outcome.status)
        throw transportError(outcome);

    const int status = *outcome.status;
    const bool success = status >= 200 && status <= 299;
    ResponseBody body;
    // Placed before the empty-body test and the JSON parser, so raw bytes are never decoded here
    // and an empty raw answer is an empty byte array instead of no body. A failed status skips
    // this and is decoded below.
    if (success && options.rawBytes)
        return ApiResponse(status, outcome.bytes);
    if (!outcome.bytes.isEmpty()) {
        if (!plainText && isJsonContentType(outcome.contentType)) {
            Json parsed = Json::parse(outcome.bytes.cbegin(), outcome.bytes.cend(), nullptr,
                                      /*allow_exceptions=*/false);
            if (!parsed.is_discarded()) {
                body = std::move(parsed);
            } else {
                // The raw text is kept for whoever wants to show it.
                body = lenientUtf8(outcome.bytes);
                // Only a successful status makes broken JSON an error of its own. With a 502, the
                // text goes on to `badResponse`, so the status is not hidden by the parse failure.
                if (success)
                    throw ApiError(ApiError::Kind::Other,
                                   QCoreApplication::translate(
                                       "ApiClient", "Réponse du serveur illisible : JSON invalide"),
                                   status, std::move(body));
            }
        } else {
            body = lenientUtf8(outcome.bytes);
        }
    }
    if (!success)
        throw ApiError::badResponse(status, outcome.reason, std::move(body));
    return ApiResponse(status, std::move(body));
}

} // namespace

// The initialisers depend on the order in which the header declares the members: `m_config` must
// be set before its address is checked, and `m_baseUrlRefusal` must come before `m_store`, whose
// initialiser moves `store` away.
ApiClient::ApiClient(ApiConfig config, std::shared_ptr<SecureStorageService> store, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    // Without a store no token is ever sent, so any address will do (the card database).
    , m_baseUrlRefusal(store ? baseUrlRefusal(m_config.baseUrl) : QString())
    , m_store(std::move(store))
    , m_network(new QNetworkAccessManager(this)) {
    // Following a redirect to another origin would hand it the bearer token.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

// Only requests that already have a reply are reached here. One still waiting for its token has
// none, and ends as cancelled through the QPointer test in `send`.
ApiClient::~ApiClient() {
    // Abort first, while the client is whole, so awaiting callers resume with Cancelled instead
    // of waiting on replies that the manager is about to delete.
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>())
        reply->abort();
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, QueryParams query, RequestOptions options) {
    return send("GET", std::move(path), std::move(query), std::nullopt, options);
}

// Without a body the POST has an empty payload and no Content-Type; an optional that holds a JSON
// null is still a body and is sent as `null`.
QCoro::Task<ApiResponse> ApiClient::post(QString path, std::optional<Json> body,
                                         RequestOptions options) {
    return send("POST", std::move(path), {}, std::move(body), options);
}

QCoro::Task<ApiResponse> ApiClient::postWithQuery(QString path, QueryParams query,
                                                  std::optional<Json> body,
                                                  RequestOptions options) {
    return send("POST", std::move(path), std::move(query), std::move(body), options);
}

QCoro::Task<ApiResponse> ApiClient::patch(QString path, Json body, RequestOptions options) {
    return send("PATCH", std::move(path), {}, std::move(body), options);
}

QCoro::Task<ApiResponse> ApiClient::del(QString path, QueryParams query, RequestOptions options) {
    return send("DELETE", std::move(path), std::move(query), std::nullopt, options);
}

// Joins the two paths with a single slash: base `/api/v1/` and `/decks/5` give `/api/v1/decks/5`.
// `path` must begin with a slash and be unencoded, since `setPath` takes decoded text and would
// turn `%` into `%25`. The query, in contrast, arrives already encoded. When it is not empty it
// replaces any query of the base URL.
QUrl ApiClient::urlFor(const QString& path, const QueryParams& query) const {
    QUrl url = m_config.baseUrl;
    QString basePath = url.path();
    if (basePath.endsWith(u'/'))
        basePath.chop(1);
    url.setPath(basePath + path);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(query.encoded()), QUrl::StrictMode);
    return url;
}

// Parameters are taken by value so that they live in the coroutine's frame; references to the
// caller's arguments could dangle once it suspends. Errors thrown here reach the caller when it
// awaits the task.
QCoro::Task<ApiResponse> ApiClient::send(QByteArray method, QString path, QueryParams query,
                                         std::optional<Json> body, RequestOptions options) {
    // Checked before the store is asked, so a refused address costs no token read and no network
    // traffic.
    if (!m_baseUrlRefusal.isEmpty())
        throw ApiError(ApiError::Kind::Other, m_baseUrlRefusal);

    QByteArray payload;
    if (body) {
        // `dump` throws when a string in the body is not valid UTF-8; the failure becomes an
        // ApiError like the others.
        try {
            payload = QByteArray::fromStdString(body->dump());
        } catch (const nlohmann::json::exception& error) {
            throw ApiError(ApiError::Kind::Other,
                           QCoreApplication::translate("ApiClient", "Requête invalide : %1")
                               .arg(QString::fromUtf8(error.what())));
        }
    }

    // The store bounds its own wait (a locked keyring can sit on an unlock prompt forever). The
    // client may be gone by the time it answers: the request then ends as cancelled.
    std::optional<QString> token = options.bearer;
    // Kept instead of thrown from the handler, so that the test for a destroyed client comes first
    // and Cancelled wins over a store failure. Null means that nothing failed.
    QString storeFailure;
    if (m_store && !token) {
        // The client can be destroyed during the wait, so no member may be read until `self` has
        // been tested. The local copy of the shared pointer keeps the store alive until it
        // answers.
        const QPointer<ApiClient> self(this);
        const auto store = m_store;
        try {
            token = co_await store->getToken();
        } catch (...) {
            storeFailure = errorText(std::current_exception());
        }
        if (!self)
            throw ApiError(ApiError::Kind::Cancelled,
                           QCoreApplication::translate("ApiClient", "Requête annulée"));
    }
    if (!storeFailure.isNull())
        throw ApiError(
            ApiError::Kind::Other,
            QCoreApplication::translate("ApiClient", "Le stockage sécurisé n'a pas pu être lu : %1")
                .arg(storeFailure));

    QNetworkRequest request(urlFor(path, query));
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::UserAgentHeader, m_config.userAgent);
    // No token is not an error: the request then goes out without an Authorization header.
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));

    // The path only: a query may hold what the user typed.
    qCDebug(lumoraApi).noquote() << "request" << method << path;
    QNetworkReply* reply = nullptr;
    // GET and DELETE pass no payload on, which loses nothing because `get` and `del` give `send`
    // no body. PATCH takes the last branch, as QNetworkAccessManager has no function of its own
    // for it.
    if (method == "GET")
        reply = m_network->get(request);
    else if (method == "DELETE")
        reply = m_network->deleteResource(request);
    else if (method == "POST")
        reply = m_network->post(request, payload);
    else
        reply = m_network->sendCustomRequest(request, method, payload);

    // Created before control returns to the event loop, so the watchdog is in place before the
    // reply makes progress. A request's own receive limit replaces the configured one: 120 s in
    // the options wins over the default 30 s.
    const auto* watchdog =
        new ReplyWatchdog(reply, {m_config.connectTimeout, options.sendTimeout,
                                  options.receiveTimeout.value_or(m_config.receiveTimeout)});
    // The destructor's abort may resume the coroutine here, so everything below uses locals and
    // free functions, never a member.
    co_await reply;
    const Outcome outcome = collect(reply, watchdog);
    // Comes before `interpret`, which may throw and would otherwise leave the reply undeleted.
    // Deletion is deferred because this code may be running inside the reply's own `finished`
    // signal.
    reply->deleteLater();
    co_return interpret(outcome, options);
}

} // namespace lumora
