// The record behind a loaded Bitmap.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // 0x00BBGGRR, top row first
};

}  // namespace plat
