// The BMP reader. Our own rather than SDL_LoadBMP: the framework needs
// RLE8/RLE4 and every header variant, and each size and offset is checked
// against the bytes actually present before anything is read, so a truncated
// or hostile file fails cleanly (the fuzz target in fuzz/ runs this code).
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/bitmap.h"
#include "platform/core/bitmap_state.h"
#include "platform/paths.h"

namespace plat {
namespace {

constexpr int kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
constexpr long kMaxFileBytes = 512L << 20;
// A two-byte run codes at most 255 pixels; twice that reach per byte leaves
// room for the pixels that line ends and deltas skip.
constexpr std::int64_t kRlePixelsPerByte = 255;

// Why the last read failed, for the loader's line on standard error.
char g_error[128] = "";
bool Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_error, sizeof g_error, format, args);
    va_end(args);
    return false;
}

// A start loads some twenty pictures, each read whole and then converted.
// The last file buffer and the last deleted picture's pixels are kept for
// the next load, up to this many bytes each: a program that loads its
// pictures again (a restore, a second start in one process) then stays at
// the memory it had, where blocks of these sizes given back would stay with
// the allocator and the program would grow by some 4 MB a start.
constexpr std::size_t kKeptBytes = 16u << 20;
struct Kept {
    std::unique_ptr<std::uint8_t[]> file;
    std::size_t fileBytes = 0;
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t pixelCount = 0;
};
Kept g_kept;

// Room for n bytes of a file: the kept buffer when it is large enough.
std::unique_ptr<std::uint8_t[]> TakeFileBuffer(std::size_t n, std::size_t* capacity) {
    if (n <= g_kept.fileBytes) {
        *capacity = g_kept.fileBytes;
        g_kept.fileBytes = 0;
        return std::move(g_kept.file);
    }
    *capacity = n;
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n]);
}

void KeepFileBuffer(std::unique_ptr<std::uint8_t[]> buffer, std::size_t capacity) {
    if (buffer && capacity > g_kept.fileBytes && capacity <= kKeptBytes) {
        g_kept.file = std::move(buffer);
        g_kept.fileBytes = capacity;
    }
}

// All n bytes of the file, or false with the reason kept.
bool ReadAll(int fd, std::uint8_t* to, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, to + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Fail("cannot be read: %s", std::strerror(errno));
        if (r == 0) return Fail("cannot be read: shorter than it said");
        got += static_cast<std::size_t>(r);
    }
    return true;
}

enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    bool Has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
    std::uint32_t U16(std::size_t at) const { return data[at] | (data[at + 1] << 8); }
    std::uint32_t U32(std::size_t at) const {
        return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
               (static_cast<std::uint32_t>(data[at + 3]) << 24);
    }
};

// One channel of a bit-field mask, scaled to 8 bits by repeating its top bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0, bits = 0;
    bool Set(std::uint32_t m) {
        mask = m;
        if (m == 0) return false;
        shift = __builtin_ctz(m);
        const std::uint32_t v = m >> shift;
        if ((v & (v + 1)) != 0) return false;   // not contiguous
        bits = __builtin_popcount(v);
        return true;
    }
    std::uint32_t Get(std::uint32_t p) const {
        std::uint32_t v = (p & mask) >> shift;
        if (bits >= 8) return v >> (bits - 8);
        std::uint32_t out = 0;
        for (int filled = 0; filled < 8; filled += bits) {
            const int up = 8 - filled - bits;
            out |= up >= 0 ? v << up : v >> -up;
        }
        return out & 0xFF;
    }
};

struct Header {
    int width = 0, height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteAt = 0;
    int paletteEntrySize = 4;
    Channel r, g, b;
};

std::uint32_t Bgr(std::uint32_t b, std::uint32_t g, std::uint32_t r) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

bool ReadHeader(const Reader& in, Header* h) {
    if (!in.Has(0, 2) || in.data[0] != 'B' || in.data[1] != 'M') return Fail("not a BMP file");
    if (!in.Has(0, 18)) return Fail("truncated: %zu bytes, shorter than the file header", in.size);
    const std::uint32_t infoSize = in.U32(14);
    std::int64_t w, hgt;
    int planes;
    if (infoSize == 12) {
        if (!in.Has(14, 12)) return Fail("truncated header");
        w = in.U16(18);
        hgt = in.U16(20);
        planes = static_cast<int>(in.U16(22));
        h->bpp = static_cast<int>(in.U16(24));
        h->paletteEntrySize = 3;
        h->paletteAt = 26;
    } else if (infoSize >= 40 && infoSize <= 1024) {
        if (!in.Has(14, infoSize)) return Fail("truncated header");
        w = static_cast<std::int32_t>(in.U32(18));
        hgt = static_cast<std::int32_t>(in.U32(22));
        planes = static_cast<int>(in.U16(26));
        h->bpp = static_cast<int>(in.U16(28));
        h->compression = in.U32(30);
        h->sizeImage = in.U32(34);
        h->colorsUsed = in.U32(46);
        h->paletteAt = 14 + infoSize;
    } else {
        return Fail("unsupported header size %u", infoSize);
    }
    if (planes != 1) return Fail("bad header field: %d planes", planes);
    h->topDown = hgt < 0;
    if (hgt < 0) hgt = -hgt;
    if (w < 1 || hgt < 1) return Fail("bad header field: size %lld x %lld", static_cast<long long>(w),
                                      static_cast<long long>(hgt));
    if (w > kMaxSide || hgt > kMaxSide || w * hgt > kMaxPixels)
        return Fail("declares %lld x %lld, beyond the limit of %d a side and %lld pixels",
                    static_cast<long long>(w), static_cast<long long>(hgt), kMaxSide,
                    static_cast<long long>(kMaxPixels));
    h->width = static_cast<int>(w);
    h->height = static_cast<int>(hgt);

    switch (h->bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return Fail("unsupported bits per pixel: %d", h->bpp);
    }
    bool fits = true;
    switch (h->compression) {
    case kRgb: break;
    case kRle8: fits = h->bpp == 8 && !h->topDown; break;
    case kRle4: fits = h->bpp == 4 && !h->topDown; break;
    case kBitFields: fits = h->bpp == 16 || h->bpp == 32; break;
    default: return Fail("unsupported compression %u", h->compression);
    }
    if (!fits)
        return Fail("compression %u does not go with %d bits per pixel%s", h->compression, h->bpp,
                    h->topDown ? " top-down" : "");

    std::uint32_t rm, gm, bm;
    if (h->compression == kBitFields) {
        // The masks sit in the larger headers, or follow the 40-byte one.
        const std::size_t at = 14 + 40;
        if (!in.Has(at, 12)) return Fail("truncated bit-field masks");
        rm = in.U32(at), gm = in.U32(at + 4), bm = in.U32(at + 8);
        if (infoSize == 40) h->paletteAt += 12;
        if ((rm & gm) || (rm & bm) || (gm & bm)) return Fail("bit-field masks overlap");
    } else if (h->bpp == 16) {
        rm = 0x7C00, gm = 0x03E0, bm = 0x001F;
    } else {
        rm = 0xFF0000, gm = 0xFF00, bm = 0xFF;
    }
    if (!(h->r.Set(rm) && h->g.Set(gm) && h->b.Set(bm))) return Fail("bit-field mask empty or not contiguous");
    return true;
}

bool ReadPalette(const Reader& in, const Header& h, std::uint32_t* palette) {
    if (h.bpp > 8) return true;
    const std::uint32_t full = 1u << h.bpp;
    const std::uint32_t count = h.colorsUsed == 0 || h.colorsUsed > full ? full : h.colorsUsed;
    if (!in.Has(h.paletteAt, static_cast<std::size_t>(count) * h.paletteEntrySize)) return Fail("truncated palette");
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = h.paletteAt + static_cast<std::size_t>(i) * h.paletteEntrySize;
        palette[i] = Bgr(in.data[at], in.data[at + 1], in.data[at + 2]);
    }
    return true;
}

std::uint32_t* Row(Bitmap* bm, const Header& h, int fileRow) {
    const int y = h.topDown ? fileRow : h.height - 1 - fileRow;
    return bm->pixels.get() + static_cast<std::size_t>(y) * h.width;
}

// The depth is chosen once a row, so each row is one plain loop.
void ReadUncompressed(const Reader& in, std::size_t at, std::size_t stride, const Header& h,
                      const std::uint32_t* palette, Bitmap* bm) {
    for (int fy = 0; fy < h.height; ++fy) {
        const std::uint8_t* p = in.data + at + stride * fy;
        std::uint32_t* out = Row(bm, h, fy);
        const int w = h.width;
        switch (h.bpp) {
        case 1:
            for (int x = 0; x < w; ++x) out[x] = palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < w; ++x) out[x] = palette[(p[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
            break;
        case 8:
            for (int x = 0; x < w; ++x) out[x] = palette[p[x]];
            break;
        case 24: {
            // One four-byte load a pixel; the row's last pixel is read by
            // bytes, as its fourth byte may be past the end of the file.
            int x = 0;
            for (; x + 1 < w; ++x) {
                std::uint32_t v;
                std::memcpy(&v, p + 3 * x, 4);
                out[x] = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
            }
            out[x] = Bgr(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
            break;
        }
        case 16:
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = p[2 * x] | (p[2 * x + 1] << 8);
                out[x] = h.r.Get(v) | (h.g.Get(v) << 8) | (h.b.Get(v) << 16);
            }
            break;
        default:
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = p[4 * x] | (p[4 * x + 1] << 8) | (p[4 * x + 2] << 16) |
                                        (static_cast<std::uint32_t>(p[4 * x + 3]) << 24);
                out[x] = h.r.Get(v) | (h.g.Get(v) << 8) | (h.b.Get(v) << 16);
            }
            break;
        }
    }
}

// RLE8 and RLE4, bottom-up. Pixels a delta skips keep palette entry 0; runs
// past the right edge are cut off. The data must end with the end-of-bitmap code.
bool ReadRle(const Reader& in, std::size_t at, const Header& h, const std::uint32_t* palette,
             Bitmap* bm) {
    std::size_t end = in.size;
    if (h.sizeImage != 0 && in.Has(at, h.sizeImage)) end = at + h.sizeImage;
    const bool four = h.compression == kRle4;
    std::fill_n(bm->pixels.get(), static_cast<std::size_t>(h.width) * h.height, palette[0]);
    int x = 0, y = 0;
    // x stops at the right edge, so no run of a long file can wrap it around.
    auto put = [&](std::uint32_t index) {
        if (x >= h.width) return;
        if (y < h.height) Row(bm, h, y)[x] = palette[index];
        ++x;
    };
    while (true) {
        if (at + 2 > end) return Fail("truncated runs: no end-of-picture code");
        const std::uint8_t n = in.data[at], c = in.data[at + 1];
        at += 2;
        if (n > 0) {
            for (int i = 0; i < n && x < h.width; ++i) put(four ? ((i & 1) ? c & 15 : c >> 4) : c);
            continue;
        }
        if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 1) {
            return true;
        } else if (c == 2) {
            if (at + 2 > end) return Fail("truncated runs");
            x = std::min(x + in.data[at], h.width);
            y += in.data[at + 1];
            at += 2;
        } else {
            const std::size_t bytes = four ? (c + 1u) / 2 : c;
            const std::size_t padded = (bytes + 1) & ~std::size_t{1};
            if (at + padded > end) return Fail("truncated runs");
            for (int i = 0; i < c && x < h.width; ++i)
                put(four ? ((i & 1) ? in.data[at + i / 2] & 15 : in.data[at + i / 2] >> 4)
                         : in.data[at + i]);
            at += padded;
        }
        if (y >= h.height) return true;   // nothing more can be drawn
    }
}

// The picture in data; an uncompressed 24-bit one takes *file (which holds
// data) and keeps its rows as they are, when file is given.
Bitmap* Decode(const void* data, std::size_t size, std::unique_ptr<std::uint8_t[]>* file,
               std::size_t fileBytes) {
    if (!data) return Fail("no data"), nullptr;
    const Reader in{static_cast<const std::uint8_t*>(data), size};
    Header h;
    if (!ReadHeader(in, &h)) return nullptr;
    std::uint32_t palette[256] = {};
    if (!ReadPalette(in, h, palette)) return nullptr;
    const std::size_t pixelsAt = in.U32(10);
    if (pixelsAt >= size) return Fail("pixel offset %zu outside the file of %zu bytes", pixelsAt, size), nullptr;
    // The headers, masks and palette end here; pixels cannot start inside them.
    std::size_t headersEnd = h.paletteAt;
    if (h.bpp <= 8) {
        const std::uint32_t full = 1u << h.bpp;
        const std::uint32_t count = h.colorsUsed == 0 || h.colorsUsed > full ? full : h.colorsUsed;
        headersEnd += static_cast<std::size_t>(count) * h.paletteEntrySize;
    }
    if (pixelsAt < headersEnd)
        return Fail("pixel offset %zu points into the headers (they end at %zu)", pixelsAt, headersEnd), nullptr;
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    // Uncompressed rows must all be there before anything is allocated for them.
    const std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bpp + 31) / 32) * 4;
    if (!rle && !in.Has(pixelsAt, stride * h.height))
        return Fail("truncated: the pixel rows need %zu bytes, the file holds %zu", stride * h.height,
                    size - pixelsAt), nullptr;
    // Runs cannot describe more than so many pixels for their bytes.
    const std::int64_t pixels = static_cast<std::int64_t>(h.width) * h.height;
    if (rle && pixels > kRlePixelsPerByte * static_cast<std::int64_t>(size - pixelsAt))
        return Fail("declares %d x %d, more than its %zu bytes of runs can describe", h.width, h.height,
                    size - pixelsAt), nullptr;

    auto* bm = new (std::nothrow) Bitmap;
    if (!bm) return nullptr;
    bm->width = h.width;
    bm->height = h.height;
    if (file && !rle && h.bpp == 24) {
        bm->file = std::move(*file);
        bm->fileBytes = fileBytes;
        const std::uint8_t* rows = in.data + pixelsAt;
        bm->bgr = h.topDown ? rows : rows + stride * (h.height - 1);
        bm->bgrStride = h.topDown ? static_cast<std::ptrdiff_t>(stride) : -static_cast<std::ptrdiff_t>(stride);
        return bm;
    }
    const std::size_t count = static_cast<std::size_t>(h.width) * h.height;
    if (count <= g_kept.pixelCount) {
        bm->pixels = std::move(g_kept.pixels);
        bm->capacity = g_kept.pixelCount;
        g_kept.pixelCount = 0;
    } else {
        bm->pixels.reset(new (std::nothrow) std::uint32_t[count]);
        bm->capacity = count;
    }
    if (!bm->pixels) {
        delete bm;
        return Fail("out of memory for %d x %d pixels", h.width, h.height), nullptr;
    }
    if (rle) {
        if (!ReadRle(in, pixelsAt, h, palette, bm)) {
            delete bm;
            return nullptr;
        }
    } else {
        ReadUncompressed(in, pixelsAt, stride, h, palette, bm);
    }
    return bm;
}

}  // namespace

Bitmap* LoadBitmapMemory(const void* data, std::size_t size) {
    g_error[0] = 0;
    return Decode(data, size, nullptr, 0);
}

Bitmap* LoadBitmapFile(const char* name) {
    g_error[0] = 0;
    std::FILE* f = name ? OpenFile(name, "rb") : nullptr;
    if (!f) return Fail("%s", std::strerror(errno)), nullptr;
    // Read through the descriptor, past the stream's buffer: the size comes
    // from one fstat and the bytes from one read, where seeking to the end
    // and back costs a start about a hundred calls into the kernel.
    const int fd = ::fileno(f);
    struct stat st;
    Bitmap* bm = nullptr;
    if (::fstat(fd, &st) != 0) {
        Fail("cannot be read: %s", std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        Fail(S_ISDIR(st.st_mode) ? "is a folder" : "cannot be read: not a regular file");
    } else if (st.st_size == 0) {
        Fail("empty file");
    } else if (st.st_size > kMaxFileBytes) {
        Fail("%lld bytes, beyond the limit of %ld", static_cast<long long>(st.st_size), kMaxFileBytes);
    } else {
        const std::size_t size = static_cast<std::size_t>(st.st_size);
        // Not zeroed first: the read fills it, or the picture is refused.
        std::size_t capacity = 0;
        std::unique_ptr<std::uint8_t[]> bytes = TakeFileBuffer(size, &capacity);
        if (!bytes)
            Fail("%zu bytes: out of memory", size);
        else if (ReadAll(fd, bytes.get(), size))
            bm = Decode(bytes.get(), size, &bytes, capacity);
        KeepFileBuffer(std::move(bytes), capacity);   // empty when the picture took it
    }
    std::fclose(f);
    return bm;
}

const char* BitmapError() { return g_error; }

void DeleteBitmap(Bitmap* bitmap) {
    if (!bitmap) return;
    KeepFileBuffer(std::move(bitmap->file), bitmap->fileBytes);
    if (bitmap->capacity > g_kept.pixelCount && bitmap->capacity * 4 <= kKeptBytes) {
        g_kept.pixels = std::move(bitmap->pixels);
        g_kept.pixelCount = bitmap->capacity;
    }
    delete bitmap;
}

bool GetBitmapSize(const Bitmap* bitmap, int* width, int* height) {
    if (!bitmap) return false;
    if (width) *width = bitmap->width;
    if (height) *height = bitmap->height;
    return true;
}

std::uint32_t BitmapPixel(const Bitmap* bitmap, int x, int y) {
    if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return CLR_INVALID;
    return bitmap->Color(x, y);
}

}  // namespace plat
