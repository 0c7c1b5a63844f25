#include "features/collection/data/import_job.h"

#include "core/api/api_error.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"

#include <QFile>

namespace lumora {

ImportJob::ImportJob(std::shared_ptr<CollectionRepository> repository, ProviderContainer* scope)
    : StateHolder({})
    , m_repository(std::move(repository))
    , m_scope(scope) {}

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

std::optional<DecodedText> ImportJob::runFile(const QString& path) {
    // One import at a time: a second file would otherwise be dropped without a word.
    if (state().running) {
        MessageQueue::instance()->showError(tr("Un import est déjà en cours"), 4000);
        return std::nullopt;
    }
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
    run(decoded.text, decoded.encoding == QStringLiteral("UTF-8") ? QString() : decoded.encoding);
    return decoded;
}

QCoro::Task<> ImportJob::run(QString text, QString encoding) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || state().running)
        co_return;
    ImportJobState starting;
    starting.running = true;
    starting.encoding = encoding;
    starting.ended = state().ended;
    setState(std::move(starting));

    QPointer<ImportJob> self(this);
    const auto repository = m_repository;
    std::optional<ImportSummary> summary;
    QString failure;
    try {
        const nlohmann::ordered_json answer = co_await repository->importText(trimmed);
        summary = ImportSummary::fromAnswer(answer);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    ImportJobState next;
    next.encoding = encoding;
    next.ended = self->state().ended + 1;
    if (summary) {
        next.summary = summary;
        if (self->m_scope) {
            invalidateCollectionValue(*self->m_scope);
            collectionImportEventProvider.set(
                *self->m_scope, self->m_scope->read(collectionImportEventProvider) + 1);
        }
        MessageQueue::instance()->show(summary->message());
    } else {
        next.keptText = trimmed;
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
    }
    self->setState(std::move(next));
}

const NotifierProvider<ImportJob>
    importJobProvider(QStringLiteral("importJobProvider"), Scope::Session, Lifetime::KeepAlive,
                      [](Ref& ref) {
                          return std::make_unique<ImportJob>(ref.read(collectionRepositoryProvider),
                                                             &ref.container());
                      });

} // namespace lumora
