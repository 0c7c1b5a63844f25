/*
 * Hands a card's printings to one long-lived row model, and does nothing when an equal card is set
 * again.
 */
#include "features/collection/presentation/widgets/card_printings.h"

namespace lumora {

CardPrintings::CardPrintings(QObject* parent)
    : QObject(parent)
    , m_rows(nullptr, this) {}

void CardPrintings::setCard(const CardModel& card) {
    if (card == m_card)
        return;
    m_card = card;
    m_rows.setRows(card.printings());
    emit cardChanged();
}

} // namespace lumora
