// The generator's BMP writer and reader.
#include "art/bmp.h"
#include <fstream>
#include <iterator>

namespace {

// Converts between an Image and the bytes of a 24-bit BMP, with thin file wrappers on top.
// EncodeBmp appends the headers field by field in file order, so the order of the Put calls is the
// layout; DecodeBmp reads the same fields back by fixed offset. Both take the padded row length
// from RowBytes. Failures return false with a message in error.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
// Far above any picture of the game, low enough that width * height * 3 fits easily.
constexpr long MaxSide = 16384;

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xff), b.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened first, since shifting a value of 128 or more by 24 would overflow
    // int. The caller makes sure that four bytes exist at this offset.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
unsigned Get16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Rounds a row up to a multiple of four bytes: width 5 gives 15 + 3 = 18, masked down to 16.
std::size_t RowBytes(long width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& img) {
    std::size_t row = RowBytes(img.Width());
    std::size_t dataSize = row * img.Height();
    std::vector<std::uint8_t> b;
    b.reserve(FileHeaderSize + InfoHeaderSize + dataSize);
    b.push_back('B'), b.push_back('M');
    // The whole file's size: a 5 x 2 picture has two rows of 16 bytes, so 54 + 32 = 86.
    Put32(b, static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize + dataSize));
    Put32(b, 0);
    Put32(b, FileHeaderSize + InfoHeaderSize);
    Put32(b, InfoHeaderSize);
    Put32(b, img.Width());
    Put32(b, img.Height());
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(dataSize));
    Put32(b, 2835), Put32(b, 2835);  // 72 dpi
    Put32(b, 0), Put32(b, 0);
    // The positive height written above means bottom row first, so the rows go out in reverse.
    for (int y = img.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.Width(); ++x) {
            Rgb c = img.At(x, y);
            b.push_back(c.b), b.push_back(c.g), b.push_back(c.r);
        }
        for (std::size_t p = static_cast<std::size_t>(img.Width()) * 3; p < row; ++p) b.push_back(0);
    }
    return b;
}

bool DecodeBmp(const std::vector<std::uint8_t>& b, Image& out, std::string& error) {
    if (b.size() < FileHeaderSize + InfoHeaderSize || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP file";
        return false;
    }
    std::uint32_t offset = Get32(b, 10), infoSize = Get32(b, 14);
    // Going through a signed 32-bit type keeps a negative height negative even where long has 64
    // bits.
    long width = static_cast<std::int32_t>(Get32(b, 18));
    long height = static_cast<std::int32_t>(Get32(b, 22));
    if (infoSize < InfoHeaderSize || Get16(b, 26) != 1) {
        error = "unsupported BMP header";
        return false;
    }
    if (Get16(b, 28) != 24 || Get32(b, 30) != 0) {
        error = "not an uncompressed 24-bit BMP";
        return false;
    }
    // A negative height marks rows stored from the top down; the size limits are tested after the
    // sign is removed.
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        error = "bad BMP size";
        return false;
    }
    std::size_t row = RowBytes(width);
    // The offset is compared with the size before the subtraction, which would wrap otherwise.
    // Dividing by the row length counts the whole rows present, so the last row needs its padding
    // too.
    if (offset < FileHeaderSize + InfoHeaderSize || offset > b.size() || (b.size() - offset) / row < static_cast<std::size_t>(height)) {
        error = "BMP pixel data truncated";
        return false;
    }
    // Assigned only after all the checks, so a rejected file leaves out as it was.
    out = Image(static_cast<int>(width), static_cast<int>(height));
    for (long y = 0; y < height; ++y) {
        std::size_t at = offset + row * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (long x = 0; x < width; ++x, at += 3)
            out.Set(static_cast<int>(x), static_cast<int>(y), Rgb{b[at + 2], b[at + 1], b[at]});
    }
    return true;
}

bool WriteBmp(const std::string& path, const Image& img, std::string& error) {
    std::vector<std::uint8_t> bytes = EncodeBmp(img);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream bad as well, so this one test covers both cases.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadBmp(const std::string& path, Image& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!DecodeBmp(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
