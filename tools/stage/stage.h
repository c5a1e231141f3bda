// The stage as the game reads it: three layers of 288 x 216 cells (tile
// numbers, attributes, spawn codes) and the four values of stagedata.txt.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace stage {

constexpr int Columns = 288, Rows = 216;
constexpr int RoomColumns = 96, RoomRows = 72;
constexpr int RoomWidth = RoomColumns * 8, RoomHeight = RoomRows * 8;
constexpr int Rooms = 3;

// Attribute codes: 0 is open ground, anything else blocks.
constexpr int Open = 0;
constexpr int BlockWall = 1;
constexpr int BlockWater = 2;
constexpr int BlockTree = 3;
constexpr int BlockRock = 4;
constexpr int BlockDungeonWall = 5;

// Spawn codes.
constexpr int SpawnNone = 0;
constexpr int SpawnHero = 1;
constexpr int SpawnCompanion0 = 2;  // 2, 3, 4
constexpr int SpawnBrawler = 5;
constexpr int SpawnArcher = 6;
constexpr int SpawnProwler = 7;
constexpr int SpawnSentry = 8;

}  // namespace stage

struct Stage {
    std::vector<std::int32_t> tiles, attributes, spawns;  // row by row
    std::array<std::int32_t, 4> data{};  // start room column, row, boss room value twice

    Stage()
        : tiles(stage::Columns * stage::Rows), attributes(stage::Columns * stage::Rows),
          spawns(stage::Columns * stage::Rows) {}
    static bool Inside(int c, int r) { return c >= 0 && r >= 0 && c < stage::Columns && r < stage::Rows; }
    static std::size_t Index(int c, int r) { return static_cast<std::size_t>(r) * stage::Columns + c; }
    std::int32_t& Tile(int c, int r) { return tiles[Index(c, r)]; }
    std::int32_t& Attribute(int c, int r) { return attributes[Index(c, r)]; }
    std::int32_t& Spawn(int c, int r) { return spawns[Index(c, r)]; }
    // Cells outside the stage block, as they do in the game.
    std::int32_t AttributeAt(int c, int r) const { return Inside(c, r) ? attributes[Index(c, r)] : stage::BlockWall; }
};
