#include "core/commands/command_registry.h"

#include "core/commands/command.h"

#include <QCoreApplication>

namespace lumora {

CommandRegistry* CommandRegistry::instance() {
    static QPointer<CommandRegistry> registry;
    if (!registry)
        registry = new CommandRegistry(QCoreApplication::instance());
    return registry;
}

int CommandRegistry::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_commands.size());
}

QVariant CommandRegistry::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Command* command = m_commands.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return command->text();
    case ShortcutRole:
        return command->shortcut();
    case ActiveRole:
        return command->active();
    case PageCommandRole:
        return command->pageCommand();
    case CommandRole:
        return QVariant::fromValue(const_cast<Command*>(command));
    default:
        return {};
    }
}

QHash<int, QByteArray> CommandRegistry::roleNames() const {
    return {{TextRole, "text"},
            {ShortcutRole, "shortcut"},
            {ActiveRole, "active"},
            {PageCommandRole, "pageCommand"},
            {CommandRole, "command"}};
}

Command* CommandRegistry::commandAt(int row) const {
    return row >= 0 && row < m_commands.size() ? m_commands.at(row) : nullptr;
}

void CommandRegistry::add(Command* command) {
    const int row = int(m_commands.size());
    beginInsertRows({}, row, row);
    m_commands.append(command);
    endInsertRows();
    connect(command, &Command::changed, this, [this, command] {
        const int at = int(m_commands.indexOf(command));
        if (at >= 0)
            emit dataChanged(index(at), index(at));
    });
}

void CommandRegistry::remove(Command* command) {
    const int row = int(m_commands.indexOf(command));
    if (row < 0)
        return;
    disconnect(command, nullptr, this, nullptr);
    beginRemoveRows({}, row, row);
    m_commands.removeAt(row);
    endRemoveRows();
}

} // namespace lumora
