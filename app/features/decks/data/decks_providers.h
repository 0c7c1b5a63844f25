#pragma once

#include "core/state/providers.h"
#include "features/decks/data/decks_notifier.h"
#include "features/decks/data/decks_repository.h"

#include <memory>

namespace lumora {

extern const Provider<std::shared_ptr<DecksRepository>> decksRepositoryProvider;
// The user's decks, summed up, loaded on first use and kept for the session.
extern const NotifierProvider<DecksNotifier> decksProvider;
// One deck and its validation, by the deck's id; fetched when first watched, dropped with the
// last watcher.
extern const Family<qint64, FutureProvider<DeckModel>> deckDetailProvider;
extern const Family<qint64, FutureProvider<json::Json>> deckValidationProvider;
extern const Family<qint64, FutureProvider<json::Json>> deckAvailabilityProvider;

} // namespace lumora
