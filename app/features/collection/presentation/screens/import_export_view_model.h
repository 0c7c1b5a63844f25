#pragma once

#include "core/state/view_model.h"

#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

class ImportJob;
struct DecodedText;

// The import and export page. A list read here opens its preview; the list itself belongs to the
// app's import job, so it goes on when the page is left and its summary is here on return. The
// page also keeps the record of imports, each of which can be undone. The export, its dialog and
// the saving belong to the page.
class ImportExportViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A list is being previewed or imported.
    Q_PROPERTY(bool importing READ importing NOTIFY importChanged)
    // A preview waits to be confirmed (the page offers to go back to it).
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY importChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    // The last import's skipped lines: { raw, reason, text } each, text being "• raw — reason".
    Q_PROPERTY(QVariantList skipped READ skipped NOTIFY importChanged)
    Q_PROPERTY(QString skippedHeading READ skippedHeading NOTIFY importChanged)
    // The record of imports, newest first: { id, text, detail, undone } each.
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyChanged)
    Q_PROPERTY(QString historyError READ historyError NOTIFY historyChanged)
    // The address of the page a preview opens in.
    Q_PROPERTY(QUrl previewPage READ previewPage CONSTANT)

public:
    explicit ImportExportViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    bool importing() const;
    bool hasPreview() const;
    bool exporting() const { return m_exporting; }
    QVariantList skipped() const;
    QString skippedHeading() const;
    QVariantList history() const { return m_history; }
    bool historyLoading() const { return m_historyLoading; }
    QString historyError() const { return m_historyError; }

    // The paste field's text, read for its preview; a blank one sends nothing.
    Q_INVOKABLE void previewText(const QString& text);
    // A picked or dropped file (.csv, .txt, .tsv and the deck files .dek, .cod, .dck), read for
    // its preview; other files are refused with a message.
    Q_INVOKABLE void previewFile(const QUrl& file);
    // Undoes a whole import: every lot it changed goes back to what it was.
    Q_INVOKABLE void undoImport(qint64 importId);
    Q_INVOKABLE void reloadHistory();
    // `full` (the default: what the import reads back into the same copies, lots and places),
    // `generic` (the columns other trackers read) or `text` (a deck site's list).
    Q_INVOKABLE void exportCollection(const QString& format = QStringLiteral("full"));
    Q_INVOKABLE void copyToClipboard(const QString& text);
    Q_INVOKABLE void saveToFile(const QUrl& file, const QString& text);
    // Where the save dialog proposes to write the export, in the user's documents folder:
    // lumora_collection.csv, lumora_collection_generique.csv or lumora_liste.txt.
    Q_INVOKABLE static QUrl proposedExportFile(const QString& format = QStringLiteral("full"));
    // Whether a dragged file is one the import takes.
    Q_INVOKABLE static bool acceptsFile(const QUrl& file);
    // Reads a file the import takes into the job's preview; a message instead for any other
    // file, or one that cannot be read. Returns the decoded text (none when nothing was sent).
    static std::optional<DecodedText> previewLocalFile(ImportJob& job, const QUrl& file);
    static QUrl previewPage();
    // The file dialog's filter of the files the import takes.
    Q_INVOKABLE static QString fileFilter();
    // The file's path on this machine; empty when it is not a local file.
    static QString localPath(const QUrl& file);
    // The longest picked file's text the paste field shows (in characters).
    static constexpr qsizetype kLargestFieldText = 64 * 1024;

Q_SIGNALS:
    void importChanged();
    void exportingChanged();
    void historyChanged();
    // The field shows this text (a picked file's, or a failed preview's given back).
    void fieldTextRequested(const QString& text);
    // A preview is on its way: its page opens.
    void previewOpened();
    // An import went through: the field empties.
    void importSucceeded();
    // The export's text in its format, for its dialog.
    void csvReady(const QString& csv, const QString& format);

private:
    void followJob();

    ImportJob* m_job = nullptr;
    int m_seenEnded = 0;
    bool m_exporting = false;
    QVariantList m_history;
    bool m_historyLoading = false;
    QString m_historyError;
};

} // namespace lumora
