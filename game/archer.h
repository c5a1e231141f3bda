// The Archer: stands still and shoots an arrow at the hero every 2.5 s while the
// hero is near.
#pragma once
#include <cstdint>
#include "game/enemy_states.h"

struct Archer {
    float X, Y;                    // stage position
    std::int32_t State;            // 0 inactive, 1 standing, 3 held, 99 dying
    float AimAngle;                // radians, toward the hero
    std::int32_t Alert;            // 1 while a shot cycle runs
    std::int32_t Frame;
    std::int32_t Direction;        // picture row: 0 down, 1 left, 2 right, 3 up, 4 special
    float Dx, Dy, Distance;
    float IdleTimer;               // standing animation; also the dying time
    float ShotTimer;
    std::int32_t ShotType;         // ShotArrow
    std::int32_t HoldFlag;
    std::int32_t ShakeIndex;       // 0 or 1 while held
    float ShakeTimer;
    float HoldTime;
    float HoldDuration;
    float HoldRange;
    float HoldPointX, HoldPointY;
};

extern Archer Archers[EnemySlots];

void ArcherSpawn(int slot, float x, float y);
void ArchersUpdate();
void ResetArchers();
