/*
 * Sends pasted text or a file to the shared import job, lists and undoes past imports, and exports
 * the collection to the clipboard or to a file. The job owns the preview and import state: the
 * getters read it on demand, and followJob turns its changes into signals. History, undo and
 * export go to the repository instead, whose answers arrive later through deliverTo and then
 * update the fields here. A failed undo, export or save ends as a message, a failed history load
 * as m_historyError.
 */
#include "features/collection/presentation/screens/import_export_view_model.h"

#include "core/async/delivered.h"
#include "core/messages/message_queue.h"
#include "core/storage/local_file.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/import_job.h"
#include "features/collection/presentation/screens/import_preview_view_model.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>

namespace lumora {

// The kept text is sent through the event loop because no outside receiver can be connected while
// the constructor runs. The lambda reads keptText when it runs, not when it is queued, and Qt
// drops the call if this object is destroyed first.
ImportExportViewModel::ImportExportViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    m_job = read(importJobProvider);
    // Taken before watching, so an import that ended before this page was opened is not announced
    // again as a success.
    m_seenEnded = m_job->state().ended;
    // A failed preview's text comes back into the field, also after the page was left.
    if (!m_job->state().busy() && !m_job->state().keptText.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { emit fieldTextRequested(m_job->state().keptText); },
            Qt::QueuedConnection);
    watch(importJobProvider, [this] { followJob(); });
    reloadHistory();
}

void ImportExportViewModel::followJob() {
    const ImportJobState& state = m_job->state();
    if (state.ended != m_seenEnded) {
        // Stored before the signals go out, so a job change set off by one of their receivers does
        // not announce the same end twice.
        m_seenEnded = state.ended;
        // A new end with a summary and no preview left is an import that went through; the history
        // is read again to show its record.
        if (state.summary && !state.preview) {
            emit importSucceeded();
            reloadHistory();
        }
    }
    if (!state.busy() && !state.previewError.isEmpty() && !state.keptText.isEmpty())
        emit fieldTextRequested(state.keptText);
    // Sent on any job change, since importing, hasPreview and the skipped lines are all computed
    // from the job's state and have no copy here.
    emit importChanged();
}

bool ImportExportViewModel::importing() const {
    return m_job->state().busy();
}

bool ImportExportViewModel::hasPreview() const {
    return m_job->state().preview != nullptr;
}

QVariantList ImportExportViewModel::skipped() const {
    QVariantList lines;
    if (const auto& summary = m_job->state().summary) {
        // Both values go into one arg call, which fills the places in a single pass: a raw line
        // that itself contains %2 is shown as written.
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

void ImportExportViewModel::previewText(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    const bool wasBusy = m_job->state().busy();
    m_job->preview(text);
    // The page opens when this call took the job from idle to previewing. A text sent while the
    // job was already busy opens nothing.
    if (!wasBusy && m_job->state().previewing)
        emit previewOpened();
}

QString ImportExportViewModel::localPath(const QUrl& file) {
    return localFilePath(file);
}

namespace {

// The one list behind acceptsFile and fileFilter, so the dialog and the drop agree. Entries are
// lower case and without the dot, as both callers add it. It is returned by reference because
// acceptsFile takes cbegin and cend from two calls, which must belong to the same list. The
// refusal message in previewLocalFile spells the suffixes out and has to be changed along with it.
const QStringList& importedSuffixes() {
    static const QStringList suffixes{QStringLiteral("csv"), QStringLiteral("txt"),
                                      QStringLiteral("tsv"), QStringLiteral("dek"),
                                      QStringLiteral("cod"), QStringLiteral("dck")};
    return suffixes;
}

} // namespace

bool ImportExportViewModel::acceptsFile(const QUrl& file) {
    // Lower case lets "Deck.DEK" match "dek"; the dot added below keeps a file named "mycsv" out.
    const QString name = file.fileName().toLower();
    return !localPath(file).isEmpty() &&
           std::any_of(importedSuffixes().cbegin(), importedSuffixes().cend(),
                       [&name](const QString& suffix) { return name.endsWith(u'.' + suffix); });
}

QString ImportExportViewModel::fileFilter() {
    QStringList patterns;
    for (const QString& suffix : importedSuffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    // Qt file dialogs expect the patterns between parentheses, parted by spaces: (*.csv *.txt
    // *.tsv *.dek *.cod *.dck).
    return tr("Listes de cartes et decks (%1)").arg(patterns.join(u' '));
}

QUrl ImportExportViewModel::previewPage() {
    return ImportPreviewViewModel::page();
}

// Static and given the job, so it can be used without an instance of this page. The suffix is
// checked before anything is read.
std::optional<DecodedText> ImportExportViewModel::previewLocalFile(ImportJob& job,
                                                                   const QUrl& file) {
    if (!acceptsFile(file)) {
        MessageQueue::instance()->showError(
            tr("Ce fichier n'est ni une liste de cartes (.csv, .tsv, .txt) ni un deck (.dek, .cod, "
               ".dck)"),
            4000);
        return std::nullopt;
    }
    return job.previewFile(localPath(file));
}

void ImportExportViewModel::previewFile(const QUrl& file) {
    if (file.isEmpty())
        return; // the dialog was cancelled
    if (const auto decoded = previewLocalFile(*m_job, file)) {
        // A list of a few screens goes into the field to be seen and mended; a large file's
        // text would take the field seconds to lay out, and is read in the preview anyway.
        if (decoded->text.size() <= kLargestFieldText)
            emit fieldTextRequested(decoded->text);
        // The preview opens for a long text too: 65536 characters still go into the field, 65537
        // do not.
        emit previewOpened();
    }
}

// A failed load keeps the records already shown and sets the error; a good one replaces them and
// clears the error, as failure is then empty. The records are dereferenced under an empty failure
// alone.
void ImportExportViewModel::reloadHistory() {
    m_historyLoading = true;
    emit historyChanged();
    deliverTo<QList<ImportRecord>>(
        this, read(collectionRepositoryProvider)->importHistory(),
        [this](std::optional<QList<ImportRecord>> records, QString failure) {
            m_historyLoading = false;
            m_historyError = failure;
            if (failure.isEmpty()) {
                m_history.clear();
                const QLocale locale;
                for (const ImportRecord& record : *records) {
                    const QString name =
                        record.fileName.isEmpty() ? tr("Texte collé") : record.fileName;
                    // tr puts the number of copies in %n and picks the plural form, then arg puts
                    // the local date in %1.
                    QString detail = tr("%1 · %n exemplaire(s)", nullptr, int(record.copies))
                                         .arg(locale.toString(record.createdAt.toLocalTime(),
                                                              QLocale::ShortFormat));
                    if (record.skipped > 0)
                        detail += tr(" · %n ligne(s) ignorée(s)", nullptr, int(record.skipped));
                    if (record.undoneAt.isValid())
                        detail += tr(" · annulé");
                    m_history.append(
                        QVariantMap{{QStringLiteral("id"), record.id},
                                    {QStringLiteral("text"), name},
                                    {QStringLiteral("detail"), detail},
                                    {QStringLiteral("undone"), record.undoneAt.isValid()}});
                }
            }
            emit historyChanged();
        });
}

void ImportExportViewModel::undoImport(qint64 importId) {
    deliverTo(
        this, read(collectionRepositoryProvider)->undoImport(importId), [this](QString failure) {
            if (!failure.isEmpty()) {
                MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
                return;
            }
            // The cached collection value is dropped before the event is raised, so whoever reacts
            // to the event does not read the old one. The event is a counter: going from 3 to 4 is
            // what makes it a change.
            invalidateCollectionValue(scope());
            collectionImportEventProvider.set(scope(), read(collectionImportEventProvider) + 1);
            MessageQueue::instance()->show(
                tr("Import annulé : la collection est revenue à son état "
                   "d'avant"),
                4000);
            reloadHistory();
        });
}

void ImportExportViewModel::exportCollection(const QString& format) {
    if (m_exporting)
        return;
    // Any format other than generic or text falls back to full, and csvReady reports the format
    // really used, not the one asked for.
    const QString chosen =
        format == u"generic" || format == u"text" ? format : QStringLiteral("full");
    m_exporting = true;
    emit exportingChanged();
    deliverTo<QString>(this, read(collectionRepositoryProvider)->exportCollection(chosen),
                       [this, chosen](std::optional<QString> csv, QString failure) {
                           if (csv)
                               emit csvReady(*csv, chosen);
                           else
                               MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
                           // Cleared after csvReady, so an export asked for by a receiver of that
                           // signal during its call is still ignored.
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
    // An unknown format gets the full export's name, matching the fallback in exportCollection.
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
    // The result holds a failure text, so an empty optional means the file was written.
    if (const auto failure = writeWholeFile(path, text.toUtf8())) {
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(*failure));
        return;
    }
    MessageQueue::instance()->show(tr("Enregistré : %1").arg(path));
}

} // namespace lumora
