#pragma once

#include <string>
#include <vector>

namespace lumora::win32 {

// UTF-16 to UTF-8 with invalid characters (an unpaired surrogate) treated as errors: a text that
// cannot be converted, and a null one, give an empty string.
std::string utf8FromUtf16(const wchar_t* text);

// The arguments of a command line after the program's own path, each in UTF-8. A command line
// that cannot be split gives no arguments.
std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine);

// The arguments this process was started with.
std::vector<std::string> processArguments();

} // namespace lumora::win32
