// A headless window with a screen on it, pictures written as BMP files into
// a program folder of the test's own, and pixels read back from surfaces.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "draw/draw.h"
#include "platform/bitmap.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "support/headless_fixture.h"
#include "system/shell.h"

namespace drawtest {

// 0x00BBGGRR of a picture pixel.
using Picture = std::function<std::uint32_t(int x, int y)>;

// A 24-bit bottom-up BMP.
inline void WriteBmp(const std::string& path, int w, int h, const Picture& pixel) {
    const int row = (w * 3 + 3) & ~3;
    std::vector<std::uint8_t> f(54 + static_cast<std::size_t>(row) * h, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = &f[54 + static_cast<std::size_t>(row) * (h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = pixel(x, y);
            p[3 * x] = static_cast<std::uint8_t>(c >> 16);
            p[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            p[3 * x + 2] = static_cast<std::uint8_t>(c);
        }
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    std::fwrite(f.data(), 1, f.size(), out);
    std::fclose(out);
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

    // A program folder of the test's own with a BMP folder in it.
    void UseProgramFolder() {
        folder_ = MakeTempDir();
        std::filesystem::create_directory(folder_ + "/BMP");
        std::string module = folder_ + "/rapitum";
        for (char& c : module) {
            if (c == '/') c = '\\';
        }
        plat::headless::SetModuleFileName(module.c_str());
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
