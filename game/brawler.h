// The Brawler: a walking melee enemy that wanders, chases what it sees and
// strikes at close range. The Prowler (game/prowler.h) shares its record.
#pragma once
#include <cstdint>
#include "game/enemy_states.h"

struct Brawler {
    float X, Y;                    // stage position
    std::int32_t State;            // EnemyInactive ... EnemyDying
    std::int32_t DirectionCode;    // wander step of this frame, hero's key coding
    std::int32_t Frame;            // 0..7
    std::int32_t Direction;        // picture row: 0 down, 1 left, 2 right, 3 up, 4 special
    std::int32_t Mode;             // animation mode 0..5
    std::int32_t CycleFlag;        // 1 once the wander cycle has picked its pattern
    float AnimationTimer;
    float DyingTime;
    float CycleTime;
    float Vx, Vy;                  // chase velocity, px/s
    float Heading;                 // wander heading in degrees (400 none), or chase angle toward the hero
    float ChaseAngle[3];           // toward companions 0, 1, 2
    float Dx[5];                   // toward hero, companions 0..2, hold point
    float Dy[5];
    float Distance[5];
    std::int32_t Seen[4];          // hero, companions 0..2 within sight
    std::int32_t Pick;             // last wander pick 0..99
    std::int32_t Pattern;          // wander pattern 0..8
    std::int32_t HoldFlag;
    float HoldTime;
    float HoldDuration;
    float HoldRange;
    float HoldPointX, HoldPointY;  // companion 2's window position when the hold began
};

extern Brawler Brawlers[EnemySlots];

// Places Brawler `slot` at stage position (x, y), appearing; slots outside 0..99 are refused.
void BrawlerSpawn(int slot, float x, float y);
// Updates and draws every active Brawler on screen.
void BrawlersUpdate();
void ResetBrawlers();
