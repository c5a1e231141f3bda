// The stage's layers, the room pictures, the spawns and drawing the rooms.
#include "game/stage.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "draw/draw.h"
#include "draw/objects.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/stage_files.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/pacing.h"
#include "system/program_path.h"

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

// The stage files are read from the current folder, as the game always did;
// one that is not there comes from the program's data folder, so the game
// started from any folder, or installed, still finds its stage.
std::FILE* OpenStageFile(const char* name, char* path, std::size_t size) {
    elSystem::CopyCut(path, size, name);
    if (std::FILE* f = std::fopen(name, "r")) return f;
    elSystem::CopyCut(path, size, elSystem::ProgramPath(0));
    elSystem::AppendCut(path, size, name);
    return elSystem::OpenFile(path, "r");
}

// The values a layer's cells may hold, and the first one outside them, for
// the file's line on standard error; the value is stored all the same.
struct CellCheck {
    const char* what;
    std::int32_t low, high;
    elSystem::NumberFile* in;
    int outside, line;
    std::int32_t value;
};
CellCheck g_check;

void CheckCell(std::int32_t v) {
    if (v >= g_check.low && v <= g_check.high) return;
    if (g_check.outside++ == 0) {
        g_check.line = g_check.in->line;
        g_check.value = v;
    }
}

// What went wrong with a file, one line each; the game goes on with what
// was read, as it always has.
void ReportNumbers(const char* path, const elSystem::NumberFile& in, int wanted, std::int32_t last) {
    if (in.stop[0])
        elSystem::ReportFile(path, "line %d: \"%s\" is not a number; the %d values after it take the last one read (%d)",
                             in.line, in.stop, wanted - in.count, static_cast<int>(last));
    else if (in.count < wanted)
        elSystem::ReportFile(path, "ends after %d of %d numbers; the rest take the last one read (%d)", in.count,
                             wanted, static_cast<int>(last));
    if (in.held) elSystem::ReportFile(path, "%d numbers beyond 32 bits, held at the nearest 32-bit value", in.held);
    if (g_check.outside)
        elSystem::ReportFile(path, "line %d: %s %d is outside %d to %d (%d such values)", g_check.line, g_check.what,
                             static_cast<int>(g_check.value), static_cast<int>(g_check.low),
                             static_cast<int>(g_check.high), g_check.outside);
}

// A missing layer file leaves the layer as it is.
template <typename OnRead>
void ReadLayerFile(const char* name, StageLayer& layer, OnRead onRead, const char* what, std::int32_t low,
                   std::int32_t high) {
    char path[300];
    std::FILE* f = OpenStageFile(name, path, sizeof path);
    if (!f) {
        elSystem::ReportFile(path, "cannot be opened, nor %s in the current folder; the layer stays empty", name);
        return;
    }
    elSystem::NumberFile in;
    elSystem::StartNumbers(&in, f);
    g_check = CellCheck{what, low, high, &in, 0, 0, 0};
    ReadLayer(&in, layer, onRead);
    std::fclose(f);
    ReportNumbers(path, in, StageRows * StageColumns, layer[StageRows - 1][StageColumns - 1]);
}

}  // namespace

std::int32_t AttributeAt(int column, int row) {
    if (column < 0 || column >= StageColumns || row < 0 || row >= StageRows) return 1;
    return AttributeLayer[row][column];
}

void LoadStageData() {
    if (g_stageDataLoaded) return;
    g_stageDataLoaded = true;
    char path[300];
    if (std::FILE* f = OpenStageFile("stagedata.txt", path, sizeof path)) {
        elSystem::NumberFile in;
        elSystem::StartNumbers(&in, f);
        ReadStageData(&in, StageData);
        std::fclose(f);
        g_check = CellCheck{"start room", 0, 2, &in, 0, 0, 0};
        if (in.stop[0] || in.held) ReportNumbers(path, in, 4, in.count ? StageData[in.count - 1] : 0);
        for (int i = 0; i < 2; ++i)
            if (StageData[i] < 0 || StageData[i] > 2)
                elSystem::ReportFile(path, "start room %s %d is outside the stage (0 to 2); the nearest room is taken",
                                     i == 0 ? "column" : "row", static_cast<int>(StageData[i]));
    } else {
        elSystem::ReportFile(path, "cannot be opened, nor stagedata.txt in the current folder; the game starts in room (0, 0)");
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
    // Tiles beyond the map-tile picture draw nothing the stage meant.
    const elDraw::DrawObject& chips = elDraw::ObjectTable[MapChips];
    const std::int32_t tiles = MapChips > 0 ? 80 * (chips.Height / 8) : 0;
    ReadLayerFile("map01_data.txt", TileLayer, [](int, int, std::int32_t v) { CheckCell(v); }, "tile",
                  0, tiles > 0 ? tiles - 1 : 0x7FFFFFFF);
    ReadLayerFile("map01_zk.txt", AttributeLayer, [](int, int, std::int32_t) {}, "attribute", INT32_MIN, INT32_MAX);
    ReadLayerFile("map01_teki.txt", SpawnLayer, [](int c, int r, std::int32_t v) {
        CheckCell(v);
        if (v >= 1 && v <= 4 && StartTable[v - 1])
            StartTable[v - 1](static_cast<float>(8 * c), static_cast<float>(8 * r));
    }, "spawn code", 0, 8);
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
