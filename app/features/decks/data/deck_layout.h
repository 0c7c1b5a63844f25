#pragma once

#include "core/list/list_roles.h"
#include "shared/models/deck_model.h"

#include <QHash>
#include <QStringList>

namespace lumora {

// A deck's entries by board, each in the deck's order.
struct DeckSections {
    QList<DeckCardModel> commander;
    QList<DeckCardModel> mainDeck;
    QList<DeckCardModel> sideboard;
    // Cards being considered, outside the deck.
    QList<DeckCardModel> maybe;

    static DeckSections of(const DeckModel& deck);
    // The copies of a board's entries.
    static qint64 copies(const QList<DeckCardModel>& entries);
};

// What the collection holds of one entry, as the backend's availability says.
struct EntryAvailability {
    qint64 owned = 0;
    qint64 missing = 0;
};
// By entry id; an answer of the wrong shape gives what could be read.
QHash<qint64, EntryAvailability> availabilityByEntry(const json::Json& answer);

// One row of the deck editor: the entry, and what the collection holds of it (none until the
// availability has come).
struct DeckEntryRow {
    DeckCardModel entry;
    std::optional<EntryAvailability> availability;

    qint64 id() const { return entry.id(); }
    bool operator==(const DeckEntryRow& other) const {
        return entry == other.entry && availability.has_value() == other.availability.has_value() &&
               (!availability || (availability->owned == other.availability->owned &&
                                  availability->missing == other.availability->missing));
    }
};

template <> struct ListRoles<DeckEntryRow> {
    static constexpr const char* record = "row";
    static const QList<ListRole<DeckEntryRow>>& fields();
};

// The backend's verdict on a deck, read leniently: `valid` is true only when it says true, a
// missing or null list is empty.
struct DeckValidation {
    bool valid = false;
    QStringList illegalCards;
    QStringList missingFromCollection;
    // One French sentence per rule the deck breaks.
    QStringList problems;

    static DeckValidation fromJson(const json::Json& answer);

    // Legal and every card in the collection: the green banner.
    bool complete() const { return valid && missingFromCollection.isEmpty(); }
    // "2 carte(s) illégale(s) · 1 manquante(s) en collection", the parts that apply.
    QString summary() const;
    // "Illégales : a, b, c…" and "Manquantes : …"; empty when there is nothing to name.
    QString illegalLine() const;
    QString missingLine() const;
};

// The figures a deck's charts draw, over the deck itself (commander and main deck; the sideboard
// and the cards considered left out), counted in copies.
struct DeckStats {
    // Spells (lands left out) by mana value: 0, 1, …, 6, then 7 and more.
    QList<qint64> curve = QList<qint64>(8, 0);
    // Copies of each colour's cards, WUBRG then colourless; a card of two colours counts for both.
    QList<qint64> colours = QList<qint64>(6, 0);
    // Copies by card type, in typeNames()' order; a card of two types (an artifact creature) counts
    // for both.
    QList<qint64> types;
    static const QStringList& typeNames(); // English type words, as type lines write them

    static DeckStats of(const DeckModel& deck);
};

// What the editor's add field asks for: "4 Forêt", "4x Forêt" or "Forêt" (one copy).
struct CardsToAdd {
    qint64 count = 1;
    QString name;

    // None when no name is left, or the count is not 1 to 250.
    static std::optional<CardsToAdd> parse(const QString& text);
};

// The state of one card on one board (0 copies: no entry), as an undo puts it back.
struct EntryState {
    qint64 cardId = 0;
    QString board;
    qint64 quantity = 0;
    std::optional<qint64> printingId;

    // What `deck` holds now of the card on that board.
    static EntryState in(const DeckModel& deck, qint64 cardId, const QString& board);
    bool operator==(const EntryState&) const = default;
};

} // namespace lumora
