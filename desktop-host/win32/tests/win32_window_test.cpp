/*
 * Real windows are taken through creation, content placement, resizing, closing and destruction,
 * and the system's view of them is compared with the object's own. RecordingWindow counts the
 * hooks and can make creation fail, while Content supplies a child window that Win32Window did not
 * create. The window class and the count of live windows belong to the whole process, so a test
 * must not leave a window behind: the first one asserts that the class is unregistered when it
 * starts.
 */
#include "test_support.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora::win32 {
namespace {

using namespace std::chrono_literals;

// Asks the system rather than Win32Window, which gives an independent check on classRegistered().
// GetClassInfoExW needs cbSize filled in beforehand.
bool classExists() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::className(), &info) != 0;
}

// The engine's view stand-in: a child window made elsewhere, as the UI engine makes its own.
class Content {
public:
    Content() {
        // A WS_CHILD window cannot be created without a parent, so a popup that is never shown
        // holds the content until setContent moves it.
        m_parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        m_handle = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                   m_parking, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // Destroying a window destroys its children, so this covers the content as long as it is still
    // parked. Once moved, it belongs to its new parent.
    ~Content() { DestroyWindow(m_parking); }
    HWND handle() const { return m_handle; }

private:
    HWND m_parking = nullptr;
    HWND m_handle = nullptr;
};

// The content's rectangle in its parent's client coordinates.
RECT placement(HWND content) {
    RECT rect{};
    GetWindowRect(content, &rect);
    // GetWindowRect answers in screen coordinates. A RECT has the layout of two POINTs, so a count
    // of 2 converts both corners in one call.
    MapWindowPoints(HWND_DESKTOP, GetParent(content), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class RecordingWindow : public Win32Window {
public:
    bool createdResult = true;
    int created = 0;
    int destroying = 0;
    // Optional place for the handle seen during onCreated; after a failed creation handle() is
    // null again and could not tell.
    HWND* createdHandle = nullptr;

    // Destroys the window while this class is still whole. In the base destructor a virtual call
    // no longer reaches this override of onDestroying, and the count would miss it.
    ~RecordingWindow() override { destroyWindow(); }

protected:
    bool onCreated() override {
        ++created;
        if (createdHandle)
            *createdHandle = handle();
        // The base hook comes first, so its work is done even when the test asks for a failure.
        return Win32Window::onCreated() && createdResult;
    }
    void onDestroying() override { ++destroying; }
};

TEST(Win32WindowTest, CreateShowResizeDestroy) {
    ASSERT_FALSE(classExists());
    // Declared outside the block so that it outlives the window that takes over its child.
    Content content;
    {
        RecordingWindow window;
        ASSERT_TRUE(window.createWindow(L"lumora \u00e9t\u00e9", {10, 10}, {800, 600}));
        EXPECT_EQ(window.created, 1);
        EXPECT_TRUE(Win32Window::classRegistered());
        EXPECT_TRUE(classExists());
        EXPECT_FALSE(IsWindowVisible(window.handle())) << "hidden until shown";
        wchar_t title[64] = {};
        GetWindowTextW(window.handle(), title, 64);
        EXPECT_EQ(std::wstring(title), L"lumora \u00e9t\u00e9");
        EXPECT_NE(GetClassLongPtrW(window.handle(), GCLP_HICON), 0)
            << "the class carries icon 101 of the program";

        window.setContent(content.handle());
        EXPECT_EQ(GetParent(content.handle()), window.handle());
        EXPECT_TRUE(sameRect(placement(content.handle()), window.clientArea()));

        window.show();
        EXPECT_TRUE(IsWindowVisible(window.handle()));

        // One size larger and one smaller than the initial 800 x 600. These are outer sizes, frame
        // included, so the expected rectangle is taken from clientArea() and not from the numbers
        // here.
        for (const SIZE size : {SIZE{1024, 700}, SIZE{500, 420}}) {
            SetWindowPos(window.handle(), nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER);
            const RECT area = window.clientArea();
            EXPECT_GT(area.right, 0);
            EXPECT_TRUE(sameRect(placement(content.handle()), area))
                << "the content fills the client area at " << size.cx << " x " << size.cy;
        }

        // Copied because handle() is null after destroyWindow(), and IsWindow needs the old value.
        HWND handle = window.handle();
        window.destroyWindow();
        EXPECT_FALSE(IsWindow(handle));
        EXPECT_FALSE(IsWindow(content.handle())) << "the content goes with its window";
        EXPECT_EQ(window.handle(), nullptr);
        EXPECT_GE(window.destroying, 1);
        EXPECT_TRUE(classExists()) << "the object still lives: the class stays";
    }
    // The end of the block destroyed the object, not just its window, and that is what releases
    // the class.
    EXPECT_EQ(Win32Window::liveWindowCount(), 0);
    EXPECT_FALSE(Win32Window::classRegistered());
    EXPECT_FALSE(classExists()) << "unregistered after the last window";
}

TEST(Win32WindowTest, TheClassStaysUntilTheLastWindowIsGone) {
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    ASSERT_TRUE(first->createWindow(L"one", {10, 10}, {300, 200}));
    ASSERT_TRUE(second->createWindow(L"two", {40, 40}, {300, 200}));
    // Two objects become one and the class must stay; the second reset leaves none and must remove
    // it.
    first.reset();
    EXPECT_TRUE(classExists());
    EXPECT_TRUE(IsWindow(second->handle()));
    second.reset();
    EXPECT_FALSE(classExists());

    // A later window registers the class again.
    Win32Window third;
    EXPECT_TRUE(third.createWindow(L"three", {10, 10}, {300, 200}));
    EXPECT_TRUE(classExists());
}

TEST(Win32WindowTest, ClosingEndsTheMessageLoopWhenQuitOnClose) {
    RecordingWindow window;
    ASSERT_TRUE(window.createWindow(L"lumora", {10, 10}, {400, 300}));
    window.setQuitOnClose(true);
    window.show();
    // Posted, not sent, so that the close waits in the queue and is handled by the loop below.
    PostMessageW(window.handle(), WM_CLOSE, 0, 0);

    // The program's own loop, with a timer that ends it should the quit never come.
    const UINT_PTR guard = SetTimer(nullptr, 0, 5000, nullptr);
    MSG message;
    bool quit = false;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The loop may have ended through the guard instead, so the last message fetched decides.
    quit = message.message == WM_QUIT;
    KillTimer(nullptr, guard);
    EXPECT_TRUE(quit);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(window.destroying, 1);
}

TEST(Win32WindowTest, AFailedOnCreatedFailsTheCreationAndLeavesNoWindow) {
    RecordingWindow window;
    window.createdResult = false;
    HWND made = nullptr;
    window.createdHandle = &made;
    EXPECT_FALSE(window.createWindow(L"lumora", {10, 10}, {400, 300}));
    EXPECT_EQ(window.created, 1);
    EXPECT_EQ(window.handle(), nullptr);
    // Shows that a window did exist when the hook ran; without this, the check below would also
    // pass if none had ever been made.
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(IsWindow(made));
}

// Creating again replaces the window; with quit-on-close set, that must not end the loop.
TEST(Win32WindowTest, RecreatingDoesNotEndTheMessageLoop) {
    Win32Window window;
    window.setQuitOnClose(true);
    ASSERT_TRUE(window.createWindow(L"first", {10, 10}, {400, 300}));
    HWND first = window.handle();
    // The second creation destroys the first window on the way, the same event that ends the loop
    // when a user closes the window.
    ASSERT_TRUE(window.createWindow(L"second", {10, 10}, {400, 300}));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(window.handle()));
    MSG message;
    // Looks for a quit without waiting. PM_REMOVE also takes a stray one off the queue, so it
    // cannot end the loop of a later test.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
} // namespace lumora::win32
