#pragma once

#include "shared/models/deck_model.h"

#include <QCoroTask>
#include <memory>

namespace lumora {

class ApiClient;

// The user's decks on the backend. Stateless; one coroutine per request; failures are the
// client's ApiError, or a DecodeError for a body of the wrong shape.
class DecksRepository {
public:
    explicit DecksRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<QList<DeckModel>> getDecks();
    QCoro::Task<DeckModel> getDeck(qint64 id);
    // The validation answer as the backend sent it (valid, illegal_cards,
    // missing_from_collection).
    QCoro::Task<json::Json> validate(qint64 id);
    // `cardId` is the card's id, not the deck entry's.
    QCoro::Task<> removeCard(qint64 deckId, qint64 cardId, bool fromSideboard);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora
