/*
 * Scales window geometry to a monitor's DPI and finds that DPI, looking up the newer system calls
 * at run time.
 */
#include "dpi.h"

namespace lumora::win32 {
namespace {

constexpr unsigned baseDpi = 96;

int scaled(long value, unsigned dpi) {
    // The product is computed in double, so it cannot overflow an integer, and the cast cuts
    // towards zero: 101 at 120 DPI is 126.25 and gives 126, while -101 gives -126.
    return static_cast<int>(static_cast<double>(value) * dpi / baseDpi);
}

} // namespace

WindowGeometry scaleToDpi(POINT origin, SIZE size, unsigned dpi) {
    return {scaled(origin.x, dpi), scaled(origin.y, dpi), scaled(size.cx, dpi),
            scaled(size.cy, dpi)};
}

unsigned dpiOfMonitorNearest(POINT point) {
    // GetDpiForMonitor lives in Shcore.dll from Windows 8.1 on; looked up so that the program
    // still starts where it is missing.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    unsigned dpi = 0;
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        auto getDpi = reinterpret_cast<GetDpiForMonitorFn>(
            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0, y = 0;
        constexpr int effectiveDpi = 0; // MDT_EFFECTIVE_DPI
        if (getDpi && monitor && SUCCEEDED(getDpi(monitor, effectiveDpi, &x, &y)))
            dpi = x;
        FreeLibrary(shcore);
    }
    // Still 0 when the library, the function or the query failed; the screen's own DPI is asked
    // for then, and 96 is the last resort.
    if (dpi == 0) {
        if (HDC screen = GetDC(nullptr)) {
            dpi = static_cast<unsigned>(GetDeviceCaps(screen, LOGPIXELSX));
            ReleaseDC(nullptr, screen);
        }
    }
    return dpi ? dpi : baseDpi;
}

bool enableNonClientDpiScaling(HWND window) {
    using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return false;
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    // The result reports whether the system has the call, not what the call itself returned.
    if (enable)
        enable(window);
    FreeLibrary(user32);
    return enable != nullptr;
}

} // namespace lumora::win32
