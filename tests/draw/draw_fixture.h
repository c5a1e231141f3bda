// A headless window with a screen on it, pictures written as BMP files into
// a program folder of the test's own, and pixels read back from surfaces.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "draw/draw.h"
#include "test_bmp.h"
#include "platform/bitmap.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "support/headless_fixture.h"
#include "system/shell.h"

namespace drawtest {

inline void WriteBmp(const std::string& path, int w, int h, const Picture& pixel) {
    ASSERT_TRUE(WriteTestBmp(path.c_str(), w, h, pixel)) << path;
}

// One pixel's surface value.
inline std::uint32_t SurfacePixel(plat::Surface* s, int x, int y) {
    plat::PixelFormat format{};
    plat::GetPixelFormat(s, &format);
    plat::Rect r{x, y, x + 1, y + 1};
    plat::LockedRect locked{};
    if (plat::Lock(s, &r, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return 0xDEADBEEF;
    std::uint32_t v = format.bitsPerPixel == 32 ? *static_cast<std::uint32_t*>(locked.bits)
                                                : *static_cast<std::uint16_t*>(locked.bits);
    plat::Unlock(s);
    return v;
}

// The whole surface, row by row.
inline std::vector<std::uint32_t> SurfacePixels(plat::Surface* s) {
    int w = 0, h = 0;
    plat::GetSurfaceSize(s, &w, &h);
    plat::PixelFormat format{};
    plat::GetPixelFormat(s, &format);
    std::vector<std::uint32_t> out;
    plat::LockedRect locked{};
    if (plat::Lock(s, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return out;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = static_cast<const std::uint8_t*>(locked.bits) + y * locked.pitch;
        for (int x = 0; x < w; ++x)
            out.push_back(format.bitsPerPixel == 32 ? reinterpret_cast<const std::uint32_t*>(row)[x]
                                                    : reinterpret_cast<const std::uint16_t*>(row)[x]);
    }
    plat::Unlock(s);
    return out;
}

inline std::uint32_t PresentedPixel(int x, int y) {
    plat::headless::ScreenImage img = plat::headless::Presented();
    if (!img.bits || x < 0 || y < 0 || x >= img.width || y >= img.height) return 0xDEADBEEF;
    const std::uint8_t* row = img.bits + y * img.pitch;
    return img.bitsPerPixel == 32 ? reinterpret_cast<const std::uint32_t*>(row)[x]
                                  : reinterpret_cast<const std::uint16_t*>(row)[x];
}

inline std::uint32_t ObjectPixel(int object, int x, int y) {
    return SurfacePixel(elDraw::ObjectTable[object].Surface, x, y);
}
inline std::uint32_t BackPixel(int x, int y) { return SurfacePixel(elDraw::BackBuffer, x, y); }

}  // namespace drawtest

class DrawTest : public HeadlessTest {
protected:
    void TearDown() override {
        elDraw::Release();
        HeadlessTest::TearDown();
    }

    // The shell's window as WinMain makes it, windowed, without a screen yet.
    void OpenWindow() {
        plat::WindowClass wc{0, elSystem::WindowProc, "DEFAULT", "DEFAULT"};
        plat::RegisterWindowClass(wc);
        elSystem::FullScreen = 0;
        int w = 800 + plat::GetSystemMetrics(plat::SM_CXBORDER) + plat::GetSystemMetrics(plat::SM_CXEDGE) +
                plat::GetSystemMetrics(plat::SM_CXDLGFRAME);
        int h = 600 + plat::GetSystemMetrics(plat::SM_CYCAPTION) + plat::GetSystemMetrics(plat::SM_CYEDGE) +
                plat::GetSystemMetrics(plat::SM_CYBORDER) + plat::GetSystemMetrics(plat::SM_CYDLGFRAME);
        elSystem::MainWindow = plat::CreateMainWindow(0, "DEFAULT", "draw", plat::WS_CAPTION, 100, 50, w, h);
        ASSERT_NE(elSystem::MainWindow, 0u);
    }

    // Window and an 800 x 600 screen at that windowed depth (16, 15 or 32).
    void OpenScreen(int depth = 16) {
        ASSERT_TRUE(plat::SetWindowedDepth(depth));
        OpenWindow();
        ASSERT_EQ(elDraw::Screen(800, 600, 1), 1);
    }

    // The screen again at another depth; the objects are gone.
    void ReopenScreen(int depth) {
        elDraw::Release();
        ASSERT_TRUE(plat::SetWindowedDepth(depth));
        ASSERT_EQ(elDraw::Screen(800, 600, 1), 1);
    }

    // A program folder of the test's own with a BMP folder in it.
    void UseProgramFolder() {
        folder_ = MakeTempDir();
        std::filesystem::create_directory(folder_ + "/BMP");
        plat::headless::SetProgramIn(folder_);
    }

    // name is relative to the program folder, with '\' separators.
    void WritePicture(const std::string& name, int w, int h, const drawtest::Picture& pixel) {
        std::string path = folder_ + "/" + name;
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        drawtest::WriteBmp(path, w, h, pixel);
    }

    std::string folder_;
};
