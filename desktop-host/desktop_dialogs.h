#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace lumora {

// The platform theme that gives the desktop's own file dialogs, when Qt would not take it by
// itself: on GTK desktops Qt loads its GTK theme (when installed) on its own; elsewhere (KDE
// Plasma, which has no Qt 6 theme on Debian 12, and other desktops) the XDG desktop portal
// draws them, when the session can start one. None when the user chose a theme
// (QT_QPA_PLATFORMTHEME), when nothing better than Qt Quick's own dialog is at hand, and off a
// desktop. `pluginDir` is Qt's plug-in folder.
std::optional<QByteArray> desktopDialogTheme(const QProcessEnvironment& environment,
                                             const QString& pluginDir);

// Sets QT_QPA_PLATFORMTHEME to that theme; before the application object exists.
void preferDesktopFileDialogs();

} // namespace lumora
