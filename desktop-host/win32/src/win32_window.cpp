/*
 * Wraps one Win32 top-level window in an object whose virtual hooks a subclass can override.
 * createWindow registers the shared window class, scales the geometry and hands the object's
 * pointer to CreateWindowExW; windowProcedure stores it with the window at WM_NCCREATE and from
 * then on routes messages to handleMessage. Teardown, whether begun by the object or by the
 * system, meets in destroyWindow, where m_destroying stops a nested second run. The object count,
 * the class flag and the DPI lookup are plain globals without a lock, shared by all windows.
 */
#include "win32_window.h"

#include "dpi.h"
#include "title_bar_theme.h"

namespace lumora::win32 {
namespace {

constexpr int applicationIconId = 101;

// Counts Win32Window objects, not system windows: an object whose window was closed still counts,
// so the class stays registered for its next createWindow.
int liveWindows = 0;
bool windowClassRegistered = false;
Win32Window::DpiLookup dpiLookup = &dpiOfMonitorNearest;

void registerWindowClass(WNDPROC procedure) {
    if (windowClassRegistered)
        return;
    // Left over when an earlier unregistering failed: still ours to use.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(applicationIconId));
    windowClass.lpszClassName = Win32Window::className();
    windowClassRegistered =
        RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void unregisterWindowClass() {
    if (!windowClassRegistered)
        return;
    if (UnregisterClassW(Win32Window::className(), GetModuleHandleW(nullptr)))
        windowClassRegistered = false;
}

} // namespace

Win32Window::Win32Window() {
    ++liveWindows;
}

Win32Window::~Win32Window() {
    // Lowered before destroyWindow, which unregisters the class only at a count of zero; in the
    // other order the last object would still see 1 and leave the class registered. When a
    // subclass destructor has already called destroyWindow, this object was still counted then, so
    // it is the call here that unregisters.
    --liveWindows;
    destroyWindow();
}

const wchar_t* Win32Window::className() {
    return L"LUMORA_HOST_WINDOW";
}
int Win32Window::liveWindowCount() {
    return liveWindows;
}
bool Win32Window::classRegistered() {
    return windowClassRegistered;
}

Win32Window::DpiLookup Win32Window::setDpiLookup(DpiLookup lookup) {
    DpiLookup previous = dpiLookup;
    // Null restores the default lookup, so createWindow can call the pointer unchecked.
    dpiLookup = lookup ? lookup : &dpiOfMonitorNearest;
    return previous;
}

bool Win32Window::createWindow(const std::wstring& title, const Point& origin, const Size& size) {
    if (m_window)
        destroyWindow();
    registerWindowClass(&Win32Window::windowProcedure);
    if (!windowClassRegistered)
        return false;

    const POINT target{origin.x, origin.y};
    // At 144 DPI an origin of (10, 10) becomes (15, 15) and a size of 400 x 300 becomes 600 x 450,
    // a factor of 144 / 96. The result is the outer frame, not the client area.
    const WindowGeometry geometry =
        scaleToDpi(target, SIZE{size.width, size.height}, dpiLookup(target));
    // WM_NCCREATE sets m_window during this call, so handleMessage, subclass overrides included,
    // already runs before it returns.
    HWND window = CreateWindowExW(0, className(), title.c_str(), WS_OVERLAPPEDWINDOW, geometry.x,
                                  geometry.y, geometry.width, geometry.height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    applyTitleBarTheme(window);
    if (onCreated())
        return true;
    destroyWindow();
    return false;
}

void Win32Window::show() {
    if (m_window)
        ShowWindow(m_window, SW_SHOWNORMAL);
}

void Win32Window::setContent(HWND content) {
    m_content = content;
    if (!m_window || !content)
        return;
    SetParent(content, m_window);
    const RECT area = clientArea();
    MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(content);
}

RECT Win32Window::clientArea() const {
    RECT area{};
    if (m_window)
        GetClientRect(m_window, &area);
    return area;
}

void Win32Window::destroyWindow() {
    // DestroyWindow sends WM_DESTROY synchronously and its handler calls back here; the guard ends
    // that inner call, so onDestroying runs once.
    if (m_destroying)
        return;
    m_destroying = true;
    onDestroying();
    if (m_window) {
        // WM_DESTROY, on the way, forgets the handle.
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_content = nullptr;
    m_destroying = false;
    // After DestroyWindow has returned: a class cannot be unregistered while a window of it
    // still exists.
    if (liveWindows == 0)
        unregisterWindowClass();
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY: {
        // Closed by the user or the system, not taken down by this object (which may be about to
        // create a new window): only then does the loop end.
        const bool fromOutside = !m_destroying;
        // Cleared first, so that on a close from outside destroyWindow skips DestroyWindow for a
        // window already on its way out, yet still runs onDestroying and drops the content.
        m_window = nullptr;
        destroyWindow();
        if (m_quitOnClose && fromOutside)
            PostQuitMessage(0);
        return 0;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // When this changes the client size, the WM_SIZE that follows refits the content.
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_content) {
            const RECT area = clientArea();
            MoveWindow(m_content, area.left, area.top, area.right - area.left,
                       area.bottom - area.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        // DefWindowProcW would put the focus on the top-level window itself; returning 0 leaves it
        // with the content.
        if (m_content && LOWORD(wparam) != WA_INACTIVE)
            SetFocus(m_content);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(m_window);
        return 0;
    case WM_SETTINGCHANGE:
        if (isThemeChangeMessage(message, lparam))
            applyTitleBarTheme(m_window);
        break;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wparam, lparam);
}

bool Win32Window::onCreated() {
    return true;
}

void Win32Window::onDestroying() {}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        // The last message of the window: the object no longer answers for it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self && self->m_window == window)
            self->m_window = nullptr;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Messages before WM_NCCREATE find no object, and those between WM_DESTROY and WM_NCDESTROY
    // find a null m_window; both go to the default procedure.
    if (self && self->m_window)
        return self->handleMessage(message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace lumora::win32
