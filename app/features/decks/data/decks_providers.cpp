/*
 * Wires the deck data together: one repository over the API client, the notifier that holds the
 * deck list, and three lookups by deck id for the deck itself, its validation and its
 * availability. The lookups are separate so that a page can invalidate one of them for one deck
 * and leave the others as they are.
 */
#include "features/decks/data/decks_providers.h"

#include "core/api/api_providers.h"

namespace lumora {

const Provider<std::shared_ptr<DecksRepository>> decksRepositoryProvider(
    QStringLiteral("decksRepositoryProvider"), Lifetime::KeepAlive,
    [](Ref& ref) { return std::make_shared<DecksRepository>(ref.read(apiClientProvider)); });

const NotifierProvider<DecksNotifier> decksProvider(QStringLiteral("decksProvider"), Scope::Session,
                                                    Lifetime::KeepAlive, [](Ref& ref) {
                                                        // The notifier gets its own share of the same
                                                        // repository the lookups below use.
                                                        return std::make_unique<DecksNotifier>(
                                                            ref.read(decksRepositoryProvider));
                                                    });

const Family<qint64, FutureProvider<DeckModel>> deckDetailProvider(
    QStringLiteral("deckDetailProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref, const qint64& id) { return ref.read(decksRepositoryProvider)->getDeck(id); });

const Family<qint64, FutureProvider<json::Json>> deckValidationProvider(
    QStringLiteral("deckValidationProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref, const qint64& id) { return ref.read(decksRepositoryProvider)->validate(id); });

const Family<qint64, FutureProvider<json::Json>> deckAvailabilityProvider(
    QStringLiteral("deckAvailabilityProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref, const qint64& id) { return ref.read(decksRepositoryProvider)->availability(id); });

} // namespace lumora
