#pragma once

#include <QDBusVariant>
#include <QObject>
#include <optional>

namespace lumora {

// Whether the operating system prefers a dark appearance, kept current while the app runs. On
// Linux it reads the desktop portal's `color-scheme` setting and listens for its changes;
// without a portal answer it judges from the platform palette.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    explicit SystemColorScheme(QObject* parent = nullptr);
    bool isDark() const { return m_dark; }

    // The portal's value: 1 prefers dark, 2 prefers light, 0 (or anything else) has no preference.
    static std::optional<bool> fromPortalValue(uint value);

Q_SIGNALS:
    void darkChanged();

private Q_SLOTS:
    void onPortalSettingChanged(const QString& group, const QString& key,
                                const QDBusVariant& value);

private:
    void setDark(bool dark);
    bool paletteIsDark() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_dark = false;
    bool m_portalAnswered = false;
};

} // namespace lumora
