#include "core/storage/secure_storage_service.h"

#include "core/async/deadline.h"
#include "core/storage/keychain_sweep.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace lumora {

namespace {

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// Runs one keychain job to its end. The job deletes itself when it finishes, also after the
// caller gave up waiting, so nothing dangles if the keyring answers late. The outcome is taken in
// the job's own signal and handed over on the next turn of the event loop: a wait tied to the
// job object could be lost when the job deletes itself right after answering.
QCoro::Task<JobOutcome> runJob(QKeychain::Job* job) {
    auto race = std::make_shared<deadline_detail::Race<JobOutcome>>();
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [race](QKeychain::Job* done) {
        if (race->value)
            return;
        JobOutcome outcome;
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = read->textData();
        race->value = std::move(outcome);
        QTimer::singleShot(0, [race] { race->settle(); });
    });
    job->start();
    co_return co_await deadline_detail::RaceAwaiter<JobOutcome>{race.get()};
}

// Every job works on the one token entry of the service, never with a plain-text fallback.
template <typename Job> Job* tokenJob(const QString& serviceName) {
    auto* job = new Job(serviceName);
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(SecureStorageService::tokenKey));
    return job;
}

std::exception_ptr noAnswer(const QString& action) {
    return std::make_exception_ptr(
        SecureStorageError(QCoreApplication::translate("SecureStorageService",
                                                       "Le trousseau sécurisé ne répond pas (%1).")
                               .arg(action)));
}

[[noreturn]] void failWith(const QString& action, const JobOutcome& outcome) {
    if (!outcome.finished)
        std::rethrow_exception(noAnswer(action));
    throw SecureStorageError(
        QCoreApplication::translate("SecureStorageService",
                                    "Le trousseau sécurisé a refusé l'opération (%1) : %2")
            .arg(action, outcome.errorString));
}

} // namespace

SecureStorageService::SecureStorageService(QString serviceName, std::chrono::milliseconds timeout,
                                           QObject* parent)
    : QObject(parent)
    , m_serviceName(std::move(serviceName))
    , m_timeout(timeout) {}

QCoro::Task<std::optional<QString>> SecureStorageService::getToken() {
    if (m_known) {
        // A copy: QCoro moves from what co_return is given.
        std::optional<QString> known = *m_known;
        co_return known;
    }
    const QPointer<SecureStorageService> self(this);
    const quint64 changes = m_changes;
    std::optional<QString> token =
        co_await within(readToken(), m_timeout, this,
                        noAnswer(QCoreApplication::translate("SecureStorageService", "lecture")));
    if (self && self->m_changes == changes)
        self->m_known = token;
    co_return token;
}

QCoro::Task<> SecureStorageService::saveToken(QString token) {
    if (m_known && *m_known == token)
        co_return;
    const QPointer<SecureStorageService> self(this);
    const quint64 mine = ++m_changes;
    m_known.reset(); // unknown until the keychain took it
    co_await within(writeToken(token), m_timeout, this,
                    noAnswer(QCoreApplication::translate("SecureStorageService", "écriture")));
    // A sign-out or another sign-in that came meanwhile has the last word.
    if (self && self->m_changes == mine)
        self->m_known = std::move(token);
}

QCoro::Task<> SecureStorageService::clearAll() {
    // Forgotten here even when the keychain refuses: a signed-out app sends no token.
    ++m_changes;
    m_known = std::optional<QString>();
    co_await within(eraseAll(), m_timeout, this,
                    noAnswer(QCoreApplication::translate("SecureStorageService", "effacement")));
}

QCoro::Task<std::optional<QString>> SecureStorageService::readToken() {
    auto* job = tokenJob<QKeychain::ReadPasswordJob>(m_serviceName);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        failWith(QCoreApplication::translate("SecureStorageService", "lecture"), outcome);
    co_return outcome.text;
}

QCoro::Task<> SecureStorageService::writeToken(QString token) {
    auto* job = tokenJob<QKeychain::WritePasswordJob>(m_serviceName);
    job->setTextData(token);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error != QKeychain::NoError)
        failWith(QCoreApplication::translate("SecureStorageService", "écriture"), outcome);
}

QCoro::Task<> SecureStorageService::eraseAll() {
    // Copied first: past the deadline the service may be gone while the keyring still answers.
    const QString serviceName = m_serviceName;
    auto* job = tokenJob<QKeychain::DeletePasswordJob>(serviceName);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        failWith(QCoreApplication::translate("SecureStorageService", "effacement"), outcome);
    // The token is the only entry we write, but entries left by an older build must go too.
    co_await sweepKeychainService(serviceName);
}

} // namespace lumora
