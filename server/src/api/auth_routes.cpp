/*
 * Registers users, logs them in and out, and tells a client who it is logged in as. Registration
 * and login share one throttle per remote address, and login also consults a count of failures
 * kept per account in the database. Both follow the same order: check the fields, pass the
 * throttle, do the costly password hashing, and only then open the transaction that issues a
 * token. The other two routes work from the user and token already found in the request's context.
 */
#include "api/routes.h"

#include "http/login_throttle.h"
#include "http/validation.h"
#include "store/accounts.h"
#include "store/login_failures.h"
#include "util/crypto.h"
#include "util/text.h"

#include <memory>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;
using Access = http::Router::Access;

namespace {

bool plausibleEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
           email.back() != '.' && email.find(' ') == std::string::npos;
}

// The throttle's name for an account: the address as the store compares it.
std::string accountKey(const std::string& email) {
    return text::emailKey(email);
}

// Issues a new token as a side effect. Both callers run it inside their transaction, before the
// commit, so the token is stored together with the rest of their writes.
Json session(store::Accounts& accounts, const store::User& user) {
    return {{"token", accounts.issueToken(user.id)}, {"user", user.toJson()}};
}

// Every password hashed costs about 64 MiB and a good part of a core: attempts beyond the
// throttle's allowance are refused before any hashing.
[[noreturn]] void tooManyAttempts(int wait) {
    http::ApiError error(429, "Trop de tentatives de connexion. Réessayez dans " +
                                  std::to_string(wait) + " s.");
    error.headers.emplace_back("Retry-After", std::to_string(wait));
    throw error;
}

// A locked account is refused before its address is charged for the attempt.
void throttle(http::LoginThrottle& throttle, const Context& context, const std::string& account) {
    // Registration passes an empty account, because no account exists yet to be locked; only the
    // allowance of the remote address applies to it.
    if (!account.empty())
        if (const int wait = store::LoginFailures(context.db).lockedFor(account); wait > 0)
            tooManyAttempts(wait);
    if (const int wait = throttle.admit(context.request.remoteAddress); wait > 0)
        tooManyAttempts(wait);
}

Reply registerUser(http::LoginThrottle& limits, Context& context) {
    const Json body = context.body();
    http::Fields fields(body);
    const std::string name = fields.requiredText("name", "nom", 255);
    const std::string email = fields.requiredText("email", "e-mail", 255);
    if (!email.empty() && !plausibleEmail(email))
        fields.fail("email", "L'adresse e-mail n'est pas valide.");
    std::string password;
    // The chain stops at the first problem, so a bad password adds one message. The length test
    // also assigns `password`, which the later branches and the hashing use, so it has to stay
    // ahead of them.
    if (!body.contains("password") || !body["password"].is_string() ||
        body["password"].get<std::string>().empty())
        fields.fail("password", "Le champ mot de passe est obligatoire.");
    else if ((password = body["password"].get<std::string>()).size() < 8)
        fields.fail("password", "Le mot de passe doit contenir au moins 8 caractères.");
    else if (password.size() > 1024)
        fields.fail("password", "Le mot de passe est trop long.");
    else if (!body.contains("password_confirmation") ||
             body["password_confirmation"] != body["password"])
        fields.fail("password", "La confirmation du mot de passe ne correspond pas.");
    // Comes before the throttle, so a form with mistakes does not use up the address's allowance.
    fields.check();

    throttle(limits, context, {});
    // Hashed before the transaction opens, so that the slow work does not hold one open.
    const std::string hash = crypto::hashPassword(password);
    store::Accounts accounts(context.db);
    db::Transaction tx(context.db);
    const auto user = accounts.create({.name = name, .email = email, .passwordHash = hash});
    if (!user)
        throw http::invalid("email", "Cette adresse e-mail est déjà utilisée.");
    Json answer = session(accounts, *user);
    tx.commit();
    return Reply::json(answer, 201);
}

Reply login(http::LoginThrottle& limits, Context& context) {
    const Json body = context.body();
    http::Fields fields(body);
    const std::string email = fields.requiredText("email", "e-mail", 255);
    if (!body.contains("password") || !body["password"].is_string() ||
        body["password"].get<std::string>().empty())
        fields.fail("password", "Le champ mot de passe est obligatoire.");
    fields.check();

    // The lock, the count and the reset below must all use this one key; otherwise a success would
    // clear a different entry from the one that was charged.
    const std::string account = accountKey(email);
    throttle(limits, context, account);
    // Counted before the password is checked, so that attempts arriving together cannot all
    // pass a lock that none of them has set yet.
    if (const int wait = store::LoginFailures(context.db).admit(account); wait > 0)
        tooManyAttempts(wait);
    // A fixed hash keeps an unknown address as slow to refuse as a wrong password.
    static const std::string decoy = crypto::hashPassword("decoy password, never matches");
    store::Accounts accounts(context.db);
    const auto user = accounts.byEmail(email);
    const bool ok = crypto::verifyPassword(user ? user->passwordHash : decoy,
                                           body["password"].get<std::string>());
    // An unknown address and a wrong password get the same answer. The test of `user` is needed
    // beside `ok`: it guards the dereference below, whatever the comparison with the decoy gave.
    if (!user || !ok)
        throw http::ApiError(401, "E-mail ou mot de passe incorrect.");
    db::Transaction tx(context.db);
    // Clears the count that admit() raised for this very attempt, in the same transaction as the
    // new token.
    store::LoginFailures(context.db).succeeded(account);
    Json answer = session(accounts, *user);
    tx.commit();
    return Reply::json(answer);
}

} // namespace

void addAuthRoutes(http::Router& router, const Settings& settings) {
    // Both handlers hold this pointer, so the throttle outlives this function and attempts to
    // register and to log in draw on the same allowance.
    auto limits = std::make_shared<http::LoginThrottle>(settings.loginAttemptsPerMinute);
    using Lane = http::Router::Lane;
    router.post(
        kBase + "/auth/register",
        [limits](Context& context) { return registerUser(*limits, context); }, Access::Public,
        Lane::Slow);
    router.post(
        kBase + "/auth/login", [limits](Context& context) { return login(*limits, context); },
        Access::Public, Lane::Slow);
    router.get(kBase + "/auth/me", [](Context& context) {
        // The user is looked up afresh; a request whose user no longer exists is answered as not
        // logged in.
        const auto user = store::Accounts(context.db).byId(context.userId);
        if (!user)
            throw http::unauthenticated();
        return Reply::json(user->toJson());
    });
    router.post(kBase + "/auth/logout", [](Context& context) {
        store::Accounts(context.db).revokeToken(context.token);
        return Reply::noContent();
    });
}

} // namespace lumora::api
