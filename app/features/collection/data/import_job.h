#pragma once

#include "core/state/providers.h"
#include "features/collection/data/collection_repository.h"
#include "features/collection/data/import_text.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace lumora {

struct ImportJobState {
    // The preview of a list is on its way.
    bool previewing = false;
    // A confirmed import is being written.
    bool running = false;
    // What the list would add, line by line; none until a preview arrives, and again once the
    // list is imported or the preview is put away.
    std::shared_ptr<const ImportPreview> preview;
    // The list the preview is of (what a confirmation sends), and the file it came from.
    QString previewText;
    QString fileName;
    // Why the last preview could not be made; empty when it could.
    QString previewError;
    // The answer of the last import that went through; cleared when the next list is read.
    std::optional<ImportSummary> summary;
    // The text of the last list whose preview failed, for the field to get it back.
    QString keptText;
    // How the last picked file was read, when that was not UTF-8 ("Windows-1252" ...).
    QString encoding;
    // Counts the imports that ended (through or failed), and the previews that arrived.
    int ended = 0;
    int previews = 0;

    bool busy() const { return previewing || running; }
};

// The list being imported, from its preview to its import. It outlives the import pages: an
// import keeps going when the user leaves them, and its summary is there when they come back.
// Nothing is written before the user confirms the preview; the outcome is told by a transient
// message wherever the user is.
class ImportJob : public StateHolder<ImportJobState> {
    Q_OBJECT
public:
    ImportJob(std::shared_ptr<CollectionRepository> repository, ProviderContainer* scope);

    // Asks what importing the trimmed text would do; a blank one sends nothing. One list at a
    // time: a preview or an import already under way is said with a message.
    QCoro::Task<> preview(QString text, QString fileName = {}, QString encoding = {});
    // Reads and decodes a file, then asks its preview; a message instead when it cannot be
    // read, holds nothing, or a list is already under way. Returns the decoded text (none when
    // nothing was sent).
    std::optional<DecodedText> previewFile(const QString& path);
    // Imports the previewed list as the user confirmed it; the preview stays when this fails,
    // so that the user can try again.
    QCoro::Task<> confirm(ImportChoices choices);
    // Puts the preview away without importing anything.
    void discardPreview();

    // The failure text shown after "Erreur : " (a refused size gets its own sentence).
    static QString failureText(const std::exception_ptr& error);

private:
    bool refuseWhileBusy();

    std::shared_ptr<CollectionRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
};

extern const NotifierProvider<ImportJob> importJobProvider;

} // namespace lumora
