// Filled shapes, thick lines and outlines for the painters.
#include "art/raster.h"
#include <algorithm>
#include <cmath>
#include <vector>

// Blends channel by channel, so t = 0 gives a and t = 1 gives b. The result is rounded but not
// clamped, so t has to stay within 0 to 1 for the narrowing to a byte to hold.
Rgb Mix(Rgb a, Rgb b, float t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Clamped because f may exceed 1: a channel of 200 scaled by 1.5 comes to 300 and is stored as
// 255.
Rgb Scale(Rgb c, float f) {
    auto s = [f](int x) { return static_cast<std::uint8_t>(std::clamp<long>(std::lround(x * f), 0, 255)); };
    return {s(c.r), s(c.g), s(c.b)};
}

// A grey of 100 gives a light tone of (154, 154, 149), pulled toward warm white, and a dark tone
// of 68 in each channel.
Shade MakeShade(Rgb base) {
    return {base, Mix(base, Rgb{255, 255, 240}, 0.35f), Scale(base, 0.68f)};
}

void FillRect(Image& img, int x, int y, int w, int h, Rgb c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) img.Set(xx, yy, c);
}

namespace {

// Tone of a point at normalised offset (u, v) from the shape's centre.
Rgb Tone(const Shade& s, float u, float v) {
    // Projects the offset onto the direction of the upper left (y runs down). At u = v = -0.5, d
    // is 0.7 and the point is light; at u = v = 0.5, d is -0.7 and it is dark; the centre gives 0
    // and keeps the base tone.
    float d = -0.7f * u - 0.7f * v;
    if (d > 0.55f) return s.light;
    if (d < -0.45f) return s.dark;
    return s.base;
}

// Tests the centre of each pixel in the bounding box against the ellipse and passes the normalised
// offset to colour, so flat and shaded fills share one loop. A zero or negative radius draws
// nothing, which also keeps the divisions below valid.
template <class ColourAt>
void EllipseSpan(Image& img, float cx, float cy, float rx, float ry, ColourAt colour) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) img.Set(x, y, colour(u, v));
        }
}

// Even-odd scanline fill: each row collects its crossings with the polygon's edges, sorts them and
// fills between pairs. The last point joins back to the first, so callers don't repeat it.
template <class ColourAt>
void PolygonSpan(Image& img, const std::vector<Pt>& pts, ColourAt colour) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y, minX = pts[0].x, maxX = pts[0].x;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
    float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    // Half extents are held to at least 1, so a flat or very thin polygon cannot cause a division
    // by zero in the offsets.
    float hx = std::max(1.0f, (maxX - minX) / 2), hy = std::max(1.0f, (maxY - minY) / 2);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying exactly on the scanline once where the
            // outline passes through it, which keeps crossings paired. Horizontal edges never
            // match, so b.y - a.y below is never zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Fills the pixels whose centres lie from the left crossing up to, but not including, the
        // right one. Crossings at 2.5 and 5.5 fill pixels 2, 3 and 4, so shapes sharing an edge
        // don't overlap there.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); x < static_cast<int>(std::ceil(xs[i + 1] - 0.5f)); ++x)
                img.Set(x, y, colour((x + 0.5f - cx) / hx, (sy - cy) / hy));
    }
}

}  // namespace

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgb c) {
    EllipseSpan(img, cx, cy, rx, ry, [c](float, float) { return c; });
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, const Shade& s) {
    EllipseSpan(img, cx, cy, rx, ry, [&s](float u, float v) { return Tone(s, u, v); });
}

void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgb c) {
    PolygonSpan(img, pts, [c](float, float) { return c; });
}

void FillPolygon(Image& img, const std::vector<Pt>& pts, const Shade& s) {
    PolygonSpan(img, pts, [&s](float u, float v) { return Tone(s, u, v); });
}

// Stamps the pen at steps of at most half a pixel, so no gaps appear. A zero length still takes
// one step and leaves a dot. Widths up to 1 set single pixels, because such a small disc could
// miss every pixel centre.
void Line(Image& img, float x0, float y0, float x1, float y1, float width, Rgb c) {
    float len = std::hypot(x1 - x0, y1 - y0);
    int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    float r = width / 2;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        if (r <= 0.5f)
            img.Set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
        else
            FillEllipse(img, x, y, r, r, c);
    }
}

void Arc(Image& img, float cx, float cy, float r, float a0, float a1, float width, Rgb c) {
    // Chords come to about a third of a pixel: 90 degrees at radius 10 gives 45 steps over an arc
    // of 15.7 pixels.
    int steps = std::max(2, static_cast<int>(std::abs(a1 - a0) * r / 20));
    for (int i = 0; i < steps; ++i) {
        float t0 = (a0 + (a1 - a0) * i / steps) * 3.14159265f / 180;
        float t1 = (a0 + (a1 - a0) * (i + 1) / steps) * 3.14159265f / 180;
        Line(img, cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), width, c);
    }
}

void Outline(Image& img, Rgb background, Rgb colour) {
    // Neighbours are looked up in the copy, so pixels inked during the scan don't count as figure
    // and the outline stays one pixel thick.
    Image src = img;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            if (!(src.At(x, y) == background)) continue;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& o : d) {
                int nx = x + o[0], ny = y + o[1];
                if (src.Inside(nx, ny) && !(src.At(nx, ny) == background)) {
                    img.Set(x, y, colour);
                    break;
                }
            }
        }
}

// Flood fill from the rectangle's border with an explicit stack, so a large area cannot exhaust
// the call stack. The result is indexed y * w + x, relative to (x0, y0).
std::vector<char> BackgroundReachingEdge(const Image& img, int x0, int y0, int w, int h, Rgb background) {
    std::vector<char> reached(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> stack;
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        char& r = reached[static_cast<std::size_t>(y) * w + x];
        if (r || !(img.At(x0 + x, y0 + y) == background)) return;
        // Marked on pushing rather than popping, so a pixel enters the stack once at most.
        r = 1;
        stack.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
    return reached;
}

void FillHoles(Image& img, Rgb background, Rgb colour) {
    int w = img.Width(), h = img.Height();
    std::vector<char> outside = BackgroundReachingEdge(img, 0, 0, w, h, background);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.At(x, y) == background && !outside[static_cast<std::size_t>(y) * w + x]) img.Set(x, y, colour);
}
