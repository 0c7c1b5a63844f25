#pragma once

#include "core/list/list_roles.h"
#include "shared/models/card_model.h"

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

} // namespace lumora
