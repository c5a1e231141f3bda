// The three surface formats and colour conversion between 0x00BBGGRR
// colours and surface values.
#pragma once
#include <cstdint>
#include "platform/display.h"

namespace plat::detail {

enum class Format { Rgb565, Rgb555, Xrgb8888 };

constexpr int BytesPerPixel(Format f) { return f == Format::Xrgb8888 ? 4 : 2; }

// The windowed depth setting (16, 15, 32) as a format; 16-bit full-screen
// modes are 565.
constexpr Format FormatForDepth(int depth) {
    return depth == 32 ? Format::Xrgb8888 : depth == 15 ? Format::Rgb555 : Format::Rgb565;
}

constexpr PixelFormat Describe(Format f) {
    switch (f) {
    case Format::Rgb565: return PixelFormat{16, 0xF800, 0x07E0, 0x001F};
    case Format::Rgb555: return PixelFormat{16, 0x7C00, 0x03E0, 0x001F};
    case Format::Xrgb8888: break;
    }
    return PixelFormat{32, 0x00FF0000, 0x0000FF00, 0x000000FF};
}

// Keeps the top bits of each channel.
constexpr std::uint32_t ColorToPixel(Format f, std::uint32_t color) {
    std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    switch (f) {
    case Format::Rgb565: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case Format::Rgb555: return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case Format::Xrgb8888: break;
    }
    return (r << 16) | (g << 8) | b;
}

// The channel bits back, low bits zero.
constexpr std::uint32_t PixelToColor(Format f, std::uint32_t p) {
    std::uint32_t r, g, b;
    switch (f) {
    case Format::Rgb565:
        r = ((p >> 11) & 31) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
        break;
    case Format::Rgb555:
        r = ((p >> 10) & 31) << 3, g = ((p >> 5) & 31) << 3, b = (p & 31) << 3;
        break;
    default:
        r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        break;
    }
    return r | (g << 8) | (b << 16);
}

}  // namespace plat::detail
