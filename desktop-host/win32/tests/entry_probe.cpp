// Goes through the program's entry steps as lumora.exe does (a GUI program: no console of its
// own) and reports what it found to the file named by LUMORA_PROBE_REPORT, one "key=value" per
// line: the console outcome, whether a console exists now, the thread's COM apartment and each
// argument. It then writes one line to standard output and one to standard error.
#include "program_entry.h"

#include <windows.h>

#include <cstdio>
#include <objbase.h>
#include <string>

namespace {

bool consoleExists() {
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(output);
    return true;
}

const char* apartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&type, &qualifier)))
        return "none";
    switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA:
        return "sta";
    case APTTYPE_MTA:
        return "mta";
    default:
        return "other";
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int outcome = 0;
    {
        const lumora::win32::ProgramSession session;
        outcome = static_cast<int>(session.console());
        wchar_t path[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"LUMORA_PROBE_REPORT", path, MAX_PATH) > 0) {
            std::FILE* report = _wfopen(path, L"wb");
            if (report) {
                std::fprintf(report, "console=%d\n", outcome);
                std::fprintf(report, "console_exists=%d\n", consoleExists() ? 1 : 0);
                std::fprintf(report, "apartment=%s\n", apartment());
                for (const std::string& argument : session.arguments())
                    std::fprintf(report, "arg=%s\n", argument.c_str());
                std::fclose(report);
            }
        }
        std::fputs("probe: standard output\n", stdout);
        std::fflush(stdout);
        std::fputs("probe: standard error\n", stderr);
        std::fflush(stderr);
    }
    return outcome;
}
