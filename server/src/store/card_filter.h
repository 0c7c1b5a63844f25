#pragma once

#include "store/card_query.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lumora::store {

// What a term of a card filter looks at.
enum class CardFilterField {
    Name,           // the name, folded (cards.name_key)
    Colours,        // the colour letters, "RG" (cards.colors)
    ColourIdentity, // the colour identity's letters (cards.color_identity)
    Type,           // the type line, folded (cards.type_key)
    LegalFormats,   // the formats the card may be played in, ",legacy,modern," (legal_formats)
    LowestPrice,    // the lowest price of any printing in either finish; none without a price
    Digital,        // 1 for a card that exists only online, else 0
    Rarities,       // the rarities of the card's printings
    Owners,         // the users who own a printing of the card
    SubCollections, // the sub-collections that hold a printing of the card
};

// How a term compares the field with its value.
enum class CardFilterOp {
    Contains,    // the text holds the value (a string) as SQL instr() finds it: bytes as they are
    ContainsAll, // the text holds each of the values (a list of strings)
    Equals,      // the number is the value (an integer)
    AtLeast,     // the number is at least the value (a double); a card without one never is
    AtMost,      // the number is at most the value (a double); a card without one never is
    Includes,    // the set holds the value (a string or an integer)
};

using CardFilterValue = std::variant<std::string, double, std::int64_t, std::vector<std::string>>;

struct CardFilterTerm {
    CardFilterField field;
    CardFilterOp op;
    CardFilterValue value;
};

// The terms a card must meet, every one of them, to be in `userId`'s card list for `query`. This
// is the one place that reads a query's filters: each way of answering a list (the SQL filter, the
// in-memory index) matches these terms as they stand, with the texts already trimmed and folded
// the way the stored keys are. A query without filters has no terms.
std::vector<CardFilterTerm> cardFilterTerms(std::int64_t userId, const CardQuery& query);

} // namespace lumora::store
