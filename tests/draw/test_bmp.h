// Pictures for tests: a 24-bit bottom-up BMP written from a colour function.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace drawtest {

// 0x00BBGGRR of a picture pixel.
using Picture = std::function<std::uint32_t(int x, int y)>;

inline bool WriteTestBmp(const char* path, int w, int h, const Picture& pixel) {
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
    // The name is UTF-8: a narrow open would read it in Windows' ANSI code page.
    const std::string utf8(path);
    std::ofstream out(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())), std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace drawtest
