#pragma once

#include "features/collection/data/import_text.h"
#include "shared/models/deck_model.h"

#include <QCoroTask>
#include <memory>

namespace lumora {

class ApiClient;

// A deck made from a list, and the lines of the list that were left out.
struct DeckImportResult {
    DeckModel deck;
    QList<SkippedLine> skipped;
};

// What the wishlist did with a deck's missing copies.
struct MissingWished {
    qint64 added = 0;   // cards wished for anew
    qint64 raised = 0;  // wishes now for more copies
    qint64 already = 0; // wishes for enough copies already
};

// What a new deck entry names: a card, or one of its printings (the card, that printing
// preferred).
struct DeckCardChoice {
    std::optional<qint64> cardId;
    std::optional<qint64> printingId;
};

// The user's decks on the backend. Stateless; one coroutine per request; failures are the
// client's ApiError, or a DecodeError for a body of the wrong shape. The answers that change a
// deck give it as it now is.
class DecksRepository {
public:
    explicit DecksRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    // Each deck summed up: its colour identity, the format's verdict, what it lacks, its value.
    QCoro::Task<QList<DeckModel>> getDecks();
    QCoro::Task<DeckModel> getDeck(qint64 id);
    // The decks that hold the card, on any board, summed up as getDecks does.
    QCoro::Task<QList<DeckModel>> decksHolding(qint64 cardId);
    QCoro::Task<DeckModel> createDeck(QString name, QString format, QString description = {});
    // `changes` holds what changes (name, format, description, is_public); the rest stays.
    QCoro::Task<DeckModel> updateDeck(qint64 id, json::Json changes);
    QCoro::Task<> deleteDeck(qint64 id);
    // "<name> (copie)", its cards included.
    QCoro::Task<DeckModel> copyDeck(qint64 id);
    // A text list or a deck file's text; an empty name lets the list or the file's name give it.
    QCoro::Task<DeckImportResult> importDeck(QString text, QString format, QString fileName = {},
                                             QString name = {});
    // `format`: text, arena, mtgo or csv.
    QCoro::Task<QString> exportDeck(qint64 id, QString format);
    // `board`: main, sideboard, commander or maybe.
    QCoro::Task<DeckModel> addCard(qint64 deckId, DeckCardChoice card, qint64 quantity,
                                   QString board);
    // `changes` holds what changes of the entry (quantity, board, printing_id).
    QCoro::Task<DeckModel> updateEntry(qint64 deckId, qint64 entryId, json::Json changes);
    // The validation answer as the backend sent it (valid, illegal_cards,
    // missing_from_collection, problems).
    QCoro::Task<json::Json> validate(qint64 id);
    // `cardId` is the card's id, not the deck entry's.
    QCoro::Task<> removeCard(qint64 deckId, qint64 cardId, bool fromSideboard);
    // The card's entry on that one board.
    QCoro::Task<> removeFromBoard(qint64 deckId, qint64 cardId, QString board);
    // Every card the collection lacks copies of onto the wishlist, for that many copies, none
    // wished for twice.
    QCoro::Task<MissingWished> wishMissing(qint64 id);
    // Per entry: the copies owned, used by other decks, missing, and what the missing cost.
    QCoro::Task<json::Json> availability(qint64 id);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora
