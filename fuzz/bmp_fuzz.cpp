// Any bytes into the BMP reader: it must refuse or read a picture, never
// read outside the input or fail a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "platform/bitmap.h"

namespace {

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// The pixels the header declares (0 where it has no size). A run-length file
// of a few bytes may rightly declare 2^26 pixels, and filling them all makes
// a run a hundred times slower without reaching any more of the reader.
std::int64_t DeclaredPixels(const std::uint8_t* data, std::size_t size) {
    if (size < 26) return 0;
    if (U32(data + 14) == 12) return std::int64_t{U16(data + 18)} * U16(data + 20);
    const std::int64_t w = static_cast<std::int32_t>(U32(data + 18));
    const std::int64_t h = static_cast<std::int32_t>(U32(data + 22));
    return std::abs(w) * std::abs(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An uncompressed picture's rows must all be in the input, at least one
    // bit a pixel, so this bound only ever skips run-length pictures larger
    // than their bytes.
    if (DeclaredPixels(data, size) > 65536 + 8 * static_cast<std::int64_t>(size)) return 0;
    plat::Bitmap* bm = plat::LoadBitmapMemory(data, size);
    if (bm) {
        int w = 0, h = 0;
        plat::GetBitmapSize(bm, &w, &h);
        volatile std::uint32_t sink = plat::BitmapPixel(bm, w - 1, h - 1);
        (void)sink;
        plat::DeleteBitmap(bm);
    }
    return 0;
}
