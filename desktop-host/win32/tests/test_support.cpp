/*
 * Gives the tests their Windows plumbing: registry edits through reg.exe, Wine detection, the test
 * program's folder and the narrowing of wide text.
 */
#include "test_support.h"

#include "text.h"

namespace lumora::win32::test {

bool runReg(const std::wstring& arguments) {
    std::wstring commandLine = L"reg.exe " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        return false;
    // If 30 seconds pass without an exit, the code reads STILL_ACTIVE (259), so a hung reg.exe
    // counts as a failure.
    WaitForSingleObject(process.hProcess, 30000);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status == 0;
}

bool setAppsUseLightTheme(int value) {
    const std::wstring key =
        L"\"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\"";
    if (value < 0) {
        // Deleting a value that is not there fails; either way it is gone.
        runReg(L"delete " + key + L" /v AppsUseLightTheme /f");
        return true;
    }
    // A value of 0 ends the command in "/d 0 /f"; /f overwrites an existing value without a
    // prompt.
    return runReg(L"add " + key + L" /v AppsUseLightTheme /t REG_DWORD /d " +
                  std::to_wstring(value) + L" /f");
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
