/*
 * Applies the title bar theme on two triggers: the window's firstFrame signal and native messages
 * that announce a theme change. The event filter sees messages of the whole application, so it
 * compares the handle before it acts.
 */
#include "windows_host.h"

#include "host_window.h"
#include "title_bar_theme.h"

#include <QCoreApplication>
#include <windows.h>

namespace lumora {

WindowsTitleBar::WindowsTitleBar(HostWindow& window)
    : m_window(window) {
    connect(&window, &HostWindow::firstFrame, this, &WindowsTitleBar::apply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsTitleBar::~WindowsTitleBar() {
    // The application object may be gone first at shutdown, and instance() is then null.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowsTitleBar::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // The message is an MSG only for this event type. Waiting for the first frame also keeps
    // winId() from creating the native window early.
    if (eventType != "windows_generic_MSG" || !m_window.firstFrameDrawn())
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd == reinterpret_cast<HWND>(m_window.winId()) &&
        win32::isThemeChangeMessage(msg->message, msg->lParam))
        apply();
    // Qt goes on with the message as usual.
    return false;
}

void WindowsTitleBar::apply() {
    win32::applyTitleBarTheme(reinterpret_cast<HWND>(m_window.winId()));
}

} // namespace lumora
