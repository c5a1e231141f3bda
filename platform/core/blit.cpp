// Fills and copies go through memset/memcpy or 16-byte vectors the compiler
// keeps in registers; the keyed copy takes the widest path the processor
// has (blit_paths.h), else the loop of keyed_rows.h on 16-byte vectors.
#include "platform/core/blit.h"
#include <cstring>
#include "platform/core/blit_paths.h"
#include "platform/core/keyed_rows.h"

namespace plat::detail {
namespace {

typedef std::uint16_t Vec16 __attribute__((vector_size(16)));
typedef std::uint32_t Vec32 __attribute__((vector_size(16)));
// Only the 2- and 4-byte pixel types have a vector here, so the templates below fail to compile
// for any other.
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
// Pixels in one 16-byte vector: 8 of two bytes, 4 of four.
template <typename T>
constexpr int kLanes = 16 / sizeof(T);

template <typename T>
inline void Store(T* p, Vec<T> v) {
    // A row may start at any pixel, so the store goes through memcpy, which needs no 16-byte
    // alignment.
    std::memcpy(p, &v, sizeof v);
}

template <typename T>
void FillRows(std::uint8_t* dst, int pitch, int width, int height, T value) {
    // Subtracting a zero vector from the scalar spreads the value over every lane.
    Vec<T> v = value - Vec<T>{};
    for (int y = 0; y < height; ++y) {
        T* d = reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(y) * pitch);
        int x = 0;
        // With 2-byte pixels and a width of 11, one store covers pixels 0 to 7 and the loop below
        // writes the last three, so nothing past the width is touched.
        for (; x + kLanes<T> <= width; x += kLanes<T>) Store(d + x, v);
        for (; x < width; ++x) d[x] = value;
    }
}

// Only a destination that starts after an overlapping source must go
// backwards; everything else reads each source pixel before it is written.
template <typename T>
void KeyedRowsBackward(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                       int height, T key) {
    for (int y = height - 1; y >= 0; --y) {
        T* d = reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch);
        const T* s = reinterpret_cast<const T*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch);
        // Right to left matters when both rectangles share rows: moving pixels 0 to 3 one to the
        // right reads pixel 2 before pixel 1 is written over it. Left to right, pixel 0 would
        // smear along the row.
        for (int x = width - 1; x >= 0; --x) {
            if (s[x] != key) d[x] = s[x];
        }
    }
}

// Starts as the best path and changes only through SetKeyedPath; CopyPixelsKeyed reads it on each
// wide copy.
InstructionSet g_keyedPath = Best();

template <typename T>
void StretchRows(std::uint8_t* dst, int dstPitch, const StretchWindow& win, const std::uint8_t* src,
                 int srcPitch, int srcW, int srcH, bool keyed, T key) {
    // Source index floor(i * srcN / dstN) by stepping, without a division per pixel.
    const int qy = srcH / win.dstH, my = srcH % win.dstH;
    // The whole step and its remainder. From 5 source pixels to 3, qx is 1 and mx is 2: sx runs 0,
    // 1, then 2 with rx at 4, which wraps to 1 and lifts sx to 3, matching floor(10 / 3). The
    // destination sizes divide, so they must not be zero.
    const int qx = srcW / win.dstW, mx = srcW % win.dstW;
    // Starting from the window's own offset gives a clipped stretch the same pixels as the full
    // one. The product is taken in 64 bits, as two large sides can exceed an int.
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
            // Both rx and mx are below dstW, so their sum is below twice dstW and one subtraction
            // is enough.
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
    // A value whose bytes are all equal can go through memset: 0 qualifies, 0x00FFFFFF does not
    // because its top byte differs. For 2-byte pixels the upper half of the value is ignored.
    const bool bytewise = bytesPerPixel == 2
                              ? (value & 0xFF) == ((value >> 8) & 0xFF)
                              : (value & 0xFF) == ((value >> 8) & 0xFF) &&
                                    (value & 0xFFFF) == (value >> 16);
    if (bytewise) {
        // One call may cover the whole block only when rows abut; otherwise it would overwrite
        // what lies between them.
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
    // The destination starts inside the source's span, so copying top row first could overwrite
    // source rows not yet read.
    const bool backwards = dst > src && dst < src + static_cast<std::ptrdiff_t>(height) * srcPitch;
    if (backwards) {
        // Moving down by one row, row 2 reaches row 3 before row 1 lands on row 2. Overlap within
        // a row is left to memmove.
        for (int y = height - 1; y >= 0; --y)
            std::memmove(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                         src + static_cast<std::ptrdiff_t>(y) * srcPitch, rowBytes);
        return;
    }
    // memcpy forbids overlap, so the single call needs disjoint blocks as well as rows without
    // gaps.
    if (dstPitch == srcPitch && dstPitch == static_cast<int>(rowBytes) &&
        (dst + rowBytes * height <= src || src + rowBytes * height <= dst)) {
        std::memcpy(dst, src, rowBytes * height);
        return;
    }
    // Here an overlapping destination starts first, so top to bottom reads each row before it is
    // overwritten.
    for (int y = 0; y < height; ++y)
        std::memmove(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                     src + static_cast<std::ptrdiff_t>(y) * srcPitch, rowBytes);
}

bool SetKeyedPath(InstructionSet path) {
    // Checked before storing, since running a path the processor lacks would stop the program on
    // an illegal instruction.
    if (!Available(path)) return false;
    g_keyedPath = path;
    return true;
}

void CopyPixelsKeyed(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                     int width, int height, int bytesPerPixel, std::uint32_t key) {
    const bool two = bytesPerPixel == 2;
    // Tested before the path is chosen, because the vector paths all run front to back.
    if (dst > src && dst < src + static_cast<std::ptrdiff_t>(height) * srcPitch) {
        if (two)
            KeyedRowsBackward<std::uint16_t>(dst, dstPitch, src, srcPitch, width, height,
                                             static_cast<std::uint16_t>(key));
        else
            KeyedRowsBackward<std::uint32_t>(dst, dstPitch, src, srcPitch, width, height, key);
        return;
    }
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    // Narrower than one 32-byte vector, the wide paths have nothing to gain.
    if (width * bytesPerPixel >= 32) {
        // Any other path falls through to the 16-byte loop below, as do narrow rows.
        if (g_keyedPath == InstructionSet::Avx512)
            return KeyedRowsAvx512(dst, dstPitch, src, srcPitch, width, height, bytesPerPixel, key);
        if (g_keyedPath == InstructionSet::Avx2)
            return KeyedRowsAvx2(dst, dstPitch, src, srcPitch, width, height, bytesPerPixel, key);
    }
#endif
    // The key is cut to the pixel's 16 bits, since leftover upper bits would keep it from ever
    // matching.
    if (two)
        KeyedRowsForward<std::uint16_t, 16>(dst, dstPitch, src, srcPitch, width, height,
                                            static_cast<std::uint16_t>(key));
    else
        KeyedRowsForward<std::uint32_t, 16>(dst, dstPitch, src, srcPitch, width, height, key);
}

void StretchPixels(std::uint8_t* dst, int dstPitch, const StretchWindow& win,
                   const std::uint8_t* src, int srcPitch, int srcW, int srcH, int bytesPerPixel,
                   bool keyed, std::uint32_t key) {
    // The key takes part only when keyed is set; otherwise every pixel of the window is written.
    if (bytesPerPixel == 2)
        StretchRows<std::uint16_t>(dst, dstPitch, win, src, srcPitch, srcW, srcH, keyed,
                                   static_cast<std::uint16_t>(key));
    else
        StretchRows<std::uint32_t>(dst, dstPitch, win, src, srcPitch, srcW, srcH, keyed, key);
}

}  // namespace plat::detail
