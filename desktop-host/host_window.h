#pragma once

#include <QIcon>
#include <QQuickView>

namespace lumora {

// The application's id on the Linux desktop: the .desktop entry, the icon and the metainfo.
inline constexpr char desktopEntryId[] = "com.lumora.Lumora";

// The application icon: the installed theme icon, or the one built into the program.
QIcon applicationIcon();

// The program's one top-level window: titled "lumora", at (10, 10), 1280 × 720 logical pixels,
// with the UI engine's root item as its only content. It stays invisible until the engine has
// drawn its first frame, so the user never sees an empty window.
class HostWindow : public QQuickView {
    Q_OBJECT
public:
    static constexpr QPoint origin{10, 10};
    static constexpr QSize initialSize{1280, 720};

    explicit HostWindow(QWindow* parent = nullptr);
    // Draws from an engine the caller made (and destroys after the window).
    explicit HostWindow(QQmlEngine* engine, QWindow* parent = nullptr);

    // Loads the root item; false (with the errors on the console) when it cannot be created.
    bool load(const QUrl& source);
    // Shows the window; it becomes visible to the user with the first drawn frame.
    void present();
    bool firstFrameDrawn() const { return m_firstFrameDrawn; }

Q_SIGNALS:
    void firstFrame();

private:
    void setUp();

    bool m_firstFrameDrawn = false;
};

} // namespace lumora
