#pragma once

#include <windows.h>

namespace lumora::win32 {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// Logical units (96 per inch) to the pixels of a monitor of the given DPI, each value truncated.
WindowGeometry scaleToDpi(POINT origin, SIZE size, unsigned dpi);

// The DPI of the monitor nearest to a point of the virtual screen (96 when it cannot be told).
unsigned dpiOfMonitorNearest(POINT point);

// Lets the system scale the window's frame and title bar with its DPI, where the system has the
// call for it (Windows 10 1607 and later). False when it has not.
bool enableNonClientDpiScaling(HWND window);

} // namespace lumora::win32
