// The map tiles: grass, flowers, paths, bridges, flagstones, castle walls,
// water, the dungeon's floor and walls, trees, rocks and bushes.
#include "art/tiles.h"
#include <cstdint>
#include "art/painters.h"
#include "art/raster.h"

namespace {

constexpr Rgb GrassBase{78, 158, 62}, GrassDark{62, 136, 52}, GrassLight{112, 188, 80}, GrassDeep{46, 112, 42};
constexpr Rgb Dirt{198, 162, 104}, DirtLight{222, 192, 134}, DirtDark{164, 128, 80};
constexpr Rgb WaterBase{54, 112, 204}, WaterLight{120, 178, 238}, WaterDark{38, 84, 166};
constexpr Rgb Sand{226, 206, 148}, Foam{200, 232, 250};
constexpr Rgb Stone{152, 152, 164}, StoneLight{192, 192, 204}, Mortar{104, 104, 118}, StoneEdge{58, 58, 72};
constexpr Rgb DFloor{98, 90, 108}, DFloorSeam{74, 66, 84}, DFloorLight{118, 110, 128};
constexpr Rgb DWall{74, 58, 74}, DWallLight{100, 82, 98}, DWallMortar{46, 36, 48}, DWallEdge{28, 20, 30};
constexpr Rgb Plank{156, 104, 60}, PlankLight{186, 132, 80}, PlankGap{96, 60, 34};

// Bits of an edge mask from 0 to 15. A set bit means the side continues into its neighbour; a
// clear one gets an edge drawn. Mask 5 (N + S) is a piece running up and down, with edges on the
// left and right.
constexpr int N = 1, E = 2, S = 4, W = 8;

// A small fixed hash, so the speckles of a tile are the same on every run.
std::uint32_t Hash(int a, int b) {
    // Unsigned arithmetic wraps by definition, so large products give the same value on every
    // platform. Changing a constant here moves the speckles on the tiles.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
    return h;
}

void Speckle(Image& t, int seed, int count, Rgb c) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t h = Hash(seed, i);
        // The column comes from the lowest three bits and the row from bits 8 to 10, so both stay
        // within 0 to 7. Two speckles may land on one pixel, so count is an upper limit.
        t.Set(h % 8, (h >> 8) % 8, c);
    }
}

void Grass(Image& t, int variant) {
    FillRect(t, 0, 0, 8, 8, variant == 1 ? GrassDark : GrassBase);
    // On variant 1 these speckles match the base and vanish, so only the light ones show. The
    // seeds differ by variant, which gives each its own pattern.
    Speckle(t, 10 + variant, 4, GrassDark);
    Speckle(t, 20 + variant, 2, GrassLight);
    if (variant == 2) {  // a tuft
        t.Set(2, 5, GrassDeep), t.Set(3, 4, GrassDeep), t.Set(4, 5, GrassDeep), t.Set(3, 3, GrassLight);
        t.Set(5, 2, GrassDeep), t.Set(6, 1, GrassLight);
    }
    if (variant == 3) t.Set(5, 5, Rgb{230, 230, 120}), t.Set(1, 2, Rgb{240, 240, 240});
}

void Flowers(Image& t, Rgb petal, Rgb heart) {
    Grass(t, 0);
    // The centres stay between 1 and 6 in both directions, so the petals one pixel away still fall
    // on the tile.
    for (auto [x, y] : {std::pair{2, 2}, {5, 5}, {6, 1}}) {
        t.Set(x, y - 1, petal), t.Set(x - 1, y, petal), t.Set(x + 1, y, petal), t.Set(x, y + 1, petal);
        t.Set(x, y, heart);
    }
}

void Path(Image& t, int mask) {
    FillRect(t, 0, 0, 8, 8, Dirt);
    Speckle(t, 30 + mask, 3, DirtDark);
    Speckle(t, 40 + mask, 2, DirtLight);
    // Grass creeps over the edges that meet no path.
    for (int i = 0; i < 8; ++i) {
        // Chosen by mask and position along the side, so the fringe varies between tiles but comes
        // out the same on each run.
        Rgb fringe = (Hash(mask, i) & 1) ? GrassBase : GrassDark;
        // The outermost row is solid grass. The second has a tuft at every third pixel (here 0, 3
        // and 6) and dark dirt between, which makes the border ragged. Later sides overwrite
        // earlier ones at the corners.
        if (!(mask & N)) t.Set(i, 0, fringe), t.Set(i, 1, (i % 3 == 0) ? fringe : DirtDark);
        if (!(mask & S)) t.Set(i, 7, fringe), t.Set(i, 6, (i % 3 == 1) ? fringe : DirtDark);
        if (!(mask & W)) t.Set(0, i, fringe), t.Set(1, i, (i % 3 == 2) ? fringe : DirtDark);
        if (!(mask & E)) t.Set(7, i, fringe), t.Set(6, i, (i % 3 == 0) ? fringe : DirtDark);
    }
}

// Two courses of three rows, each closed by a mortar row. The upright joints are at column 3 above
// and column 7 below, half a tile apart, so the bond continues across neighbouring tiles.
void Bricks(Image& t, Rgb face, Rgb light, Rgb mortar) {
    FillRect(t, 0, 0, 8, 8, face);
    FillRect(t, 0, 3, 8, 1, mortar), FillRect(t, 0, 7, 8, 1, mortar);
    FillRect(t, 3, 0, 1, 3, mortar), FillRect(t, 7, 4, 1, 3, mortar);
    FillRect(t, 0, 0, 3, 1, light), FillRect(t, 4, 4, 3, 1, light);
}

// Goes on top of finished bricks. On an open north side the cap fills two rows and the edge then
// takes the first, leaving one light row beneath it. The side edges come last and run the full
// height, through the cap.
void WallEdges(Image& t, int mask, Rgb edge, Rgb cap) {
    if (!(mask & N)) FillRect(t, 0, 0, 8, 2, cap), FillRect(t, 0, 0, 8, 1, edge);
    if (!(mask & S)) FillRect(t, 0, 6, 8, 2, edge);
    if (!(mask & W)) FillRect(t, 0, 0, 1, 8, edge);
    if (!(mask & E)) FillRect(t, 7, 0, 1, 8, edge);
}

void Water(Image& t, int mask) {
    FillRect(t, 0, 0, 8, 8, WaterBase);
    t.Set(1, 2, WaterLight), t.Set(2, 2, WaterLight), t.Set(3, 3, WaterLight);
    t.Set(5, 6, WaterLight), t.Set(6, 6, WaterLight);
    t.Set(4, 1, WaterDark), t.Set(0, 5, WaterDark), t.Set(7, 3, WaterDark);
    // Walks eight pixels from (x, y) along (dx, dy), laying sand on the tile's border and foam one
    // pixel further in. The inward step is +1 from border 0 and -1 from border 7: the south shore
    // has sand on row 7 and foam on row 6.
    auto shore = [&t](int x, int y, int dx, int dy) {
        for (int i = 0; i < 8; ++i) {
            t.Set(x + dx * i, y + dy * i, Sand);
            t.Set(x + dx * i + (dy != 0 ? (x == 0 ? 1 : -1) : 0), y + dy * i + (dx != 0 ? (y == 0 ? 1 : -1) : 0), Foam);
        }
    };
    if (!(mask & N)) shore(0, 0, 1, 0);
    if (!(mask & S)) shore(0, 7, 1, 0);
    if (!(mask & W)) shore(0, 0, 0, 1);
    if (!(mask & E)) shore(7, 0, 0, 1);
}

void DungeonFloor(Image& t, int variant) {
    FillRect(t, 0, 0, 8, 8, DFloor);
    // Seams lie only at the bottom and right, so adjoining tiles share a single line instead of
    // doubling it.
    FillRect(t, 0, 7, 8, 1, DFloorSeam), FillRect(t, 7, 0, 1, 8, DFloorSeam);
    FillRect(t, 0, 0, 7, 1, DFloorLight);
    if (variant == 1) Speckle(t, 50, 4, DFloorSeam);
    if (variant == 2) t.Set(2, 2, DFloorSeam), t.Set(3, 3, DFloorSeam), t.Set(3, 4, DFloorSeam), t.Set(4, 5, DFloorSeam);
}

void Bridge(Image& t, bool across) {
    FillRect(t, 0, 0, 8, 8, Plank);
    for (int i = 0; i < 8; ++i)
        for (int j : {0, 4}) {
            // Each plank is four pixels: a gap, a light edge and two of the base colour. With
            // across set the gaps are columns, otherwise rows.
            if (across) t.Set(j, i, PlankGap), t.Set(j + 1, i, PlankLight);
            else t.Set(i, j, PlankGap), t.Set(i, j + 1, PlankLight);
        }
}

void Flagstone(Image& t, int variant) {
    Rgb face{184, 174, 152}, seam{138, 128, 110}, light{206, 198, 178};
    FillRect(t, 0, 0, 8, 8, face);
    int off = variant ? 4 : 0;
    // The upright seam is at column 3, or at column 7 for the other variant, since (3 + 4) % 8 =
    // 7; laying the variants in turn staggers the stones.
    FillRect(t, 0, 7, 8, 1, seam), FillRect(t, (3 + off) % 8, 0, 1, 7, seam);
    FillRect(t, 0, 0, 8, 1, light);
}

void Carpet(Image& t) {
    FillRect(t, 0, 0, 8, 8, Rgb{150, 28, 44});
    t.Set(3, 3, Rgb{220, 170, 60}), t.Set(4, 4, Rgb{220, 170, 60}), t.Set(3, 4, Rgb{190, 50, 64}), t.Set(4, 3, Rgb{190, 50, 64});
}

// Multi-tile objects are painted whole on grass, then cut into tiles.
Image GrassPatch(int size, int variant) {
    // Size has to be a multiple of 8. The patch repeats exactly what Grass draws for the variant,
    // so an object's surroundings match the plain tiles of that variant.
    Image o(size, size);
    for (int y = 0; y < size; y += 8)
        for (int x = 0; x < size; x += 8) {
            Image g(8, 8);
            Grass(g, variant);
            o.Paste(g, x, y);
        }
    return o;
}

Image Oak() {
    Image o = GrassPatch(48, 0);
    // The figure gets a canvas of one flat colour because Outline finds edges by comparing with a
    // single background, which speckled grass can't offer. For the same reason no part of the
    // figure may be pure black.
    Image fig(48, 48, Black);
    FillEllipse(fig, 24, 41, 16, 5, Rgb{40, 96, 38});             // shade on the grass
    FillRect(fig, 20, 28, 8, 15, Rgb{120, 78, 44});
    FillRect(fig, 20, 28, 3, 15, Rgb{150, 100, 58});
    FillRect(fig, 17, 41, 14, 2, Rgb{120, 78, 44});
    // The crown covers the top of the trunk, so it has to be painted after it.
    FillEllipse(fig, 24, 19, 21.5f, 18.5f, Shade{Rgb{44, 120, 48}, Rgb{76, 156, 64}, Rgb{30, 90, 40}});
    for (auto [x, y] : {std::pair{14.f, 12.f}, {27.f, 9.f}, {35.f, 19.f}, {17.f, 24.f}, {28.f, 27.f}})
        FillEllipse(fig, x, y, 5.f, 3.5f, Rgb{88, 170, 72});
    // Small glints, each set up to two pixels from the centre of one of the first three clumps
    // above, so they need to come later.
    for (auto [x, y] : {std::pair{12.f, 13.f}, {25.f, 8.f}, {33.f, 18.f}})
        FillEllipse(fig, x, y, 2.f, 1.2f, Rgb{130, 200, 96});
    Outline(fig, Black, Rgb{22, 60, 28});
    o.Paste(fig, 0, 0, &Black);
    return o;
}

Image Pine() {
    Image o = GrassPatch(48, 1);
    Image fig(48, 48, Black);
    FillEllipse(fig, 24, 43, 14, 4, Rgb{34, 86, 34});
    FillRect(fig, 21, 36, 6, 8, Rgb{110, 70, 40});
    for (int k = 0; k < 3; ++k) {
        // The tiers run from y 1 to 18, 11 to 27.5 and 21 to 37, with half widths of 9, 14 and 19.
        // Each starts above the base of the one before and is painted over it.
        float top = 1 + k * 10.f, base = 18 + k * 9.5f, half = 9 + k * 5.f;
        FillPolygon(fig, {{24, top}, {24 + half, base}, {24 - half, base}}, Shade{Rgb{30, 100, 60}, Rgb{56, 136, 84}, Rgb{20, 72, 44}});
    }
    Outline(fig, Black, Rgb{12, 44, 26});
    o.Paste(fig, 0, 0, &Black);
    return o;
}

Image Small(bool rock) {
    Image o = GrassPatch(16, 0);
    Image fig(16, 16, Black);
    if (rock) {
        // A radius of 7 about x = 8 fills columns 1 to 14, which leaves one column on each side
        // for the outline.
        FillEllipse(fig, 8, 9.5f, 7, 5.5f, Shade{Rgb{140, 136, 128}, Rgb{186, 182, 172}, Rgb{96, 92, 88}});
        fig.Set(6, 8, Rgb{110, 106, 100}), fig.Set(7, 9, Rgb{110, 106, 100}), fig.Set(10, 11, Rgb{110, 106, 100});
        Outline(fig, Black, Rgb{54, 52, 50});
    } else {
        FillEllipse(fig, 8, 9, 7, 6, Shade{Rgb{52, 132, 52}, Rgb{84, 170, 70}, Rgb{34, 96, 40}});
        for (auto [x, y] : {std::pair{5, 7}, {10, 9}, {7, 11}}) fig.Set(x, y, Rgb{220, 40, 50});
        Outline(fig, Black, Rgb{22, 64, 28});
    }
    o.Paste(fig, 0, 0, &Black);
    return o;
}

void Torch(Image& t) {
    // The same bricks as the dungeon wall but without WallEdges, so the torch tile suits a stretch
    // of wall with no open side.
    Bricks(t, DWall, DWallLight, DWallMortar);
    FillRect(t, 3, 4, 2, 4, Rgb{120, 80, 40});
    t.Set(3, 1, Rgb{255, 140, 30}), t.Set(4, 1, Rgb{255, 200, 60}), t.Set(3, 2, Rgb{255, 220, 90}), t.Set(4, 2, Rgb{255, 160, 40});
    t.Set(3, 3, Rgb{255, 240, 160}), t.Set(4, 3, Rgb{255, 200, 60}), t.Set(4, 0, Rgb{230, 90, 20});
}

}  // namespace

Image PaintTiles() {
    Image sheet(tile::PerRow * tile::Size, tile::Rows * tile::Size);
    auto put = [&sheet](int number, const Image& t) {
        sheet.Paste(t, number % tile::PerRow * tile::Size, number / tile::PerRow * tile::Size);
    };
    // Each tile is drawn on a fresh canvas and then copied into place, so the drawing functions
    // can work in coordinates 0 to 7. The canvas is fixed at 8 pixels, so tile::Size has to agree
    // with it.
    auto paint = [&put](int number, auto draw) {
        Image t(8, 8, GrassBase);
        draw(t);
        put(number, t);
    };
    // Unused numbers show plain grass, so a stray number never draws a hole.
    for (int n = 0; n < tile::Rows * tile::PerRow; ++n) paint(n, [](Image& t) { Grass(t, 0); });
    for (int v = 0; v < tile::GrassVariants; ++v) paint(tile::Grass + v, [v](Image& t) { Grass(t, v); });
    paint(tile::FlowerRed, [](Image& t) { Flowers(t, Rgb{232, 60, 70}, Rgb{255, 220, 80}); });
    paint(tile::FlowerYellow, [](Image& t) { Flowers(t, Rgb{250, 220, 60}, Rgb{200, 110, 30}); });
    paint(tile::FlowerWhite, [](Image& t) { Flowers(t, Rgb{245, 245, 250}, Rgb{250, 200, 60}); });
    for (int v = 0; v < tile::DungeonVariants; ++v) paint(tile::DungeonFloor + v, [v](Image& t) { DungeonFloor(t, v); });
    paint(tile::BridgeAcross, [](Image& t) { Bridge(t, true); });
    paint(tile::BridgeDown, [](Image& t) { Bridge(t, false); });
    paint(tile::Flagstone, [](Image& t) { Flagstone(t, 0); });
    paint(tile::Flagstone + 1, [](Image& t) { Flagstone(t, 1); });
    paint(tile::Carpet, Carpet);
    // Each of these four kinds takes 16 consecutive numbers, the mask being the offset from the
    // first: tile::Path + 5 is a path open to the north and south.
    for (int m = 0; m < 16; ++m) {
        paint(tile::Path + m, [m](Image& t) { Path(t, m); });
        paint(tile::Wall + m, [m](Image& t) {
            Bricks(t, Stone, StoneLight, Mortar);
            WallEdges(t, m, StoneEdge, StoneLight);
        });
        paint(tile::Water + m, [m](Image& t) { Water(t, m); });
        paint(tile::DungeonWall + m, [m](Image& t) {
            Bricks(t, DWall, DWallLight, DWallMortar);
            WallEdges(t, m, DWallEdge, DWallLight);
        });
    }
    // Each object is painted once and then cut, so outlines and shading run on unbroken from tile
    // to tile.
    Image oak = Oak(), pine = Pine(), rock = Small(true), bush = Small(false);
    for (int r = 0; r < tile::TreeSize; ++r)
        for (int c = 0; c < tile::TreeSize; ++c) {
            // Pieces are numbered row by row. A 48-pixel tree makes six tiles a side; with
            // TreeSize at 6, row 1, column 2 is piece 8, cut from (16, 8).
            put(tile::Oak + tile::TreeSize * r + c, oak.Crop(8 * c, 8 * r, 8, 8));
            put(tile::Pine + tile::TreeSize * r + c, pine.Crop(8 * c, 8 * r, 8, 8));
        }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            put(tile::Rock + 2 * r + c, rock.Crop(8 * c, 8 * r, 8, 8));
            put(tile::Bush + 2 * r + c, bush.Crop(8 * c, 8 * r, 8, 8));
        }
    paint(tile::Torch, Torch);
    return sheet;
}
