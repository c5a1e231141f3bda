#include "app/screenshot.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace runner {

namespace {

// Expands a channel of `bits` bits to 8 bits, as the window shows it.
unsigned char Expand(unsigned v, int bits) {
    return static_cast<unsigned char>(bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4));
}

}  // namespace

bool SaveScreenshot(const char* path) {
    plat::headless::ScreenImage img{};
    if (plat::CurrentBackend() == plat::Backend::Headless) img = plat::headless::Presented();
    if (!img.bits) {
        std::fprintf(stderr, "rapitum: no frame was presented; no screenshot\n");
        return false;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(img.width) * img.height * 3);
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* row = img.bits + static_cast<std::size_t>(y) * img.pitch;
        unsigned char* out = rgb.data() + static_cast<std::size_t>(y) * img.width * 3;
        for (int x = 0; x < img.width; ++x, out += 3) {
            if (img.bitsPerPixel == 32) {
                std::uint32_t p;
                std::memcpy(&p, row + 4 * x, 4);
                out[0] = static_cast<unsigned char>(p >> 16);
                out[1] = static_cast<unsigned char>(p >> 8);
                out[2] = static_cast<unsigned char>(p);
            } else {
                std::uint16_t p;
                std::memcpy(&p, row + 2 * x, 2);
                if (img.bitsPerPixel == 15) {
                    out[0] = Expand((p >> 10) & 31, 5);
                    out[1] = Expand((p >> 5) & 31, 5);
                } else {
                    out[0] = Expand(p >> 11, 5);
                    out[1] = Expand((p >> 5) & 63, 6);
                }
                out[2] = Expand(p & 31, 5);
            }
        }
    }
    return WritePng(path, rgb.data(), img.width, img.height);
}

}  // namespace runner
