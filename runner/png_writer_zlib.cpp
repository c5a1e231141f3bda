// RGB pixels to a PNG file, packed with zlib: where libpng is not at hand
// (the Windows build), the few chunks a plain RGB picture needs.
#include <zlib.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/whole_file.h"
#include "runner/runner.h"
#include "runner/screenshot.h"

namespace runner {

namespace {

void Put32(std::vector<unsigned char>* out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<unsigned char>(v >> shift));
}

// Length, type, data and the CRC of type and data.
void Chunk(std::vector<unsigned char>* out, const char* type, const unsigned char* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t at = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(crc32(0, out->data() + at, static_cast<uInt>(size + 4))));
}

}  // namespace

bool WritePng(const char* path, const unsigned char* rgb, int width, int height) {
    // Each row behind its filter byte (none), packed whole.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> raw((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw[y * (row + 1)] = 0;
        std::memcpy(&raw[y * (row + 1) + 1], rgb + y * row, row);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        std::fprintf(stderr, "%s: cannot encode %s\n", ProgramName, path);
        return false;
    }
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    Put32(&header, static_cast<std::uint32_t>(width));
    Put32(&header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8-bit RGB, deflate, no filter choice, no interlace
    Chunk(&png, "IHDR", header.data(), header.size());
    Chunk(&png, "IDAT", packed.data(), packedSize);
    Chunk(&png, "IEND", nullptr, 0);
    // Not half a picture under the name of a whole one.
    plat::WholeFile out;
    std::FILE* f = plat::BeginWholeFile(&out, path);
    if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size() || !plat::CommitWholeFile(&out)) {
        const int reason = errno;
        if (f) plat::DiscardWholeFile(&out);
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(reason));
        return false;
    }
    return true;
}

}  // namespace runner
