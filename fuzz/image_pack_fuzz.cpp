// Any bytes as a picture pack: the record walk by a name no record has and
// by the first record's own name, then the found record's pixels decoded
// into 16- and 32-bit pixels. The walk must stop cleanly at any fault, and
// a record it hands out must be readable within the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "draw/display.h"
#include "draw/pack_records.h"
#include "platform/display.h"

namespace {

std::vector<std::uint8_t> g_pixels;

void Walk(std::FILE* f, long size, const char* wanted) {
    std::rewind(f);
    elDraw::PackRecord record{};
    const char* why = nullptr;
    if (!elDraw::FindPackRecord(f, size, wanted, &record, &why)) return;
    // The walk vouched that the pixels lie in the file, so this is bounded by its size.
    const std::size_t count = static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height);
    if (count * 2 > static_cast<std::size_t>(size)) __builtin_trap();
    g_pixels.resize(count * 4);
    elDraw::AnalysePixelFormat(plat::PixelFormat{16, 0xF800, 0x07E0, 0x001F});
    elDraw::ReadPackPixels(f, record, g_pixels.data(), record.width * 2, 2);
    elDraw::AnalysePixelFormat(plat::PixelFormat{32, 0xFF0000, 0x00FF00, 0x0000FF});
    elDraw::ReadPackPixels(f, record, g_pixels.data(), record.width * 4, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses no bytes at all; an empty file is read from /dev/null.
    std::FILE* f = size ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
    if (!f) return 0;
    char first[128] = {};
    for (std::size_t i = 4; i < size && i - 4 < sizeof first - 1 && data[i] != 0; ++i) first[i - 4] = static_cast<char>(data[i]);
    Walk(f, static_cast<long>(size), "\x01no such picture");
    Walk(f, static_cast<long>(size), first);
    std::fclose(f);
    return 0;
}
