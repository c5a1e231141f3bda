// The desktop around the framework in the real window: a still picture of
// one-pixel stripes and a pixel-exact corner, the screenshot key, and the
// left clicks the framework receives printed as "click X Y". At the end it
// writes the layer's own read-back of its last frame as a PNG. An icon BMP
// given after that file becomes the window's icon.
// With --check-scaled FILE.ppm WIDTH HEIGHT [fit] it checks a capture of the
// window at that size: the picture at the largest whole multiple (with fit:
// the largest 4:3 size, each pixel one of the nearest source pixels'),
// centred, black bars. --start SCALE yes|no sets the window's start first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "runner/screenshot.h"
#include "draw/draw.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/types.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

namespace {

// 0x00RRGGBB for pixel (x, y): stripes a pixel wide, so that a smoothed or
// fractional scale would show.
std::uint32_t Pattern(int x, int y) {
    if (x < 8 && y < 8) return 0xFFFFFF;
    const std::uint32_t r = (x % 2) ? 0xF8 : 0x00, g = (y % 2) ? 0xF8 : 0x40, b = ((x / 50 + y / 50) % 2) ? 0xF8 : 0x80;
    return (r << 16) | (g << 8) | b;
}

int CheckScaled(const char* file, int width, int height, bool fit) {
    std::FILE* f = std::fopen(file, "rb");
    int w = 0, h = 0, max = 0;
    if (!f || std::fscanf(f, "P6 %d %d %d", &w, &h, &max) != 3 || max != 255 || std::fgetc(f) == EOF) {
        std::fprintf(stderr, "%s: not a binary PPM\n", file);
        return 2;
    }
    if (w != width || h != height) {
        std::fprintf(stderr, "the window is %d x %d, not %d x %d\n", w, h, width, height);
        return 1;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    if (std::fread(rgb.data(), 1, rgb.size(), f) != rgb.size()) return 2;
    auto at = [&](int x, int y) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return static_cast<std::uint32_t>((p[0] << 16) | (p[1] << 8) | p[2]);
    };
    // Within 8 of each channel: a 16-bit display keeps only the top bits.
    auto close = [](std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
        return true;
    };
    const int scale = std::min(w / 800, h / 600);
    // Fit: as tall as the output where it is wider than 4:3, else as wide.
    const int shownW = !fit ? 800 * scale : w * 3 >= h * 4 ? h * 4 / 3 : w;
    const int shownH = !fit ? 600 * scale : w * 3 >= h * 4 ? h : w * 3 / 4;
    const int left = (w - shownW) / 2, top = (h - shownH) / 2;
    // A fractional scale may round a pixel either way: one of the source
    // pixels next to the exact place.
    auto nearest = [&](std::uint32_t got, int x, int y) {
        const int px = (x - left) * 800 / shownW, py = (y - top) * 600 / shownH;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (px + dx >= 0 && px + dx < 800 && py + dy >= 0 && py + dy < 600 &&
                    close(got, Pattern(px + dx, py + dy)))
                    return true;
        return false;
    };
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int px = fit ? (x - left) * 800 / shownW : (x - left) / std::max(1, scale);
            const int py = fit ? (y - top) * 600 / shownH : (y - top) / std::max(1, scale);
            const bool inside = x >= left && y >= top && x < left + shownW && y < top + shownH;
            const std::uint32_t got = at(x, y);
            // Bars pure black; inside, every scale x scale block one colour, the
            // picture's, or at fit the colour of a source pixel beside the place.
            const bool ok = !inside ? got == 0
                            : fit   ? nearest(got, x, y)
                                    : got == at(left + px * scale, top + py * scale) && close(got, Pattern(px, py));
            if (!ok && wrong++ < 3)
                std::fprintf(stderr, "(%d, %d) shows %06X, not %06X\n", x, y, got, inside ? Pattern(px, py) : 0);
        }
    }
    std::fclose(f);
    if (wrong) std::fprintf(stderr, "%d pixels differ at %d x %d\n", wrong, shownW, shownH);
    return wrong ? 1 : 0;
}

const char* g_frameOut = nullptr;

void WriteLastFrame() {
    if (g_frameOut) runner::SaveScreenshot(g_frameOut);
}

}  // namespace

void GameInit() {
    elDraw::Screen(800, 600, 1);
    elSystem::SetFrameRate(30);
    elSystem::Scene = 1;
}

namespace {
int g_picture = 0;
}  // namespace

void GameFrame() {
    if (g_picture) {
        elDraw::DrawOpaque(0, 0, g_picture, 0, 0, 800, 600);
        if (elSystem::LeftClick) std::printf("click %d %d\n", elSystem::MouseX, elSystem::MouseY), std::fflush(stdout);
        elDraw::Flip();
        return;
    }
    // Drawn once, pixel by pixel in the display's own format (the test's
    // 24-bit display holds these values exactly), then kept as a picture.
    const auto& format = elDraw::PixelFormatInfo;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const std::uint32_t c = Pattern(x, y);
            std::uint32_t v = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const auto& fc = format.Channel[ch];
                const std::uint32_t value = (c >> (ch == elDraw::RedChannel ? 16 : ch == elDraw::GreenChannel ? 8 : 0)) & 0xFF;
                v |= ((value * fc.Max + 127) / 255) << fc.Shift;
            }
            elDraw::FillRect(x, y, x + 1, y + 1, v);
        }
    }
    g_picture = elDraw::CreateObject(800, 600, 2);
    elDraw::CaptureToObject(g_picture, 0, 0, 800, 600);
}

int main(int argc, char** argv) {
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--check-scaled") == 0)
        return CheckScaled(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc == 6 && std::strcmp(argv[5], "fit") == 0);
    int scale = 1;
    bool full = false;
    if (argc >= 4 && std::strcmp(argv[1], "--start") == 0) {
        scale = std::atoi(argv[2]), full = std::strcmp(argv[3], "yes") == 0;
        argv += 3, argc -= 3;
    }
    // --frame-out FILE [ICON.bmp]
    if (argc >= 3 && std::strcmp(argv[1], "--frame-out") == 0) g_frameOut = argv[2];
    plat::SetWindowIdentity(argc >= 4 ? argv[3] : "", "rapitum");
    if (!plat::SelectBackend(plat::Backend::Native)) return 1;
    plat::SetWindowStart(scale, full);
    plat::SetScreenshotKey(runner::SaveScreenshotKey);
    elSystem::ShutdownHook = WriteLastFrame;
    int rc = WinMain(1, 0, "", plat::SW_SHOWDEFAULT);
    plat::ShutdownBackend();
    return rc;
}
