// Arrows and fireballs: they fly and are drawn, and hit nothing.
#pragma once
#include <cstdint>

constexpr int ShotSlots = 1000;
constexpr int ShotArrow = 401;
constexpr int ShotFireball = 901;

struct Shot {
    std::int32_t Active;   // 1 while the shot flies
    std::int32_t Angle;    // whole degrees
    float Vx, Vy;          // px/s
    float X, Y;            // window position of the picture's top-left corner
    std::int32_t Type;     // ShotArrow or ShotFireball
    std::int32_t Size;     // picture cell size
};

extern Shot Shots[ShotSlots];

// An arrow from stage position (sx, sy) aimed at the hero (tx, ty unused), or a
// fireball from window position (sx, sy) toward window position (tx, ty).
// Other types, and a full pool, fire nothing.
void ShotFire(double sx, double sy, int type, double tx, double ty);
// Moves and draws every shot; one that leaves the band is drawn a last time and freed.
void ShotsUpdate();
void ResetShots();
