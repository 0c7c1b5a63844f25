/*
 * Turns each deck operation into one HTTP request and its answer into a model. The methods follow
 * one path: copy the client pointer, build the path, query or body, wait, then decode what there
 * is to return as a list, a record, a bare object or text. No deck is kept between calls, so
 * callers replace what they hold with the deck returned. Nothing is caught here: a failed request
 * or decoding passes straight to the caller.
 */
#include "features/decks/data/decks_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"

namespace lumora {

QCoro::Task<QList<DeckModel>> DecksRepository::getDecks() {
    // The local share of the client lives in the coroutine's frame, so the request can finish even
    // if the repository is destroyed meanwhile; no member is used after the co_await. The other
    // methods do the same.
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::decks);
    co_return response.list<DeckModel>();
}

QCoro::Task<QList<DeckModel>> DecksRepository::decksHolding(qint64 cardId) {
    const auto client = m_client;
    QueryParams query{{QStringLiteral("card_id"), cardId}};
    const ApiResponse response = co_await client->get(endpoints::decks, std::move(query));
    co_return response.list<DeckModel>();
}

QCoro::Task<DeckModel> DecksRepository::getDeck(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deck(id);
    const ApiResponse response = co_await client->get(path);
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<DeckModel> DecksRepository::createDeck(QString name, QString format,
                                                   QString description) {
    const auto client = m_client;
    json::Json body{{"name", json::fromText(name)}, {"format", json::fromText(format)}};
    // Left out when empty rather than sent as an empty text.
    if (!description.isEmpty())
        body["description"] = json::fromText(description);
    const ApiResponse response = co_await client->post(endpoints::decks, std::move(body));
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<DeckModel> DecksRepository::updateDeck(qint64 id, json::Json changes) {
    const auto client = m_client;
    const QString path = endpoints::deck(id);
    const ApiResponse response = co_await client->patch(path, std::move(changes));
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<> DecksRepository::deleteDeck(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deck(id);
    co_await client->del(path);
}

QCoro::Task<DeckModel> DecksRepository::copyDeck(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deckCopy(id);
    // The id in the path says it all; the body is an empty object.
    const ApiResponse response = co_await client->post(path, json::Json::object());
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<DeckImportResult> DecksRepository::importDeck(QString text, QString format,
                                                          QString fileName, QString name) {
    const auto client = m_client;
    json::Json body{{"text", json::fromText(text)}, {"format", json::fromText(format)}};
    // The two optional names are sent when they hold something; a key left out leaves the choice
    // to the backend.
    if (!fileName.isEmpty())
        body["file_name"] = json::fromText(fileName);
    if (!name.isEmpty())
        body["name"] = json::fromText(name);
    const ApiResponse response = co_await client->post(endpoints::deckImport, std::move(body));
    const json::Json& answer = response.bareObject();
    // The deck is required: an answer without it fails here, before the skipped lines are read.
    DeckImportResult result{.deck = json::requiredRecord<DeckModel>(answer, "deck"), .skipped = {}};
    // The lines left out are read as the collection's import reads them.
    result.skipped = ImportSummary::fromAnswer(answer).skipped;
    co_return result;
}

QCoro::Task<QString> DecksRepository::exportDeck(qint64 id, QString format) {
    const auto client = m_client;
    const QString path = endpoints::deckExport(id);
    // The export's body is not JSON, so the client is told to take it as plain text, and text()
    // gives it back.
    RequestOptions plainText;
    plainText.plainText = true;
    QueryParams query{{QStringLiteral("format"), format}};
    const ApiResponse response = co_await client->get(path, std::move(query), plainText);
    co_return response.text();
}

QCoro::Task<DeckModel> DecksRepository::addCard(qint64 deckId, DeckCardChoice card, qint64 quantity,
                                                QString board) {
    const auto client = m_client;
    const QString path = endpoints::deckCards(deckId);
    json::Json body{{"quantity", quantity}, {"board", json::fromText(board)}};
    // An id that is not set is left out of the body, not sent as null. At least one of the two has
    // to be set for the entry to name a card.
    if (card.cardId)
        body["card_id"] = *card.cardId;
    if (card.printingId)
        body["printing_id"] = *card.printingId;
    const ApiResponse response = co_await client->post(path, std::move(body));
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<DeckModel> DecksRepository::updateEntry(qint64 deckId, qint64 entryId,
                                                    json::Json changes) {
    const auto client = m_client;
    // The second id is the deck entry's here, while removeCard and removeFromBoard put a card's id
    // in the same place of the path; the two are not interchangeable.
    const QString path = endpoints::deckCard(deckId, entryId);
    const ApiResponse response = co_await client->patch(path, std::move(changes));
    co_return response.bareRecord<DeckModel>();
}

QCoro::Task<json::Json> DecksRepository::validate(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deckValidation(id);
    const ApiResponse response = co_await client->get(path);
    // Handed on undecoded; DeckValidation::fromJson reads it, leniently, where it is shown.
    co_return response.bareObject();
}

QCoro::Task<> DecksRepository::removeCard(qint64 deckId, qint64 cardId, bool fromSideboard) {
    const auto client = m_client;
    const QString path = endpoints::deckCard(deckId, cardId);
    // Sent as 1 or 0. The flag tells the sideboard from the rest, so it cannot name the commander
    // or maybe board; removeFromBoard can.
    QueryParams query{{QStringLiteral("is_sideboard"), fromSideboard ? 1 : 0}};
    co_await client->del(path, std::move(query));
}

QCoro::Task<> DecksRepository::removeFromBoard(qint64 deckId, qint64 cardId, QString board) {
    const auto client = m_client;
    const QString path = endpoints::deckCard(deckId, cardId);
    QueryParams query{{QStringLiteral("board"), board}};
    co_await client->del(path, std::move(query));
}

QCoro::Task<MissingWished> DecksRepository::wishMissing(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deckWishlist(id);
    const ApiResponse response = co_await client->post(path);
    const json::Json& answer = response.bareObject();
    MissingWished done;
    // The counts are required, so an answer that lacks one throws instead of reading as 0.
    done.added = json::requiredInt(answer, "added");
    done.raised = json::requiredInt(answer, "raised");
    done.already = json::requiredInt(answer, "already");
    co_return done;
}

QCoro::Task<json::Json> DecksRepository::availability(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::deckAvailability(id);
    const ApiResponse response = co_await client->get(path);
    // availabilityByEntry takes the counts per entry from it; the deck page reads the totals from
    // the same object.
    co_return response.bareObject();
}

} // namespace lumora
