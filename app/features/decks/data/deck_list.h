#pragma once

#include "core/list/list_roles.h"
#include "shared/models/deck_model.h"

#include <QStringList>

namespace lumora {

// The formats a new deck is offered, in the picker's order: key (what the backend takes) and
// label.
struct DeckFormat {
    QString key;
    QString label;
};
QList<DeckFormat> deckFormats();
// The label of a format key; an unknown key is shown as it is, capitalised.
QString deckFormatLabel(const QString& key);

// How the decks tab orders its list.
enum class DeckSort { Name, Format, Value, Cards, Newest };

// The decks whose name or format label holds `query` (case and accents aside), in `sort` order;
// ties go by name, then by id, so the order is stable.
QList<DeckModel> shownDecks(const QList<DeckModel>& decks, const QString& query, DeckSort sort);

} // namespace lumora

namespace lumora {

// What a row of the decks tab shows: the name, the format's badge, the card count, the colour
// identity (one pip each: letter, label, colour, in WUBRG order), the format's verdict (null while
// unknown), the copies the collection lacks (-1 while unknown), the value and whether the deck is
// public.
template <> struct ListRoles<DeckModel> {
    static constexpr const char* record = "deck";
    static const QList<ListRole<DeckModel>>& fields();
};

} // namespace lumora
