/*
 * Maps the record name in a test table row to a C++ type, and turns JSON text into the parsed form
 * that records decode from. A QTest column can't hold a type, so rows store its name and the test
 * body hands a generic lambda to withRecordType, which calls it with an empty tag for the matching
 * type. A record needs a branch here before a row can name it.
 */
#pragma once

#include "shared/models/card_model.h"
#include "shared/models/deck_model.h"
#include "shared/models/goal_model.h"
#include "shared/models/sub_collection_model.h"
#include "shared/models/user_model.h"
#include "shared/models/wishlist_item_model.h"
#include "shared/models/wishlist_stats.h"

#include <QByteArray>
#include <QTest>

#include <type_traits>

namespace lumora::testing {

// Calls `visit(std::type_identity<Record>{})` for the record named `name`, so that one table
// row can name the record type it exercises.
template <typename Visit> auto withRecordType(const QByteArray& name, Visit visit) {
    // The return type is deduced from these branches, so a visitor must return the same type for
    // every record.
    if (name == "CardModel")
        return visit(std::type_identity<CardModel>{});
    if (name == "PrintingModel")
        return visit(std::type_identity<PrintingModel>{});
    if (name == "AllocationModel")
        return visit(std::type_identity<AllocationModel>{});
    if (name == "UserModel")
        return visit(std::type_identity<UserModel>{});
    if (name == "SubCollectionModel")
        return visit(std::type_identity<SubCollectionModel>{});
    if (name == "WishlistItemModel")
        return visit(std::type_identity<WishlistItemModel>{});
    if (name == "WishlistStats")
        return visit(std::type_identity<WishlistStats>{});
    if (name == "GoalModel")
        return visit(std::type_identity<GoalModel>{});
    if (name == "GoalProgress")
        return visit(std::type_identity<GoalProgress>{});
    if (name == "DeckModel")
        return visit(std::type_identity<DeckModel>{});
    if (name == "DeckCardModel")
        return visit(std::type_identity<DeckCardModel>{});
    // qFatal ends the program, so an unknown name needs no return value.
    qFatal("unknown record type %s", name.constData());
}

inline json::Json parse(const QByteArray& text) {
    return json::Json::parse(text.constData(), text.constData() + text.size());
}

// Smallest valid bodies, to be completed or spoilt by the tests.
inline const char* const minimalCard =
    R"({"id":1,"name":"Opt","cmc":1,"colors":["U"],"colorIdentity":["U"],"typeLine":"Instant"})";

} // namespace lumora::testing
