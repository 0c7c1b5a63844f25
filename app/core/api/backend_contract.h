#pragma once

#include <QString>
#include <QtGlobal>

// Every backend endpoint the client relies on, as paths under the base URL (…/api/v1). Query and
// body keys are snake_case and belong to the repository that makes the call. Identifiers are
// written in decimal. Repositories take their paths from here and nowhere else, so this file is
// the whole list of what the backend must answer.
namespace lumora::endpoints {

namespace detail {
inline QString withId(const char* prefix, qint64 id, const char* suffix = "") {
    return QString::fromLatin1(prefix) + QString::number(id) + QString::fromLatin1(suffix);
}
} // namespace detail

// Accounts. Login and registration answer `token` and `user`.
inline const QString authLogin = QStringLiteral("/auth/login");       // POST
inline const QString authRegister = QStringLiteral("/auth/register"); // POST
inline const QString authMe = QStringLiteral("/auth/me");             // GET
inline const QString authLogout = QStringLiteral("/auth/logout");     // POST

// Catalogue and collection.
inline const QString cards = QStringLiteral("/cards");                        // GET, paged
inline const QString cardsStats = QStringLiteral("/cards/stats");             // GET
inline const QString collectionRecent = QStringLiteral("/collection/recent"); // GET
inline const QString collectionImport = QStringLiteral("/collection/import"); // POST
// The record of imports (GET), and the undoing of one (POST).
inline const QString collectionImports = QStringLiteral("/collection/imports");
inline QString collectionImportUndo(qint64 importId) {
    return detail::withId("/collection/imports/", importId, "/undo");
}
inline const QString collectionExport = QStringLiteral("/collection/export"); // GET, CSV text
// Which catalogue the backend holds: generation, updatedAt, pricesDate and its size.
inline const QString catalogue = QStringLiteral("/catalogue"); // GET
// The collection's value on each of the last `days` days.
inline const QString collectionValueHistory = QStringLiteral("/collection/value-history"); // GET
// The owned printings that gained and lost the most over the last `days` days.
inline const QString collectionMovers = QStringLiteral("/collection/movers"); // GET
// The whole account in one JSON document, and back into an empty one (`replace=1`: any).
inline const QString accountBackup = QStringLiteral("/account/backup");   // GET
inline const QString accountRestore = QStringLiteral("/account/restore"); // POST
// A printing's prices on each of the last `days` days.
inline QString printingPrices(qint64 printingId) {
    return detail::withId("/printings/", printingId, "/prices");
} // GET
// POST owns the printing, DELETE disowns it.
inline QString collectionPrinting(qint64 printingId) {
    return detail::withId("/collection/printings/", printingId);
}
// PATCH: copies of the printing in one sub-collection.
inline QString collectionPrintingAllocation(qint64 printingId) {
    return detail::withId("/collection/printings/", printingId, "/allocation");
}
// A printing's lots (copies alike in finish, condition, language, purchase…): GET lists them,
// PATCH …/copies/{lotId} changes one.
inline QString collectionPrintingCopies(qint64 printingId) {
    return detail::withId("/collection/printings/", printingId, "/copies");
}
inline QString collectionPrintingLot(qint64 printingId, qint64 lotId) {
    return collectionPrintingCopies(printingId) + QStringLiteral("/") + QString::number(lotId);
}

// Sub-collections: GET lists, POST creates; PATCH renames, DELETE deletes one.
inline const QString subCollections = QStringLiteral("/sub-collections");
inline QString subCollection(qint64 id) {
    return detail::withId("/sub-collections/", id);
}

// Decks: GET lists, POST creates; GET, PATCH and DELETE one; POST copy; POST import.
inline const QString decks = QStringLiteral("/decks");
inline const QString deckImport = QStringLiteral("/decks/import");
inline QString deck(qint64 id) {
    return detail::withId("/decks/", id);
}
inline QString deckCopy(qint64 id) {
    return detail::withId("/decks/", id, "/copy");
}
inline QString deckValidation(qint64 id) {
    return detail::withId("/decks/", id, "/validate");
}
// POST: the deck's missing copies onto the wishlist.
inline QString deckWishlist(qint64 id) {
    return detail::withId("/decks/", id, "/wishlist");
}
inline QString deckAvailability(qint64 id) {
    return detail::withId("/decks/", id, "/availability");
}
inline QString deckExport(qint64 id) {
    return detail::withId("/decks/", id, "/export");
}
// POST adds copies of a card to a board.
inline QString deckCards(qint64 id) {
    return detail::withId("/decks/", id, "/cards");
}
// DELETE with the query `board` (or `is_sideboard`) takes a card (by the card's id) off a
// board; PATCH changes an entry (by the entry's id).
inline QString deckCard(qint64 deckId, qint64 cardId) {
    return detail::withId("/decks/", deckId, "/cards/") + QString::number(cardId);
}

// Wishlist: GET lists, POST adds; PATCH updates, DELETE removes one.
inline const QString wishlist = QStringLiteral("/wishlist");
inline const QString wishlistStats = QStringLiteral("/wishlist/stats"); // GET
inline QString wishlistItem(qint64 id) {
    return detail::withId("/wishlist/", id);
}
inline QString wishlistItemAcquire(qint64 id) {
    return detail::withId("/wishlist/", id, "/acquire");
}

// Goals: GET lists, POST creates; PATCH updates, DELETE deletes one.
inline const QString goals = QStringLiteral("/goals");
inline QString goal(qint64 id) {
    return detail::withId("/goals/", id);
}
inline QString goalProgress(qint64 id) {
    return detail::withId("/goals/", id, "/progress");
} // GET

} // namespace lumora::endpoints
