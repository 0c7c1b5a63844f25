#include "core/storage/secure_storage_service.h"

#include "core/async/deadline.h"
#include "core/storage/keychain_sweep.h"

#include <QCoroSignal>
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
// caller gave up waiting, so nothing dangles if the keyring answers late.
QCoro::Task<JobOutcome> runJob(QKeychain::Job* job) {
    auto outcome = std::make_shared<JobOutcome>();
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        outcome->errorString = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->text = read->textData();
    });
    QPointer<QKeychain::Job> guard(job);
    job->start();
    if (!outcome->finished && guard)
        co_await qCoro(job, &QKeychain::Job::finished);
    co_return *outcome;
}

// Every job works on the one token entry of the service, never with a plain-text fallback.
template <typename Job> Job* tokenJob(const QString& serviceName) {
    auto* job = new Job(serviceName);
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(SecureStorageService::tokenKey));
    return job;
}

std::exception_ptr noAnswer(const QString& action) {
    return std::make_exception_ptr(SecureStorageError(
        QStringLiteral("Le trousseau sécurisé ne répond pas (%1).").arg(action)));
}

[[noreturn]] void failWith(const QString& action, const JobOutcome& outcome) {
    if (!outcome.finished)
        std::rethrow_exception(noAnswer(action));
    throw SecureStorageError(QStringLiteral("Le trousseau sécurisé a refusé l'opération (%1) : %2")
                                 .arg(action, outcome.errorString));
}

} // namespace

SecureStorageService::SecureStorageService(QString serviceName, std::chrono::milliseconds timeout,
                                           QObject* parent)
    : QObject(parent)
    , m_serviceName(std::move(serviceName))
    , m_timeout(timeout) {}

QCoro::Task<std::optional<QString>> SecureStorageService::getToken() {
    return within(readToken(), m_timeout, this, noAnswer(QStringLiteral("lecture")));
}

QCoro::Task<> SecureStorageService::saveToken(QString token) {
    return within(writeToken(std::move(token)), m_timeout, this,
                  noAnswer(QStringLiteral("écriture")));
}

QCoro::Task<> SecureStorageService::clearAll() {
    return within(eraseAll(), m_timeout, this, noAnswer(QStringLiteral("effacement")));
}

QCoro::Task<std::optional<QString>> SecureStorageService::readFromKeychain() {
    auto* job = tokenJob<QKeychain::ReadPasswordJob>(m_serviceName);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        failWith(QStringLiteral("lecture"), outcome);
    co_return outcome.text;
}

QCoro::Task<std::optional<QString>> SecureStorageService::readToken() {
    using Race = deadline_detail::Race<std::optional<QString>>;
    auto race = std::make_shared<Race>();
    deadline_detail::runInto(readFromKeychain(), race);
    // With several reads in flight the keyring now and then leaves one unanswered for good; a
    // read changes nothing, so it is asked again until one answers (getToken's time-out bounds
    // the whole wait) and the first answer wins.
    auto askAgain = std::make_shared<QTimer>();
    askAgain->setInterval(readRetryAfter);
    const auto attempts = std::max<qint64>(1, m_timeout / readRetryAfter);
    connect(askAgain.get(), &QTimer::timeout, this,
            [this, race, timer = askAgain.get(), left = attempts]() mutable {
                if (race->settled || --left < 0)
                    timer->stop();
                else
                    deadline_detail::runInto(readFromKeychain(), race);
            });
    askAgain->start();
    co_return co_await deadline_detail::RaceAwaiter<std::optional<QString>>{race.get()};
}

QCoro::Task<> SecureStorageService::writeToken(QString token) {
    auto* job = tokenJob<QKeychain::WritePasswordJob>(m_serviceName);
    job->setTextData(token);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error != QKeychain::NoError)
        failWith(QStringLiteral("écriture"), outcome);
}

QCoro::Task<> SecureStorageService::eraseAll() {
    // Copied first: past the deadline the service may be gone while the keyring still answers.
    const QString serviceName = m_serviceName;
    auto* job = tokenJob<QKeychain::DeletePasswordJob>(serviceName);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        failWith(QStringLiteral("effacement"), outcome);
    // The token is the only entry we write, but entries left by an older build must go too.
    co_await sweepKeychainService(serviceName);
}

} // namespace lumora
