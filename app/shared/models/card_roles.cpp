#include "shared/models/card_roles.h"

namespace lumora {

namespace {

const PrintingModel* firstPrinting(const CardModel& card) {
    return card.printings().isEmpty() ? nullptr : &card.printings().constFirst();
}

template <class T> QVariant orNull(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

QString eurosText(double amount) {
    return QStringLiteral("%1 €").arg(amount, 0, 'f', 2);
}

const QList<ListRole<CardModel>>& ListRoles<CardModel>::fields() {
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
             return printing && printing->priceEur() ? QVariant(eurosText(*printing->priceEur()))
                                                     : QVariant(QString());
         }},
        // Copies held over every printing, as the backend counted them with the page.
        {"quantity",
         [](const CardModel& card) {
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
