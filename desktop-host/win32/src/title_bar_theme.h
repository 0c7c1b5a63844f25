#pragma once

#include <windows.h>

#include <optional>

namespace lumora::win32 {

// The window attribute that draws a title bar dark (DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK
// headers do not name it).
inline constexpr DWORD immersiveDarkModeAttribute = 20;
// Its number on Windows 10 before version 2004, tried when the system refuses 20.
inline constexpr DWORD immersiveDarkModeAttributeBefore20H1 = 19;

// The user's "app mode": the DWORD AppsUseLightTheme under the current user's
// Software\Microsoft\Windows\CurrentVersion\Themes\Personalize. Nothing when it cannot be read.
std::optional<DWORD> readAppsUseLightTheme();

// DwmSetWindowAttribute's shape. The theme goes through this pointer so that tests see the value.
using SetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Replaces the function the theme is applied with; returns the previous one.
SetWindowAttributeFn setWindowAttributeFunction(SetWindowAttributeFn function);

// Draws the window's title bar dark when the user's app mode is dark and light otherwise.
// Returns the dark flag that was set, or nothing when the app mode could not be read or the
// system takes neither attribute (the title bar then stays as the system draws it).
std::optional<bool> applyTitleBarTheme(HWND window);

// Whether a top-level window message says the app mode or the colours of the desktop may have
// changed: the window manager's colourisation change, or a setting change for
// "ImmersiveColorSet" (where the light / dark toggle arrives).
bool isThemeChangeMessage(UINT message, LPARAM lparam);

} // namespace lumora::win32
