#pragma once

#include "core/error.h"
#include "shared/models/user_model.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace lumora {

class ApiClient;
class ApiError;
class SecureStorageService;

// A sign-out the server did not take: the app is signed out all the same (the token is gone from
// the keyring), and the token is kept in memory to tell the server again.
class SignOutUnheard : public Error {
public:
    SignOutUnheard(QString why, QString token)
        : Error(std::move(why))
        , m_token(std::move(token)) {}
    const QString& token() const { return m_token; }

private:
    QString m_token;
};

// What a registration sends. Named fields, since name, e-mail and password are all texts.
struct NewAccount {
    QString name;
    QString email;
    QString password;
};

// The backend's four /auth calls and the bearer token they produce. Stateless: the token lives
// only in the secure store, which the API client reads for every request.
class AuthRepository {
public:
    AuthRepository(std::shared_ptr<ApiClient> client, std::shared_ptr<SecureStorageService> store);

    // Both store the answer's token before decoding its user, and replace any failure of the
    // request itself with friendlyMessage(); a malformed success answer fails unchanged.
    QCoro::Task<UserModel> login(QString email, QString password);
    QCoro::Task<UserModel> registerAccount(NewAccount account);

    // None, without any request, when no token is stored. Failures are not softened: the login
    // page shows what went wrong with the stored session.
    QCoro::Task<std::optional<UserModel>> getMe();

    // Erases the secure store whether or not the server heard us, then reports the server's
    // failure if there was one: a SignOutUnheard carrying the token the server still honours.
    QCoro::Task<> logout();
    // Tells the server again that `token` is done with (after a sign-out it did not hear).
    QCoro::Task<> revoke(QString token);

    // The sentence a user reads when signing in or up failed.
    static QString friendlyMessage(const ApiError& failure);

private:
    QCoro::Task<UserModel> signIn(QString path, nlohmann::ordered_json body);

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<SecureStorageService> m_store;
};

} // namespace lumora
