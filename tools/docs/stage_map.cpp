// docs/stage.png: the nine rooms with starts and enemies.
#include "docs/stage_map.h"
#include <string>
#include "art/raster.h"
#include "art/tiles.h"
#include "docs/label.h"

using namespace stage;

namespace {

// Draws the stage at 4 pixels a tile, then adds room borders, room names, spawn badges and a
// legend, in that order, so later layers cover earlier ones. StageMap runs all the steps; the
// marker table ties a spawn code to its look, and Badge draws it alike on the map and in the
// legend.
struct Marker {
    int code;
    Rgb colour;
    const char* letter;
    const char* meaning;
};

// An entry added here shows up both on the map and in the legend; a spawn code without an entry is
// not drawn.
const Marker Markers[] = {
    {SpawnHero, {255, 120, 190}, "H", "hero"},
    {SpawnCompanion0, {240, 90, 50}, "1", "companion 0"},
    {SpawnCompanion0 + 1, {70, 150, 255}, "2", "companion 1"},
    {SpawnCompanion0 + 2, {150, 200, 80}, "3", "companion 2"},
    {SpawnBrawler, {220, 40, 40}, "B", "brawler"},
    {SpawnArcher, {40, 170, 90}, "A", "archer"},
    {SpawnProwler, {150, 70, 200}, "P", "prowler"},
    {SpawnSentry, {120, 130, 150}, "S", "sentry"},
};

// x and y are the centre. The dark disc goes first and is a little larger, which leaves a rim
// around the coloured one.
void Badge(Image& img, Labeler& label, int x, int y, const Marker& m) {
    FillEllipse(img, x, y, 9, 9, Rgb{20, 20, 24});
    FillEllipse(img, x, y, 7.5f, 7.5f, m.colour);
    label.Draw(img, x - 4, y - 8, m.letter, Rgb{255, 255, 255});
}

}  // namespace

Image StageMap(const Stage& s, const Image& tiles) {
    constexpr int LegendHeight = 40;
    const int w = Columns * 4, h = Rows * 4;
    Image map(w, h + LegendHeight, Rgb{30, 30, 36});
    // Each 8 x 8 tile becomes 4 x 4 by averaging pixel pairs.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            int t = s.tiles[Stage::Index(c, r)];
            // An index outside the tile sheet is drawn as tile 0, so the reads below stay within
            // the sheet's rows and columns.
            if (t < 0 || t >= tile::Rows * tile::PerRow) t = 0;
            // If a row held 16 tiles, tile 35 would start at pixel (24, 16).
            int tx = t % tile::PerRow * 8, ty = t / tile::PerRow * 8;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    Rgb a = Mix(tiles.At(tx + 2 * x, ty + 2 * y), tiles.At(tx + 2 * x + 1, ty + 2 * y), 0.5f);
                    Rgb b = Mix(tiles.At(tx + 2 * x, ty + 2 * y + 1), tiles.At(tx + 2 * x + 1, ty + 2 * y + 1), 0.5f);
                    map.Set(4 * c + x, 4 * r + y, Mix(a, b, 0.5f));
                }
        }
    // k starts at 1 because only inner borders are drawn. The lines are dashed, 5 pixels on and 3
    // off.
    for (int k = 1; k < Rooms; ++k) {
        for (int y = 0; y < h; ++y)
            if (y % 8 < 5) map.Set(k * RoomColumns * 4, y, Rgb{255, 255, 255});
        for (int x = 0; x < w; ++x)
            if (x % 8 < 5) map.Set(x, k * RoomRows * 4, Rgb{255, 255, 255});
    }
    Labeler label(13), roomLabel(14);
    for (int i = 0; i < Rooms; ++i)
        for (int j = 0; j < Rooms; ++j) {
            std::string name = "room (" + std::to_string(i) + ", " + std::to_string(j) + ")";
            if (i == s.data[0] && j == s.data[1]) name += " start";
            if (i == s.data[2] && j == s.data[2]) name += " dragon";
            int x = i * RoomColumns * 4 + 12, y = j * RoomRows * 4 + 10;
            // The plate must lie under the text, so its width is estimated at 8 pixels a character
            // before Draw can measure it.
            FillRect(map, x - 4, y - 2, static_cast<int>(name.size()) * 8 + 10, roomLabel.Height() + 4, Rgb{20, 20, 28});
            roomLabel.Draw(map, x, y, name, Rgb{255, 240, 160});
        }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            for (const Marker& m : Markers)
                if (s.spawns[Stage::Index(c, r)] == m.code) Badge(map, label, 4 * c, 4 * r, m);
    int x = 12;
    for (const Marker& m : Markers) {
        Badge(map, label, x + 8, h + LegendHeight / 2, m);
        // The next entry starts 42 pixels plus the drawn word's width further right.
        x += 24 + label.Draw(map, x + 22, h + LegendHeight / 2 - 9, m.meaning, Rgb{230, 230, 230}) + 18;
    }
    return map;
}
