// Spans, lines and polygons on surface memory. Every loop runs over the part
// of the shape inside the surface only, so a shape with far-out coordinates
// costs no more than one that fits.
#include "platform/core/raster.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/drawing.h"

namespace plat::detail {
namespace {

void Put(Surface& s, int x, int y, std::uint32_t value) {
    std::uint8_t* p = s.Pixel(x, y);
    if (s.Bpp() == 2) {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(p, &v, 2);
    } else {
        std::memcpy(p, &value, 4);
    }
}

// Diagonal cross-hatch: both diagonals of every 8 x 8 cell.
bool HatchOn(int x, int y) {
    const int a = x & 7, b = y & 7;
    return a == b || a == 7 - b;
}

// round(n / d) for d > 0, halves rounded up, in integers wide enough for
// any product of two 33-bit differences.
std::int64_t RoundDiv(__int128 n, __int128 d) {
    __int128 twice = 2 * n + d, den = 2 * d;
    __int128 q = twice / den;
    if (twice % den != 0 && twice < 0) --q;   // floor, not truncation
    return static_cast<std::int64_t>(q);
}

// v held to [lo, hi], so that a far coordinate converts to int safely.
int Held(double v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

// Pixels px with lo < px + 0.5 < hi, within 0..width-1 (first > last: none).
void CoveredRange(double lo, double hi, int width, int* first, int* last) {
    *first = Held(std::floor(lo - 0.5) + 1, 0, width);
    *last = Held(std::ceil(hi - 0.5) - 1, -1, width - 1);
}

// Where the row at height y cuts the disc of radius r around (cx, cy).
void DiscCut(double cx, double cy, double r, double y, double* lo, double* hi) {
    const double dy = y - cy, rest = r * r - dy * dy;
    if (rest <= 0) return;
    const double half = std::sqrt(rest);
    *lo = std::min(*lo, cx - half);
    *hi = std::max(*hi, cx + half);
}

// Where the row at height y cuts the convex polygon of n corners.
void PolygonCut(const double (*corner)[2], int n, double y, double* lo, double* hi) {
    for (int i = 0; i < n; ++i) {
        const double* p = corner[i];
        const double* q = corner[(i + 1) % n];
        if ((p[1] < y && q[1] < y) || (p[1] > y && q[1] > y)) continue;
        if (p[1] == q[1]) {
            *lo = std::min({*lo, p[0], q[0]});
            *hi = std::max({*hi, p[0], q[0]});
            continue;
        }
        const double x = p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]);
        *lo = std::min(*lo, x);
        *hi = std::max(*hi, x);
    }
}

}  // namespace

void FillSpan(Surface& s, int y, int x0, int x1, const Ink& ink) {
    if (y < 0 || y >= s.imageH) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s.imageW);
    for (int x = x0; x < x1; ++x) {
        if (!ink.hatched || HatchOn(x, y))
            Put(s, x, y, ink.value);
        else if (ink.gapsOpaque)
            Put(s, x, y, ink.gapValue);
    }
}

void ThinLine(Surface& s, int x1, int y1, int x2, int y2, std::uint32_t value) {
    const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;
    // Steps along the longer axis; the other coordinate is the nearest pixel
    // to the exact line, so the steps can start where the surface begins.
    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;
    const std::int64_t start = xMajor ? x1 : y1, step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minor = xMajor ? y1 : x1, minorDelta = xMajor ? dy : dx;
    const std::int64_t limit = xMajor ? s.imageW : s.imageH, minorLimit = xMajor ? s.imageH : s.imageW;
    // i with 0 <= start + i * step < limit, and i < steps (the end is left out).
    std::int64_t first = step > 0 ? -start : start - (limit - 1);
    std::int64_t last = step > 0 ? limit - 1 - start : start;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, steps - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t m = minor + RoundDiv(static_cast<__int128>(i) * minorDelta, steps);
        if (m < 0 || m >= minorLimit) continue;
        const int major = static_cast<int>(start + i * step);
        if (xMajor)
            Put(s, major, static_cast<int>(m), value);
        else
            Put(s, static_cast<int>(m), major, value);
    }
}

void WideLine(Surface& s, double ax, double ay, double bx, double by, double width,
              std::uint32_t value) {
    const double r = width / 2;
    if (!(r > 0)) return;
    // The band between the two round ends, as four corners.
    double band[4][2] = {};
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    const bool hasBand = len > 0;
    if (hasBand) {
        const double nx = -dy / len * r, ny = dx / len * r;
        const double c[4][2] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
        std::memcpy(band, c, sizeof band);
    }
    const double top = std::min(ay, by) - r, bottom = std::max(ay, by) + r;
    const int firstRow = Held(std::floor(top), 0, s.imageH);
    const int lastRow = Held(std::ceil(bottom), -1, s.imageH - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        DiscCut(ax, ay, r, yc, &lo, &hi);
        DiscCut(bx, by, r, yc, &lo, &hi);
        if (hasBand) PolygonCut(band, 4, yc, &lo, &hi);
        if (!(lo < hi)) continue;
        int first = 0, last = -1;
        CoveredRange(lo, hi, s.imageW, &first, &last);
        for (int x = first; x <= last; ++x) Put(s, x, y, value);
    }
}

bool FillPolygon(Surface& s, const Point* points, int count, const Ink& ink) {
    if (count < 2 || count > MaxPolygonPoints) return false;
    static double cuts[MaxPolygonPoints];
    double top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, static_cast<double>(points[i].y));
        bottom = std::max(bottom, static_cast<double>(points[i].y));
    }
    const int firstRow = Held(top, 0, s.imageH);
    const int lastRow = Held(bottom, -1, s.imageH - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % count];
            const double py = p.y, qy = q.y;
            // Half-open in y, so a vertex between two edges is counted once.
            if (py == qy || yc < std::min(py, qy) || yc >= std::max(py, qy)) continue;
            cuts[n++] = p.x + (yc - py) * (static_cast<double>(q.x) - p.x) / (qy - py);
        }
        std::sort(cuts, cuts + n);
        for (int i = 0; i + 1 < n; i += 2) {
            // Pixels whose centres lie in [cut, next cut).
            const int x0 = Held(std::ceil(cuts[i] - 0.5), 0, s.imageW);
            const int x1 = Held(std::ceil(cuts[i + 1] - 0.5), 0, s.imageW);
            FillSpan(s, y, x0, x1, ink);
        }
    }
    return true;
}

void InvertPixels(Surface& s, Rect r) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, s.imageW);
    r.bottom = std::min(r.bottom, s.imageH);
    const PixelFormat f = Describe(s.format);
    const std::uint32_t bits = f.redMask | f.greenMask | f.blueMask;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            std::uint8_t* p = s.Pixel(x, y);
            if (s.Bpp() == 2) {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                v = static_cast<std::uint16_t>(v ^ bits);
                std::memcpy(p, &v, 2);
            } else {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                v ^= bits;
                std::memcpy(p, &v, 4);
            }
        }
}

}  // namespace plat::detail
