// The tunnel: a map of texture coordinates built once, then drawn from a
// texture object at moving offsets.
#pragma once

namespace elDraw {

// At most 640 x 480 map cells.
constexpr int TunnelMapCells = 307200;

// Fills the map for a texture of that size. Centre -1 is the map's middle;
// sides -1 is 8, below 2 counts as 2. movement 0..4 moves the centre row by
// row; distance kind 0..6 and depth kind 0..5 shape the walls. 0 when the
// sizes do not fit the map or the 16-bit coordinates (the map is kept).
int BuildTunnel(int textureWidth, int textureHeight, int mapWidth, int mapHeight, int centreX, int centreY,
                int sides, int movement, int distanceKind, int depthKind);
// Back buffer pixel (x + column, y + row) of every map cell becomes the
// texture pixel at its coordinates plus the offsets, wrapped. Cells outside
// the back buffer are left out. 1, or 0 when a surface cannot be locked.
int DrawTunnel(int x, int y, int offsetU, int offsetV, int object);

}  // namespace elDraw
