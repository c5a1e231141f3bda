// The pool of arrows and fireballs: flight, drawing and leaving the screen.
#include "game/shots.h"
#include <cstring>
#include "draw/draw.h"
#include "game/maths.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/stage.h"
#include "system/pacing.h"

Shot Shots[ShotSlots];

namespace {

// Picture column of an arrow flying at whole-degree angle a: 0 up, 1 right, 2 down, 3 left.
int ArrowColumn(int a) {
    if (a >= 46 && a <= 135) return 2;
    if (a >= 136 && a <= 225) return 3;
    if (a >= 226 || a <= -45) return 0;
    return 1;
}

}  // namespace

void ShotFire(double sx, double sy, int type, double tx, double ty) {
    double startX, startY, dx, dy;
    float speed;
    int size;
    if (type == ShotArrow) {
        // From a stage position toward the hero.
        startX = sx - Camera.x;
        startY = sy - Camera.y;
        dx = (Hero.X + 43.0f) - startX;
        dy = (Hero.Y + 43.0f) - startY;
        speed = 100.0f;
        size = 12;
    } else if (type == ShotFireball) {
        // From a window position toward a window position.
        startX = sx;
        startY = sy;
        dx = (tx + 43.0) - (sx + 28.0);
        dy = (ty + 43.0) - (sy + 28.0);
        speed = 300.0f;
        size = 56;
    } else {
        return;
    }
    int degrees = static_cast<int>(DirectionToward(static_cast<float>(dx), static_cast<float>(dy)) * 57.29579143313326);
    for (Shot& shot : Shots) {
        if (shot.Active != 0) continue;
        float a = DegreesToRadians(static_cast<float>(degrees));
        shot.Angle = degrees;
        shot.Vx = Cos(a) * speed;
        shot.Vy = Sin(a) * speed;
        shot.X = static_cast<float>(startX);
        shot.Y = static_cast<float>(startY);
        shot.Size = size;
        shot.Type = type;
        shot.Active = 1;
        return;
    }
}

void ShotsUpdate() {
    for (Shot& shot : Shots) {
        if (shot.Active == 0) continue;
        shot.X += shot.Vx * elSystem::FrameTime;
        shot.Y += shot.Vy * elSystem::FrameTime;
        // Freed on leaving the band, but drawn this once more.
        if (shot.Y > 640.0f || shot.Y < -40.0f || shot.X > 840.0f || shot.X < -40.0f) shot.Active = 0;
        int column = shot.Type == ShotArrow ? ArrowColumn(shot.Angle) : 0;
        int picture = shot.Type == ShotArrow ? ArrowPicture : FireballPicture;
        elDraw::Draw(static_cast<int>(shot.X), static_cast<int>(shot.Y), picture, shot.Size * column, 0,
                     shot.Size * column + shot.Size, shot.Size);
    }
}

void ResetShots() { std::memset(Shots, 0, sizeof Shots); }
