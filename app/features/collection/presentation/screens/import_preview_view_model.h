#pragma once

#include "core/state/view_model.h"
#include "features/collection/presentation/widgets/import_preview_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class ImportJob;
class SubCollectionsNotifier;

// The preview of a list before it is imported: its table, what the ticked lines add, where the
// copies go, and the import of what the user confirmed. The list is the app's import job's, so
// the preview is still there when the page is left and opened again.
class ImportPreviewViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ImportPreviewModel* rows READ rows CONSTANT)
    // The preview page's own address, for the pages that open it.
    Q_PROPERTY(QUrl page READ page CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY stateChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY stateChanged)
    // Why the preview could not be made; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY stateChanged)
    // "12 lignes reconnues · 2 à choisir · 3 ignorées".
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY stateChanged)
    // Said when lines named no set and the card's newest paper printing was taken.
    Q_PROPERTY(QString newestNote READ newestNote NOTIFY stateChanged)
    // "Fichier lu en Windows-1252" when the file was not UTF-8.
    Q_PROPERTY(QString encodingNote READ encodingNote NOTIFY stateChanged)
    // Both notes, one a line.
    Q_PROPERTY(QString notes READ notes NOTIFY stateChanged)
    // "Importer 14 exemplaires".
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY countsChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY countsChanged)
    // Where the copies go: the unassigned copies first, then each sub-collection ({id, name}).
    Q_PROPERTY(QVariantList destinations READ destinations NOTIFY destinationsChanged)
    Q_PROPERTY(int destination READ destination WRITE setDestination NOTIFY destinationChanged)
    // The destinations as a menu's entries ({text, value}, the value being the index).
    Q_PROPERTY(QVariantList destinationEntries READ destinationEntries NOTIFY destinationsChanged)
    Q_PROPERTY(QString destinationName READ destinationName NOTIFY destinationChanged)
    // The copies replace what the chosen sub-collection holds (never the unassigned copies).
    Q_PROPERTY(bool replace READ replace WRITE setReplace NOTIFY destinationChanged)

public:
    explicit ImportPreviewViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    static constexpr auto pageAddress = "qrc:/Lumora/Collection/ImportPreviewScreen.qml";
    static QUrl page() { return QUrl(QString::fromLatin1(pageAddress)); }

    ImportPreviewModel* rows() { return &m_rows; }
    bool loading() const;
    bool importing() const;
    bool hasPreview() const;
    QString errorText() const;
    QString fileName() const;
    QString summaryText() const;
    QString newestNote() const;
    QString encodingNote() const;
    QString notes() const;
    QVariantList destinationEntries() const;
    QString destinationName() const;
    QString confirmText() const;
    bool canConfirm() const;
    QVariantList destinations() const;
    int destination() const { return m_destination; }
    void setDestination(int destination);
    bool replace() const { return m_replace && m_destination > 0; }
    void setReplace(bool replace);

    // Imports the ticked lines, with the printings chosen, into the chosen place.
    Q_INVOKABLE void confirm();
    // Puts the preview away; nothing is imported.
    Q_INVOKABLE void discard();

Q_SIGNALS:
    void stateChanged();
    void countsChanged();
    void destinationsChanged();
    void destinationChanged();
    // The import went through: the page closes.
    void imported();

private:
    void followJob();

    ImportJob* m_job = nullptr;
    SubCollectionsNotifier* m_subCollections = nullptr;
    ImportPreviewModel m_rows;
    int m_seenEnded = 0;
    int m_destination = 0;
    bool m_replace = false;
};

} // namespace lumora
