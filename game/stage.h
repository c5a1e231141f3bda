// The stage: three cell layers of 288 x 216 cells, the nine room pictures,
// the camera, and the placement of actors from the spawn layer.
#pragma once
#include <cstdint>

constexpr int StageColumns = 288;
constexpr int StageRows = 216;
constexpr int RoomColumns = 96;     // cells per room
constexpr int RoomRows = 72;
constexpr int RoomWidth = 768;      // pixels per room, the playfield's size
constexpr int RoomHeight = 576;
constexpr int PlayfieldX = 16;      // the playfield's top-left corner in the window
constexpr int PlayfieldY = 12;

struct Vec2 {
    float x, y;
};

// The camera that shows room (x, y) whole.
inline Vec2 RoomCamera(int x, int y) {
    return Vec2{static_cast<float>(RoomWidth) * static_cast<float>(x), static_cast<float>(RoomHeight) * static_cast<float>(y)};
}

extern std::int32_t TileLayer[StageRows][StageColumns];
extern std::int32_t AttributeLayer[StageRows][StageColumns];
extern std::int32_t SpawnLayer[StageRows][StageColumns];
extern std::int32_t StageData[4];
extern int RoomX, RoomY;
extern Vec2 Camera;
extern Vec2 CameraVelocity;
extern int RoomObject[9];

using StartFn = void (*)(float x, float y);
using EnemySpawnFn = void (*)(int slot, float x, float y);
extern StartFn StartTable[4];              // spawn codes 1..4
extern EnemySpawnFn EnemySpawnTable[4];    // spawn codes 5..8

// The attribute of cell (column, row); cells outside the stage block.
std::int32_t AttributeAt(int column, int row);

void LoadStageData();
void LoadStage();
void PrerenderRooms();
void SpawnRoomEnemies();
void DrawRooms();

// Back to the state before the first frame (the loaders run again).
void ResetStage();
