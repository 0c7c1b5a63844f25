/*
 * Builds the two starting filters and derives edited ones from them. An edit copies the current
 * fields, overlays the changes that are present and wraps the result in a new shared object, so
 * holders of the old pointer keep seeing the old values.
 */
#include "features/collection/data/card_filter.h"

namespace lumora {

std::shared_ptr<const CardFilter> CardFilter::empty() {
    return std::make_shared<const CardFilter>();
}

std::shared_ptr<const CardFilter> CardFilter::emptyCollection() {
    return std::make_shared<const CardFilter>(Fields{.owned = 1});
}

std::shared_ptr<const CardFilter> CardFilter::copyWith(const Changes& changes) const {
    Fields next = m;
    if (changes.clearSearch)
        next.search.reset();
    else if (changes.search)
        next.search = changes.search;
    if (changes.colors)
        next.colors = *changes.colors;
    // A present value with the clear flag also set still ends as nullopt; with neither, the copied
    // rarity stays.
    if (changes.rarity || changes.clearRarity)
        next.rarity = changes.clearRarity ? std::nullopt : changes.rarity;
    if (changes.priceMin)
        next.priceMin = changes.priceMin;
    if (changes.priceMax)
        next.priceMax = changes.priceMax;
    if (changes.sort)
        next.sort = changes.sort;
    if (changes.direction)
        next.direction = changes.direction;
    if (changes.formatLegal || changes.clearFormat)
        next.formatLegal = changes.clearFormat ? std::nullopt : changes.formatLegal;
    if (changes.subCollectionId || changes.clearSubCollection)
        next.subCollectionId = changes.clearSubCollection ? std::nullopt : changes.subCollectionId;
    if (changes.includeDigital)
        next.includeDigital = *changes.includeDigital;
    return std::make_shared<const CardFilter>(std::move(next));
}

bool CardFilter::hasActiveFilters() const {
    // The optionals are tested for presence, not value, so a price bound of 0 counts as active.
    return !m.colors.isEmpty() || m.rarity || m.priceMin || m.priceMax || m.formatLegal ||
           m.subCollectionId || m.includeDigital;
}

} // namespace lumora
