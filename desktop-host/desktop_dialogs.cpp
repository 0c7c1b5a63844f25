/*
 * Decides from the environment and the files on disk whether Qt should use the portal's file
 * dialogs, and if so names that theme in QT_QPA_PLATFORMTHEME. The decision is a chain of early
 * exits, plain variables first and file lookups after them, and the first exit taken leaves the
 * environment untouched. It gets its inputs as parameters; only the last function reads the real
 * process environment and writes to it.
 */
#include "desktop_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace lumora {

namespace {

bool onGtkDesktop(const QString& desktops) {
    // The variable can list several names, so "ubuntu:GNOME" matches on its second part.
    for (const QString& desktop : desktops.split(u':'))
        for (const char* gtk : {"GNOME", "Unity", "XFCE", "X-Cinnamon", "MATE", "Budgie"})
            if (desktop.compare(QLatin1String(gtk), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Whether the session bus can start the portal: its service file is in a data folder.
bool portalInstalled(const QProcessEnvironment& environment) {
    QStringList folders;
    const QString home = environment.value(QStringLiteral("XDG_DATA_HOME"));
    folders << (home.isEmpty()
                    ? environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share")
                    : home);
    const QString dataDirs = environment.value(QStringLiteral("XDG_DATA_DIRS"),
                                               QStringLiteral("/usr/local/share:/usr/share"));
    // An empty part would otherwise become a lookup from the root folder, under
    // "/dbus-1/services".
    folders << dataDirs.split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders)
        if (QFileInfo::exists(
                folder + QStringLiteral("/dbus-1/services/org.freedesktop.portal.Desktop.service")))
            return true;
    return false;
}

bool themePluginInstalled(const QString& pluginDir, const QString& name) {
    // For "gtk3" this looks for platformthemes/libqgtk3.so.
    return QFileInfo::exists(pluginDir + QStringLiteral("/platformthemes/libq%1.so").arg(name));
}

} // namespace

std::optional<QByteArray> desktopDialogTheme(const QProcessEnvironment& environment,
                                             const QString& pluginDir) {
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORMTHEME")).isEmpty())
        return std::nullopt;
    // Off a desktop (offscreen tests, a bare X server) there is no dialog to prefer.
    if (environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).isEmpty())
        return std::nullopt;
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // Comparing prefixes lets values such as "wayland-egl" through; "offscreen" ends here, and an
    // unset value passes.
    if (!platform.isEmpty() && !platform.startsWith(u"xcb") && !platform.startsWith(u"wayland"))
        return std::nullopt;
    // A GTK desktop without the gtk3 plug-in falls through to the portal check.
    if (onGtkDesktop(environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))) &&
        themePluginInstalled(pluginDir, QStringLiteral("gtk3")))
        return std::nullopt;
    if (!themePluginInstalled(pluginDir, QStringLiteral("xdgdesktopportal")) ||
        !portalInstalled(environment))
        return std::nullopt;
    return QByteArray("xdgdesktopportal");
}

void preferDesktopFileDialogs() {
    const auto theme = desktopDialogTheme(QProcessEnvironment::systemEnvironment(),
                                          QLibraryInfo::path(QLibraryInfo::PluginsPath));
    if (theme)
        qputenv("QT_QPA_PLATFORMTHEME", *theme);
}

} // namespace lumora
