/*
 * Tracks the desktop's dark preference from two sources and signals when the outcome flips. The
 * constructor starts from the palette, subscribes to portal changes and then sends an asynchronous
 * read; the reply and later changes both pass through unwrap and fromPortalValue to setDark. Once
 * the portal states a preference, m_portalAnswered makes the event filter ignore palette changes,
 * until the portal reports none and the palette decides again.
 */
#include "core/theme/system_color_scheme.h"

#include "core/logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace lumora {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
uint unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() &&
           value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A value that is not a number becomes 0, which fromPortalValue treats as no preference.
    return value.toUInt();
}
} // namespace

SystemColorScheme::SystemColorScheme(QObject* parent)
    : QObject(parent) {
    // Set directly instead of through setDark, as nothing can be connected to the signal yet.
    m_dark = paletteIsDark();
    if (qGuiApp)
        qGuiApp->installEventFilter(this);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribing before the read means a change made while the reply is pending is still noticed.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    // The call gives up after 2000 ms and then finishes with an error, so a silent portal ends in
    // the palette branch.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QVariant> reply = *w;
        w->deleteLater();
        // No portal (or no setting): the palette's guess stands.
        if (reply.isError()) {
            qCInfo(lumoraTheme).noquote()
                << "no colour scheme from the desktop portal:" << reply.error().message();
            return;
        }
        // A reply without a preference leaves both the flag and the current value alone.
        if (auto dark = fromPortalValue(unwrap(reply.value()))) {
            m_portalAnswered = true;
            setDark(*dark);
        }
    });
}

std::optional<bool> SystemColorScheme::fromPortalValue(uint value) {
    if (value == 1)
        return true;
    if (value == 2)
        return false;
    return std::nullopt;
}

void SystemColorScheme::onPortalSettingChanged(const QString& group, const QString& key,
                                               const QDBusVariant& value) {
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    if (auto dark = fromPortalValue(unwrap(value.variant()))) {
        m_portalAnswered = true;
        setDark(*dark);
    } else {
        // The preference was withdrawn: palette events count again, and the palette is read at
        // once because no event may follow.
        m_portalAnswered = false;
        setDark(paletteIsDark());
    }
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange &&
        !m_portalAnswered)
        setDark(paletteIsDark());
    // The base implementation returns false, so the application still receives the event.
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::setDark(bool dark) {
    // Both sources may report the same value repeatedly; only a real change is signalled.
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

bool SystemColorScheme::paletteIsDark() const {
    if (!qGuiApp)
        return false;
    const QPalette palette = QGuiApplication::palette();
    // A window darker than its text counts as dark; equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

} // namespace lumora
