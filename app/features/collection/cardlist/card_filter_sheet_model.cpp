/*
 * Edits one of two shared filters, the catalogue's or the collection's, without keeping a copy of
 * it. Getters read the provider that the target selects, and each choice builds a new filter from
 * the current one and sets it there; the watches then tell the page to read again. Only the
 * starting texts of the price fields are kept here, taken at construction and when the target
 * changes.
 */
#include "features/collection/cardlist/card_filter_sheet_model.h"

#include "core/api/query_params.h"
#include "features/collection/data/card_filter_options.h"
#include "features/collection/data/collection_providers.h"

#include <QRegularExpression>

namespace lumora {

CardFilterSheetModel::CardFilterSheetModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    // Both filters are watched whichever is the target, so changing the target needs no new
    // subscription. A change in the other filter only costs the page a needless read.
    watch(cardFilterProvider, [this] { emit filterChanged(); });
    watch(collectionFilterProvider, [this] { emit filterChanged(); });
    readPrices();
}

std::optional<double> CardFilterSheetModel::parsePrice(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString CardFilterSheetModel::priceText(const std::optional<double>& price) {
    return price ? QueryValue(*price).toText() : QString();
}

void CardFilterSheetModel::setTarget(Target target) {
    if (target == m_target)
        return;
    m_target = target;
    // The new target must be in place first, because readPrices reaches the filter through it.
    // That call also emits targetChanged, so only filterChanged is left to emit here.
    readPrices();
    emit filterChanged();
}

// The price fields start from the filter once; after that they belong to the user (emptying a
// field keeps the bound, as the filter does).
void CardFilterSheetModel::readPrices() {
    const CardFilterPtr current = filter();
    m_initialPriceMin = priceText(current->priceMin());
    m_initialPriceMax = priceText(current->priceMax());
    emit targetChanged();
}

const StateProvider<CardFilterPtr>& CardFilterSheetModel::provider() const {
    return m_target == Target::Search ? cardFilterProvider : collectionFilterProvider;
}

CardFilterPtr CardFilterSheetModel::filter() const {
    return scope().read(provider());
}

void CardFilterSheetModel::replace(const CardFilter::Changes& changes) {
    // The changes are applied to the filter as it is at this moment, so quick successive edits
    // build on one another.
    provider().set(scope(), filter()->copyWith(changes));
}

QVariantList CardFilterSheetModel::colorOptions() {
    return filter_options::toVariantList(filter_options::colors());
}
QVariantList CardFilterSheetModel::rarityOptions() {
    return filter_options::toVariantList(filter_options::rarities());
}
QVariantList CardFilterSheetModel::formatOptions() {
    return filter_options::toVariantList(filter_options::formats());
}
QVariantList CardFilterSheetModel::sortOptions() {
    return filter_options::toVariantList(filter_options::sorts());
}
QVariantList CardFilterSheetModel::directionOptions() {
    return filter_options::toVariantList(filter_options::directions());
}

QStringList CardFilterSheetModel::colors() const {
    return filter()->colors();
}
QString CardFilterSheetModel::rarity() const {
    // An empty text stands for no rarity chosen, so the page needs no separate flag.
    return filter()->rarity().value_or(QString());
}
QString CardFilterSheetModel::formatLegal() const {
    return filter()->formatLegal().value_or(QString());
}
QString CardFilterSheetModel::sort() const {
    return filter()->sort().value_or(QStringLiteral("name"));
}
QString CardFilterSheetModel::direction() const {
    return filter()->direction().value_or(QStringLiteral("asc"));
}
bool CardFilterSheetModel::includeDigital() const {
    return filter()->includeDigital();
}

void CardFilterSheetModel::toggleColor(const QString& code) {
    QStringList colors = filter()->colors();
    // Codes stay in the order they were chosen; deselecting drops the first occurrence.
    if (colors.contains(code))
        colors.removeOne(code);
    else
        colors.append(code);
    replace({.colors = colors});
}

void CardFilterSheetModel::toggleRarity(const QString& key) {
    // Choosing the selected key again removes the rarity. That takes a flag of its own, since a
    // rarity left out of the changes keeps the current one.
    if (filter()->rarity() == key)
        replace({.clearRarity = true});
    else
        replace({.rarity = key});
}

void CardFilterSheetModel::toggleFormat(const QString& key) {
    if (filter()->formatLegal() == key)
        replace({.clearFormat = true});
    else
        replace({.formatLegal = key});
}

void CardFilterSheetModel::toggleDigital() {
    replace({.includeDigital = !filter()->includeDigital()});
}

void CardFilterSheetModel::chooseSort(const QString& key) {
    replace({.sort = key});
}

void CardFilterSheetModel::chooseDirection(const QString& key) {
    replace({.direction = key});
}

void CardFilterSheetModel::editPriceMin(const QString& text) {
    // With a bound of 5, emptying the field keeps 5, typing "7." makes it 7 and typing "7,5"
    // changes nothing.
    if (const auto price = parsePrice(text))
        replace({.priceMin = price});
}

void CardFilterSheetModel::editPriceMax(const QString& text) {
    if (const auto price = parsePrice(text))
        replace({.priceMax = price});
}

void CardFilterSheetModel::resetAll() {
    // Set whole rather than through replace, because nothing of the current filter is to survive
    // and the two lists start from different filters.
    provider().set(scope(), m_target == Target::Search ? CardFilter::empty()
                                                       : CardFilter::emptyCollection());
}

} // namespace lumora
