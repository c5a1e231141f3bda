// The record behind a loaded Bitmap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

struct Bitmap {
    int width = 0, height = 0;
    // 0x00BBGGRR, top row first; left unset until the reader fills it, as it
    // writes every pixel. Empty when the picture keeps its file's rows.
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t capacity = 0;   // pixels the block holds (a kept one may hold more)
    // An uncompressed 24-bit file is kept whole and read in place, so a load
    // converts each row once, straight into the surface: `bgr` is its top
    // row of blue-green-red bytes, the next `bgrStride` on (negative for a
    // file stored bottom-up).
    std::unique_ptr<std::uint8_t[]> file;
    std::size_t fileBytes = 0;
    const std::uint8_t* bgr = nullptr;
    std::ptrdiff_t bgrStride = 0;

    const std::uint8_t* BgrRow(int y) const { return bgr + bgrStride * y; }
    std::uint32_t Color(int x, int y) const {
        if (!bgr) return pixels[static_cast<std::size_t>(y) * width + x];
        const std::uint8_t* p = BgrRow(y) + 3 * x;
        return p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
    }
};

}  // namespace plat
