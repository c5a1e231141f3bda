// Any bytes into the BMP reader: it must refuse or read a picture, never
// read outside the input or fail a sanitizer. The same bytes are also read
// as a file, which a 24-bit picture keeps and is read from in place: both
// reads must agree on every pixel.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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

// The file's name, in a folder of its own made on the first input (the
// current folder stays libFuzzer's, which writes its findings there).
const std::string& FilePath() {
    static const std::string path = [] {
        char tmpl[] = "/tmp/rapitum-bmp-fuzz-XXXXXX";
        const char* dir = ::mkdtemp(tmpl);
        if (!dir) std::abort();
        static const std::filesystem::path folder = dir;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return std::string(dir) + "/f.bmp";
    }();
    return path;
}

plat::Bitmap* LoadAsFile(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(FilePath().c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    return plat::LoadBitmapFile(FilePath().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An uncompressed picture's rows must all be in the input, at least one
    // bit a pixel, so this bound only ever skips run-length pictures larger
    // than their bytes.
    if (DeclaredPixels(data, size) > 65536 + 8 * static_cast<std::int64_t>(size)) return 0;
    plat::Bitmap* bm = plat::LoadBitmapMemory(data, size);
    plat::Bitmap* file = size ? LoadAsFile(data, size) : nullptr;
    if ((bm == nullptr) != (file == nullptr)) std::abort();
    if (bm) {
        int w = 0, h = 0;
        plat::GetBitmapSize(bm, &w, &h);
        // Every pixel of small pictures, the corners of large ones.
        const bool all = static_cast<std::int64_t>(w) * h <= 65536;
        for (int y = 0; y < h; y += all ? 1 : h - 1)
            for (int x = 0; x < w; x += all ? 1 : w - 1) {
                if (plat::BitmapPixel(bm, x, y) != plat::BitmapPixel(file, x, y)) std::abort();
            }
        plat::DeleteBitmap(bm);
        plat::DeleteBitmap(file);
    }
    return 0;
}
