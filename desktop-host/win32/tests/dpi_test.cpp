#include "dpi.h"
#include "win32_window.h"

#include <gtest/gtest.h>

namespace lumora::win32 {
namespace {

struct DpiCase {
    unsigned dpi;
    WindowGeometry expected;
};

class InitialGeometryTest : public testing::TestWithParam<DpiCase> {};

// The program's start geometry, origin (10, 10) and 1280 x 720 logical units.
TEST_P(InitialGeometryTest, ScalesWithTheMonitorAndTruncates) {
    EXPECT_EQ(scaleToDpi(POINT{10, 10}, SIZE{1280, 720}, GetParam().dpi), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Monitors, InitialGeometryTest,
                         testing::Values(DpiCase{96, {10, 10, 1280, 720}},
                                         DpiCase{120, {12, 12, 1600, 900}},
                                         DpiCase{144, {15, 15, 1920, 1080}},
                                         // 175 %: 17.5 is truncated, not rounded.
                                         DpiCase{168, {17, 17, 2240, 1260}},
                                         DpiCase{192, {20, 20, 2560, 1440}}),
                         [](const testing::TestParamInfo<DpiCase>& info) {
                             return "Dpi" + std::to_string(info.param.dpi);
                         });

unsigned monitorAt144(POINT) {
    return 144;
}

// A real window on a 144-DPI monitor has the physical size of the scaled geometry (kept small:
// the system caps a window at about the size of the screen).
TEST(InitialGeometryTest, RealWindowOnA144DpiMonitor) {
    const Win32Window::DpiLookup previous = Win32Window::setDpiLookup(&monitorAt144);
    {
        Win32Window window;
        ASSERT_TRUE(window.createWindow(L"lumora", {10, 10}, {400, 300}));
        RECT frame{};
        GetWindowRect(window.handle(), &frame);
        EXPECT_EQ(frame.left, 15);
        EXPECT_EQ(frame.top, 15);
        EXPECT_EQ(frame.right - frame.left, 600);
        EXPECT_EQ(frame.bottom - frame.top, 450);
    }
    Win32Window::setDpiLookup(previous);
}

TEST(MonitorDpiTest, TheSystemAnswersAPlausibleDpi) {
    const unsigned dpi = dpiOfMonitorNearest(POINT{10, 10});
    EXPECT_GE(dpi, 96u);
    EXPECT_LE(dpi, 480u);
}

} // namespace
} // namespace lumora::win32
