#pragma once

#include "core/state/list_holder.h"
#include "features/decks/data/decks_repository.h"

#include <memory>

namespace lumora {

// The user's decks, each summed up, for the session. Every change is sent, shown in the list
// at once where the answer allows (a rename, a removal), and then the list is asked for again:
// the summaries (verdict, missing copies, value) are the backend's to compute. A failure passes
// to the caller; the list asked for again shows what the backend holds.
class DecksNotifier : public ListHolder<DeckModel> {
    Q_OBJECT
public:
    explicit DecksNotifier(std::shared_ptr<DecksRepository> repository)
        : ListHolder([repository] { return repository->getDecks(); })
        , m_repository(std::move(repository)) {}

    QCoro::Task<DeckModel> create(QString name, QString format);
    QCoro::Task<DeckModel> rename(qint64 id, QString name);
    QCoro::Task<DeckModel> duplicate(qint64 id);
    QCoro::Task<DeckImportResult> importDeck(QString text, QString format, QString fileName);
    // Deletes the deck and returns it as it was, cards included, for `restore`.
    QCoro::Task<DeckModel> remove(qint64 id);
    // Makes the deck again from what `remove` returned: its name, format, description, entries
    // (board, copies, preferred printing) and whether it was public. It comes back with a new id
    // (and, if public, a new address).
    QCoro::Task<DeckModel> restore(DeckModel deck);

private:
    // Shows `items` now and asks for the list again.
    void showThenReload(QList<DeckModel> items);

    std::shared_ptr<DecksRepository> m_repository;
};

} // namespace lumora
