#pragma once

#include <cstdio>
#include <functional>

namespace lumora::win32 {

// Where the program's standard output went at start-up.
enum class ConsoleOutcome {
    // Started from a console: output goes to that console.
    AttachedToParent = 1,
    // Started without a console under a debugger: a console was opened for the output.
    CreatedForDebugger = 2,
    // Started without a console and without a debugger: no console at all.
    None = 3,
};

// The system calls the console set-up makes, replaceable so that each path can be followed.
struct ConsoleApi {
    std::function<bool()> attachToParent;
    std::function<bool()> debuggerPresent;
    std::function<bool()> allocate;
    // Whether the stream already leads somewhere (a console, a file, a pipe).
    std::function<bool(std::FILE* stream)> connected;
    // Reopens the stream on the console output device "CONOUT$" for writing.
    std::function<bool(std::FILE* stream)> reopenOnConsole;
    // Makes descriptor `to` a duplicate of descriptor `from`.
    std::function<bool(int from, int to)> duplicate;
    std::function<int(std::FILE* stream)> descriptorOf;
    std::function<void()> resyncStandardStreams;
};

const ConsoleApi& systemConsoleApi();

// Gives the program's output a console: the parent process's one when there is such a console,
// otherwise a new one, but only under a debugger. `resyncEngineStreams` runs after the standard
// streams were set up again, for a UI engine that keeps its own copies of them.
ConsoleOutcome setUpConsole(const ConsoleApi& api = systemConsoleApi(),
                            const std::function<void()>& resyncEngineStreams = {});

} // namespace lumora::win32
