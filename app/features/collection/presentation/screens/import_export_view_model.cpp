#include "features/collection/presentation/screens/import_export_view_model.h"

#include "core/messages/message_queue.h"
#include "core/storage/local_file.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/import_job.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>

namespace lumora {

namespace {

QCoro::Task<> runExport(QPointer<ImportExportViewModel> page,
                        std::shared_ptr<CollectionRepository> repository, QString format,
                        std::function<void(std::optional<QString>, QString)> done) {
    std::optional<QString> csv;
    QString failure;
    try {
        csv = co_await repository->exportCollection(format);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (page)
        done(std::move(csv), std::move(failure));
}

} // namespace

ImportExportViewModel::ImportExportViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    m_job = read(importJobProvider);
    m_seenEnded = m_job->state().ended;
    // A failed import's text comes back into the field, also after the page was left.
    if (!m_job->state().running && !m_job->state().keptText.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { emit fieldTextRequested(m_job->state().keptText); },
            Qt::QueuedConnection);
    watch(importJobProvider, [this] { followJob(); });
}

void ImportExportViewModel::followJob() {
    const ImportJobState& state = m_job->state();
    if (state.ended != m_seenEnded) {
        m_seenEnded = state.ended;
        if (state.summary)
            emit importSucceeded();
        else if (!state.keptText.isEmpty())
            emit fieldTextRequested(state.keptText);
    }
    emit importChanged();
}

bool ImportExportViewModel::importing() const {
    return m_job->state().running;
}

QVariantList ImportExportViewModel::skipped() const {
    QVariantList lines;
    if (const auto& summary = m_job->state().summary) {
        for (const SkippedLine& line : summary->skipped)
            lines.append(QVariantMap{
                {QStringLiteral("raw"), line.raw},
                {QStringLiteral("reason"), line.reason},
                {QStringLiteral("text"), QStringLiteral("• %1 — %2").arg(line.raw, line.reason)}});
    }
    return lines;
}

QString ImportExportViewModel::skippedHeading() const {
    const auto& summary = m_job->state().summary;
    if (!summary || summary->skipped.isEmpty())
        return {};
    return tr("Lignes ignorées (%1)").arg(summary->skipped.size());
}

QString ImportExportViewModel::encodingNote() const {
    const QString& encoding = m_job->state().encoding;
    return encoding.isEmpty() ? QString() : tr("Fichier lu en %1").arg(encoding);
}

void ImportExportViewModel::importText(const QString& text) {
    m_job->run(text);
}

QString ImportExportViewModel::localPath(const QUrl& file) {
    return localFilePath(file);
}

bool ImportExportViewModel::acceptsFile(const QUrl& file) {
    const QString name = file.fileName().toLower();
    return !localPath(file).isEmpty() && (name.endsWith(u".csv") || name.endsWith(u".txt"));
}

void ImportExportViewModel::importFile(const QUrl& file) {
    if (file.isEmpty())
        return; // the dialog was cancelled
    if (!acceptsFile(file)) {
        MessageQueue::instance()->showError(
            tr("Seuls les fichiers .csv et .txt peuvent être importés"), 4000);
        return;
    }
    if (const auto decoded = m_job->runFile(localPath(file)))
        emit fieldTextRequested(decoded->text);
}

void ImportExportViewModel::exportCollection(const QString& format) {
    if (m_exporting)
        return;
    const QString chosen =
        format == u"generic" || format == u"text" ? format : QStringLiteral("full");
    m_exporting = true;
    emit exportingChanged();
    runExport(this, read(collectionRepositoryProvider), chosen,
              [this, chosen](std::optional<QString> csv, QString failure) {
                  if (csv)
                      emit csvReady(*csv, chosen);
                  else
                      MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
                  m_exporting = false;
                  emit exportingChanged();
              });
}

void ImportExportViewModel::copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    MessageQueue::instance()->show(tr("Copié dans le presse-papier"), 4000);
}

QUrl ImportExportViewModel::proposedExportFile(const QString& format) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString name = format == u"generic" ? QStringLiteral("lumora_collection_generique.csv")
                         : format == u"text"  ? QStringLiteral("lumora_liste.txt")
                                              : QStringLiteral("lumora_collection.csv");
    return QUrl::fromLocalFile(folder + u'/' + name);
}

void ImportExportViewModel::saveToFile(const QUrl& file, const QString& text) {
    if (file.isEmpty())
        return; // the dialog was cancelled
    const QString path = localPath(file);
    if (path.isEmpty()) {
        MessageQueue::instance()->showError(
            tr("Erreur : %1")
                .arg(tr("« %1 » n'est pas un fichier de cet ordinateur").arg(file.toString())));
        return;
    }
    if (const auto failure = writeWholeFile(path, text.toUtf8())) {
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(*failure));
        return;
    }
    MessageQueue::instance()->show(tr("Enregistré : %1").arg(path));
}

} // namespace lumora
