// The record behind a loaded Bitmap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

struct Bitmap {
    int width = 0, height = 0;
    // 0x00BBGGRR, top row first; left unset until the reader fills it, as it
    // writes every pixel.
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t capacity = 0;   // pixels the block holds (a kept one may hold more)
};

}  // namespace plat
