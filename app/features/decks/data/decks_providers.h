#pragma once

#include "core/state/list_holder.h"
#include "core/state/providers.h"
#include "features/decks/data/decks_repository.h"

#include <memory>

namespace lumora {

// The user's decks, loaded on first use; no page shows the list yet.
class DecksNotifier : public ListHolder<DeckModel> {
    Q_OBJECT
public:
    explicit DecksNotifier(std::shared_ptr<DecksRepository> repository)
        : ListHolder([repository] { return repository->getDecks(); }) {}
};

extern const Provider<std::shared_ptr<DecksRepository>> decksRepositoryProvider;
extern const NotifierProvider<DecksNotifier> decksProvider;
// One deck and its validation, by the deck's id; fetched when first watched, dropped with the
// last watcher.
extern const Family<qint64, FutureProvider<DeckModel>> deckDetailProvider;
extern const Family<qint64, FutureProvider<json::Json>> deckValidationProvider;

} // namespace lumora
