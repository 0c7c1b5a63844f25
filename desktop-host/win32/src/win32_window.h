#pragma once

#include <windows.h>

#include <string>

namespace lumora::win32 {

// A generic top-level window: created at a position and size in logical units scaled by the
// monitor's DPI, with a title bar that follows the user's light or dark app mode, and one child
// window (the content) that always fills the client area. The window class is registered with
// the first window and unregistered when the last window object is gone.
//
// A subclass that overrides onDestroying() calls destroyWindow() in its own destructor: by the
// time the base destructor runs, the subclass's overrides are gone.
class Win32Window {
public:
    struct Point {
        long x = 0;
        long y = 0;
    };
    struct Size {
        long width = 0;
        long height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, hidden. False when the system refuses it or `onCreated` fails (the
    // window is then destroyed again).
    bool createWindow(const std::wstring& title, const Point& origin, const Size& size);
    void show();
    // Makes `content` the child that fills the client area and has the keyboard focus.
    void setContent(HWND content);
    // Ends the message loop when the window is closed by the user or the system.
    void setQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }
    RECT clientArea() const;
    // Destroys the window (and the content with it); the object stays and can create again.
    void destroyWindow();

    HWND handle() const { return m_window; }
    HWND content() const { return m_content; }

    static const wchar_t* className();
    static int liveWindowCount();
    static bool classRegistered();

    // The DPI lookup for the initial geometry; tests put a monitor of their choice behind it.
    using DpiLookup = unsigned (*)(POINT);
    static DpiLookup setDpiLookup(DpiLookup lookup);

protected:
    virtual LRESULT handleMessage(UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool onCreated();
    virtual void onDestroying();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam);

    HWND m_window = nullptr;
    HWND m_content = nullptr;
    bool m_quitOnClose = false;
    bool m_destroying = false;
};

} // namespace lumora::win32
