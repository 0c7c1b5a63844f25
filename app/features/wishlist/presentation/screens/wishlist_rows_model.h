#pragma once

#include "shared/models/wishlist_item_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// An amount as the wishlist shows it: two decimals, a point, then " €".
QString eurosText(double amount);

// The wishlist's tiles as rows of a list model. A new list is applied as the row changes it
// makes (an item edited, removed or appended), so the view keeps its place and its keyboard
// focus; anything else (a reload in another order) resets the rows.
class WishlistRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { RowRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setItems(const QList<WishlistItemModel>& items);
    // One tile's texts: id, card, name, image, priceText, alert, ceilingText, note, and the
    // edit dialog's starting texts priceField and noteField. Empty outside the rows.
    Q_INVOKABLE QVariantMap rowAt(int row) const;

    static QVariantMap rowFor(const WishlistItemModel& item);

private:
    QList<WishlistItemModel> m_items;
};

} // namespace lumora
