#include "console.h"

#include <windows.h>

#include <initializer_list>
#include <io.h>
#include <iostream>

namespace lumora::win32 {
namespace {

bool reopenOnConsole(std::FILE* stream) {
    std::FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0 && reopened;
}

// Points stdout and stderr at the console, with the descriptor fallbacks when the console
// device cannot be opened. A stream that already leads somewhere (a redirection to a file or a
// pipe, say by an IDE) stays where it was sent.
void redirectToConsole(const ConsoleApi& api) {
    if (!api.connected(stdout)) {
        if (!api.reopenOnConsole(stdout))
            api.duplicate(api.descriptorOf(stdout), 1);
    }
    if (!api.connected(stderr)) {
        if (!api.reopenOnConsole(stderr))
            api.duplicate(api.descriptorOf(stdout), 2);
    }
}

} // namespace

const ConsoleApi& systemConsoleApi() {
    static const ConsoleApi api{
        // "Access denied" means the process is attached to a console already (one handed over
        // at creation): the output has its console just the same.
        [] {
            return AttachConsole(ATTACH_PARENT_PROCESS) != 0 ||
                   GetLastError() == ERROR_ACCESS_DENIED;
        },
        [] { return IsDebuggerPresent() != 0; },
        [] { return AllocConsole() != 0; },
        // A GUI program started from a console has no standard handles: the C runtime then
        // marks its streams with a negative descriptor.
        [](std::FILE* stream) {
            const int descriptor = _fileno(stream);
            return descriptor >= 0 && _get_osfhandle(descriptor) != -1 &&
                   _get_osfhandle(descriptor) != -2;
        },
        reopenOnConsole,
        [](int from, int to) { return from >= 0 && _dup2(from, to) == 0; },
        [](std::FILE* stream) { return _fileno(stream); },
        [] {
            std::ios::sync_with_stdio();
            // Writes made before there was a console left the streams in a failed state.
            for (std::ios* stream :
                 std::initializer_list<std::ios*>{&std::cout, &std::cerr, &std::clog})
                stream->clear();
            for (std::wios* stream :
                 std::initializer_list<std::wios*>{&std::wcout, &std::wcerr, &std::wclog})
                stream->clear();
        },
    };
    return api;
}

ConsoleOutcome setUpConsole(const ConsoleApi& api,
                            const std::function<void()>& resyncEngineStreams) {
    ConsoleOutcome outcome = ConsoleOutcome::None;
    if (api.attachToParent()) {
        outcome = ConsoleOutcome::AttachedToParent;
        // Attaching alone does not connect a GUI program's streams: those that lead nowhere are
        // pointed at the console, and a redirection stays where the user sent it.
        redirectToConsole(api);
    } else if (api.debuggerPresent() && api.allocate()) {
        outcome = ConsoleOutcome::CreatedForDebugger;
        redirectToConsole(api);
    } else {
        return outcome;
    }
    api.resyncStandardStreams();
    if (resyncEngineStreams)
        resyncEngineStreams();
    return outcome;
}

} // namespace lumora::win32
