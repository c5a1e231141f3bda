// The stage's layers, the room pictures, the spawns and drawing the rooms.
#include "game/stage.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "draw/draw.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/stage_files.h"
#include "system/pacing.h"

std::int32_t TileLayer[StageRows][StageColumns];
std::int32_t AttributeLayer[StageRows][StageColumns];
std::int32_t SpawnLayer[StageRows][StageColumns];
std::int32_t StageData[4];
int RoomX, RoomY;
Vec2 Camera;
Vec2 CameraVelocity;
int RoomObject[9];
StartFn StartTable[4];
EnemySpawnFn EnemySpawnTable[4];

namespace {

bool g_stageLoaded;
bool g_stageDataLoaded;

constexpr int kFirstEnemyCode = 5;
constexpr int kSpawnCounters = 100;   // codes 5..104
constexpr int kSlotsPerKind = 100;    // each kind keeps 100 records

// A missing layer file leaves the layer as it is.
void ReadLayerFile(const char* name, StageLayer& layer, CellFn onRead) {
    std::FILE* f = std::fopen(name, "r");
    if (!f) return;
    NumberFile in;
    StartNumbers(&in, f);
    ReadLayer(&in, layer, onRead);
    std::fclose(f);
}

}  // namespace

std::int32_t AttributeAt(int column, int row) {
    if (column < 0 || column >= StageColumns || row < 0 || row >= StageRows) return 1;
    return AttributeLayer[row][column];
}

void LoadStageData() {
    if (g_stageDataLoaded) return;
    g_stageDataLoaded = true;
    if (std::FILE* f = std::fopen("stagedata.txt", "r")) {
        NumberFile in;
        StartNumbers(&in, f);
        ReadStageData(&in, StageData);
        std::fclose(f);
    }
    // A start room outside the stage has no picture and puts the hero out of
    // reach (and the camera beyond what a window position can hold): take the
    // nearest room.
    RoomX = std::clamp<std::int32_t>(StageData[0], 0, 2);
    RoomY = std::clamp<std::int32_t>(StageData[1], 0, 2);
    Camera = RoomCamera(RoomX, RoomY);
}

void LoadStage() {
    if (g_stageLoaded) return;
    g_stageLoaded = true;
    Hero.HitPoints = 18;
    ReadLayerFile("map01_data.txt", TileLayer, nullptr);
    ReadLayerFile("map01_zk.txt", AttributeLayer, nullptr);
    ReadLayerFile("map01_teki.txt", SpawnLayer, [](int c, int r, std::int32_t v) {
        if (v >= 1 && v <= 4 && StartTable[v - 1])
            StartTable[v - 1](static_cast<float>(8 * c), static_cast<float>(8 * r));
    });
    PrerenderRooms();
}

void PrerenderRooms() {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            elDraw::Clear();
            for (int k = 0; k < RoomColumns; ++k) {
                for (int l = 0; l < RoomRows; ++l) {
                    std::int32_t t = TileLayer[RoomRows * j + l][RoomColumns * i + k];
                    int left = 8 * (t % 80), top = 8 * (t / 80);
                    elDraw::Draw(8 * k, 8 * l, MapChips, left, top, left + 8, top + 8);
                }
            }
            elDraw::CaptureToObject(RoomObject[3 * i + j], 0, 0, RoomWidth, RoomHeight);
        }
    }
}

void SpawnRoomEnemies() {
    int counters[kSpawnCounters] = {};
    for (int r = RoomRows * RoomY; r < RoomRows * RoomY + RoomRows; ++r) {
        for (int c = RoomColumns * RoomX; c < RoomColumns * RoomX + RoomColumns; ++c) {
            if (r < 0 || r >= StageRows || c < 0 || c >= StageColumns) continue;
            std::int32_t v = SpawnLayer[r][c];
            if (v < 5 || v > 8) continue;
            int& slot = counters[v - kFirstEnemyCode];
            // A kind keeps 100 records: further cells of it in one room are ignored.
            if (slot >= kSlotsPerKind) continue;
            if (EnemySpawnTable[v - 5])
                EnemySpawnTable[v - 5](slot, static_cast<float>(8 * c), static_cast<float>(8 * r));
            ++slot;
        }
    }
}

void DrawRooms() {
    Camera.x += elSystem::FrameTime * CameraVelocity.x;
    Camera.y += elSystem::FrameTime * CameraVelocity.y;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            int x = static_cast<int>(-Camera.x) + RoomWidth * i + PlayfieldX;
            int y = static_cast<int>(-Camera.y) + RoomHeight * j + PlayfieldY;
            elDraw::Draw(x, y, RoomObject[3 * i + j], 0, 0, RoomWidth, RoomHeight);
        }
    }
}

void ResetStage() {
    std::memset(TileLayer, 0, sizeof TileLayer);
    std::memset(AttributeLayer, 0, sizeof AttributeLayer);
    std::memset(SpawnLayer, 0, sizeof SpawnLayer);
    std::memset(StageData, 0, sizeof StageData);
    RoomX = RoomY = 0;
    Camera = CameraVelocity = Vec2{0, 0};
    g_stageLoaded = g_stageDataLoaded = false;
}
