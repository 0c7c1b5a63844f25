/*
 * Holds non-owning pointers to the registered commands and forwards their change signals, so that
 * a palette model connects to one object only.
 */
#include "core/commands/command_registry.h"

#include "core/commands/command.h"

#include <QCoreApplication>
#include <QPointer>

namespace lumora {

CommandRegistry* CommandRegistry::instance() {
    // Becomes null when the application object deletes its child, so no stale pointer is returned.
    static QPointer<CommandRegistry> registry;
    if (!registry)
        registry = new CommandRegistry(QCoreApplication::instance());
    return registry;
}

void CommandRegistry::add(Command* command) {
    m_commands.append(command);
    connect(command, &Command::changed, this, &CommandRegistry::changed);
    emit changed();
}

void CommandRegistry::remove(Command* command) {
    if (!m_commands.removeOne(command))
        return;
    disconnect(command, nullptr, this, nullptr);
    emit changed();
}

} // namespace lumora
