#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace lumora::win32::test {

// Sets (or, with a negative value, deletes) the current user's AppsUseLightTheme, as the user's
// light / dark toggle does.
bool setAppsUseLightTheme(int value);

// Dispatches this thread's messages until `done` answers true or the time is up.
template <typename Done> bool pumpUntil(Done done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    MSG message;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Whether the tests run under Wine rather than on Windows.
bool runningOnWine();

// The folder of the running test program, with a trailing separator.
std::wstring programFolder();

// A UTF-8 text of a wide one, for messages.
std::string narrow(const std::wstring& text);

} // namespace lumora::win32::test
