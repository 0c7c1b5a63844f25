// The resources compiled from the program's resource script, read back from this executable as
// Explorer and the loader read them from lumora.exe.
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora::win32 {
namespace {

// Returns the version resource of the running test program, or an empty block when there is none
// or it cannot be read. VerQueryValueW hands out pointers into this block, so a caller must keep
// it alive while reading through them.
std::vector<char> versionBlock() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data()))
        block.clear();
    return block;
}

TEST(VersionResourceTest, FixedPartIs0_3_1_4) {
    std::vector<char> block = versionBlock();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each DWORD packs two 16-bit parts, the more significant one in the high half: 0.3 gives
    // 0x00000003 and 1.4 gives 0x00010004.
    EXPECT_EQ(fixed->dwFileVersionMS, (0u << 16) | 3u);
    EXPECT_EQ(fixed->dwFileVersionLS, (1u << 16) | 4u);
    EXPECT_EQ(fixed->dwProductVersionMS, (0u << 16) | 3u);
    EXPECT_EQ(fixed->dwProductVersionLS, (1u << 16) | 4u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(VersionResourceTest, StringTable) {
    std::vector<char> block = versionBlock();
    ASSERT_FALSE(block.empty());
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"CompanyName", L"com.lumora"},      {L"FileDescription", L"lumora"},
        {L"FileVersion", L"0.3.1+4"},         {L"InternalName", L"lumora"},
        {L"OriginalFilename", L"lumora.exe"}, {L"ProductName", L"lumora"},
        {L"ProductVersion", L"0.3.1+4"},
    };
    for (const auto& [key, value] : expected) {
        // The table's name is its language and code page in hexadecimal, 0409 for US English and
        // 04e4 for 1252. A resource compiled under another pair would not be found by this query.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + key;
        wchar_t* text = nullptr;
        UINT length = 0;
        ASSERT_TRUE(
            VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length))
            << test::narrow(key);
        EXPECT_EQ(std::wstring(text), value) << test::narrow(key);
    }
}

TEST(ProgramResourcesTest, IconGroup101AndTheManifest) {
    // The resource types are passed as numbers, 14 for an icon group and 24 below for a manifest.
    // The window class in win32_window.cpp loads its icon under the same id, 101.
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)), nullptr)
        << "RT_GROUP_ICON 101";
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)), nullptr);

    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "RT_MANIFEST 1";
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    // Resource data does not promise a terminating zero, so the length comes from SizeofResource.
    const std::string manifest(data, SizeofResource(nullptr, found));
    for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

} // namespace
} // namespace lumora::win32
