// Mirrored, rippled, rotated, smeared and displaced draws of a source
// rectangle onto the back buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include "draw/effect_frame.h"
#include "draw/effects.h"
#include "draw/rotate_rows.h"
#include "system/maths.h"

namespace elDraw {

using namespace effect;

namespace {

// The source rectangle cut to its surface; false when nothing of it is left.
bool InsideSurface(plat::Surface* source, int* left, int* top, int* right, int* bottom) {
    // The destination is not moved to match the cut: callers lay out the remaining rectangle as if
    // it were the whole picture. The four values are changed even when the result is false.
    if (!source) return false;
    int sw = 0, sh = 0;
    plat::GetSurfaceSize(source, &sw, &sh);
    *left = std::max(*left, 0);
    *top = std::max(*top, 0);
    *right = std::min(*right, sw);
    *bottom = std::min(*bottom, sh);
    return *right > *left && *bottom > *top;
}

// The box (x, y, x + width, y + height) inside the clip area; its far edges
// in 64 bits, which a position near the end of the int range would overflow.
plat::Rect ClippedBox(int x, int y, std::int64_t width, std::int64_t height) {
    const plat::Rect c = ScreenClip();
    const int left = std::max(x, c.left), top = std::max(y, c.top);
    // An empty box keeps right == left (bottom == top).
    const std::int64_t right = std::max<std::int64_t>(std::min<std::int64_t>(x + width, c.right), left);
    const std::int64_t bottom = std::max<std::int64_t>(std::min<std::int64_t>(y + height, c.bottom), top);
    return plat::Rect{left, top, static_cast<int>(right), static_cast<int>(bottom)};
}

// Compile-time switches of the row loop. kFloor repeats the picture without end and tints it;
// kZoomTable is added by Rotate itself once it knows that ZoomTable covers the draw.
enum RotateFlags { kMirror = 1, kZoom = 2, kFloor = 4, kZoomTable = 8 };

// The zooms are those of the box's top row and grow by their steps with each row below it. The
// factors are read only under kFloor.
struct Rotation {
    int x, y, width, height, angle;
    float zoomX, zoomXStep, zoomY, zoomYStep;
    float factor[3];
};

// Per-channel factors of the floor, on formula channels, placed.
std::uint32_t FloorTable[3][256];
// trunc(a / zoom) for a = -ZoomReach..ZoomReach, built once a draw: a zoomed
// rotation then costs no division a pixel.
constexpr int ZoomReach = 8192;
// Entry a + ZoomReach holds the quotient for a, so index 8192 stands for coordinate 0. The
// contents belong to the zoom of the current draw and are refilled for the next one.
int ZoomTable[2 * ZoomReach + 1];

// Where one rotated row starts and how it moves, in the fixed-point unit 360.
struct RowWalk {
    // p and q are the source column and row times 360 at the first walked column; dp and dq are
    // added for each column to the right. ox and oy are whole pixels, taken off after the division
    // by 360.
    std::int64_t p, q, dp, dq;
    int ox, oy;
};

template <int Flags, typename P>
void RotateRow(const Frame<P>& f, const RowWalk& w, int left, int top, int sw, int sh,
               float zx, float zy, P* d, int from, int to) {
    std::int64_t p = w.p, q = w.q;
    for (int px = from; px < to; ++px, p += w.dp, q += w.dq) {
        // The division truncates toward zero, so p from -359 to 359 gives 0 before the offset is
        // taken off.
        int sx = static_cast<int>(p / 360) - w.ox;
        int sy = static_cast<int>(q / 360) - w.oy;
        if constexpr ((Flags & kZoomTable) != 0) {
            // No range check here: Rotate picks this variant only when its bound on the
            // coordinates is within ZoomReach.
            sx = ZoomTable[sx + ZoomReach];
            sy = ZoomTable[sy + ZoomReach];
        } else if constexpr ((Flags & kZoom) != 0) {
            sx = Trunc(static_cast<float>(sx) / zx);
            sy = Trunc(static_cast<float>(sy) / zy);
        }
        if constexpr ((Flags & kMirror) != 0) {
            // Reflects the picture about its first column and row: coordinate -3 reads column 3.
            sx = std::abs(sx);
            sy = std::abs(sy);
        }
        if constexpr ((Flags & kFloor) != 0) {
            // The remainder of a negative number is negative in C++, so this relies on kMirror
            // being set together with kFloor, as DrawFloor does. With sw = 64, coordinate -70
            // becomes 70 and then column 6.
            sx %= sw;
            sy %= sh;
        } else if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) {
            continue;
        }
        const P s = f.source.At(left + sx, top + sy);
        // A zero pixel is transparent and leaves the back buffer as it is.
        if (!s) continue;
        if constexpr ((Flags & kFloor) != 0) {
            int c[3];
            Split(f.layout, s, c);
            d[px] = static_cast<P>(FloorTable[0][c[0]] | FloorTable[1][c[1]] | FloorTable[2][c[2]]);
        } else {
            d[px] = s;
        }
    }
}

// Narrows the columns [*from, *to) of a row to those where the source
// coordinate (start + column * step) / 360 - offset, divided by the zoom,
// may fall inside 0..size - 1 (-(size - 1)..size - 1 when mirrored), with a
// pixel to spare each side: the walk still checks every pixel it visits.
// False when no column is left.
bool SourceSpan(std::int64_t start, std::int64_t step, int offset, int size, float zoom, bool mirrored, int x,
                int* from, int* to) {
    // A zero, negative or non-finite zoom gives no usable bounds, so the columns stay as they are
    // and RotateRow's own test decides.
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return *from < *to;
    // Truncation maps everything above -zoom to source column 0, hence -zoom as the unmirrored
    // limit. For size 64 and zoom 1 the open range is -3 to 66, or -66 to 66 when mirrored.
    const double low = (mirrored ? -static_cast<double>(size) * zoom : -static_cast<double>(zoom)) - 2.0;
    const double high = static_cast<double>(size) * zoom + 2.0;
    const double at0 = static_cast<double>(start) / 360.0 - offset;   // the coordinate at column x
    const double per = static_cast<double>(step) / 360.0;
    // The coordinate does not change along the row, so either the whole row may show or none of
    // it, and dividing by per is avoided.
    if (per == 0.0) return at0 > low && at0 < high && *from < *to;
    double a = (low - at0) / per, b = (high - at0) / per;
    // A negative step meets the high limit first, so the two crossings are put in column order.
    if (a > b) std::swap(a, b);
    const double first = std::max(static_cast<double>(*from), x + std::floor(a) - 1.0);
    const double last = std::min(static_cast<double>(*to), x + std::ceil(b) + 2.0);
    // Compared as doubles, so the casts below see only values between the old *from and *to.
    if (first >= last) return false;
    *from = static_cast<int>(first);
    *to = static_cast<int>(last);
    return true;
}

template <int Flags>
int Rotate(const Rotation& rot, int object, int left, int top, int right, int bottom) {
    const plat::Rect box = ClippedBox(rot.x, rot.y, rot.width, rot.height);
    if (box.right <= box.left || box.bottom <= box.top) return 1;
    plat::Surface* source = SourceSurface(object);
    if (!source) return 0;
    if (!InsideSurface(source, &left, &top, &right, &bottom)) return 1;
    // Whole degrees only: the table has one entry per degree.
    const int angle = ((rot.angle % 360) + 360) % 360;
    const std::int64_t S = SineTable[angle], C = SineTable[angle + 90];
    const int sw = right - left, sh = bottom - top;
    const std::int64_t hw = rot.width >> 1, hh = rot.height >> 1;
    const int ox = (rot.width - sw) >> 1, oy = (rot.height - sh) >> 1;
    const std::int64_t P0 = hw * 360 + hh * S - hw * C;
    const std::int64_t Q0 = hh * 360 - hw * S - hh * C;
    return WithSurfaces(source, (Flags & kFloor) != 0, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        if constexpr ((Flags & kFloor) != 0) {
            for (int c = 0; c < 3; ++c)
                for (int v = 0; v <= Top<P>; ++v)
                    FloorTable[c][v] = static_cast<std::uint32_t>(Trunc(static_cast<float>(v) * rot.factor[c]))
                                       << l.place[c];
        }
        // A source coordinate before the zoom stays within the box's and the
        // picture's sizes of 0.
        const std::int64_t reach = 2 * (static_cast<std::int64_t>(rot.width) + rot.height) + std::abs(ox) +
                                   std::abs(oy) + sw + sh + 2;
        const bool table = (Flags & kZoom) != 0 && (Flags & kFloor) == 0 && reach <= ZoomReach;
        if (table) {
            for (int a = static_cast<int>(-reach); a <= reach; ++a)
                ZoomTable[a + ZoomReach] = Trunc(static_cast<float>(a) / rot.zoomX);
        }
        for (int i = box.top - rot.y; i < box.bottom - rot.y; ++i) {
            // The zooms grow by their steps after every row from the box's top.
            const float zx = rot.zoomX + static_cast<float>(i) * rot.zoomXStep;
            const float zy = rot.zoomY + static_cast<float>(i) * rot.zoomYStep;
            int from = box.left, to = box.right;
            if constexpr ((Flags & kFloor) == 0) {
                // Only the columns whose source can lie inside the picture are walked.
                if (!SourceSpan(P0 - i * S, C, ox, sw, rot.zoomX, (Flags & kMirror) != 0, rot.x, &from, &to) ||
                    !SourceSpan(Q0 + i * C, S, oy, sh, rot.zoomY, (Flags & kMirror) != 0, rot.x, &from, &to))
                    continue;
            }
            const std::int64_t j0 = from - rot.x;
            RowWalk w{P0 + j0 * C - i * S, Q0 + j0 * S + i * C, C, S, ox, oy};
            P* d = f.back.Row(rot.y + i);
            // Vector rows gather many pixels before they store any: never from the back buffer.
            if ((Flags & kFloor) == 0 && f.source.bits != f.back.bits) {
                const RotatedRow row{f.source.bits, f.source.pitch, static_cast<int>(sizeof(P)),
                                     left, top, sw, sh, w.p, w.q, w.dp, w.dq, w.ox, w.oy,
                                     table ? rot.zoomX : zx, table ? rot.zoomX : zy,
                                     (Flags & kZoom) != 0, (Flags & kMirror) != 0,
                                     reinterpret_cast<std::uint8_t*>(d + from), to - from};
                const int done = RotatedRows(row);
                from += done;
                w.p += done * w.dp;
                w.q += done * w.dq;
            }
            if (table)
                RotateRow<Flags | kZoomTable>(f, w, left, top, sw, sh, zx, zy, d, from, to);
            else
                RotateRow<Flags>(f, w, left, top, sw, sh, zx, zy, d, from, to);
        }
    });
}

// Fills both zooms from one value and sets the steps to 0. Rotate depends on this when it builds
// its single ZoomTable from zoomX.
template <int Flags>
int RotateDraw(int x, int y, int width, int height, int angle, float zoom, int object, int left, int top,
               int right, int bottom) {
    const Rotation rot{x, y, width, height, angle, zoom, 0.0f, zoom, 0.0f, {1.0f, 1.0f, 1.0f}};
    return Rotate<Flags>(rot, object, left, top, right, bottom);
}

}  // namespace

int DrawMirrored(int x, int y, int mode, int object, int left, int top, int right, int bottom) {
    const bool acrossX = (mode & 1) != 0, acrossY = (mode & 2) != 0;
    plat::Surface* source = SourceSurface(object);
    // What lies outside the surface is cut where it shows: a mirrored
    // picture shows its right columns first.
    if (source) {
        // With right = 70, a surface 64 wide and x = 10, the six missing columns would have shown
        // first, so the picture starts at 16. Columns below 0 would have shown last; cutting them
        // here keeps ClipArea from moving x for them.
        int sw = 0, sh = 0;
        plat::GetSurfaceSize(source, &sw, &sh);
        if (acrossX) {
            if (right > sw) {
                x += right - sw;
                right = sw;
            }
            left = std::max(left, 0);
        }
        if (acrossY) {
            if (bottom > sh) {
                y += bottom - sh;
                bottom = sh;
            }
            top = std::max(top, 0);
        }
    }
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    return WithSurfaces(source, false, [&]<typename P>(Frame<P>& f) {
        for (int r = 0; r < a.height; ++r) {
            // Counts back from the unclipped bottom, because a cut at the top of the screen
            // removes the last source rows. With bottom0 = 40 and cutTop = 5 the first visible row
            // is source row 34.
            const int sy = acrossY ? a.bottom0 - 1 - a.cutTop - r : a.top + r;
            const P* s = f.source.Row(sy);
            P* d = f.back.Row(a.y + r) + a.x;
            for (int i = 0; i < a.width; ++i) {
                const P v = s[acrossX ? a.right0 - 1 - a.cutLeft - i : a.left + i];
                if (v) d[i] = v;
            }
        }
    });
}

int DrawRipple(int x, int y, int amplitude, int frequency, int step, float scale, float shear, int object,
               int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    if (!source) return 0;
    if (!InsideSurface(source, &left, &top, &right, &bottom)) return 1;
    const int w = right - left, h = bottom - top;
    // A step below 1 would never leave its pixel.
    const int every = std::max(step, 1);
    const plat::Rect clip = ScreenClip();
    return WithSurfaces(source, false, [&]<typename P>(Frame<P>& f) {
        for (int r = 0; r < h; r += every) {
            const float v = 2.0f / static_cast<float>(h) * static_cast<float>(r) - 1.0f;
            for (int c = 0; c < w; c += every) {
                const float u = 2.0f / static_cast<float>(w) * static_cast<float>(c) - 1.0f;
                const float e = static_cast<float>(elSystem::Exp(v * v - u * u));
                const float k = static_cast<float>(elSystem::Cos(std::sqrt(u * u + v * v) * static_cast<float>(frequency)));
                const float rr = (k * e + 1.0f) * static_cast<float>(amplitude) / 2.0f + static_cast<float>(r);
                // In 64 bits: x or y near the ends of the int range plus a shift would overflow.
                const std::int64_t px = std::int64_t{x} + Trunc((static_cast<float>(c) + static_cast<float>(r) * shear) * scale);
                const std::int64_t py = std::int64_t{y} + Trunc(rr * scale);
                if (px < clip.left || py < clip.top || px >= clip.right || py >= clip.bottom) continue;
                f.back.At(static_cast<int>(px), static_cast<int>(py)) = f.source.At(left + c, top + r);
            }
        }
    });
}

int DrawRotated(int x, int y, int width, int height, int angle, int object, int left, int top, int right,
                int bottom) {
    // Without kZoom the row loop does not divide; the zoom of 1 only feeds the limits in
    // SourceSpan.
    return RotateDraw<0>(x, y, width, height, angle, 1.0f, object, left, top, right, bottom);
}

int DrawRotatedMirror(int x, int y, int width, int height, int angle, int object, int left, int top, int right,
                      int bottom) {
    return RotateDraw<kMirror>(x, y, width, height, angle, 1.0f, object, left, top, right, bottom);
}

int DrawRotatedZoom(int x, int y, int width, int height, int angle, float zoom, int object, int left, int top,
                    int right, int bottom) {
    return RotateDraw<kZoom>(x, y, width, height, angle, zoom, object, left, top, right, bottom);
}

int DrawRotatedZoomMirror(int x, int y, int width, int height, int angle, float zoom, int object, int left,
                          int top, int right, int bottom) {
    return RotateDraw<kZoom | kMirror>(x, y, width, height, angle, zoom, object, left, top, right, bottom);
}

// The one draw whose zoom can differ by axis and by row, so its rows divide for each pixel and
// never use ZoomTable.
int DrawFloor(int x, int y, int width, int height, int angle, float zoomX, float zoomXStep, float zoomY,
              float zoomYStep, float red, float green, float blue, int object, int left, int top, int right,
              int bottom) {
    const Rotation rot{x, y, width, height, angle, zoomX, zoomXStep, zoomY, zoomYStep, {red, green, blue}};
    return Rotate<kZoom | kMirror | kFloor>(rot, object, left, top, right, bottom);
}

int DrawSmear(int x, int y, int type, int n, int object, int left, int top, int right, int bottom) {
    // Types 0 and 2 run to the screen's edge.
    // In 64 bits, as are the sizes: a position or a rectangle near the ends
    // of the int range would overflow.
    const std::int64_t w = type == 0 ? std::int64_t{ScreenWidth} - 2 * std::int64_t{left} : std::int64_t{right} - left;
    const std::int64_t h = type == 2 ? std::int64_t{ScreenHeight} - 2 * std::int64_t{top} : std::int64_t{bottom} - top;
    if (w <= 0 || h <= 0 || type < 0 || type > 3) return 1;
    const int at = std::max(n, 0);
    const bool across = type < 2;
    const plat::Rect clip = ScreenClip();
    // Type 1 also fills the screen columns left of x, type 3 the rows above y.
    const int toLeft = type == 1 ? clip.left : std::max(x, clip.left);
    const int toTop = type == 3 ? clip.top : std::max(y, clip.top);
    const std::int64_t toRight = std::min<std::int64_t>(x + w, clip.right);
    const std::int64_t toBottom = std::min<std::int64_t>(y + h, clip.bottom);
    if (toRight <= toLeft || toBottom <= toTop) return 1;
    const plat::Rect to{toLeft, toTop, static_cast<int>(toRight), static_cast<int>(toBottom)};
    plat::Surface* source = SourceSurface(object);
    if (!source) return 0;
    int sw = 0, sh = 0;
    plat::GetSurfaceSize(source, &sw, &sh);
    return WithSurfaces(source, false, [&]<typename P>(Frame<P>& f) {
        for (int py = to.top; py < to.bottom; ++py) {
            const std::int64_t down = std::int64_t{py} - y;
            std::int64_t sy = top + down;
            if (!across) sy = top + (type == 2 ? std::min<std::int64_t>(down, at) : std::max<std::int64_t>(down, at));
            if (sy < 0 || sy >= sh) continue;
            const P* s = f.source.Row(static_cast<int>(sy));
            P* d = f.back.Row(py);
            for (int px = to.left; px < to.right; ++px) {
                const std::int64_t along = std::int64_t{px} - x;
                std::int64_t sx = left + along;
                if (across) sx = left + (type == 0 ? std::min<std::int64_t>(along, at) : std::max<std::int64_t>(along, at));
                if (sx < 0 || sx >= sw || !s[sx]) continue;
                d[px] = s[sx];
            }
        }
    });
}

int DrawDisplace(int x, int y, float strength, int object, int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    // The red level a pixel must exceed to displace anything. Strength 1 gives 0; strength 0.5
    // gives 15, so red 31 reads 16 rows further down and red 15 does nothing.
    const int m = Trunc(31.0f - strength * 31.0f);
    return WithSurfaces(source, false, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        // The red channel as a 5-bit value.
        const int down = l.max[0] == 255 ? 3 : l.max[0] == 63 ? 1 : 0;
        for (int r = 0; r < a.height; ++r) {
            for (int i = 0; i < a.width; ++i) {
                const P s = f.source.At(a.left + i, a.top + r);
                if (!s) continue;
                const int k = static_cast<int>(Own(l, s, 0) >> down) - m;
                // Keeps the row read inside the clipped area, and below the one being written.
                if (k < 1 || k >= a.height - r) continue;
                // Rows go from top to bottom, so the row k below still holds its earlier picture.
                // Going upwards would read pixels already displaced.
                f.back.At(a.x + i, a.y + r) = f.back.At(a.x + i, a.y + r + k);
            }
        }
    });
}

}  // namespace elDraw
