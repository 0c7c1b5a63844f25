/*
 * Takes one card list through a preview and then its import, publishing each step as a new
 * ImportJobState. A file is decoded and passed to the preview step, which stores the trimmed text;
 * confirming sends that stored text, so what is imported is what was previewed. The busy flags are
 * checked and set before a coroutine first suspends, which keeps requests from overlapping, and
 * after each wait the code makes sure the job still exists before touching it.
 */
#include "features/collection/data/import_job.h"

#include "core/api/api_error.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"

#include <QFile>
#include <QFileInfo>

namespace lumora {

ImportJob::ImportJob(std::shared_ptr<CollectionRepository> repository, ProviderContainer* scope)
    : StateHolder({})
    , m_repository(std::move(repository))
    , m_scope(scope) {}

// Rethrows the stored exception to choose the text by its type, so the pointer must not be null.
// Being static, it can still run when the job was destroyed during a wait.
QString ImportJob::failureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& apiError) {
        if (apiError.status() == 413)
            return tr("ce fichier est trop volumineux pour le serveur ; découpe-le en plusieurs "
                      "fichiers plus petits et importe-les l'un après l'autre.");
        return apiError.text();
    } catch (...) {
        return errorText(error);
    }
}

// Returns true when the caller must stop; the message has then already been shown.
bool ImportJob::refuseWhileBusy() {
    // One list at a time: a second one would otherwise be dropped without a word.
    if (!state().busy())
        return false;
    MessageQueue::instance()->showError(tr("Un import est déjà en cours"), 4000);
    return true;
}

std::optional<DecodedText> ImportJob::previewFile(const QString& path) {
    if (refuseWhileBusy())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageQueue::instance()->showError(tr("Impossible de lire ce fichier"), 4000);
        return std::nullopt;
    }
    DecodedText decoded = decodeImportBytes(file.readAll());
    if (decoded.text.trimmed().isEmpty()) {
        MessageQueue::instance()->showError(tr("Ce fichier est vide"), 4000);
        return std::nullopt;
    }
    // The task is not awaited: a QCoro task starts at once and runs on by itself, so this function
    // returns while the answer is still pending. An empty encoding stands for UTF-8.
    preview(decoded.text, QFileInfo(path).fileName(),
            decoded.encoding == QStringLiteral("UTF-8") ? QString() : decoded.encoding);
    return decoded;
}

QCoro::Task<> ImportJob::preview(QString text, QString fileName, QString encoding) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || refuseWhileBusy())
        co_return;
    // A blank state drops the earlier preview, summary, error and kept text; only the two counters
    // are carried over.
    ImportJobState starting;
    starting.previewing = true;
    starting.previewText = trimmed;
    starting.fileName = fileName;
    starting.encoding = encoding;
    starting.ended = state().ended;
    starting.previews = state().previews;
    setState(std::move(starting));

    // The job may be destroyed during the wait: the QPointer then reads null, while the local
    // shared pointer keeps the repository alive for its call.
    QPointer<ImportJob> self(this);
    const auto repository = m_repository;
    std::shared_ptr<const ImportPreview> preview;
    QString failure;
    try {
        preview =
            std::make_shared<const ImportPreview>(co_await repository->previewImport(trimmed));
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    ImportJobState next = self->state();
    next.previewing = false;
    if (preview) {
        next.preview = std::move(preview);
        ++next.previews;
    } else {
        next.previewText.clear();
        next.previewError = failure;
        next.keptText = trimmed;
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
    }
    self->setState(std::move(next));
}

QCoro::Task<> ImportJob::confirm(ImportChoices choices) {
    if (!state().preview || state().busy())
        co_return;
    // Copied whole, so the preview and its text are still there if the import fails.
    ImportJobState starting = state();
    starting.running = true;
    setState(std::move(starting));
    choices.fileName = state().fileName;

    QPointer<ImportJob> self(this);
    const auto repository = m_repository;
    std::optional<ImportSummary> summary;
    QString failure;
    try {
        const nlohmann::ordered_json answer =
            co_await repository->importConfirmed(state().previewText, std::move(choices));
        summary = ImportSummary::fromAnswer(answer);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    ImportJobState next = self->state();
    next.running = false;
    ++next.ended;
    if (summary) {
        next.summary = summary;
        // Without a preview, a second confirmation of the same list returns at the first check.
        next.preview.reset();
        next.previewText.clear();
        // The container may be gone by now. The event counter moves on by one, say from 2 to 3,
        // only after the collection's values were invalidated.
        if (self->m_scope) {
            invalidateCollectionValue(*self->m_scope);
            collectionImportEventProvider.set(
                *self->m_scope, self->m_scope->read(collectionImportEventProvider) + 1);
        }
        MessageQueue::instance()->show(summary->message());
    } else {
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
    }
    self->setState(std::move(next));
}

void ImportJob::discardPreview() {
    // A running import still has its preview in the state, so the busy check is what keeps it from
    // being cleared meanwhile.
    if (!state().preview || state().busy())
        return;
    ImportJobState next = state();
    next.preview.reset();
    next.previewText.clear();
    setState(std::move(next));
}

const NotifierProvider<ImportJob>
    importJobProvider(QStringLiteral("importJobProvider"), Scope::Session, Lifetime::KeepAlive,
                      [](Ref& ref) {
                          return std::make_unique<ImportJob>(ref.read(collectionRepositoryProvider),
                                                             &ref.container());
                      });

} // namespace lumora
