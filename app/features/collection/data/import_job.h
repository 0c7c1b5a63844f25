#pragma once

#include "core/state/providers.h"
#include "features/collection/data/import_text.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace lumora {

class CollectionRepository;

struct ImportJobState {
    bool running = false;
    // The answer of the last import that went through; cleared when the next one starts.
    std::optional<ImportSummary> summary;
    // The text of the last import that failed, for the field to get it back.
    QString keptText;
    // How the last picked file was read, when that was not UTF-8 ("Windows-1252" ...).
    QString encoding;
    // Counts the imports that ended (through or failed).
    int ended = 0;
};

// The import that is running or ran last. It outlives the import page: an import keeps going
// when the user leaves the page, and its summary is there when they come back. Its outcome is
// told by a transient message wherever the user is.
class ImportJob : public StateHolder<ImportJobState> {
    Q_OBJECT
public:
    ImportJob(std::shared_ptr<CollectionRepository> repository, ProviderContainer* scope);

    // Imports the trimmed text; a blank one sends nothing. One import at a time.
    QCoro::Task<> run(QString text, QString encoding = {});
    // Reads, decodes and imports a file; a message instead when it cannot be read, holds nothing,
    // or an import is already running. Returns the decoded text (none when nothing was sent).
    std::optional<DecodedText> runFile(const QString& path);

    // The failure text shown after "Erreur : " (a refused size gets its own sentence).
    static QString failureText(const std::exception_ptr& error);

private:
    std::shared_ptr<CollectionRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
};

extern const NotifierProvider<ImportJob> importJobProvider;

} // namespace lumora
