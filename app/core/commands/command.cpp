/*
 * Registers each command when its construction from QML begins and takes it out in the destructor,
 * with m_listed pairing the two. Every effective property change emits the one shared signal,
 * which the registry relays to the palette models.
 */
#include "core/commands/command.h"

#include "core/commands/command_registry.h"

namespace lumora {

Command::Command(QObject* parent)
    : QObject(parent) {}

Command::~Command() {
    if (m_listed)
        CommandRegistry::instance()->remove(this);
}

void Command::classBegin() {
    m_listed = true;
    CommandRegistry::instance()->add(this);
}

void Command::componentComplete() {
    if (!m_listed)
        classBegin();
    m_complete = true;
    // Emitted though no property changed: completion alone makes the command eligible for the
    // palette's rows.
    emit changed();
}

void Command::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

void Command::setShortcut(const QString& shortcut) {
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    emit changed();
}

void Command::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    emit changed();
}

void Command::setPageCommand(bool pageCommand) {
    if (pageCommand == m_pageCommand)
        return;
    m_pageCommand = pageCommand;
    emit changed();
}

void Command::trigger() {
    if (m_active)
        emit triggered();
}

} // namespace lumora
