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
    currentSetter = function ? function : &DwmSetWindowAttribute;
    return previous;
}

std::optional<bool> applyTitleBarTheme(HWND window) {
    const std::optional<DWORD> light = readAppsUseLightTheme();
    if (!light)
        return std::nullopt;
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    currentSetter(window, immersiveDarkModeAttribute, &dark, sizeof(dark));
    return dark == TRUE;
}

bool isThemeChangeMessage(UINT message, LPARAM lparam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    if (message != WM_SETTINGCHANGE || lparam == 0)
        return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorSet") == 0;
}

} // namespace lumora::win32
