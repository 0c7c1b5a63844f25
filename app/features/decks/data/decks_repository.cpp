/*
 * Sends one HTTP request per method and decodes the answer into deck models or, for the
 * validation, a plain JSON object. Nothing is cached or caught here, so a failure reaches whoever
 * awaits the task.
 */
#include "features/decks/data/decks_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"

namespace lumora {

QCoro::Task<QList<DeckModel>> DecksRepository::getDecks() {
    // The copy lives in the coroutine frame and keeps the client alive until the answer arrives,
    // even if the repository is destroyed meanwhile.
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::decks);
    co_return response.list<DeckModel>();
}

QCoro::Task<DeckModel> DecksRepository::getDeck(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deck(id);
    const ApiResponse response = co_await client->get(path);
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<json::Json> DecksRepository::validate(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deckValidation(id);
    const ApiResponse response = co_await client->get(path);
    co_return response.bareObject();
}

QCoro::Task<> DecksRepository::removeCard(qint64 deckId, qint64 cardId, bool fromSideboard) {
    const auto client = m_client;
    const QString path = endpoints::deckCard(deckId, cardId);
    // The flag travels as a number: 1 targets the sideboard entry, 0 the main one.
    QueryParams query{{QStringLiteral("is_sideboard"), fromSideboard ? 1 : 0}};
    co_await client->del(path, std::move(query));
}

} // namespace lumora
