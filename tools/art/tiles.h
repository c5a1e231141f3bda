// Tile numbers of the map-tile picture (80 tiles of 8 x 8 per row). Autotiled
// kinds take 16 numbers: base + mask, the mask saying which of the four
// neighbours are of the same kind (north 1, east 2, south 4, west 8).
#pragma once

namespace tile {

constexpr int PerRow = 80;
constexpr int Size = 8;

// Open ground.
constexpr int Grass = 0;          // 0..3: plain, darker, tufts, speckles
constexpr int GrassVariants = 4;
constexpr int FlowerRed = 4;
constexpr int FlowerYellow = 5;
constexpr int FlowerWhite = 6;
constexpr int DungeonFloor = 8;   // 8..10: plain, worn, cracked
constexpr int DungeonVariants = 3;
constexpr int BridgeAcross = 11;  // planks for a path running east-west
constexpr int BridgeDown = 12;    // planks for a path running north-south
constexpr int Flagstone = 13;     // 13..14
constexpr int Carpet = 15;
constexpr int Path = 16;          // + mask

// Blocking.
constexpr int Wall = 32;          // + mask: castle stone
constexpr int Water = 48;         // + mask
constexpr int DungeonWall = 64;   // + mask
constexpr int Torch = 7;          // a torch on a dungeon wall
constexpr int TreeSize = 6;       // trees are 6 x 6 tiles: + 6 * row + column
constexpr int Oak = 80;
constexpr int Pine = 116;
constexpr int Rock = 152;         // 2 x 2 tiles: + 2 * row + column
constexpr int Bush = 156;
constexpr int Count = 160;

constexpr int Rows = (Count + PerRow - 1) / PerRow;

}  // namespace tile
