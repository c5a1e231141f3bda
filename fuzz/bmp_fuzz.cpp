// Any bytes into the BMP reader: it must refuse or read a picture, never
// read outside the input or fail a sanitizer.
#include <cstddef>
#include <cstdint>
#include "platform/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
