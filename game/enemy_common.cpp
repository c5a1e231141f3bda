// Wall probes, facing, the on-screen test and drawing shared by the enemy kinds.
#include "game/enemy_common.h"
#include "draw/draw.h"
#include "system/shell.h"

namespace {

// Attribute of the cell under stage point (x, y) moved by (dx, dy) pixels.
// The enemies' probes keep the playfield offset of the window formula.
std::int32_t EnemyAttribute(float x, float y, int dx, int dy) {
    return AttributeAt((static_cast<int>(x - 16.0f) + dx) / 8, (static_cast<int>(y - 12.0f) + dy) / 8);
}

}  // namespace

WallFlags EnemyWallFlags(float x, float y) {
    WallFlags walls{false, false, false, false};
    for (int dx = 4; dx <= 44; dx += 8) {
        if (EnemyAttribute(x, y, dx, 24) != 0) walls.Top = true;
        if (EnemyAttribute(x, y, dx, 48) != 0) walls.Bottom = true;
    }
    for (int dy = 28; dy <= 44; dy += 8) {
        if (EnemyAttribute(x, y, 0, dy) != 0) walls.Left = true;
        if (EnemyAttribute(x, y, 48, dy) != 0) walls.Right = true;
    }
    return walls;
}

int EnemyDirectionFromAngle(float a) {
    int direction = 0;
    if (a >= -1.0f && a <= 0.5f) direction = 2;
    if (a >= 0.5f && a <= 2.0f) direction = 0;
    if (a >= 2.0f && a <= 4.0f) direction = 1;
    if (a >= 4.0f || a <= -1.0f) direction = 3;
    return direction;
}

bool EnemyOnScreen(float x, float y) {
    return (x + EnemyCell - Camera.x) > 0.0f && (x - Camera.x) < static_cast<float>(elSystem::WindowWidth) &&
           (y + EnemyCell - Camera.y) > 0.0f && (y - Camera.y) < static_cast<float>(elSystem::WindowHeight);
}

void EnemyDraw(int picture, float x, float y, int column, int row) {
    elDraw::Draw(static_cast<int>(x - Camera.x), static_cast<int>(y - Camera.y), picture, column * EnemyCell,
                 row * EnemyCell, column * EnemyCell + EnemyCell, row * EnemyCell + EnemyCell);
}
