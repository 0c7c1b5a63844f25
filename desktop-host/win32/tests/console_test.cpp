/*
 * Tests the console setup at two levels. The table-driven part gives setUpConsole a ConsoleApi of
 * lambdas that answer from a ConsoleCase and append the steps to a log, so the order of calls is
 * compared as one string. The second part starts lumora-win32-probe.exe as a real process in
 * different console situations; the probe returns its ConsoleOutcome as exit code and writes
 * key=value lines to a file, which runProbe reads once the process has ended. Those tests change
 * the console of the test process itself and share one report path, so they must run one after
 * another.
 */
#include "console.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumora::win32 {
namespace {

// ---- The decisions, with every system call replaced --------------------------------------------

struct ConsoleCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool attaches;
    bool debugger;
    bool allocates;
    // True when the streams already lead somewhere, such as a file or a pipe; no reopen is
    // expected then.
    bool streamsConnected;
    bool consoleDeviceOpens;
    ConsoleOutcome outcome;
    // The expected log: call names in order, separated by single spaces.
    const char* calls;
};

class ConsoleDecisionTest : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleDecisionTest, FollowsTheEntrySteps) {
    const ConsoleCase& c = GetParam();
    std::string log;
    auto note = [&log](const std::string& call) { log += (log.empty() ? "" : " ") + call; };
    auto streamName = [](std::FILE* stream) { return stream == stdout ? "out" : "err"; };
    // Filled by position, so the lambdas must stand in the order of ConsoleApi's members. The
    // queries for connected streams and for a stream's descriptor are not logged and so do not
    // appear in the expected text.
    const ConsoleApi api{
        [&] {
            note("attach");
            return c.attaches;
        },
        [&] {
            note("debugger?");
            return c.debugger;
        },
        [&] {
            note("allocate");
            return c.allocates;
        },
        [&](std::FILE*) { return c.streamsConnected; },
        [&](std::FILE* stream) {
            note(std::string("reopen-") + streamName(stream));
            return c.consoleDeviceOpens;
        },
        [&](int from, int to) {
            // The fake descriptors are 7 for stdout and 8 for stderr, unlike the targets 1 and 2,
            // so the log shows whose descriptor was copied: dup7>2 means that stderr was pointed
            // at stdout's.
            note("dup" + std::to_string(from) + ">" + std::to_string(to));
            return true;
        },
        [](std::FILE* stream) { return stream == stdout ? 7 : 8; },
        [&] { note("resync"); },
    };
    // The callback logs too, which shows that it comes last, and in the cases ending in None not
    // at all.
    EXPECT_EQ(setUpConsole(api, [&] { note("engine"); }), c.outcome);
    EXPECT_EQ(log, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleDecisionTest,
    testing::Values(
        // From a console with the output redirected: the redirection stays.
        ConsoleCase{"ParentConsoleRedirected", true, false, false, true, true,
                    ConsoleOutcome::AttachedToParent, "attach resync engine"},
        ConsoleCase{"ParentConsole", true, false, false, false, true,
                    ConsoleOutcome::AttachedToParent, "attach reopen-out reopen-err resync engine"},
        ConsoleCase{"NoConsoleNoDebugger", false, false, true, false, true, ConsoleOutcome::None,
                    "attach debugger?"},
        ConsoleCase{"Debugger", false, true, true, false, true, ConsoleOutcome::CreatedForDebugger,
                    "attach debugger? allocate reopen-out reopen-err resync engine"},
        // An IDE that captures the output through pipes keeps it.
        ConsoleCase{"DebuggerRedirected", false, true, true, true, true,
                    ConsoleOutcome::CreatedForDebugger, "attach debugger? allocate resync engine"},
        // CONOUT$ cannot be opened: stdout's descriptor goes to 1, and to 2 for stderr.
        ConsoleCase{"DebuggerWithoutConsoleDevice", false, true, true, false, false,
                    ConsoleOutcome::CreatedForDebugger,
                    "attach debugger? allocate reopen-out dup7>1 reopen-err dup7>2 resync engine"},
        ConsoleCase{"DebuggerButNoConsoleCanBeMade", false, true, false, false, true,
                    ConsoleOutcome::None, "attach debugger? allocate"}),
    [](const testing::TestParamInfo<ConsoleCase>& info) { return info.param.name; });

// ---- The real thing: a GUI program started in each situation -----------------------------------

std::string readFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProbeRun {
    bool started = false;
    DWORD exitCode = 0xFFFFFFFF;
    std::string report;
};

struct ProbeStart {
    std::wstring arguments;
    DWORD flags = 0;
    bool underDebugger = false;
    // The standard handles the program is given; none, as a console shell gives a GUI program.
    HANDLE output = nullptr;
};

// Plays the debugger for a process started with DEBUG_ONLY_THIS_PROCESS. It must run on the thread
// that created the process, since only that thread receives the debug events, and the process
// stays halted at each event until ContinueDebugEvent.
void runDebugLoop(DWORD processId) {
    DEBUG_EVENT event{};
    for (;;) {
        if (!WaitForDebugEvent(&event, 10000)) {
            // Stuck: let the program go on its own (the caller then ends it).
            DebugActiveProcessStop(processId);
            return;
        }
        const DWORD code = event.dwDebugEventCode;
        // The file handles in these two events belong to the debugger, which has to close them.
        if (code == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
            CloseHandle(event.u.CreateProcessInfo.hFile);
        if (code == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
            CloseHandle(event.u.LoadDll.hFile);
        // The system raises a breakpoint when a debugged process starts, and DBG_CONTINUE swallows
        // it. Other exceptions are passed on to the program's own handlers, as they would be
        // without a debugger.
        const bool breakpoint =
            code == EXCEPTION_DEBUG_EVENT &&
            event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId,
                           code == EXCEPTION_DEBUG_EVENT && !breakpoint ? DBG_EXCEPTION_NOT_HANDLED
                                                                        : DBG_CONTINUE);
        // Checked only after the event was continued; otherwise the process would stay halted in
        // its exit and the caller's wait would run to its limit.
        if (code == EXIT_PROCESS_DEBUG_EVENT)
            return;
    }
}

ProbeRun runProbe(const ProbeStart& how) {
    const std::wstring report = test::programFolder() + L"probe-report.txt";
    // Removed first, so that an earlier run's report is not read as this one's when the probe
    // writes none.
    DeleteFileW(report.c_str());
    SetEnvironmentVariableW(L"LUMORA_PROBE_REPORT", report.c_str());
    std::wstring commandLine =
        L"\"" + test::programFolder() + L"lumora-win32-probe.exe\" " + how.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Makes the handles below count even when they are null; the probe then starts without a
    // standard output or error.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = how.output;
    startup.hStdError = how.output;
    PROCESS_INFORMATION process{};
    ProbeRun run;
    // Handles are inherited only when there is an output to pass on, and that handle must itself
    // be inheritable. The command line goes in through data() because CreateProcessW may write to
    // the buffer.
    run.started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, how.output != nullptr,
                       how.flags | (how.underDebugger ? DEBUG_ONLY_THIS_PROCESS : 0), nullptr,
                       nullptr, &startup, &process) != 0;
    if (!run.started)
        return run;
    if (how.underDebugger)
        runDebugLoop(process.dwProcessId);
    // Ends a hung probe after 20 seconds, including one that runDebugLoop has let go.
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 0xDEAD);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.report = readFile(report);
    return run;
}

std::vector<std::string> reportValues(const std::string& report, const std::string& key) {
    std::vector<std::string> values;
    std::istringstream lines(report);
    // The "=" is part of the prefix, so the key "console" does not match a "console_exists" line.
    // A line "arg=" yields an empty string, which is how an empty argument shows up.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            values.push_back(line.substr(key.size() + 1));
    return values;
}

std::string reportValue(const std::string& report, const std::string& key) {
    const std::vector<std::string> values = reportValues(report, key);
    return values.empty() ? std::string() : values.front();
}

// What the console of this process shows.
std::string consoleText() {
    // CONOUT$ names the active screen buffer even when standard output is redirected.
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return {};
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::wstring text;
    if (GetConsoleScreenBufferInfo(output, &info)) {
        // The whole buffer is read, not just the visible part: 80 x 300 cells would give 24000
        // characters. Rows follow each other without line breaks, padded with blanks.
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * info.dwSize.Y;
        text.resize(cells);
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, text.data(), cells, COORD{0, 0}, &read);
        text.resize(read);
    }
    CloseHandle(output);
    return test::narrow(text);
}

// Each test starts the probe from a console of this process's own, or without any console.
class ProgramEntryTest : public testing::Test {
protected:
    void TearDown() override { FreeConsole(); }
    void openConsole() {
        // A process can have only one console, so AllocConsole would fail while an old one is
        // attached.
        FreeConsole();
        if (!AllocConsole())
            GTEST_SKIP() << "no console can be made here (error " << GetLastError() << ")";
    }
};

TEST_F(ProgramEntryTest, StartedFromAConsoleWritesToIt) {
    openConsole();
    const ProbeRun run = runProbe({L"x", 0, false, nullptr});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(ConsoleOutcome::AttachedToParent));
    EXPECT_EQ(reportValue(run.report, "console_exists"), "1");
    if (test::runningOnWine()) {
        // Wine's C runtime will not reopen a stream that has no descriptor (a GUI program's
        // stdout), where Windows' runtime does: the text cannot reach the console there.
        std::printf("[ NOTE     ] the console's text is checked on Windows only\n");
        return;
    }
    const std::string shown = consoleText();
    EXPECT_NE(shown.find("probe: standard output"), std::string::npos) << shown;
    EXPECT_NE(shown.find("probe: standard error"), std::string::npos) << shown;
}

TEST_F(ProgramEntryTest, StartedFromAConsoleWithRedirectedOutputKeepsTheRedirection) {
    openConsole();
    const std::wstring path = test::programFolder() + L"probe-output.txt";
    // The last member makes the handle inheritable; without it the probe could not write to the
    // file.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const ProbeRun run = runProbe({L"x", 0, false, file});
    CloseHandle(file);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(ConsoleOutcome::AttachedToParent));
    const std::string written = readFile(path);
    EXPECT_NE(written.find("probe: standard output"), std::string::npos) << written;
    EXPECT_NE(written.find("probe: standard error"), std::string::npos) << written;
    EXPECT_EQ(consoleText().find("probe:"), std::string::npos);
    DeleteFileW(path.c_str());
}

TEST_F(ProgramEntryTest, WithoutConsoleOrDebuggerNoConsoleIsMade) {
    FreeConsole();
    // DETACHED_PROCESS, and no console in this process, leave the probe nothing to attach to.
    const ProbeRun run = runProbe({L"x", DETACHED_PROCESS, false, nullptr});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(ConsoleOutcome::None));
    EXPECT_EQ(reportValue(run.report, "console_exists"), "0");
}

TEST_F(ProgramEntryTest, UnderADebuggerAConsoleIsMade) {
    FreeConsole();
    const ProbeRun run = runProbe({L"x", DETACHED_PROCESS, true, nullptr});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(ConsoleOutcome::CreatedForDebugger));
    EXPECT_EQ(reportValue(run.report, "console_exists"), "1");
}

// The real command line of a started program, COM's apartment, and the arguments in UTF-8.
TEST_F(ProgramEntryTest, ArgumentsAndApartment) {
    // The trailing \xD800 is an unpaired surrogate with no UTF-8 form, so that whole argument
    // arrives as an empty string, yet keeps its place as the fifth.
    const ProbeRun run =
        runProbe({L"--open decks/3 \"For\u00eat \u00e9t\u00e9\" \U0001F525 a\xD800",
                  DETACHED_PROCESS, false, nullptr});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(reportValue(run.report, "apartment"), "sta");
    EXPECT_EQ(reportValues(run.report, "arg"),
              (std::vector<std::string>{"--open", "decks/3", "For\xc3\xaat \xc3\xa9t\xc3\xa9",
                                        "\xf0\x9f\x94\xa5", ""}));
}

} // namespace
} // namespace lumora::win32
