#pragma once

#include "console.h"

#include <functional>
#include <string>
#include <vector>

namespace lumora::win32 {

// The Windows side of starting the program, before any window: a console for the output where
// there should be one, COM in single-threaded apartment mode for the thread, and the command line
// in UTF-8. COM is released when the session ends.
class ProgramSession {
public:
    explicit ProgramSession(const std::function<void()>& resyncEngineStreams = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    ConsoleOutcome console() const { return m_console; }
    // Every argument after the program's own path.
    const std::vector<std::string>& arguments() const { return m_arguments; }

private:
    ConsoleOutcome m_console = ConsoleOutcome::None;
    bool m_comInitialised = false;
    std::vector<std::string> m_arguments;
};

} // namespace lumora::win32
