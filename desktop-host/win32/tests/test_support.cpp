#include "test_support.h"

#include "text.h"

namespace lumora::win32::test {

bool setAppsUseLightTheme(int value) {
    // Set in this process, where the program under test reads it: no child process to wait for.
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    if (value < 0) {
        // Deleting a value that is not there fails; either way it is gone.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
        return true;
    }
    const DWORD data = static_cast<DWORD>(value);
    return RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &data,
                           sizeof(data)) == ERROR_SUCCESS;
}

bool runningOnWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function, Windows' own does not.
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::wstring programFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // "C:\t\a.exe" gives "C:\t\"; without a separator, npos + 1 wraps to 0 and the result is
    // empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::string narrow(const std::wstring& text) {
    return utf8FromUtf16(text.c_str());
}

} // namespace lumora::win32::test
