/*
 * Saves the account to a local JSON file and restores it from one. Both directions check the file
 * first, then set busy, which refuses a second run, and leave the request to a coroutine that may
 * outlive the page. For that reason the coroutines hold the page by QPointer and the repository by
 * shared pointer. A restore refused with 409 is handed back to the page as a question, to be run
 * again with replace.
 */
#include "features/settings/presentation/screens/account_backup_view_model.h"

#include "core/api/api_error.h"
#include "core/messages/message_queue.h"
#include "core/storage/local_file.h"
#include "features/collection/data/collection_providers.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>

namespace lumora {

namespace {

// The same limit as the server's for a request body.
constexpr qint64 kLargestBackup = 16 * 1024 * 1024;

// The parameters are taken by value because the coroutine goes on after saveBackup has returned.
// The messages go to the shared queue even if the page has closed; done, which captures the page,
// is called only while it lives.
QCoro::Task<> save(QPointer<AccountBackupViewModel> page,
                   std::shared_ptr<CollectionRepository> repository, QString path,
                   std::function<void()> done) {
    try {
        const QByteArray backup = co_await repository->accountBackup();
        if (const auto failure = writeWholeFile(path, backup))
            MessageQueue::instance()->showError(
                AccountBackupViewModel::tr("Erreur : %1").arg(*failure));
        else
            MessageQueue::instance()->show(
                AccountBackupViewModel::tr("Compte sauvegardé : %1").arg(path));
    } catch (...) {
        MessageQueue::instance()->showError(
            AccountBackupViewModel::tr("Erreur : %1").arg(errorText(std::current_exception())));
    }
    if (page)
        done();
}

} // namespace

AccountBackupViewModel::AccountBackupViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {}

void AccountBackupViewModel::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QUrl AccountBackupViewModel::proposedBackupFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder + QStringLiteral("/lumora-sauvegarde.json"));
}

void AccountBackupViewModel::saveBackup(const QUrl& file) {
    if (file.isEmpty() || m_busy)
        return;
    const QString path = localFilePath(file);
    if (path.isEmpty()) {
        MessageQueue::instance()->showError(
            tr("Erreur : %1")
                .arg(tr("« %1 » n'est pas un fichier de cet ordinateur").arg(file.toString())));
        return;
    }
    // Set before the call: a QCoro task starts running at once and may finish before save returns,
    // so setting it afterwards could leave the page busy for good.
    setBusy(true);
    save(this, read(collectionRepositoryProvider), path, [this] { setBusy(false); });
}

void AccountBackupViewModel::restoreBackup(const QUrl& file, bool replace) {
    if (file.isEmpty() || m_busy)
        return;
    QFile in(localFilePath(file));
    if (in.fileName().isEmpty() || !in.open(QIODevice::ReadOnly)) {
        MessageQueue::instance()->showError(
            tr("Erreur : %1").arg(in.fileName().isEmpty() ? file.toString() : in.errorString()));
        return;
    }
    // Tested on the size alone, before the whole file is read into memory and parsed.
    if (in.size() > kLargestBackup) {
        MessageQueue::instance()->showError(tr("Ce fichier est trop grand pour une sauvegarde"));
        return;
    }
    // With exceptions turned off, text that is not JSON gives a discarded value, which is_object
    // refuses below. That test has to come first, as value() throws on anything but an object.
    nlohmann::ordered_json backup =
        nlohmann::ordered_json::parse(in.readAll().toStdString(), nullptr, false);
    if (!backup.is_object() || backup.value("format", "") != "lumora-account") {
        MessageQueue::instance()->showError(tr("Ce fichier n'est pas une sauvegarde de compte"));
        return;
    }
    setBusy(true);
    // The lambda object is gone at the end of this statement while its coroutine may still wait,
    // so it captures nothing and gets all it needs as parameters, which the coroutine keeps.
    [](QPointer<AccountBackupViewModel> page, std::shared_ptr<CollectionRepository> repository,
       nlohmann::ordered_json backup, QUrl file, bool replace) -> QCoro::Task<> {
        std::optional<int> refused;
        QString failure;
        try {
            co_await repository->restoreAccount(std::move(backup), replace);
        } catch (const ApiError& error) {
            refused = error.status();
            failure = errorText(std::current_exception());
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (!page)
            co_return;
        // Released before the signals: a handler of replaceAsked that calls restoreBackup straight
        // away would otherwise be turned back by the busy test.
        page->setBusy(false);
        // Only a first try asks; a 409 with replace already set is shown as an error. Failures
        // other than an ApiError leave refused empty, which never equals 409.
        if (refused == 409 && !replace) {
            emit page->replaceAsked(file);
        } else if (!failure.isEmpty()) {
            MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
        } else {
            // Every list of the collection reads the account again.
            invalidateCollectionValue(page->scope());
            // The count goes up by one so that its value differs from the last and its watchers
            // see a change.
            collectionImportEventProvider.set(
                page->scope(), page->scope().read(collectionImportEventProvider) + 1);
            MessageQueue::instance()->show(tr("Compte restauré"));
            emit page->restored();
        }
    }(this, read(collectionRepositoryProvider), std::move(backup), file, replace);
}

} // namespace lumora
