#include "console.h"

#include <windows.h>

#include <io.h>
#include <iostream>

namespace lumora::win32 {
namespace {

bool reopenOnConsole(std::FILE* stream) {
    std::FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0 && reopened;
}

// Points stdout and stderr at the console, with the descriptor fallbacks when the console
// device cannot be opened. `onlyUnconnected` leaves a stream that already leads somewhere
// (a redirection to a file or a pipe) as it is.
void redirectToConsole(const ConsoleApi& api, bool onlyUnconnected) {
    if (!onlyUnconnected || !api.connected(stdout)) {
        if (!api.reopenOnConsole(stdout))
            api.duplicate(api.descriptorOf(stdout), 1);
    }
    if (!onlyUnconnected || !api.connected(stderr)) {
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
        [] { std::ios::sync_with_stdio(); },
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
        redirectToConsole(api, true);
    } else if (api.debuggerPresent() && api.allocate()) {
        outcome = ConsoleOutcome::CreatedForDebugger;
        redirectToConsole(api, false);
    } else {
        return outcome;
    }
    api.resyncStandardStreams();
    if (resyncEngineStreams)
        resyncEngineStreams();
    return outcome;
}

} // namespace lumora::win32
