#pragma once

// Windows only: what the Qt window needs from the Win32 side of the host.
#include <QAbstractNativeEventFilter>
#include <QObject>

namespace lumora {

class HostWindow;

// Keeps the window's title bar in step with the user's light or dark app mode: applied once the
// first frame is drawn (the native window exists by then) and again whenever the system says the
// mode or the desktop's colours changed.
class WindowsTitleBar : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WindowsTitleBar(HostWindow& window);
    ~WindowsTitleBar() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void apply();

    HostWindow& m_window;
};

} // namespace lumora
