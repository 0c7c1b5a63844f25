#pragma once

#include "core/list/paged_list_model.h"
#include "shared/models/card_roles.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The printings of one card, in the card's order, as the card list model the detail page's
// tiles are made from. A new card (the same one reloaded after a toggle) changes only the rows
// that differ, so the tiles keep the keyboard focus.
class CardPrintings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::CardModel card READ card WRITE setCard NOTIFY cardChanged)
    Q_PROPERTY(lumora::PagedListModelBase* rows READ rows CONSTANT)

public:
    explicit CardPrintings(QObject* parent = nullptr);

    const CardModel& card() const { return m_card; }
    void setCard(const CardModel& card);
    PagedListModelBase* rows() { return &m_rows; }

Q_SIGNALS:
    void cardChanged();

private:
    CardModel m_card;
    PagedListModel<PrintingModel, int> m_rows;
};

} // namespace lumora
