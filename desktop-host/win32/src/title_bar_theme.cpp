/*
 * Reads the user's app mode from the registry and passes it to the window manager as a dark flag.
 * The call goes through one replaceable pointer shared by the whole process. A separate check
 * picks out the window messages after which the theme may need applying again.
 */
#include "title_bar_theme.h"

#include <dwmapi.h>

#include <cwchar>

namespace lumora::win32 {
namespace {

SetWindowAttributeFn currentSetter = &DwmSetWindowAttribute;

} // namespace

std::optional<DWORD> readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

SetWindowAttributeFn setWindowAttributeFunction(SetWindowAttributeFn function) {
    SetWindowAttributeFn previous = currentSetter;
    // Null puts the system's function back, so the pointer can be called without a check.
    currentSetter = function ? function : &DwmSetWindowAttribute;
    return previous;
}

std::optional<bool> applyTitleBarTheme(HWND window) {
    const std::optional<DWORD> light = readAppsUseLightTheme();
    if (!light)
        return std::nullopt;
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    // The older number is tried only when the first is refused, and nothing is returned only when
    // both fail.
    if (FAILED(currentSetter(window, immersiveDarkModeAttribute, &dark, sizeof(dark))) &&
        FAILED(currentSetter(window, immersiveDarkModeAttributeBefore20H1, &dark, sizeof(dark))))
        return std::nullopt;
    // Windows 10 repaints a title bar already on screen only when its frame changes.
    if (IsWindowVisible(window))
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return dark == TRUE;
}

bool isThemeChangeMessage(UINT message, LPARAM lparam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // WM_SETTINGCHANGE can come without a text, so lparam is tested before it is read as a string.
    if (message != WM_SETTINGCHANGE || lparam == 0)
        return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorSet") == 0;
}

} // namespace lumora::win32
