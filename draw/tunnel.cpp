#include "draw/tunnel.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include "draw/effect_frame.h"
#include "system/maths.h"

namespace elDraw {

using namespace effect;

namespace {

struct TunnelCell {
    std::uint16_t U, V;   // texture column and row
};
// Packed row by row at TunnelMapWidth cells a row, not at a fixed stride, so the map and its width
// must change together.
TunnelCell TunnelMap[TunnelMapCells];
int TunnelTextureWidth = 0, TunnelTextureHeight = 0;
int TunnelMapWidth = 0, TunnelMapHeight = 0;

// Any kind outside 0 to 5 gives every cell the centre's current column, which is 0 when the centre
// lies on column 0; the caller tests for that before dividing.
double Distance(int kind, double dx, double dy, double centreX) {
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    switch (kind) {
        case 0: return std::sqrt(dx * dx + dy * dy);
        case 1: return std::max(ax, ay);
        case 2: return (ax + ay) / 2.0;
        case 3: return std::min(ax, ay);
        case 4: return ax;
        case 5: return ay;
        default: return centreX;
    }
}

// The divisor of the depth's base by depth kind; kind 0 divides by 32.
double DepthDivisor(int kind, double dx, double dy) {
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    switch (kind) {
        case 1: return (ay + 1.0) / 10.0;
        case 2: return (ax + 1.0) / 10.0;
        case 3: return std::max(ax, ay);
        case 4: return (ax + ay) / 2.0;
        case 5: return std::min(ax, ay);
        default: return 32.0;
    }
}

// v wrapped into [0, n); values the float cannot hold as a whole number count as 0.
int WrapCoordinate(double v, int n) {
    // The cast drops the fraction toward zero, and adding n lifts a negative remainder: with n =
    // 256, -64.5 becomes -64, then 192.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e15) return 0;
    const long long whole = static_cast<long long>(v);
    return static_cast<int>(((whole % n) + n) % n);
}

}  // namespace

int BuildTunnel(int textureWidth, int textureHeight, int mapWidth, int mapHeight, int centreX, int centreY,
                int sides, int movement, int distanceKind, int depthKind) {
    if (textureWidth < 1 || textureHeight < 1 || textureWidth > 65536 || textureHeight > 65536) return 0;
    if (mapWidth < 1 || mapHeight < 1 || mapWidth > TunnelMapCells / mapHeight) return 0;
    TunnelTextureWidth = textureWidth;
    TunnelTextureHeight = textureHeight;
    TunnelMapWidth = mapWidth;
    TunnelMapHeight = mapHeight;
    int cx = centreX == -1 ? mapWidth / 2 : centreX;
    int cy = centreY == -1 ? mapHeight / 2 : centreY;
    const int n = sides == -1 ? 8 : std::max(sides, 2);
    const double base = textureHeight / (2.0 * elSystem::Tan(std::numbers::pi / n / 2.0));
    if (movement == 1) cy = mapHeight;
    if (movement == 3) cx = mapWidth;
    if (movement == 4) cx = 0;
    for (int row = 0; row < mapHeight; ++row) {
        if (movement == 1) --cy;
        if (movement == 2) cx = mapWidth;
        if (movement == 3) cx = std::max(cx - 1, 0);
        if (movement == 4) cx = std::min(cx + 1, mapWidth);
        for (int column = 0; column < mapWidth; ++column) {
            if (movement == 2) --cx;
            // As doubles: a centre near the ends of the int range would overflow an int difference.
            const double dx = static_cast<double>(column) - cx, dy = static_cast<double>(row) - cy;
            const double distance = Distance(distanceKind, dx, dy, cx);
            const double divisor = DepthDivisor(depthKind, dx, dy);
            // A divisor of 0 has no depth: such cells show the texture's first row.
            const double depth = divisor != 0.0 ? std::fabs(base / divisor) : 0.0;
            const double u = elSystem::Atan2(dy, dx) * textureWidth / (2.0 * std::numbers::pi);
            const double v = distance != 0.0 && divisor != 0.0
                                 ? depth * (std::sqrt(static_cast<double>(cx) * cx + static_cast<double>(cy) * cy) -
                                            distance) / distance
                                 : 0.0;
            TunnelMap[row * mapWidth + column] =
                TunnelCell{static_cast<std::uint16_t>(WrapCoordinate(u, textureWidth)),
                           static_cast<std::uint16_t>(WrapCoordinate(v, textureHeight))};
        }
    }
    return 1;
}

int DrawTunnel(int x, int y, int offsetU, int offsetV, int object) {
    if (TunnelMapWidth == 0) return 1;
    plat::Surface* texture = SourceSurface(object);
    if (!texture) return 0;
    const int tw = TunnelTextureWidth, th = TunnelTextureHeight;
    const int ou = ((offsetU % tw) + tw) % tw, ov = ((offsetV % th) + th) % th;
    return WithSurfaces(texture, false, [&]<typename P>(Frame<P>& f) {
        // The far edges in 64 bits, which a position near the end of the int range would overflow.
        const int top = std::max(y, 0), left = std::max(x, 0);
        const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + TunnelMapHeight, f.back.height));
        const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + TunnelMapWidth, f.back.width));
        if (right <= left) return;
        for (int py = top; py < bottom; ++py) {
            const TunnelCell* cell = TunnelMap + (py - y) * TunnelMapWidth + (left - x);
            P* d = f.back.Row(py);
            for (int px = left; px < right; ++px, ++cell) {
                const int u = (ou + cell->U) % tw, v = (ov + cell->V) % th;
                // A texture smaller than the map was built for shows only what it has.
                if (u < f.source.width && v < f.source.height) d[px] = f.source.At(u, v);
            }
        }
    });
}

}  // namespace elDraw
