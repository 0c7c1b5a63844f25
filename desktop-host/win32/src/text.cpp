/*
 * Splits the process's command line and converts each argument to UTF-8, starting at index 1 to
 * pass over the program's path.
 */
#include "text.h"

#include <windows.h>

#include <shellapi.h>

namespace lumora::win32 {

std::string utf8FromUtf16(const wchar_t* text) {
    if (!text)
        return {};
    // The length counts the terminating null.
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // 0 means the conversion failed and 1 is the terminator alone.
    if (length <= 1)
        return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), length, nullptr,
                            nullptr) == 0)
        return {};
    // Drops the terminator the call wrote: "abc" gives a length of 4 and is cut to 3.
    result.resize(static_cast<std::size_t>(length) - 1);
    return result;
}

std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine, &count);
    if (!split)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromUtf16(split[i]));
    // The pointer array and its strings are one block, so a single LocalFree releases both.
    LocalFree(split);
    return arguments;
}

std::vector<std::string> processArguments() {
    return argumentsFromCommandLine(GetCommandLineW());
}

} // namespace lumora::win32
