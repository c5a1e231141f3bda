// Small BMP files written by tests.
#include "support/bmp_file.h"
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
// Writes the low byte first whatever the host's byte order; Put32 relies on this and sends its low
// half first.
void Put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool WriteBmp24(const std::string& path, int width, int height,
                const std::function<std::uint32_t(int, int)>& colour) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::vector<char> b;
    b.push_back('B');
    b.push_back('M');
    // The pixels start after a 14-byte file header and a 40-byte info header, 54 bytes in all.
    Put32(b, 54 + imageBytes);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, imageBytes);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    // A positive height in the header means the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // Low byte first turns 0xRRGGBB into the blue, green, red order of the file.
            std::uint32_t c = colour(x, y);
            b.push_back(static_cast<char>(c));
            b.push_back(static_cast<char>(c >> 8));
            b.push_back(static_cast<char>(c >> 16));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    // A stream that did not open is false here too.
    return static_cast<bool>(out);
}
