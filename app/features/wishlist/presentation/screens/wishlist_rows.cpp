/*
 * Defines, for each role name a wishlist tile can ask for, the function that computes its value
 * from an item. Display texts are formatted here, so the delegate receives finished strings;
 * missing prices, ceilings and notes become empty strings.
 */
#include "features/wishlist/presentation/screens/wishlist_rows.h"

#include "features/wishlist/presentation/screens/wishlist_view_model.h"

namespace lumora {

const QList<ListRole<WishlistItemModel>>& ListRoles<WishlistItemModel>::fields() {
    using Item = WishlistItemModel;
    // Built on first use and shared by later calls; the lambdas capture nothing and depend only on
    // the item they are given.
    static const QList<ListRole<Item>> roles = {
        {"card", [](const Item& item) { return QVariant::fromValue(item.card()); }},
        {"name", [](const Item& item) { return QVariant(item.card().name()); }},
        {"pictureSource", [](const Item& item) { return QVariant(item.card().pictureSource()); }},
        {"priceText",
         [](const Item& item) {
             return QVariant(item.cheapestPriceEur() ? eurosText(*item.cheapestPriceEur())
                                                     : QString());
         }},
        {"alert",
         [](const Item& item) {
             // An alert also needs a known price, so a tile does not show one beside an empty
             // price text.
             return QVariant(item.cheapestPriceEur() && item.priceAlertTriggered());
         }},
        {"ceilingText",
         [](const Item& item) {
             // No ceiling gives an empty text; otherwise the finish picks the wording. A ceiling
             // of 2.5 on a foil wish reads "Alerte foil : ≤ 2.50 €".
             return QVariant(
                 !item.maxPriceEur() ? QString()
                 : item.foil()
                     ? WishlistViewModel::tr("Alerte foil : ≤ %1")
                           .arg(eurosText(*item.maxPriceEur()))
                     : WishlistViewModel::tr("Alerte : ≤ %1").arg(eurosText(*item.maxPriceEur())));
         }},
        {"foil", [](const Item& item) { return QVariant(item.foil()); }},
        {"quantity", [](const Item& item) { return QVariant(item.quantity()); }},
        {"note", [](const Item& item) { return QVariant(item.notes().value_or(QString())); }},
        {"priceField",
         [](const Item& item) {
             // The editable form of the ceiling, without the currency sign: 2.5 gives "2.5" here
             // and "2.50 €" in ceilingText.
             return QVariant(WishlistViewModel::priceFieldText(item.maxPriceEur()));
         }},
        {"noteField", [](const Item& item) { return QVariant(item.notes().value_or(QString())); }},
    };
    return roles;
}

} // namespace lumora
