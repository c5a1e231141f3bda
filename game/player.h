// The hero: steered with the arrow keys, calls the companions with V and
// launches them with the swing (C). Its hit points are the whole party's.
#pragma once
#include <cstdint>

// Picture rows of the hero (facing).
constexpr int FacingDown = 0;
constexpr int FacingRight = 1;
constexpr int FacingUp = 2;
constexpr int FacingLeft = 3;
constexpr int FacingDownRight = 4;
constexpr int FacingUpRight = 5;
constexpr int FacingDownLeft = 6;
constexpr int FacingUpLeft = 7;
constexpr int FacingDying = 8;

constexpr float NoHeading = 400.0f;

// The middle of the hero's 96 x 96 cell from its top-left corner: where the
// others aim at it and measure their distance from.
constexpr float HeroCentre = 48.0f;

struct Player {
    std::int32_t HitPoints;
    float X, Y;                  // window position of the 96 x 96 cell's top-left corner
    float Heading;               // degrees, NoHeading when not walking
    std::int32_t DirectionCode;  // +10 Right, +1000 Left, +1 Up, +100 Down (held keys)
    std::int32_t Swinging;
    std::int32_t InputLock;      // set by room changes and the boss entrance
    std::int32_t Step;
    std::int32_t Facing;
    float AnimationTimer;
    std::int32_t StepIncrement;
    std::int32_t Frame;
    std::int32_t Control;        // 1 steered, 0 knocked back
    float KnockBackAngle;        // radians, where the blow came from
    std::uint8_t HitFlag;
    float InvulnerabilityTime;
    std::int32_t Blink;
    float DeathTime;
    std::int32_t KeyUp, KeyDown, KeyRight, KeyLeft, KeyV, KeyC;  // polled key states
};

extern Player Hero;

// Sides of a foot box that touch a blocking cell.
struct WallFlags {
    bool Top, Bottom, Left, Right;
};

// The attribute under window point (px, py) moved by (dx, dy) pixels; the
// hero's and the companions' probes use it.
std::int32_t WindowAttribute(float px, float py, int dx, int dy);

// The picture column of walking step 0..3, shared by the hero and the companions.
int WalkColumn(int step);

// Facing 0..3 (down, right, up, left) for a direction in radians; `facing`
// stays when no range holds.
int FacingFromAngle(float a, int facing);

// The sides of a 48 x 24 foot box at (left, top) of the picture at window
// (x, y), probed every 8 pixels along its edges.
WallFlags FootBoxWalls(float x, float y, int left, int top);

// Spawn code 1: (x, y) is the stage position of the start cell.
void PlayerStart(float x, float y);
void PlayerUpdate();
WallFlags PlayerWallFlags();

// 0 no hit, 1 box hit, 2 sweet spot, for a w x h target at window (x, y) with
// a bw x bh body; *facing gets the hero's facing in any case.
int PlayerSwingHit(int x, int y, int w, int h, int bw, int bh, int* facing);

// Back to the state before the first frame.
void ResetPlayer();
