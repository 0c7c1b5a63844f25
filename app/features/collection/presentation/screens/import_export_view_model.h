#pragma once

#include "core/state/view_model.h"

#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class ImportJob;

// The import and export page. The import itself belongs to the app's import job, so it goes on
// when the page is left and its summary is here on return; the export, its dialog and the
// saving belong to the page.
class ImportExportViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool importing READ importing NOTIFY importChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    // The last import's skipped lines: { raw, reason, text } each, text being "• raw — reason".
    Q_PROPERTY(QVariantList skipped READ skipped NOTIFY importChanged)
    Q_PROPERTY(QString skippedHeading READ skippedHeading NOTIFY importChanged)
    // Said only when the last file was not UTF-8: "Fichier lu en Windows-1252".
    Q_PROPERTY(QString encodingNote READ encodingNote NOTIFY importChanged)

public:
    explicit ImportExportViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    bool importing() const;
    bool exporting() const { return m_exporting; }
    QVariantList skipped() const;
    QString skippedHeading() const;
    QString encodingNote() const;

    // The paste field's text; a blank one sends nothing.
    Q_INVOKABLE void importText(const QString& text);
    // A picked or dropped file (.csv, .txt); other files are refused with a message.
    Q_INVOKABLE void importFile(const QUrl& file);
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
    // The file's path on this machine; empty when it is not a local file.
    static QString localPath(const QUrl& file);

Q_SIGNALS:
    void importChanged();
    void exportingChanged();
    // The field shows this text (a picked file's, or a failed import's given back).
    void fieldTextRequested(const QString& text);
    // An import went through: the field empties.
    void importSucceeded();
    // The export's text in its format, for its dialog.
    void csvReady(const QString& csv, const QString& format);

private:
    void followJob();

    ImportJob* m_job = nullptr;
    int m_seenEnded = 0;
    bool m_exporting = false;
};

} // namespace lumora
