/*
 * Holds the fixed choices of the filter controls and converts them for QML. Each table pairs an
 * untranslated source label with the key a filter stores; the label is translated only when text()
 * is called, which toVariantList does for every entry it copies out.
 */
#include "features/collection/data/card_filter_options.h"

#include <QColor>
#include <QCoreApplication>
#include <QVariantMap>

namespace lumora {

QString FilterOption::text() const {
    // The lookup runs on each call and falls back to the source label when the installed
    // translators have no entry for it.
    return QCoreApplication::translate("FilterOption", label);
}

namespace filter_options {

const QList<FilterOption>& colors() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. QT_TRANSLATE_NOOP only marks the text for extraction and leaves the plain
    // literal in label.
    static const QList<FilterOption> options{
        {QStringLiteral("W"), QT_TRANSLATE_NOOP("FilterOption", "Blanc"), 0xFFF0EDD8},
        {QStringLiteral("U"), QT_TRANSLATE_NOOP("FilterOption", "Bleu"), 0xFF3A7EBF},
        {QStringLiteral("B"), QT_TRANSLATE_NOOP("FilterOption", "Noir"), 0xFF555555},
        {QStringLiteral("R"), QT_TRANSLATE_NOOP("FilterOption", "Rouge"), 0xFFD64242},
        {QStringLiteral("G"), QT_TRANSLATE_NOOP("FilterOption", "Vert"), 0xFF3A8A52},
    };
    return options;
}

const QList<FilterOption>& rarities() {
    static const QList<FilterOption> options{
        {QStringLiteral("common"), QT_TRANSLATE_NOOP("FilterOption", "Commune")},
        {QStringLiteral("uncommon"), QT_TRANSLATE_NOOP("FilterOption", "Peu commune")},
        {QStringLiteral("rare"), QT_TRANSLATE_NOOP("FilterOption", "Rare")},
        {QStringLiteral("mythic"), QT_TRANSLATE_NOOP("FilterOption", "Mythique")},
    };
    return options;
}

const QList<FilterOption>& formats() {
    static const QList<FilterOption> options{
        {QStringLiteral("standard"), QT_TRANSLATE_NOOP("FilterOption", "Standard")},
        {QStringLiteral("pioneer"), QT_TRANSLATE_NOOP("FilterOption", "Pioneer")},
        {QStringLiteral("modern"), QT_TRANSLATE_NOOP("FilterOption", "Modern")},
        {QStringLiteral("legacy"), QT_TRANSLATE_NOOP("FilterOption", "Legacy")},
        {QStringLiteral("commander"), QT_TRANSLATE_NOOP("FilterOption", "Commander")},
        {QStringLiteral("pauper"), QT_TRANSLATE_NOOP("FilterOption", "Pauper")},
    };
    return options;
}

const QList<FilterOption>& sorts() {
    // The key "name" is also what cardsQueryFor falls back to when a filter has no sort, so
    // renaming it here means changing it there.
    static const QList<FilterOption> options{
        {QStringLiteral("name"), QT_TRANSLATE_NOOP("FilterOption", "Nom (A→Z)")},
        {QStringLiteral("cmc"), QT_TRANSLATE_NOOP("FilterOption", "Coût de mana")},
        {QStringLiteral("price_eur"), QT_TRANSLATE_NOOP("FilterOption", "Prix")},
    };
    return options;
}

const QList<FilterOption>& directions() {
    static const QList<FilterOption> options{
        {QStringLiteral("asc"), QT_TRANSLATE_NOOP("FilterOption", "Croissant")},
        {QStringLiteral("desc"), QT_TRANSLATE_NOOP("FilterOption", "Décroissant")},
    };
    return options;
}

QVariantList toVariantList(const QList<FilterOption>& options) {
    QVariantList list;
    // The labels are fixed in the language of this call; after a language change the list has to
    // be built again.
    for (const FilterOption& option : options) {
        QVariantMap entry{{QStringLiteral("key"), option.key},
                          {QStringLiteral("label"), option.text()}};
        // Zero stands for no colour, and such entries carry no "color" key at all. fromRgba keeps
        // the alpha byte, where building a QColor straight from the number would ignore it.
        if (option.color)
            entry.insert(QStringLiteral("color"), QColor::fromRgba(option.color));
        list.append(entry);
    }
    return list;
}

} // namespace filter_options

} // namespace lumora
