// The last presented frame as a PNG.
#include "app/runner.h"
#include "app/screenshot.h"
#include <cstdio>
#include <vector>
#include "platform/frame.h"

namespace runner {

// Converts the presented frame's 32-bit pixels to the packed RGB bytes WritePng takes, and returns
// false if there is no frame or the writing fails.
bool SaveScreenshot(const char* path) {
    plat::Frame frame = plat::PresentedFrame();
    if (!frame.pixels) {
        std::fprintf(stderr, "%s: no frame was presented; no screenshot\n", ProgramName);
        return false;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(frame.width) * frame.height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frame.width) * frame.height; ++i) {
        std::uint32_t p = frame.pixels[i];
        // The casts keep the low eight bits after each shift, so 0x00112233 becomes the bytes
        // 0x11, 0x22, 0x33.
        rgb[3 * i] = static_cast<unsigned char>(p >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(p >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(p);
    }
    return WritePng(path, rgb.data(), frame.width, frame.height);
}

}  // namespace runner
