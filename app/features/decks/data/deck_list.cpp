/*
 * Turns the decks held in memory into what the decks tab shows: a filtered, sorted list and the
 * values of one row. deckFormatLabel is the shared piece: the search matches it, the format order
 * compares it and the row's badge displays it, so a deck is found and sorted by the name the user
 * reads, not by its key. The labels come from one table, whose first rows also make up the
 * picker's offer. The functions work on the decks passed in and leave them unchanged.
 */
#include "features/decks/data/deck_list.h"

#include "core/commands/fuzzy_match.h"
#include "features/collection/data/card_filter_options.h"
#include "shared/models/card_roles.h"

#include <QColor>
#include <QCoreApplication>
#include <algorithm>
#include <span>

namespace lumora {

namespace {

// The key is compared with a deck's format, case included; the label is the source text,
// translated at the moment it is read.
struct FormatName {
    const char* key;
    const char* label;
};

// The formats a new deck is offered first (kOffered of them); the others have their labels for
// the decks made for them elsewhere (an import, another client).
constexpr int kOffered = 9;
// Order matters: the first nine rows, standard to limited, are the picker's in that order, and the
// rows from historic on just give labels. A row put in among the first nine pushes limited out of
// the offer unless kOffered grows with it.
constexpr FormatName kFormats[] = {
    {"standard", QT_TRANSLATE_NOOP("DeckFormat", "Standard")},
    {"pioneer", QT_TRANSLATE_NOOP("DeckFormat", "Pioneer")},
    {"modern", QT_TRANSLATE_NOOP("DeckFormat", "Modern")},
    {"legacy", QT_TRANSLATE_NOOP("DeckFormat", "Legacy")},
    {"vintage", QT_TRANSLATE_NOOP("DeckFormat", "Vintage")},
    {"pauper", QT_TRANSLATE_NOOP("DeckFormat", "Pauper")},
    {"commander", QT_TRANSLATE_NOOP("DeckFormat", "Commander")},
    {"brawl", QT_TRANSLATE_NOOP("DeckFormat", "Brawl")},
    {"limited", QT_TRANSLATE_NOOP("DeckFormat", "Limité")},
    {"historic", QT_TRANSLATE_NOOP("DeckFormat", "Historic")},
    {"oathbreaker", QT_TRANSLATE_NOOP("DeckFormat", "Oathbreaker")},
    {"paupercommander", QT_TRANSLATE_NOOP("DeckFormat", "Pauper Commander")},
    {"premodern", QT_TRANSLATE_NOOP("DeckFormat", "Premodern")},
    {"standardbrawl", QT_TRANSLATE_NOOP("DeckFormat", "Standard Brawl")},
    {"timeless", QT_TRANSLATE_NOOP("DeckFormat", "Timeless")},
};

} // namespace

QList<DeckFormat> deckFormats() {
    QList<DeckFormat> formats;
    // Translated on each call, so the labels follow the language in use at that moment.
    for (const FormatName& format : std::span(kFormats).first(kOffered))
        formats.append({QString::fromLatin1(format.key),
                        QCoreApplication::translate("DeckFormat", format.label)});
    return formats;
}

QString deckFormatLabel(const QString& key) {
    for (const FormatName& format : kFormats) {
        if (key == QLatin1String(format.key))
            return QCoreApplication::translate("DeckFormat", format.label);
    }
    // A key outside the table, such as predh, becomes Predh. The empty key is returned as it is,
    // since first(1) needs at least one character.
    return key.isEmpty() ? key : key.first(1).toUpper() + key.mid(1);
}

QList<DeckModel> shownDecks(const QList<DeckModel>& decks, const QString& query, DeckSort sort) {
    // Folded once here, then looked for in names and labels folded the same way. A query of blanks
    // is trimmed to nothing and lets every deck through.
    const QString wanted = foldForMatch(query.trimmed());
    QList<DeckModel> shown;
    for (const DeckModel& deck : decks) {
        if (wanted.isEmpty() || foldForMatch(deck.name()).contains(wanted) ||
            foldForMatch(deckFormatLabel(deck.format())).contains(wanted))
            shown.append(deck);
    }
    // Names are compared folded, so two that differ just by case count as equal and the lower id
    // comes first.
    const auto byName = [](const DeckModel& a, const DeckModel& b) {
        const int names =
            QString::localeAwareCompare(foldForMatch(a.name()), foldForMatch(b.name()));
        return names != 0 ? names < 0 : a.id() < b.id();
    };
    std::stable_sort(shown.begin(), shown.end(), [&](const DeckModel& a, const DeckModel& b) {
        // A case that breaks out, or finds a tie, goes on to byName below; Newest returns by
        // itself, as the ids settle it.
        switch (sort) {
        case DeckSort::Name:
            break;
        case DeckSort::Format: {
            const int formats = QString::localeAwareCompare(deckFormatLabel(a.format()),
                                                            deckFormatLabel(b.format()));
            if (formats != 0)
                return formats < 0;
            break;
        }
        case DeckSort::Value: {
            // A deck of unknown value counts as 0 and so comes after those worth something: 12,
            // unknown and 3 give 12, 3, unknown.
            const double left = a.valueEur().value_or(0), right = b.valueEur().value_or(0);
            if (left != right)
                return left > right;
            break;
        }
        case DeckSort::Cards: {
            const qint64 left = a.cardCount().value_or(0), right = b.cardCount().value_or(0);
            if (left != right)
                return left > right;
            break;
        }
        case DeckSort::Newest:
            return a.id() > b.id();
        }
        return byName(a, b);
    });
    return shown;
}

const QList<ListRole<DeckModel>>& ListRoles<DeckModel>::fields() {
    static const QList<ListRole<DeckModel>> roles = {
        {"name", [](const DeckModel& deck) { return QVariant(deck.name()); }},
        {"format", [](const DeckModel& deck) { return QVariant(deck.format()); }},
        {"formatLabel",
         [](const DeckModel& deck) { return QVariant(deckFormatLabel(deck.format())); }},
        {"cardCount", [](const DeckModel& deck) { return QVariant(deck.cardCount().value_or(0)); }},
        {"colors",
         [](const DeckModel& deck) {
             // The loop runs over the known colours, not over the identity's letters, so the pips
             // keep the order of filter_options::colors() however the identity is written. No
             // identity gives an empty list.
             QVariantList pips;
             const QString identity = deck.colorIdentity().value_or(QString());
             for (const FilterOption& color : filter_options::colors()) {
                 if (identity.contains(color.key))
                     pips.append(
                         QVariantMap{{QStringLiteral("letter"), color.key},
                                     {QStringLiteral("label"), color.text()},
                                     {QStringLiteral("color"), QColor::fromRgba(color.color)}});
             }
             return QVariant(pips);
         }},
        {"valid",
         [](const DeckModel& deck) {
             // The view needs three states: a plain false for an unknown verdict would read as an
             // illegal deck.
             return deck.valid() ? QVariant(*deck.valid()) : QVariant::fromValue(nullptr);
         }},
        {"missingCopies",
         [](const DeckModel& deck) { return QVariant(deck.missingCopies().value_or(-1)); }},
        {"valueText",
         [](const DeckModel& deck) {
             return deck.valueEur() ? QVariant(eurosText(*deck.valueEur())) : QVariant(QString());
         }},
        {"isPublic", [](const DeckModel& deck) { return QVariant(deck.isPublic()); }},
    };
    return roles;
}

} // namespace lumora
