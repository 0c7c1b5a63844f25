/*
 * The tests run applyTitleBarTheme against a recorder that takes the place of the system's
 * attribute setter, and check what it was asked to set. The fixture installs the recorder; a test
 * then writes the app mode to the registry, triggers the theme and reads the shared list of calls.
 * The recorder is a free function with no context argument, so that list and the list of refusals
 * live at namespace level and are emptied before a fixture test starts. The message table needs no
 * fixture, as it only classifies messages.
 */
#include "test_support.h"
#include "title_bar_theme.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lumora::win32 {
namespace {

struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
    DWORD size;
};
std::vector<AttributeCall> calls;
// The attributes the modelled system refuses.
std::vector<DWORD> refused;

// A refused attribute is recorded too, which lets a test see the failed first try as well as the
// fallback. The value is read as a BOOL before anyone looks at the size, so the caller must pass a
// pointer to one.
HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    calls.push_back({window, attribute, *static_cast<const BOOL*>(value), size});
    for (DWORD r : refused)
        if (r == attribute)
            return E_INVALIDARG;
    return S_OK;
}

// Every test here puts the registry value back as it found it.
class TitleBarThemeTest : public testing::Test {
protected:
    void SetUp() override {
        // Read before a test can write the registry; an empty optional means the value was
        // missing.
        m_saved = readAppsUseLightTheme();
        m_previousSetter = setWindowAttributeFunction(&recordAttribute);
        calls.clear();
        refused.clear();
    }
    void TearDown() override {
        setWindowAttributeFunction(m_previousSetter);
        // -1 asks for a missing value, so a machine that had none does not end up with a 0 or 1 it
        // never had.
        test::setAppsUseLightTheme(m_saved ? static_cast<int>(*m_saved) : -1);
    }

private:
    std::optional<DWORD> m_saved;
    SetWindowAttributeFn m_previousSetter = nullptr;
};

struct ThemeCase {
    const char* name;
    int appsUseLightTheme; // negative: the value is missing
    // Empty when no theme is to be applied; otherwise both the expected result and the expected
    // attribute value.
    std::optional<bool> dark;
};

class TitleBarThemeValues : public TitleBarThemeTest,
                            public testing::WithParamInterface<ThemeCase> {};

TEST_P(TitleBarThemeValues, FollowsAppsUseLightTheme) {
    const ThemeCase& theme = GetParam();
    ASSERT_TRUE(test::setAppsUseLightTheme(theme.appsUseLightTheme));
    // A made-up handle is enough here, since the recorder only stores it.
    HWND window = reinterpret_cast<HWND>(0x1234);

    EXPECT_EQ(applyTitleBarTheme(window), theme.dark);
    if (!theme.dark) {
        EXPECT_TRUE(calls.empty()) << "an unreadable app mode leaves the title bar alone";
        return;
    }
    // An assertion that stops the test, because calls[0] below must exist.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, window);
    EXPECT_EQ(calls[0].attribute, 20u); // DWMWA_USE_IMMERSIVE_DARK_MODE
    EXPECT_EQ(calls[0].value, *theme.dark ? TRUE : FALSE);
    EXPECT_EQ(calls[0].size, sizeof(BOOL));
}

INSTANTIATE_TEST_SUITE_P(Registry, TitleBarThemeValues,
                         testing::Values(ThemeCase{"Dark", 0, true}, ThemeCase{"Light", 1, false},
                                         ThemeCase{"AnyOtherValueIsLight", 2, false},
                                         ThemeCase{"Missing", -1, std::nullopt}),
                         [](const testing::TestParamInfo<ThemeCase>& info) {
                             // GoogleTest appends this to the test's name, so the names in the
                             // table must be unique and free of spaces and punctuation.
                             return info.param.name;
                         });

// Windows 10 before version 2004 knows the attribute as 19; a system that takes neither leaves
// the title bar alone and says so.
TEST_F(TitleBarThemeTest, OlderNumberingAndRefusal) {
    ASSERT_TRUE(test::setAppsUseLightTheme(0));
    HWND window = reinterpret_cast<HWND>(0x1234);
    // With 20 refused, calls[0] is the failed try and calls[1] must repeat the same dark value
    // under 19.
    refused = {20};
    EXPECT_EQ(applyTitleBarTheme(window), std::optional<bool>(true));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].attribute, 19u);
    EXPECT_EQ(calls[1].value, TRUE);

    // Emptied so that the count below covers the second run alone: two tries, both refused, and no
    // theme reported.
    calls.clear();
    refused = {19, 20};
    EXPECT_EQ(applyTitleBarTheme(window), std::nullopt);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(ThemeChangeMessageTest, Table) {
    // The area travels in lParam as a pointer, so one row sends WM_SETTINGCHANGE without any and
    // expects a plain no.
    const struct {
        UINT message;
        const wchar_t* area;
        bool change;
    } cases[] = {
        {WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, true},
        {WM_SETTINGCHANGE, L"ImmersiveColorSet", true},
        {WM_SETTINGCHANGE, L"Environment", false},
        {WM_SETTINGCHANGE, nullptr, false},
        {WM_SIZE, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isThemeChangeMessage(c.message, reinterpret_cast<LPARAM>(c.area)), c.change)
            << c.message << " " << (c.area ? test::narrow(c.area) : "(none)");
}

// The user switches between light and dark app mode while the window is open.
TEST_F(TitleBarThemeTest, AWindowFollowsTheToggleWhileItRuns) {
    ASSERT_TRUE(test::setAppsUseLightTheme(0));
    // Destroyed at the end of the body, before TearDown takes the recorder away.
    Win32Window window;
    ASSERT_TRUE(window.createWindow(L"lumora", {10, 10}, {640, 480}));
    ASSERT_EQ(calls.size(), 1u) << "the theme is applied when the window is created";
    EXPECT_EQ(calls[0].window, window.handle());
    EXPECT_EQ(calls[0].value, TRUE);

    // The registry is written before the message is sent: the message says only that something
    // changed, and the window has to read the new mode itself.
    ASSERT_TRUE(test::setAppsUseLightTheme(1));
    // SendMessageW returns after the window procedure has handled the message, so the calls can be
    // counted at once without a message loop.
    SendMessageW(window.handle(), WM_SETTINGCHANGE, 0,
                 reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].value, FALSE);

    // Other setting changes do not touch the title bar.
    SendMessageW(window.handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    EXPECT_EQ(calls.size(), 2u);

    ASSERT_TRUE(test::setAppsUseLightTheme(0));
    SendMessageW(window.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].value, TRUE);
}

} // namespace
} // namespace lumora::win32
