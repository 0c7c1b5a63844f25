/*
 * Maps a card, a printing or a deck entry to the named values a list row exposes. Each fields()
 * builds a table that pairs a role name with a lambda taking the record and returning a QVariant.
 * The card table folds a card's printings into one row: set, picture and price come from the first
 * printing, while the foil mark, condition mark and copy count run over the whole list. A value
 * the record lacks leaves as an invalid QVariant or an empty string, depending on the role.
 */
#include "shared/models/card_roles.h"

#include "shared/models/copy_details.h"

#include <algorithm>

namespace lumora {

namespace {

// The pointer is borrowed from the card's own list, so it must not outlive the card. constFirst()
// needs a non-empty list, hence the check; callers test for nullptr before reading.
const PrintingModel* firstPrinting(const CardModel& card) {
    return card.printings().isEmpty() ? nullptr : &card.printings().constFirst();
}

// An absent value becomes an invalid QVariant, which QML reads as undefined, not the null that
// json::toVariant gives.
template <class T> QVariant orNull(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

QString eurosText(double amount) {
    // The number is formatted without the locale, so there is no digit grouping: 1234.5 gives
    // "1234.50 €".
    return QStringLiteral("%1 €").arg(amount, 0, 'f', 2);
}

const QList<ListRole<CardModel>>& ListRoles<CardModel>::fields() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ListRole<CardModel>> roles = {
        {"name", [](const CardModel& card) { return QVariant(card.name()); }},
        {"typeLine", [](const CardModel& card) { return QVariant(card.typeLine()); }},
        {"manaCost", [](const CardModel& card) { return orNull(card.manaCost()); }},
        {"setCode",
         [](const CardModel& card) {
             const PrintingModel* printing = firstPrinting(card);
             return printing ? QVariant(printing->setCode()) : QVariant(QString());
         }},
        {"imageUrl",
         [](const CardModel& card) {
             const PrintingModel* printing = firstPrinting(card);
             return printing ? orNull(printing->imageUri()) : QVariant();
         }},
        {"pictureSource", [](const CardModel& card) { return QVariant(card.pictureSource()); }},
        {"priceEur",
         [](const CardModel& card) {
             const PrintingModel* printing = firstPrinting(card);
             return printing ? orNull(printing->priceEur()) : QVariant();
         }},
        // The price as lists show it; empty without one.
        {"priceText",
         [](const CardModel& card) {
             const PrintingModel* printing = firstPrinting(card);
             // Tests that a price is present, not its amount: a price of 0 still reads "0.00 €".
             return printing && printing->priceEur() ? QVariant(eurosText(*printing->priceEur()))
                                                     : QVariant(QString());
         }},
        // Whether some owned copy is foil or etched, for the lists' foil mark.
        {"foil",
         [](const CardModel& card) {
             return QVariant(std::any_of(
                 card.printings().cbegin(), card.printings().cend(),
                 [](const PrintingModel& printing) { return printing.foilQuantity() > 0; }));
         }},
        // The owned copies' condition at a glance: "NM", "NM–LP" from the best to the worst when
        // they differ, empty when none is said.
        {"conditionMark",
         [](const CardModel& card) {
             // Gathers each condition once over all printings, so two printings that both say
             // near_mint still give a plain "NM" and not a range.
             QStringList conditions;
             for (const PrintingModel& printing : card.printings())
                 for (const QString& condition : printing.conditions())
                     if (!conditions.contains(condition))
                         conditions.append(condition);
             if (conditions.isEmpty())
                 return QVariant(QString());
             const QStringList& scale = copy_details::conditions();
             // Merging the printings loses the grading order, so it is restored from each code's
             // position in the scale. The first and last elements are then the best and the worst.
             std::sort(conditions.begin(), conditions.end(),
                       [&scale](const QString& a, const QString& b) {
                           return scale.indexOf(a) < scale.indexOf(b);
                       });
             QString mark = copy_details::conditionMark(conditions.constFirst());
             // Grades in between are not shown: good, mint and poor sort to mint, good, poor and
             // read "M–PO".
             if (conditions.size() > 1)
                 mark += u'–' + copy_details::conditionMark(conditions.constLast());
             return QVariant(mark);
         }},
        // Copies held over every printing, as the backend counted them with the page.
        {"quantity",
         [](const CardModel& card) {
             // A printing whose quantity was not reported adds nothing: 2, absent and 3 make 5.
             qint64 copies = 0;
             for (const PrintingModel& printing : card.printings())
                 copies += printing.quantity().value_or(0);
             return QVariant(copies);
         }},
    };
    return roles;
}

const QList<ListRole<PrintingModel>>& ListRoles<PrintingModel>::fields() {
    using Printing = PrintingModel;
    static const QList<ListRole<Printing>> roles = {
        {"setCode", [](const Printing& printing) { return QVariant(printing.setCode()); }},
        {"setName", [](const Printing& printing) { return QVariant(printing.setName()); }},
        {"rarity", [](const Printing& printing) { return QVariant(printing.rarity()); }},
        {"imageUrl", [](const Printing& printing) { return orNull(printing.imageUri()); }},
        {"priceEur", [](const Printing& printing) { return orNull(printing.priceEur()); }},
    };
    return roles;
}

const QList<ListRole<DeckCardModel>>& ListRoles<DeckCardModel>::fields() {
    using Entry = DeckCardModel;
    // cardId is the id of the card inside the entry, not the entry's own id().
    static const QList<ListRole<Entry>> roles = {
        {"cardId", [](const Entry& entry) { return QVariant(entry.card().id()); }},
        {"name", [](const Entry& entry) { return QVariant(entry.card().name()); }},
        {"typeLine", [](const Entry& entry) { return QVariant(entry.card().typeLine()); }},
        {"pictureSource",
         [](const Entry& entry) { return QVariant(entry.card().pictureSource()); }},
        {"quantity", [](const Entry& entry) { return QVariant(entry.quantity()); }},
    };
    return roles;
}

} // namespace lumora
