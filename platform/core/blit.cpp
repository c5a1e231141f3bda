// Fills and copies go through memset/memcpy or 16-byte vectors the compiler
// keeps in registers; the keyed copy compares eight 16-bit or four 32-bit
// pixels at once and blends, with no branch per pixel.
#include "platform/core/blit.h"
#include <cstring>

namespace plat::detail {
namespace {

typedef std::uint16_t Vec16 __attribute__((vector_size(16)));
typedef std::uint32_t Vec32 __attribute__((vector_size(16)));
template <typename T>
struct VecOf;
template <>
struct VecOf<std::uint16_t> {
    using type = Vec16;
};
template <>
struct VecOf<std::uint32_t> {
    using type = Vec32;
};
template <typename T>
using Vec = typename VecOf<T>::type;
template <typename T>
constexpr int kLanes = 16 / sizeof(T);

template <typename T>
inline Vec<T> Load(const T* p) {
    Vec<T> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
inline void Store(T* p, Vec<T> v) {
    std::memcpy(p, &v, sizeof v);
}

template <typename T>
void FillRows(std::uint8_t* dst, int pitch, int width, int height, T value) {
    Vec<T> v = value - Vec<T>{};
    for (int y = 0; y < height; ++y) {
        T* d = reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(y) * pitch);
        int x = 0;
        for (; x + kLanes<T> <= width; x += kLanes<T>) Store(d + x, v);
        for (; x < width; ++x) d[x] = value;
    }
}

template <typename T>
void KeyedRowForward(T* d, const T* s, int width, T key) {
    Vec<T> k = key - Vec<T>{};
    int x = 0;
    for (; x + 2 * kLanes<T> <= width; x += 2 * kLanes<T>) {
        Vec<T> s0 = Load(s + x), s1 = Load(s + x + kLanes<T>);
        Vec<T> d0 = Load(d + x), d1 = Load(d + x + kLanes<T>);
        Vec<T> m0 = s0 == k, m1 = s1 == k;   // all ones where transparent
        Store(d + x, (d0 & m0) | (s0 & ~m0));
        Store(d + x + kLanes<T>, (d1 & m1) | (s1 & ~m1));
    }
    for (; x + kLanes<T> <= width; x += kLanes<T>) {
        Vec<T> s0 = Load(s + x), d0 = Load(d + x);
        Vec<T> m0 = s0 == k;
        Store(d + x, (d0 & m0) | (s0 & ~m0));
    }
    for (; x < width; ++x) {
        if (s[x] != key) d[x] = s[x];
    }
}

template <typename T>
void KeyedRows(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
               int height, T key) {
    auto row = [](std::uint8_t* base, int pitch, int y) {
        return reinterpret_cast<T*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
    };
    std::uint8_t* srcBytes = const_cast<std::uint8_t*>(src);
    // Only a destination that starts after an overlapping source must go
    // backwards; everything else reads each source pixel before it is written.
    if (dst > src && dst < src + static_cast<std::ptrdiff_t>(height) * srcPitch) {
        for (int y = height - 1; y >= 0; --y) {
            T* d = row(dst, dstPitch, y);
            const T* s = row(srcBytes, srcPitch, y);
            for (int x = width - 1; x >= 0; --x) {
                if (s[x] != key) d[x] = s[x];
            }
        }
        return;
    }
    for (int y = 0; y < height; ++y)
        KeyedRowForward(row(dst, dstPitch, y), row(srcBytes, srcPitch, y), width, key);
}

template <typename T>
void StretchRows(std::uint8_t* dst, int dstPitch, const StretchWindow& win, const std::uint8_t* src,
                 int srcPitch, int srcW, int srcH, bool keyed, T key) {
    // Source index floor(i * srcN / dstN) by stepping, without a division per pixel.
    const int qy = srcH / win.dstH, my = srcH % win.dstH;
    const int qx = srcW / win.dstW, mx = srcW % win.dstW;
    const std::int64_t startX = static_cast<std::int64_t>(win.x0) * srcW;
    const std::int64_t startY = static_cast<std::int64_t>(win.y0) * srcH;
    int sy = static_cast<int>(startY / win.dstH), ry = static_cast<int>(startY % win.dstH);
    for (int y = 0; y < win.h; ++y) {
        T* d = reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch);
        const T* s = reinterpret_cast<const T*>(src + static_cast<std::ptrdiff_t>(sy) * srcPitch);
        int sx = static_cast<int>(startX / win.dstW), rx = static_cast<int>(startX % win.dstW);
        for (int x = 0; x < win.w; ++x) {
            T p = s[sx];
            if (!keyed || p != key) d[x] = p;
            sx += qx;
            rx += mx;
            if (rx >= win.dstW) rx -= win.dstW, ++sx;
        }
        sy += qy;
        ry += my;
        if (ry >= win.dstH) ry -= win.dstH, ++sy;
    }
}

}  // namespace

void FillPixels(std::uint8_t* dst, int pitch, int width, int height, int bytesPerPixel,
                std::uint32_t value) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    const bool bytewise = bytesPerPixel == 2
                              ? (value & 0xFF) == ((value >> 8) & 0xFF)
                              : (value & 0xFF) == ((value >> 8) & 0xFF) &&
                                    (value & 0xFFFF) == (value >> 16);
    if (bytewise) {
        if (pitch == static_cast<int>(rowBytes)) {
            std::memset(dst, static_cast<int>(value & 0xFF), rowBytes * height);
            return;
        }
        for (int y = 0; y < height; ++y)
            std::memset(dst + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<int>(value & 0xFF),
                        rowBytes);
        return;
    }
    if (bytesPerPixel == 2)
        FillRows<std::uint16_t>(dst, pitch, width, height, static_cast<std::uint16_t>(value));
    else
        FillRows<std::uint32_t>(dst, pitch, width, height, value);
}

void CopyPixels(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                int height, int bytesPerPixel) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    const bool backwards = dst > src && dst < src + static_cast<std::ptrdiff_t>(height) * srcPitch;
    if (backwards) {
        for (int y = height - 1; y >= 0; --y)
            std::memmove(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                         src + static_cast<std::ptrdiff_t>(y) * srcPitch, rowBytes);
        return;
    }
    if (dstPitch == srcPitch && dstPitch == static_cast<int>(rowBytes) &&
        (dst + rowBytes * height <= src || src + rowBytes * height <= dst)) {
        std::memcpy(dst, src, rowBytes * height);
        return;
    }
    for (int y = 0; y < height; ++y)
        std::memmove(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                     src + static_cast<std::ptrdiff_t>(y) * srcPitch, rowBytes);
}

void CopyPixelsKeyed(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                     int width, int height, int bytesPerPixel, std::uint32_t key) {
    if (bytesPerPixel == 2)
        KeyedRows<std::uint16_t>(dst, dstPitch, src, srcPitch, width, height,
                                 static_cast<std::uint16_t>(key));
    else
        KeyedRows<std::uint32_t>(dst, dstPitch, src, srcPitch, width, height, key);
}

void StretchPixels(std::uint8_t* dst, int dstPitch, const StretchWindow& win,
                   const std::uint8_t* src, int srcPitch, int srcW, int srcH, int bytesPerPixel,
                   bool keyed, std::uint32_t key) {
    if (bytesPerPixel == 2)
        StretchRows<std::uint16_t>(dst, dstPitch, win, src, srcPitch, srcW, srcH, keyed,
                                   static_cast<std::uint16_t>(key));
    else
        StretchRows<std::uint32_t>(dst, dstPitch, win, src, srcPitch, srcW, srcH, keyed, key);
}

}  // namespace plat::detail
