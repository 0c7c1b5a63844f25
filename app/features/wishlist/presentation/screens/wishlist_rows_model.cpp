/*
 * Holds a copy of the wishlist items and exposes each row as one map under a single role. The main
 * work is in setItems, which compares the new list with the held one by item id and announces the
 * smallest changes it can, in the order removals, edits, additions.
 */
#include "features/wishlist/presentation/screens/wishlist_rows_model.h"

#include "features/wishlist/presentation/screens/wishlist_view_model.h"

#include <QSet>

namespace lumora {

QString eurosText(double amount) {
    // QString::arg formats a plain %1 in the C locale, hence the point whatever the system
    // language: 3.5 gives "3.50 €".
    return QStringLiteral("%1 €").arg(amount, 0, 'f', 2);
}

int WishlistRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invalid root index has children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant WishlistRowsModel::data(const QModelIndex& index, int role) const {
    if (role != RowRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return rowFor(m_items.at(index.row()));
}

QHash<int, QByteArray> WishlistRowsModel::roleNames() const {
    return {{RowRole, "row"}};
}

QVariantMap WishlistRowsModel::rowAt(int row) const {
    return row >= 0 && row < m_items.size() ? rowFor(m_items.at(row)) : QVariantMap();
}

// From ids [1, 2, 3] to [1, 3, 4]: row 1 is removed, [1, 3] matches the start of the new list, and
// 4 is inserted as row 2. From [1, 2] to [2, 1] nothing is removed, the order differs, and the
// rows are reset.
void WishlistRowsModel::setItems(const QList<WishlistItemModel>& items) {
    QSet<qint64> kept;
    for (const WishlistItemModel& item : items)
        kept.insert(item.id());
    // Runs backwards so that a removal does not shift the rows still to be visited.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (!kept.contains(m_items.at(i).id())) {
            beginRemoveRows({}, int(i), int(i));
            m_items.removeAt(i);
            endRemoveRows();
        }
    }
    // What remains must be the beginning of the new list, id by id; otherwise the steps below
    // would pair different items.
    bool samePrefix = m_items.size() <= items.size();
    for (qsizetype i = 0; samePrefix && i < m_items.size(); ++i)
        samePrefix = m_items.at(i).id() == items.at(i).id();
    if (!samePrefix) {
        beginResetModel();
        m_items = items;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!(m_items.at(i) == items.at(i))) {
            m_items[i] = items.at(i);
            // Emitted only for items that differ, so unchanged tiles are not refreshed.
            emit dataChanged(index(int(i)), index(int(i)), {RowRole});
        }
    }
    if (items.size() > m_items.size()) {
        // The last row is inclusive, hence size - 1. Growing from 2 to 3 items announces rows 2 to
        // 2.
        beginInsertRows({}, int(m_items.size()), int(items.size() - 1));
        m_items.append(items.mid(m_items.size()));
        endInsertRows();
    }
}

QVariantMap WishlistRowsModel::rowFor(const WishlistItemModel& item) {
    const CardModel& card = item.card();
    const QString image = card.pictureSource();
    return {
        {QStringLiteral("id"), item.id()},
        {QStringLiteral("card"), QVariant::fromValue(card)},
        {QStringLiteral("name"), card.name()},
        {QStringLiteral("image"), image},
        {QStringLiteral("priceText"),
         item.cheapestPriceEur() ? eurosText(*item.cheapestPriceEur()) : QString()},
        {QStringLiteral("alert"), item.cheapestPriceEur() && item.priceAlertTriggered()},
        {QStringLiteral("ceilingText"),
         item.maxPriceEur() ? QStringLiteral("Alerte : ≤ ") + eurosText(*item.maxPriceEur())
                            : QString()},
        {QStringLiteral("note"), item.notes().value_or(QString())},
        {QStringLiteral("priceField"), WishlistViewModel::priceFieldText(item.maxPriceEur())},
        {QStringLiteral("noteField"), item.notes().value_or(QString())},
    };
}

} // namespace lumora
