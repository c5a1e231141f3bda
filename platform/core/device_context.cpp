// Device contexts on surfaces: pixels as 0x00BBGGRR colours and StretchBlt,
// converting to and from the surface format.
#include <algorithm>
#include <cstring>
#include "platform/bitmap.h"
#include "platform/core/backend.h"
#include "platform/core/bgr_rows.h"
#include "platform/core/bitmap_state.h"
#include "platform/core/surface_state.h"

namespace plat {
namespace {

// Moves pixels between bitmaps and surfaces through a device context, which is a small record
// inside the surface that GetDC fills and ReleaseDC detaches. Colours outside are 0x00BBGGRR, and
// the helpers here read and write raw values of two or four bytes in the surface's format. A
// StretchBlt from a bitmap at equal size goes row by row through CopyBitmapRows; other copies go
// pixel by pixel through Stretch, which takes its source as a callable. Drawing belongs between
// GetDC and ReleaseDC, and for a primary surface the release is what presents the result.
std::uint32_t ReadRaw(Surface* s, int x, int y) {
    const std::uint8_t* p = s->Pixel(x, y);
    if (s->Bpp() == 2) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// On a two-byte surface only the low 16 bits of `value` are kept, so it must already be in the
// surface's format.
void WriteRaw(Surface* s, int x, int y, std::uint32_t value) {
    std::uint8_t* p = s->Pixel(x, y);
    if (s->Bpp() == 2) {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(p, &v, 2);
    } else {
        std::memcpy(p, &value, 4);
    }
}

bool InSurface(const Surface* s, int x, int y) {
    return x >= 0 && y >= 0 && x < s->imageW && y < s->imageH;
}

// Nearest neighbour over the destination rectangle; read(sx, sy) gives a
// surface value of the destination's format, or false outside the source.
template <typename Read>
bool Stretch(DeviceContext* dst, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
             std::uint32_t rop, Read read) {
    // Only a plain copy with positive sizes is accepted, so mirroring by negative sizes fails.
    // Once past this check the result is true, even if clipping leaves nothing to write.
    if (!dst || !dst->surface || rop != SRCCOPY || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return false;
    Surface* s = dst->surface;
    for (int j = 0; j < dh; ++j) {
        const int y = dy + j;
        if (y < 0 || y >= s->imageH) continue;
        // Rounds down to the source row: 4 rows stretched over 8 give 0, 0, 1, 1, 2, 2, 3, 3. The
        // product is taken in 64 bits so that large sizes cannot overflow it.
        const int srcY = sy + static_cast<int>(static_cast<std::int64_t>(j) * sh / dh);
        for (int i = 0; i < dw; ++i) {
            const int x = dx + i;
            if (x < 0 || x >= s->imageW) continue;
            const int srcX = sx + static_cast<int>(static_cast<std::int64_t>(i) * sw / dw);
            std::uint32_t value;
            // A source position outside the picture leaves the destination pixel as it was.
            if (read(srcX, srcY, &value)) WriteRaw(s, x, y, value);
        }
    }
    return true;
}

// One row of 0x00BBGGRR colours into surface values, four at a time in
// vectors (the compiler does not vectorise the narrowing loop at -O2).
typedef std::uint32_t Colors4 __attribute__((vector_size(16)));
// Four 16-bit lanes, one for each lane of Colors4, so a converted group fills exactly 8 bytes of a
// row.
typedef std::uint16_t Pixels4 __attribute__((vector_size(8)));

// V is one 32-bit colour or a vector of four, with the same expression for both. For Rgb565,
// 0x00FF8040 (red 0x40, green 0x80, blue 0xFF) becomes 0x4000 | 0x0400 | 0x001F = 0x441F. Xrgb8888
// loses no bits and only swaps red and blue.
template <detail::Format F, typename V>
V Pack(V c) {
    // Each channel's top bits to its place, as ColorToPixel keeps them.
    switch (F) {
    case detail::Format::Rgb565: return ((c & 0xF8) << 8) | ((c >> 5) & 0x7E0) | ((c >> 19) & 0x1F);
    case detail::Format::Rgb555: return ((c & 0xF8) << 7) | ((c >> 6) & 0x3E0) | ((c >> 19) & 0x1F);
    case detail::Format::Xrgb8888: break;
    }
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

template <typename T, detail::Format F>
void ConvertRow(std::uint8_t* out, const std::uint32_t* in, int n) {
    int i = 0;
    // Ten pixels make two groups of four, and the loop below does the last two singly. Going
    // through memcpy means neither row needs vector alignment.
    for (; i + 4 <= n; i += 4) {
        Colors4 c;
        std::memcpy(&c, in + i, sizeof c);
        c = Pack<F>(c);
        if constexpr (sizeof(T) == 2) {
            const Pixels4 p = __builtin_convertvector(c, Pixels4);
            std::memcpy(out + 2 * i, &p, sizeof p);
        } else {
            std::memcpy(out + 4 * i, &c, sizeof c);
        }
    }
    for (; i < n; ++i) {
        const T p = static_cast<T>(Pack<F>(in[i]));
        std::memcpy(out + sizeof(T) * i, &p, sizeof p);
    }
}

// A picture onto a rectangle of its own size, as every picture load makes:
// one pass a row, no stretching arithmetic per pixel.
void CopyBitmapRows(Surface* s, int dx, int dy, const Bitmap* src, int sx, int sy, int w, int h) {
    // Columns i0 up to but not including i1 lie inside the rectangle, the surface and the picture
    // at once. With dx = -10, sx = 0 and w = 100, the first column copied is 10. Rows are clipped
    // one by one in the loop instead.
    const int i0 = std::max({0, -dx, -sx});
    const int i1 = std::min({w, s->imageW - dx, src->width - sx});
    if (i0 >= i1) return;
    auto convert = s->format == detail::Format::Rgb565   ? ConvertRow<std::uint16_t, detail::Format::Rgb565>
                   : s->format == detail::Format::Rgb555 ? ConvertRow<std::uint16_t, detail::Format::Rgb555>
                                                          : ConvertRow<std::uint32_t, detail::Format::Xrgb8888>;
    const detail::InstructionSet path = detail::BgrPath();
    // Every row of the surface that has a row of the picture is written.
    if (dx + i0 == 0 && dx + i1 == s->imageW && dy <= 0 && dy + h >= s->imageH && sy - dy >= 0 &&
        sy - dy + s->imageH <= src->height)
        s->WillCover(Rect{0, 0, s->imageW, s->imageH});
    for (int j = 0; j < h; ++j) {
        const int y = dy + j, srcY = sy + j;
        if (y < 0 || y >= s->imageH || srcY < 0 || srcY >= src->height) continue;
        const int x = sx + i0;
        // A `bgr` picture stores three bytes a pixel and has its own row converter; otherwise
        // `pixels` holds 32-bit colours, `width` to a row with no padding.
        if (src->bgr)
            detail::ConvertBgrRow(path, s->format, src->BgrRow(srcY) + 3 * x, i1 - i0, s->Pixel(dx + i0, y));
        else
            convert(s->Pixel(dx + i0, y), src->pixels.get() + static_cast<std::size_t>(srcY) * src->width + x, i1 - i0);
    }
}

}  // namespace

DdResult GetDC(Surface* surface, DeviceContext** out) {
    // The checks run before anything changes, so a failed call leaves the surface untouched and,
    // given a valid `out`, a null context.
    if (!surface || !out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (surface->lost) return DDERR_SURFACELOST;
    // A surface has room for one context and cannot be locked at the same time, so a second GetDC
    // fails until ReleaseDC.
    if (surface->locked || surface->hasDc) return DDERR_SURFACEBUSY;
    if (detail::Current().display->Fails(DisplayCall::GetDC)) return DDERR_GENERIC;
    detail::PrimaryChanging(surface);
    surface->hasDc = true;
    surface->Touch();
    // A fresh context each time: position, pen and other settings from an earlier GetDC do not
    // carry over. The pointer handed out is into the surface itself and must not outlive it.
    surface->context = DeviceContext{surface};
    *out = &surface->context;
    return DD_OK;
}

DdResult ReleaseDC(Surface* surface, DeviceContext* dc) {
    if (!surface || !dc || dc->surface != surface) return DDERR_INVALIDPARAMS;
    surface->hasDc = false;
    surface->Touch();
    // Detaching makes later StretchBlt calls on this context return false, and a second ReleaseDC
    // return DDERR_INVALIDPARAMS.
    dc->surface = nullptr;
    if (surface->primary) detail::PresentPrimary(surface);
    return DD_OK;
}

std::uint32_t GetPixel(DeviceContext* dc, int x, int y) {
    if (!dc || !InSurface(dc->surface, x, y)) return CLR_INVALID;
    return detail::PixelToColor(dc->surface->format, ReadRaw(dc->surface, x, y));
}

std::uint32_t SetPixel(DeviceContext* dc, int x, int y, std::uint32_t color) {
    if (!dc || !InSurface(dc->surface, x, y)) return CLR_INVALID;
    const std::uint32_t value = detail::ColorToPixel(dc->surface->format, color & 0xFFFFFF);
    WriteRaw(dc->surface, x, y, value);
    // Returns the colour as stored, which can differ from the one asked for when the format keeps
    // fewer bits per channel.
    return detail::PixelToColor(dc->surface->format, value);
}

bool StretchBlt(DeviceContext* dst, int dx, int dy, int dw, int dh, const Bitmap* src, int sx,
                int sy, int sw, int sh, std::uint32_t rop) {
    if (!src || !dst || !dst->surface) return false;
    // Only a copy at equal size takes the row path. Any other `rop` or a size that is not positive
    // falls through to Stretch, which refuses it.
    if (rop == SRCCOPY && dw == sw && dh == sh && dw > 0 && dh > 0) {
        CopyBitmapRows(dst->surface, dx, dy, src, sx, sy, dw, dh);
        return true;
    }
    const detail::Format f = dst->surface->format;
    return Stretch(dst, dx, dy, dw, dh, sx, sy, sw, sh, rop,
                   [&](int x, int y, std::uint32_t* v) {
                       if (x < 0 || y < 0 || x >= src->width || y >= src->height) return false;
                       *v = detail::ColorToPixel(f, src->Color(x, y));
                       return true;
                   });
}

bool StretchBlt(DeviceContext* dst, int dx, int dy, int dw, int dh, DeviceContext* src, int sx,
                int sy, int sw, int sh, std::uint32_t rop) {
    if (!src || !src->surface || !dst || !dst->surface) return false;
    Surface* from = src->surface;
    const detail::Format f = dst->surface->format;
    // Between surfaces of one format the raw value is copied as it is, which skips two conversions
    // per pixel.
    const bool same = from->format == f;
    return Stretch(dst, dx, dy, dw, dh, sx, sy, sw, sh, rop,
                   [&](int x, int y, std::uint32_t* v) {
                       if (!InSurface(from, x, y)) return false;
                       const std::uint32_t raw = ReadRaw(from, x, y);
                       *v = same ? raw : detail::ColorToPixel(f, detail::PixelToColor(from->format, raw));
                       return true;
                   });
}

int GetDeviceCaps(DeviceContext* dc, int index) {
    // BITSPIXEL is the one index answered, as 16 or 32 for two or four bytes a pixel; anything
    // else gives 0.
    if (!dc || !dc->surface || index != BITSPIXEL) return 0;
    return dc->surface->Bpp() * 8;
}

}  // namespace plat
