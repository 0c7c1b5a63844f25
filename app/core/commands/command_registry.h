#pragma once

#include <QList>
#include <QObject>

namespace lumora {

class Command;

// Every command that exists right now, in the order they were declared: what the command
// palette and the shortcut list choose from. `changed` follows every command that comes, goes
// or changes.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    static CommandRegistry* instance();

    const QList<Command*>& commands() const { return m_commands; }

    void add(Command* command);
    void remove(Command* command);

Q_SIGNALS:
    void changed();

private:
    using QObject::QObject;
    QList<Command*> m_commands;
};

} // namespace lumora
