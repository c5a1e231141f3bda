#include "draw/pack_records.h"
#include <bit>
#include <cstdint>
#include <cstring>
#include "draw/display.h"
#include "draw/packs.h"
#include "platform/frame.h"

namespace elDraw {
namespace {

// The widest surface the display makes.
constexpr int kMaxWidth = 16384;

// Rows are read many at a time: a picture the size of the screen in one
// read, as each read costs a system call and a pass through the kernel.
std::uint16_t g_rows[1u << 19];

// UnpackWord taken apart once per picture: where each 5-bit field lands, and
// for 8-bit channels the field widened with its own top bits.
struct Unpacker {
    int shift[3];
    bool wide[3];

    Unpacker() {
        for (int i = 0; i < 3; ++i) {
            const ChannelFormat& c = PixelFormatInfo.Channel[i];
            wide[i] = c.Max > 63;
            // A 6-bit green has Shift5 one above Shift: in 5-6-5 the field starts at bit 5, but
            // the five bits go in from bit 6 and leave the lowest bit 0.
            shift[i] = wide[i] ? c.Shift : c.Shift5;
        }
    }
    std::uint32_t operator()(std::uint32_t word) const {
        std::uint32_t value = 0;
        for (int i = 0; i < 3; ++i) {
            // Channels run red, green, blue, so the shifts are 10, 5 and 0. Bit 15 is never picked
            // up.
            const std::uint32_t v = word >> (10 - 5 * i) & 31;
            value |= (wide[i] ? (v << 3 | v >> 2) : v) << shift[i];
        }
        return value;
    }
};

// The display formats the platform has, as plain bit moves the compiler can
// run many pixels at a time; any other layout is unpacked channel by channel.
enum class Layout { Rgb565, Rgb555, Xrgb8888, Other };

// All three masks must match exactly. A 32-bit format with red and blue exchanged, for example,
// gives Other and is still decoded correctly by its shifts.
Layout DisplayLayout() {
    const ChannelFormat* c = PixelFormatInfo.Channel;
    const std::uint32_t r = c[RedChannel].Mask, g = c[GreenChannel].Mask, b = c[BlueChannel].Mask;
    if (r == 0xF800 && g == 0x07E0 && b == 0x001F) return Layout::Rgb565;
    if (r == 0x7C00 && g == 0x03E0 && b == 0x001F) return Layout::Rgb555;
    if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF) return Layout::Xrgb8888;
    return Layout::Other;
}

// Words as the host holds them; bit 15 is outside the format and ignored.
template <typename Pixel, typename Convert>
void DecodeRow(const std::uint16_t* words, std::uint8_t* row, int width, Convert convert) {
    Pixel* out = reinterpret_cast<Pixel*>(row);
    for (int x = 0; x < width; ++x) out[x] = static_cast<Pixel>(convert(static_cast<std::uint32_t>(words[x] & 0x7FFF)));
}

void DecodeRow(Layout layout, int bytesPerPixel, const std::uint16_t* words, std::uint8_t* out, int width) {
    switch (layout) {
    case Layout::Rgb565:
        return DecodeRow<std::uint16_t>(words, out, width, [](std::uint32_t w) { return (w & 0x7FE0) << 1 | (w & 0x1F); });
    case Layout::Rgb555: return DecodeRow<std::uint16_t>(words, out, width, [](std::uint32_t w) { return w; });
    case Layout::Xrgb8888:   // widened by the platform (ReadPackPixels)
    case Layout::Other: break;
    }
    const Unpacker unpack;
    if (bytesPerPixel == 4)
        DecodeRow<std::uint32_t>(words, out, width, unpack);
    else
        DecodeRow<std::uint16_t>(words, out, width, unpack);
}

}  // namespace

std::uint16_t PackWord(std::uint32_t color) {
    const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    // Pure black must leave here, or the step below would turn it into blue 1. Colour 0x00070707
    // does reach that step and becomes 0x0001, while 0x000000FF (red) becomes 0x7C00.
    if (r == 0 && g == 0 && b == 0) return 0;
    std::uint32_t r5 = r >> 3, g5 = g >> 3, b5 = b >> 3;
    // Darker than a 5-bit step, yet not the transparent black.
    if (r5 == 0 && g5 == 0 && b5 == 0) b5 = 1;
    return static_cast<std::uint16_t>(r5 << 10 | g5 << 5 | b5);
}

std::uint32_t UnpackWord(std::uint16_t word) { return Unpacker()(word); }

bool FindPackRecord(std::FILE* file, long fileSize, const char* wanted, PackRecord* out, const char** why) {
    *why = nullptr;
    for (;;) {
        std::uint8_t head[4];
        const std::size_t got = std::fread(head, 1, sizeof head, file);
        if (got == 0) return false;
        if (got < sizeof head) {
            *why = "the pack ends inside a record";
            return false;
        }
        const int width = head[0] | head[1] << 8, height = head[2] | head[3] << 8;
        char name[MaxPackName + 1];
        int n = 0, c;
        while ((c = std::fgetc(file)) != EOF && c != 0) {
            if (n == MaxPackName) {
                *why = "a picture name is longer than 127 bytes";
                return false;
            }
            name[n++] = static_cast<char>(c);
        }
        if (c == EOF) {
            *why = "the pack ends inside a picture name";
            return false;
        }
        name[n] = 0;
        const long at = std::ftell(file);
        // Past 32 bits for the largest sizes, the width of long on Windows.
        const long long bytes = 2LL * width * height;
        if (at < 0 || bytes > static_cast<long long>(fileSize) - at) {
            *why = "a picture's pixels pass the end of the pack";
            return false;
        }
        if (std::strcmp(name, wanted) == 0) {
            *out = PackRecord{width, height, at};
            return true;
        }
        if (std::fseek(file, static_cast<long>(bytes), SEEK_CUR) != 0) {
            *why = "the pack cannot be read";
            return false;
        }
    }
}

bool ReadPackPixels(std::FILE* file, const PackRecord& record, void* bits, int pitch, int bytesPerPixel) {
    if (record.width > kMaxWidth || std::fseek(file, record.pixels, SEEK_SET) != 0) return false;
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(record.width);
    const int rowsPerRead = rowBytes ? static_cast<int>(sizeof g_rows / rowBytes) : 1;
    const Layout layout = DisplayLayout();
    auto* row = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < record.height;) {
        const int rows = record.height - y < rowsPerRead ? record.height - y : rowsPerRead;
        const std::size_t bytes = rowBytes * static_cast<std::size_t>(rows);
        if (std::fread(g_rows, 1, bytes, file) != bytes) return false;
        // The file's words are little-endian.
        if constexpr (std::endian::native == std::endian::big)
            for (std::size_t i = 0; i < bytes / 2; ++i) g_rows[i] = static_cast<std::uint16_t>(g_rows[i] >> 8 | g_rows[i] << 8);
        if (layout == Layout::Xrgb8888) {
            // The words are 5-5-5 pixels, and the window's widening of those
            // is the 32-bit decode itself, on the widest vectors the machine has.
            const plat::PixelFormat words{16, 0x7C00, 0x03E0, 0x001F};
            plat::ConvertToXrgb(g_rows, static_cast<int>(rowBytes), record.width, rows, words,
                                reinterpret_cast<std::uint32_t*>(row), pitch);
            y += rows;
            row += static_cast<std::ptrdiff_t>(pitch) * rows;
            continue;
        }
        for (int i = 0; i < rows; ++i, ++y, row += pitch)
            DecodeRow(layout, bytesPerPixel, g_rows + static_cast<std::size_t>(record.width) * i, row, record.width);
    }
    return true;
}

}  // namespace elDraw
