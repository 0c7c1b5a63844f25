/*
 * Holds the fixed choice tables for card filters and converts them for QML. Each table is a
 * function-local static, built on the first call and handed out by reference, so callers may keep
 * that reference while the program runs. toVariantList turns any of them into a list of maps.
 */
#include "features/collection/data/card_filter_options.h"

#include <QColor>
#include <QVariantMap>

namespace lumora::filter_options {

const QList<FilterOption>& colors() {
    // Colours are written as 0xAARRGGBB: 0xFF3A7EBF is fully opaque with red 3A, green 7E and blue
    // BF. An alpha of 00 would make the swatch invisible.
    static const QList<FilterOption> options{
        {QStringLiteral("W"), QStringLiteral("Blanc"), 0xFFF0EDD8},
        {QStringLiteral("U"), QStringLiteral("Bleu"), 0xFF3A7EBF},
        {QStringLiteral("B"), QStringLiteral("Noir"), 0xFF555555},
        {QStringLiteral("R"), QStringLiteral("Rouge"), 0xFFD64242},
        {QStringLiteral("G"), QStringLiteral("Vert"), 0xFF3A8A52},
    };
    return options;
}

const QList<FilterOption>& rarities() {
    // No colour is given, so it stays 0 and toVariantList leaves the entry out.
    static const QList<FilterOption> options{
        {QStringLiteral("common"), QStringLiteral("Commune")},
        {QStringLiteral("uncommon"), QStringLiteral("Peu commune")},
        {QStringLiteral("rare"), QStringLiteral("Rare")},
        {QStringLiteral("mythic"), QStringLiteral("Mythique")},
    };
    return options;
}

const QList<FilterOption>& formats() {
    static const QList<FilterOption> options{
        {QStringLiteral("standard"), QStringLiteral("Standard")},
        {QStringLiteral("pioneer"), QStringLiteral("Pioneer")},
        {QStringLiteral("modern"), QStringLiteral("Modern")},
        {QStringLiteral("legacy"), QStringLiteral("Legacy")},
        {QStringLiteral("commander"), QStringLiteral("Commander")},
        {QStringLiteral("pauper"), QStringLiteral("Pauper")},
    };
    return options;
}

const QList<FilterOption>& sorts() {
    // "name" is also the sort cardsQueryFor falls back to when a filter has none, as "asc" is for
    // the direction; keep those keys in step.
    static const QList<FilterOption> options{
        {QStringLiteral("name"), QStringLiteral("Nom (A→Z)")},
        {QStringLiteral("cmc"), QStringLiteral("Coût de mana")},
        {QStringLiteral("price_eur"), QStringLiteral("Prix")},
    };
    return options;
}

const QList<FilterOption>& directions() {
    static const QList<FilterOption> options{
        {QStringLiteral("asc"), QStringLiteral("Croissant")},
        {QStringLiteral("desc"), QStringLiteral("Décroissant")},
    };
    return options;
}

QVariantList toVariantList(const QList<FilterOption>& options) {
    QVariantList list;
    for (const FilterOption& option : options) {
        QVariantMap entry{{QStringLiteral("key"), option.key},
                          {QStringLiteral("label"), option.label}};
        // Zero stands for "no colour", so the key is absent from the map rather than present with
        // a transparent black. fromRgba is needed to keep the alpha byte, which fromRgb ignores.
        if (option.color)
            entry.insert(QStringLiteral("color"), QColor::fromRgba(option.color));
        list.append(entry);
    }
    return list;
}

} // namespace lumora::filter_options
