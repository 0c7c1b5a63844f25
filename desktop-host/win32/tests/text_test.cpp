#include "text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora::win32 {
namespace {

struct CommandLineCase {
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::string> arguments;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ArgumentsArriveInUtf8) {
    EXPECT_EQ(argumentsFromCommandLine(GetParam().commandLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"ProgramOnly", L"lumora.exe", {}},
        CommandLineCase{"Plain", L"lumora.exe --open decks/3", {"--open", "decks/3"}},
        CommandLineCase{
            "QuotedProgramAndNonAscii",
            L"\"C:\\Program Files\\Lumora\\lumora.exe\" \"For\u00eat de l'\u00e9t\u00e9\" "
            L"\u65e5\u672c\u8a9e",
            {"For\xc3\xaat de l'\xc3\xa9t\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"}},
        // A character outside the Basic Multilingual Plane is a surrogate pair in UTF-16.
        CommandLineCase{"SurrogatePair", L"lumora.exe \U0001F525", {"\xf0\x9f\x94\xa5"}},
        // An unpaired surrogate cannot be written in UTF-8: that argument arrives empty, the
        // others as they were.
        CommandLineCase{"UnpairedHighSurrogate", L"lumora.exe a\xD83D ok", {"", "ok"}},
        CommandLineCase{"UnpairedLowSurrogate", L"lumora.exe first \xDD25z", {"first", ""}},
        CommandLineCase{"EmptyQuotedArgument", L"lumora.exe \"\" x", {"", "x"}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(Utf8FromUtf16Test, NullAndEmptyGiveEmpty) {
    EXPECT_EQ(utf8FromUtf16(nullptr), "");
    EXPECT_EQ(utf8FromUtf16(L""), "");
    EXPECT_EQ(utf8FromUtf16(L"caf\u00e9"), "caf\xc3\xa9");
}

} // namespace
} // namespace lumora::win32
