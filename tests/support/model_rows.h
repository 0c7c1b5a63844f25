#pragma once

#include <QAbstractItemModel>
#include <QStringList>

namespace lumora::test {

// What a delegate of `row` reads from the role named `role`; invalid for an unknown role or row.
inline QVariant roleValue(const QAbstractItemModel* rows, int row, const QByteArray& role) {
    const int id = rows->roleNames().key(role, -1);
    return id < 0 ? QVariant() : rows->index(row, 0).data(id);
}

// Every row's value of the role `role`, as text, in row order.
inline QStringList roleTexts(const QAbstractItemModel* rows, const QByteArray& role) {
    QStringList texts;
    for (int row = 0; row < rows->rowCount(); ++row)
        texts.append(roleValue(rows, row, role).toString());
    return texts;
}

} // namespace lumora::test
