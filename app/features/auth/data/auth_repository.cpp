/*
 * Turns the /auth endpoints into typed calls. Login and registration each build a JSON body and
 * share signIn(), which posts it, rewords request failures, stores the token and then decodes the
 * user. Logout hands back the token of a sign-out that failed, and revoke() can send that token
 * again later.
 */
#include "features/auth/data/auth_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"
#include "core/storage/secure_storage_service.h"
#include "shared/models/json_fields.h"

#include <QCoreApplication>

namespace lumora {

namespace {

using Json = nlohmann::ordered_json;

// Worded when a failure is described, in the language of the moment.
QString genericFailure() {
    return QCoreApplication::translate(
        "AuthRepository", "Connexion impossible. Vérifie ta connexion réseau et réessaie.");
}

QString untrustedCertificate() {
    return QCoreApplication::translate(
        "AuthRepository",
        "Le certificat du serveur n'est pas reconnu : connexion refusée. Si ce serveur a "
        "sa propre autorité de certification, lance Lumora avec --ca-file.");
}

// Text comes out without its JSON quotes; other values are serialized, so the number 42 reads as
// 42.
QString textOf(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

} // namespace

AuthRepository::AuthRepository(std::shared_ptr<ApiClient> client,
                               std::shared_ptr<SecureStorageService> store)
    : m_client(std::move(client))
    , m_store(std::move(store)) {}

QString AuthRepository::friendlyMessage(const ApiError& failure) {
    // Retrying will not help here, unlike the network trouble the generic sentence is about.
    if (failure.kind() == ApiError::Kind::BadCertificate)
        return untrustedCertificate();
    const Json* body = failure.status() ? failure.jsonBody() : nullptr;
    if (!body || !body->is_object())
        return genericFailure();
    const auto errors = body->find("errors");
    // Field errors win over the message: {"errors": {"email": ["Taken"]}, "message": "Invalid"}
    // gives "Taken". The ordered JSON type keeps the server's field order, so the first field is
    // the first one sent. An empty object, or a first entry that is not a filled array, falls
    // through to the message.
    if (errors != body->end() && errors->is_object() && !errors->empty()) {
        const Json& first = errors->begin().value();
        if (first.is_array() && !first.empty())
            return textOf(first.front());
    }
    const auto message = body->find("message");
    if (message != body->end() && message->is_string() && !message->get<std::string>().empty())
        return textOf(*message);
    return genericFailure();
}

QCoro::Task<UserModel> AuthRepository::login(QString email, QString password) {
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    co_return co_await signIn(endpoints::authLogin, std::move(body));
}

QCoro::Task<UserModel> AuthRepository::registerAccount(NewAccount account) {
    Json body = Json::object();
    body["name"] = account.name.toStdString();
    body["email"] = account.email.toStdString();
    body["password"] = account.password.toStdString();
    // NewAccount carries a single password, so a mismatch between two typed ones cannot be noticed
    // here or by the server.
    body["password_confirmation"] = account.password.toStdString();
    co_return co_await signIn(endpoints::authRegister, std::move(body));
}

QCoro::Task<UserModel> AuthRepository::signIn(QString path, Json body) {
    // Keep both alive across the awaits even if the repository is replaced meanwhile.
    const auto client = m_client;
    const auto store = m_store;
    std::optional<ApiResponse> response;
    std::optional<QString> friendly;
    try {
        response.emplace(co_await client->post(path, std::move(body)));
    } catch (const ApiError& failure) {
        friendly = friendlyMessage(failure);
    }
    if (friendly)
        throw TextError(*friendly);

    const Json& object = response->bareObject();
    // Checked before anything is saved: an answer without a text token throws and leaves the store
    // as it was.
    const auto token = object.find("token");
    if (token == object.end() || !token->is_string())
        throw DecodeError(QStringLiteral("token"), QStringLiteral("expected text"));
    // The token is kept even when the user below turns out unreadable: the server did sign in.
    co_await store->saveToken(QString::fromStdString(token->get<std::string>()));

    co_return json::requiredRecord<UserModel>(object, "user");
}

QCoro::Task<std::optional<UserModel>> AuthRepository::getMe() {
    const auto client = m_client;
    const auto store = m_store;
    // The token is only tested for presence; the client reads it from the store itself when it
    // sends the request.
    const std::optional<QString> token = co_await store->getToken();
    if (!token)
        co_return std::nullopt;
    const ApiResponse response = co_await client->get(endpoints::authMe);
    co_return response.bareRecord<UserModel>();
}

QCoro::Task<> AuthRepository::logout() {
    const auto client = m_client;
    const auto store = m_store;
    std::optional<QString> token;
    try {
        // Read before the erasure below, after which the token could no longer be recovered for a
        // retry.
        token = co_await store->getToken();
    } catch (...) {
        // Unknown: there is nothing to tell the server again; the erasure below still runs.
    }
    // Null means the server accepted the sign-out; testing isNull() lets a failure with an empty
    // but non-null text still count.
    QString failure;
    try {
        co_await client->post(endpoints::authLogout);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // This has to follow the request, since the client takes its bearer token from the store.
    co_await store->clearAll();
    if (!failure.isNull())
        throw SignOutUnheard(failure, token.value_or(QString()));
}

QCoro::Task<> AuthRepository::revoke(QString token) {
    const auto client = m_client;
    RequestOptions options;
    // Set explicitly because the store has been erased by now, or already holds the next account's
    // token.
    options.bearer = std::move(token);
    co_await client->post(endpoints::authLogout, std::nullopt, std::move(options));
}

} // namespace lumora
