/*
 * Turns the codes for a copy's condition, finish and language into marks and names for the screen,
 * and lists the codes themselves. Conditions and languages each rest on one static table, which
 * serves both the lookups and the code lists, so a row added there reaches both. Finishes have no
 * table: their names and their list are written out separately and must be kept in step.
 */
#include "shared/models/copy_details.h"

#include <QCoreApplication>

namespace lumora::copy_details {

namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP entries below, or the run-time lookup
// misses their translations and the source text shows instead.
const char* const kContext = "CopyDetails";

struct Named {
    const char* code;
    const char* mark;
    const char* name;
};

// The order is part of the contract: conditions() hands it out as the scale, best first, and the
// card list sorts by position in it.
const Named kConditions[] = {
    {"mint", "M", QT_TRANSLATE_NOOP("CopyDetails", "Mint")},
    {"near_mint", "NM", QT_TRANSLATE_NOOP("CopyDetails", "Near Mint")},
    {"excellent", "EX", QT_TRANSLATE_NOOP("CopyDetails", "Excellent")},
    {"good", "GD", QT_TRANSLATE_NOOP("CopyDetails", "Good")},
    {"light_played", "LP", QT_TRANSLATE_NOOP("CopyDetails", "Light Played")},
    {"played", "PL", QT_TRANSLATE_NOOP("CopyDetails", "Played")},
    {"poor", "PO", QT_TRANSLATE_NOOP("CopyDetails", "Poor")},
};

const Named kLanguages[] = {
    {"en", "EN", QT_TRANSLATE_NOOP("CopyDetails", "Anglais")},
    {"fr", "FR", QT_TRANSLATE_NOOP("CopyDetails", "Français")},
    {"de", "DE", QT_TRANSLATE_NOOP("CopyDetails", "Allemand")},
    {"it", "IT", QT_TRANSLATE_NOOP("CopyDetails", "Italien")},
    {"es", "ES", QT_TRANSLATE_NOOP("CopyDetails", "Espagnol")},
    {"pt", "PT", QT_TRANSLATE_NOOP("CopyDetails", "Portugais")},
    {"ja", "JA", QT_TRANSLATE_NOOP("CopyDetails", "Japonais")},
    {"ko", "KO", QT_TRANSLATE_NOOP("CopyDetails", "Coréen")},
    {"ru", "RU", QT_TRANSLATE_NOOP("CopyDetails", "Russe")},
    {"zhs", "ZHS", QT_TRANSLATE_NOOP("CopyDetails", "Chinois simplifié")},
    {"zht", "ZHT", QT_TRANSLATE_NOOP("CopyDetails", "Chinois traditionnel")},
    {"ph", "PH", QT_TRANSLATE_NOOP("CopyDetails", "Phyrexian")},
};

// Compares codes exactly, case included, and returns a pointer into the static table, or nullptr
// for an unknown or empty code.
template <std::size_t N> const Named* find(const Named (&table)[N], const QString& code) {
    for (const Named& named : table)
        if (code == QLatin1String(named.code))
            return &named;
    return nullptr;
}

template <std::size_t N> QStringList codes(const Named (&table)[N]) {
    QStringList list;
    for (const Named& named : table)
        list.append(QString::fromLatin1(named.code));
    return list;
}

} // namespace

QString conditionMark(const QString& condition) {
    const Named* named = find(kConditions, condition);
    return named ? QString::fromLatin1(named->mark) : QString();
}

QString conditionName(const QString& condition) {
    const Named* named = find(kConditions, condition);
    if (!named)
        return {};
    // Both arguments are replaced in one pass, so near_mint gives "Near Mint (NM)" when
    // untranslated.
    return QStringLiteral("%1 (%2)").arg(QCoreApplication::translate(kContext, named->name),
                                         QString::fromLatin1(named->mark));
}

QString finishName(const QString& finish) {
    if (finish == u"foil")
        return QCoreApplication::translate(kContext, "Foil");
    if (finish == u"etched")
        return QCoreApplication::translate(kContext, "Etched");
    // Reached by nonfoil, and equally by an empty or unknown finish.
    return {};
}

QString languageMark(const QString& language) {
    // Needs no table, so a code missing from kLanguages still gets its mark.
    return language.toUpper();
}

QString languageName(const QString& language) {
    const Named* named = find(kLanguages, language);
    return named ? QCoreApplication::translate(kContext, named->name) : language;
}

const QStringList& conditions() {
    static const QStringList list = codes(kConditions);
    return list;
}

const QStringList& finishes() {
    static const QStringList list{QStringLiteral("nonfoil"), QStringLiteral("foil"),
                                  QStringLiteral("etched")};
    return list;
}

const QStringList& languages() {
    static const QStringList list = codes(kLanguages);
    return list;
}

} // namespace lumora::copy_details
