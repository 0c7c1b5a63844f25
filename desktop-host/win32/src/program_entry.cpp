/*
 * Sets up the console, then COM, then the arguments, and releases COM on destruction.
 */
#include "program_entry.h"

#include "text.h"

#include <windows.h>

#include <objbase.h>

namespace lumora::win32 {

ProgramSession::ProgramSession(const std::function<void()>& resyncEngineStreams) {
    m_console = setUpConsole(systemConsoleApi(), resyncEngineStreams);
    m_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    m_arguments = processArguments();
}

ProgramSession::~ProgramSession() {
    // Only a successful CoInitializeEx, S_FALSE included, may be balanced with CoUninitialize.
    if (m_comInitialised)
        CoUninitialize();
}

} // namespace lumora::win32
