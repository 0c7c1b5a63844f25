#pragma once

#include <QAbstractListModel>
#include <QPointer>

namespace lumora {

class Command;

// Every command that exists right now, in the order they came: the rows the command palette
// and the shortcut list filter. One row changes when a command does.
class CommandRegistry : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TextRole = Qt::UserRole + 1,
        ShortcutRole,
        ActiveRole,
        PageCommandRole,
        CommandRole
    };

    static CommandRegistry* instance();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Command* commandAt(int row) const;

    void add(Command* command);
    void remove(Command* command);

private:
    using QAbstractListModel::QAbstractListModel;
    QList<Command*> m_commands;
};

} // namespace lumora
