#pragma once

#include "core/list/list_roles.h"
#include "shared/models/card_model.h"
#include "shared/models/deck_card_model.h"

namespace lumora {

// An amount as lists show it: two decimals, a point, then " €".
QString eurosText(double amount);

// What a row of a card list shows: the card's own fields, and its first printing's set, picture
// and price (the printing a tile stands for). Whether the user owns the card or wishes for it is
// live state, followed by CardStatus rather than read from the row.
template <> struct ListRoles<CardModel> {
    static constexpr const char* record = "card";
    static const QList<ListRole<CardModel>>& fields();
};

// What a row of a list of printings shows: the printing (its tile reads the rest from it), its
// set and rarity, picture and price.
template <> struct ListRoles<PrintingModel> {
    static constexpr const char* record = "printing";
    static const QList<ListRole<PrintingModel>>& fields();
};

// What a row of a deck's cards shows: the card's id (what a removal names), name, type line and
// picture, and the copies the deck holds.
template <> struct ListRoles<DeckCardModel> {
    static constexpr const char* record = "entry";
    static const QList<ListRole<DeckCardModel>>& fields();
};

} // namespace lumora
