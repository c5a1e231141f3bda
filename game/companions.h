// The three companions: they wait in the stage, follow the hero in a
// formation, are launched by its swing as the party's only weapons, travel
// with it through room changes and flee when it dies.
#pragma once
#include <cstdint>

constexpr int CompanionCount = 3;
// The middle of a companion's 56 x 56 cell from its top-left corner.
constexpr float CompanionHalfCell = 28.0f;

constexpr int CompanionAbsent = 0;
constexpr int CompanionFollowing = 1;
constexpr int CompanionStandingBy = 2;
constexpr int CompanionWaiting = 3;
constexpr int CompanionFlying = 4;
constexpr int CompanionLanded = 5;
constexpr int CompanionGathering = 6;
constexpr int CompanionCarried = 7;
constexpr int CompanionRegrouping = 8;

constexpr int CompanionUnhurt = 2;   // hurt step outside the hurt animation
constexpr int NoSlot = -1;

extern std::int32_t CompanionState[CompanionCount];
extern std::int32_t FormationSlot[CompanionCount];   // 0 above, 1 right, 2 below, 3 left

struct Companion {
    float X, Y;                  // window position of the 56 x 56 cell's top-left corner
    float Vx, Vy;                // px/s, applied at the start of the next update
    float Angle;
    std::int32_t Column, Row;    // picture cell drawn
    float AnimationTimer;
    std::int32_t WalkStep;
    std::int32_t Facing;         // 0 down, 1 right, 2 up, 3 left
    std::int32_t EffectStep;
    std::int32_t HurtStep;       // CompanionUnhurt, or 0 and 1 while hurt
    float LandingTime;
    std::int32_t EffectOffsetX, EffectOffsetY;
    float NearTime;
    std::int32_t SlotOffsetX, SlotOffsetY;
    std::int32_t FlightDirection;   // eighths of a turn
    std::int32_t LaunchFacing;
    std::int32_t SwingResult;
    float FlightDistance;
    std::int32_t LeadOffsetX, LeadOffsetY;
    std::uint8_t EnemyContact;
    float GatherSpeedX, GatherSpeedY;   // set when a room change starts
    std::int32_t Boosted;
    float HurtAngle;
    std::uint8_t HurtFlag;
    float InvulnerabilityTime;
    std::int32_t Blink;
    float PanicTime;
    std::int32_t FleeAngle;      // degrees
};

extern Companion Companions[CompanionCount];

// Spawn codes 2, 3, 4 reach companions 0, 1, 2; (x, y) is the cell's stage position.
void CompanionStart(int i, float x, float y);
void CompanionsUpdate();
void CompanionFollowCheck(int i);
void CompanionCall(int i);
// Companion i sent flying as the swing launches it: toward the hero's facing
// `facing`, boosted (1) from the sweet spot.
void LaunchCompanion(int i, int facing, int boosted);
int ChooseSlot(int taken1, int taken2, int takenCount, float x, float y);

// Whether flying companion i hits a w x h target at window (x, y): by distance
// (boxMode 0) or by box; stopFlag 1 lands every companion that hits.
bool CompanionHitTest(int i, int w, int h, float x, float y, int boxMode, int stopFlag);

// The same test with the companion bound, one entry per companion; callers
// go through it in index order.
using CompanionHitFn = bool (*)(int w, int h, float x, float y, int boxMode, int stopFlag);
extern const CompanionHitFn CompanionHitTable[CompanionCount];

// Back to the state before the first frame.
void ResetCompanions();
