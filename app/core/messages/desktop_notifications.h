#pragma once

#include <QString>

namespace lumora {

// Shows a message in the desktop's notification area through the freedesktop notification
// service of the session bus (org.freedesktop.Notifications). Returns at once; a desktop without
// the service shows nothing, which is logged.
void showDesktopNotification(const QString& summary, const QString& body);

} // namespace lumora
