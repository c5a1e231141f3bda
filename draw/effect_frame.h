// The common frame of the pixel-effect draws: clipping a source rectangle
// onto the back buffer, locking the surfaces, and the pixel layouts the
// effects compute in. On a 16-bit display an effect works in 5-bit channels
// through the lookup tables; on a 32-bit one it runs the same formulas on
// 8-bit channels.
#pragma once
#include <cstdint>
#include <type_traits>
#include "draw/display.h"
#include "draw/effect_tables.h"
#include "draw/objects.h"
#include "platform/display.h"

namespace elDraw::effect {

// A source rectangle placed at (x, y) after clipping.
struct Area {
    int x, y;               // first destination pixel
    int left, top;          // its source pixel
    int width, height;      // what is left to draw
    int right0, bottom0;    // the source rectangle's right and bottom before the screen clip
    // Destination columns and rows the clip took at the left and top (more
    // than an int holds when the source rectangle is that wide).
    std::int64_t cutLeft, cutTop;
};

// ClipRect, kept inside the back buffer.
plat::Rect ScreenClip();
// The object's surface, or null.
plat::Surface* SourceSurface(int object);
// Clips the rectangle against ClipRect as Draw does and keeps it inside the
// source surface. Empty when nothing is left (the draw still succeeds),
// NoSource when the object has no surface.
enum class Clip { Draw, Empty, NoSource };
Clip ClipArea(int x, int y, plat::Surface* source, int left, int top, int right, int bottom, Area* out);

// Where the channels of a pixel sit, copied once per draw so the pixel loops
// keep them in registers.
struct Layout {
    int shift[3];           // the channel's lowest bit
    std::uint32_t max[3];   // its own precision: 31, 63 or 255
    int place[3];           // left shift of a formula value: Shift5 on 16 bits, Shift on 32
};

// One locked surface.
template <typename P>
struct Plane {
    std::uint8_t* bits;
    int pitch;
    int width, height;
    P* Row(int y) const { return reinterpret_cast<P*>(bits + static_cast<std::ptrdiff_t>(y) * pitch); }
    P& At(int x, int y) const { return Row(y)[x]; }
};

template <typename P>
struct Frame {
    Plane<P> source;   // the back buffer again for the filters
    Plane<P> back;
    Layout layout;
};

// The top of a formula channel: 5-bit values on 16-bit pixels, 8-bit on 32.
template <typename P>
constexpr int Top = sizeof(P) == 2 ? 31 : 255;
// A level of 0..31 in the channel units of P.
template <typename P>
constexpr int Scaled(int level) { return sizeof(P) == 2 ? level : level * 255 / 31; }

// The formula channels of a pixel.
inline void Split(const Layout&, std::uint16_t p, int c[3]) {
    const SplitPixel& s = ColorSplitTable[p];
    c[0] = s.Red;
    c[1] = s.Green;
    c[2] = s.Blue;
}
inline void Split(const Layout& l, std::uint32_t p, int c[3]) {
    for (int i = 0; i < 3; ++i) c[i] = static_cast<int>((p >> l.shift[i]) & 0xFF);
}
template <typename P>
P Join(const Layout& l, int r, int g, int b) {
    return static_cast<P>((static_cast<std::uint32_t>(r) << l.place[0]) |
                          (static_cast<std::uint32_t>(g) << l.place[1]) |
                          (static_cast<std::uint32_t>(b) << l.place[2]));
}
// A channel in its own precision.
template <typename P>
std::uint32_t Own(const Layout& l, P p, int c) { return (p >> l.shift[c]) & l.max[c]; }

// 16 bits: each channel of s and d through a table whose entries are already
// placed (f(c, s5, d5) -> uint16). 32 bits: f gives 8-bit channel values.
template <typename F>
std::uint16_t Mix(const Layout&, std::uint16_t s, std::uint16_t d, F f) {
    const SplitPixel& a = ColorSplitTable[s];
    const SplitPixel& b = ColorSplitTable[d];
    return static_cast<std::uint16_t>(f(0, a.Red, b.Red) | f(1, a.Green, b.Green) | f(2, a.Blue, b.Blue));
}
template <typename F>
std::uint32_t Mix(const Layout& l, std::uint32_t s, std::uint32_t d, F f) {
    int a[3], b[3];
    Split(l, s, a);
    Split(l, d, b);
    return Join<std::uint32_t>(l, f(0, a[0], b[0]), f(1, a[1], b[1]), f(2, a[2], b[2]));
}

// Float to int as the formulas truncate, kept to a range where the
// conversion is defined whatever the caller passed.
inline int Trunc(float v) {
    if (!(v > -1.0e9f)) return -1000000000;   // also NaN
    if (v > 1.0e9f) return 1000000000;
    return static_cast<int>(v);
}
inline int Trunc(double v) { return Trunc(static_cast<float>(v)); }

// Level arguments index the tables: kept to 0..31.
inline int Level(int v) { return v < 0 ? 0 : v > 31 ? 31 : v; }

// A read position in NoiseTable, one per effect. Without the table (a
// 32-bit display) the values come from the generator, rand() % 3 as the
// table holds them.
struct NoiseReader {
    int position = 0;
    int drawn = -1;
    int Peek();
    // Past the table's end the reading restarts at rand() % 1000.
    void Advance();
    int Next() {
        const int n = Peek();
        Advance();
        return n;
    }
};

// The filters' readings, each its own.
extern NoiseReader RiseNoise, RiseRGBNoise, NoiseNoise, NoiseRGBNoise;

Layout MakeLayout(int bitsPerPixel);
// The whole surface, locked.
bool LockPlane(plat::Surface* surface, Plane<std::uint8_t>* out);
// Bits per pixel of the back buffer, 0 without one.
int BackBufferDepth();

// The display's depth when an effect can run on it: 16 or 32, and on 16 bits
// the tables when it needs them; else 0.
inline int EffectDepth(bool needsTables) {
    const int depth = BackBufferDepth();
    if (depth != 16 && depth != 32) return 0;
    return depth == 16 && needsTables && !EffectTablesBuilt ? 0 : depth;
}

// fn(Frame<P>&) with the locked planes as the pixel type of that depth.
template <typename Fn>
void RunFrame(int depth, const Plane<std::uint8_t>& source, const Plane<std::uint8_t>& back, Fn& fn) {
    const Layout layout = MakeLayout(depth);
    if (depth == 16) {
        Frame<std::uint16_t> f{{source.bits, source.pitch, source.width, source.height},
                               {back.bits, back.pitch, back.width, back.height}, layout};
        fn(f);
    } else {
        Frame<std::uint32_t> f{{source.bits, source.pitch, source.width, source.height},
                               {back.bits, back.pitch, back.width, back.height}, layout};
        fn(f);
    }
}

// Locks the source and the back buffer and runs fn(Frame<P>&) for the
// display's pixel type. 0 when a lock fails, when the depth is neither 16 nor
// 32, or when a table effect finds no tables; else 1.
template <typename Fn>
int WithSurfaces(plat::Surface* source, bool needsTables, Fn&& fn) {
    const int depth = EffectDepth(needsTables);
    plat::PixelFormat sourceFormat{};
    if (depth == 0 || !source || plat::GetPixelFormat(source, &sourceFormat) != plat::DD_OK ||
        sourceFormat.bitsPerPixel != depth)
        return 0;
    Plane<std::uint8_t> from{}, to{};
    if (!LockPlane(source, &from)) return 0;
    if (!LockPlane(BackBuffer, &to)) {
        plat::Unlock(source);
        return 0;
    }
    RunFrame(depth, from, to, fn);
    plat::Unlock(BackBuffer);
    plat::Unlock(source);
    return 1;
}

// The filters: the back buffer alone, as both planes of the frame.
template <typename Fn>
int WithBackBuffer(bool needsTables, Fn&& fn) {
    const int depth = EffectDepth(needsTables);
    Plane<std::uint8_t> back{};
    if (depth == 0 || !LockPlane(BackBuffer, &back)) return 0;
    RunFrame(depth, back, back, fn);
    plat::Unlock(BackBuffer);
    return 1;
}

// The draws of the common frame: every non-zero source pixel s of the
// clipped area over the back buffer pixel d becomes kernel(s, d).
// make(std::type_identity<P>, layout) builds the kernel for the pixel type.
// rows(frame, source, destination, area), tried first, may draw the whole
// area itself (a vector loop) and answer true.
template <typename Rows, typename Make>
int BlendDraw(int x, int y, int object, int left, int top, int right, int bottom, bool needsTables, Rows rows,
              Make make) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    return WithSurfaces(source, needsTables, [&]<typename P>(Frame<P>& f) {
        // Vector rows read ahead of what they write: never over their own source.
        if (f.source.bits != f.back.bits &&
            rows(f, reinterpret_cast<const std::uint8_t*>(f.source.Row(a.top) + a.left),
                 reinterpret_cast<std::uint8_t*>(f.back.Row(a.y) + a.x), a))
            return;
        auto kernel = make(std::type_identity<P>{}, f.layout);
        for (int r = 0; r < a.height; ++r) {
            const P* s = f.source.Row(a.top + r) + a.left;
            P* d = f.back.Row(a.y + r) + a.x;
            for (int i = 0; i < a.width; ++i) {
                if (s[i]) d[i] = kernel(s[i], d[i]);
            }
        }
    });
}

template <typename Make>
int BlendDraw(int x, int y, int object, int left, int top, int right, int bottom, bool needsTables, Make make) {
    return BlendDraw(x, y, object, left, top, right, bottom, needsTables,
                     [](const auto&, const std::uint8_t*, std::uint8_t*, const Area&) { return false; }, make);
}

}  // namespace elDraw::effect
