// The companions' states, motion, launches, room-change travel, panic and
// drawing, and the tests other actors ask of them.
#include "game/companions.h"

#include <cstdlib>

#include "draw/blit.h"
#include "draw/text.h"
#include "game/enemy_touch.h"
#include "game/maths.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/stage.h"
#include "system/pacing.h"
#include "system/random.h"

// Runs the companions frame by frame, with state and formation slot kept in arrays parallel to the
// records and sharing their index. CompanionsUpdate takes each companion in turn: it tests enemy
// contact, then moves, steps and draws it, then decides whether it should follow the hero.
// Velocity carries over between frames: NormalBehaviour first applies the velocity left by the
// previous frame, and StateSteps then computes the next one. Outside calls such as
// CompanionHitTest, CompanionCall and LaunchCompanion change the same state arrays directly.
// Positions are window coordinates, not stage coordinates.
std::int32_t CompanionState[CompanionCount];
std::int32_t FormationSlot[CompanionCount];
Companion Companions[CompanionCount];

namespace {

constexpr int CompanionCell = 56;
constexpr float FollowSpeed = 80.0f;
constexpr float FlightSpeed = 200.0f;
constexpr float BoostFactor = 1.5f;
// Pixels of flight before landing: 1.5 s at 200 px/s, or 1 s when boosted to 300 px/s.
constexpr float FlightRange = 300.0f;
constexpr float FleeSpeed = 400.0f;
// A little more than the 72 px of a slot offset, so a follower counts as near, and stands by, just
// before it reaches its slot point.
constexpr float NearDistance = 76.0f;
constexpr float CallDistance = 174.0f;

// Pixels from the hero's centre to the point where the companion's centre should stand.
struct SlotOffset {
    int X, Y;
};
const SlotOffset SlotOffsets[4] = {{0, -72}, {72, 0}, {0, 72}, {-72, 0}};

// What a launch in one of eight directions sets. FlightDirection counts steps of 45 degrees with y
// growing downward, so 2 is 90 degrees, straight down. Facing is the picture row, EffectX and
// EffectY place the flight effect, and LeadX and LeadY put the hit centre ahead of the companion.
struct Launch {
    int FlightDirection;
    int Facing;
    int EffectX, EffectY;
    int LeadX, LeadY;
};

// Indexed by the hero's facing at the launch.
const Launch LaunchTable[8] = {
    {2, 0, -28, 0, 0, 52},      {0, 1, 0, -28, 52, 0},    {6, 2, -28, -56, 0, -52},
    {4, 3, -56, -28, -52, 0},   {1, 1, 0, 0, 52, 52},     {7, 1, 0, -56, 52, -52},
    {3, 3, -56, 0, -52, 52},    {5, 3, -56, -56, -52, -52},
};

float Dt() { return elSystem::FrameTime; }

float HeroCentreX() { return Hero.X + HeroCentre; }
float HeroCentreY() { return Hero.Y + HeroCentre; }

// Measured between centres, so the near and call distances do not depend on picture corners.
float DistanceToHero(const Companion& c) {
    return Distance(HeroCentreX() - (c.X + CompanionHalfCell), HeroCentreY() - (c.Y + CompanionHalfCell));
}

WallFlags CompanionWallFlags(const Companion& c) { return FootBoxWalls(c.X, c.Y, 8, 32); }

// True only when a velocity component points at a touching wall; sliding along a wall or moving
// away from it does not count.
bool HeadsIntoWall(const Companion& c, const WallFlags& walls) {
    return (c.Vx > 0 && walls.Right) || (c.Vx < 0 && walls.Left) || (c.Vy > 0 && walls.Bottom) ||
           (c.Vy < 0 && walls.Top);
}

// Answers true at most once a call and drops the time beyond the period. The one timer serves
// walking, standing, flying and being hurt, so a change of animation inherits the time already
// gathered.
bool AnimationTick(Companion& c, float period) {
    c.AnimationTimer += Dt();
    if (c.AnimationTimer > period) {
        c.AnimationTimer = 0;
        return true;
    }
    return false;
}

void WalkAnimation(Companion& c, float period) {
    if (AnimationTick(c, period)) {
        c.WalkStep += 1;
        if (c.WalkStep == 4) c.WalkStep = 0;
    }
    c.Column = WalkColumn(c.WalkStep);
    c.Row = c.Facing;
}

// Alternates steps 0 and 1. The test is for more than 1 because a walk may leave step 2 or 3
// behind, which then returns to 0 at the next tick.
void StandAnimation(Companion& c) {
    if (AnimationTick(c, 0.3f)) {
        c.WalkStep += 1;
        if (c.WalkStep > 1) c.WalkStep = 0;
    }
}

// The slots the other present companions hold, for a new choice of slot.
int ChooseFreeSlot(int i) {
    // Room for two, as there are three companions and the one choosing is skipped; one more
    // companion would need a larger array and another argument to ChooseSlot.
    int taken[2] = {0, 0};
    int count = 0;
    for (int j = 0; j < CompanionCount; ++j) {
        if (j == i || CompanionState[j] == CompanionAbsent) continue;
        taken[count++] = FormationSlot[j];
    }
    return ChooseSlot(taken[0], taken[1], count, Companions[i].X, Companions[i].Y);
}

// Walks toward the formation slot; answers the distance to the slot point.
float WalkToSlot(int i) {
    Companion& c = Companions[i];
    int slot = FormationSlot[i];
    // With no valid slot the offsets of the last one stay in force, which is what a regrouping
    // companion walks to after its slot was given up.
    if (slot >= 0 && slot < 4) {
        c.SlotOffsetX = SlotOffsets[slot].X;
        c.SlotOffsetY = SlotOffsets[slot].Y;
    }
    float dx = HeroCentreX() + c.SlotOffsetX - (c.X + CompanionHalfCell);
    float dy = HeroCentreY() + c.SlotOffsetY - (c.Y + CompanionHalfCell);
    c.Angle = DirectionToward(dx, dy);
    c.Vx = FollowSpeed * Cos(c.Angle);
    c.Vy = FollowSpeed * Sin(c.Angle);
    c.Facing = FacingFromAngle(c.Angle, c.Facing);
    WalkAnimation(c, 0.3f);
    return Distance(dx, dy);
}

// Result 1 is a plain launch and 2 a boosted one. The index k filled in by the swing test selects
// the row of LaunchTable.
void LaunchBySwing(int i) {
    Companion& c = Companions[i];
    int k = 0;
    c.SwingResult = PlayerSwingHit(static_cast<int>(c.X), static_cast<int>(c.Y), CompanionCell,
                                   CompanionCell, 48, 48, &k);
    if (c.SwingResult != 1 && c.SwingResult != 2) return;
    elDraw::FormatText(static_cast<int>(c.X), static_cast<int>(c.Y) - 10, "あたった！！");
    const int boosted = c.SwingResult == 2;
    c.SwingResult = 0;
    LaunchCompanion(i, k, boosted);
}

void Land(Companion& c, int i) {
    CompanionState[i] = CompanionLanded;
    c.AnimationTimer = 0;
}

// Distance is summed from speed and time, not from the actual movement, so a flight held up by an
// enemy still ends on time. The velocity set here moves the companion in the next frame.
void Fly(int i, const WallFlags& walls) {
    Companion& c = Companions[i];
    float a = DegreesToRadians(static_cast<float>(c.FlightDirection * 45));
    c.Vx = FlightSpeed * Cos(a);
    c.Vy = FlightSpeed * Sin(a);
    if (c.Boosted) {
        c.Vx *= BoostFactor;
        c.Vy *= BoostFactor;
        c.FlightDistance += Dt() * FlightSpeed * BoostFactor;
    } else {
        c.FlightDistance += Dt() * FlightSpeed;
    }
    FormationSlot[i] = NoSlot;
    if (AnimationTick(c, 0.3f)) c.EffectStep = c.EffectStep ? 0 : 1;
    c.Column = c.LaunchFacing;
    c.Row = c.EffectStep + 4;
    if (i == 0) {
        int left = c.LaunchFacing * CompanionCell, top = c.EffectStep * CompanionCell;
        elDraw::Draw(static_cast<int>(c.X) + c.EffectOffsetX + static_cast<int>(CompanionHalfCell),
                     static_cast<int>(c.Y) + c.EffectOffsetY + static_cast<int>(CompanionHalfCell), CompanionEffectPicture, left, top,
                     left + CompanionCell, top + CompanionCell);
    }
    if (c.FlightDistance >= FlightRange) Land(c, i);
    if (HeadsIntoWall(c, walls)) Land(c, i);
}

// The states are tested in order: a step that moves a companion into a later
// state lets that state's step run in the same frame (a landing that ends
// its wait walks no step yet; gathering that arrives is carried at once).
void StateSteps(int i, const WallFlags& walls) {
    Companion& c = Companions[i];
    if (CompanionState[i] == CompanionFollowing) WalkToSlot(i);
    if (CompanionState[i] == CompanionStandingBy || CompanionState[i] == CompanionWaiting) {
        c.Vx = c.Vy = 0;
        // Giving the slot up lets the other companions choose it.
        FormationSlot[i] = NoSlot;
        StandAnimation(c);
        c.Column = c.WalkStep;
        c.Row = c.Facing;
    }
    if (CompanionState[i] == CompanionFlying) Fly(i, walls);
    if (CompanionState[i] == CompanionLanded) {
        // A landed companion lies still for just over a second, then waits. It does not follow
        // from there until it has been near the hero or is called.
        c.Vx = c.Vy = 0;
        FormationSlot[i] = NoSlot;
        c.LandingTime += Dt();
        if (c.LandingTime > 1.0f) {
            CompanionState[i] = CompanionWaiting;
            c.LandingTime = 0;
        }
        c.Column = 8;
        c.Row = c.Facing;
    }
    if (CompanionState[i] == CompanionGathering) {
        float dx = HeroCentreX() - (c.X + CompanionHalfCell), dy = HeroCentreY() - (c.Y + CompanionHalfCell);
        c.Angle = DirectionToward(dx, dy);
        c.Vx = Cos(c.Angle) * c.GatherSpeedX;
        c.Vy = Sin(c.Angle) * c.GatherSpeedY;
        // From far away a step is longer than the gap; it would carry the
        // companion past the hero and back for ever, so it ends on the hero.
        if (Fabs(c.Vx * Dt()) > Fabs(dx)) c.Vx = dx / Dt();
        if (Fabs(c.Vy * Dt()) > Fabs(dy)) c.Vy = dy / Dt();
        c.Facing = FacingFromAngle(c.Angle, c.Facing);
        WalkAnimation(c, 0.6f);
        if (Fabs(dx) < 8 && Fabs(dy) < 8) CompanionState[i] = CompanionCarried;
    }
    // Pinned to the hero until input is unlocked, then it walks back out to its slot.
    if (CompanionState[i] == CompanionCarried) {
        c.X = Hero.X + 24;
        c.Y = Hero.Y + 24;
        WalkAnimation(c, 0.6f);
        if (Hero.InputLock == 0) CompanionState[i] = CompanionRegrouping;
    }
    if (CompanionState[i] == CompanionRegrouping) {
        float d = WalkToSlot(i);
        // An enemy or a wall in the way also ends the regrouping, so a blocked companion does not
        // push on toward a slot it cannot reach.
        if (d < 2 || c.EnemyContact == 1) CompanionState[i] = CompanionStandingBy;
        if (HeadsIntoWall(c, walls)) CompanionState[i] = CompanionStandingBy;
    }
}

// With the 56 px cell the limits span -4 to 804 across and -4 to 604 down. A flight that meets a
// limit lands there.
void Clamp(Companion& c, int i) {
    bool clamped = false;
    if (c.X < -4) { c.X = -4; clamped = true; }
    if (c.X > 748) { c.X = 748; clamped = true; }
    if (c.Y < -4) { c.Y = -4; clamped = true; }
    if (c.Y > 548) { c.Y = 548; clamped = true; }
    if (clamped && CompanionState[i] == CompanionFlying) CompanionState[i] = CompanionLanded;
}

void NormalBehaviour(int i, const WallFlags& walls) {
    Companion& c = Companions[i];
    int state = CompanionState[i];
    // Enemy contact stops both axes, while walls stop each axis by itself, so a companion can
    // slide along a wall. Gathering passes through walls to be sure of reaching the hero.
    if (c.EnemyContact != 1) {
        if ((c.Vx > 0 && !walls.Right) || (c.Vx < 0 && !walls.Left) || state == CompanionGathering)
            c.X += c.Vx * Dt();
        if ((c.Vy > 0 && !walls.Bottom) || (c.Vy < 0 && !walls.Top) || state == CompanionGathering)
            c.Y += c.Vy * Dt();
    }
    // Relies on the order of the state values: states after CompanionLanded are not clamped.
    if (state <= CompanionLanded) Clamp(c, i);
    // Comes before StateSteps so that a launch gets its flight velocity in the same frame.
    LaunchBySwing(i);
    if (CompanionState[i] != CompanionFlying && CompanionState[i] != CompanionLanded) c.Boosted = 0;
    StateSteps(i, walls);

    if (c.InvulnerabilityTime > 0) {
        c.InvulnerabilityTime -= Dt();
        // Flips every tenth of a second: 0.35 s left gives 3, odd, and Behave leaves the picture
        // out; 0.25 s gives 2 and it is drawn.
        c.Blink = static_cast<int>(c.InvulnerabilityTime * 10) % 2;
    } else {
        c.Blink = 0;
        c.HurtFlag = 0;
    }
}

// Replaces movement, swings and state steps until HurtStep equals CompanionUnhurt, one step each
// 0.3 s.
void HurtBehaviour(Companion& c) {
    if (AnimationTick(c, 0.3f)) c.HurtStep += 1;
    c.Column = c.HurtStep + 6;
    c.Row = FacingFromAngle(c.HurtAngle, c.Row);
}

void PanicBehaviour(int i) {
    Companion& c = Companions[i];
    c.PanicTime += Dt();
    StandAnimation(c);
    if (c.PanicTime < 1) {
        c.Column = c.WalkStep + 9;
        // Rolled anew each frame of the first second; the last roll is the direction it flees in.
        c.FleeAngle = elSystem::Rand() % 360;
        return;
    }
    float a = DegreesToRadians(static_cast<float>(c.FleeAngle));
    c.X += Cos(a) * Dt() * FleeSpeed;
    c.Y += Sin(a) * Dt() * FleeSpeed;
    c.Column = c.WalkStep + 11;
    // At -60 the 56 px cell lies wholly outside the window, so the companion can vanish unseen.
    // Fleeing ignores walls and the clamp.
    if (c.X < -60 || c.X > 804 || c.Y < -60 || c.Y > 604) CompanionState[i] = CompanionAbsent;
}

// The hero's death takes precedence over the hurt animation.
void Behave(int i) {
    if (CompanionState[i] == CompanionAbsent) return;
    Companion& c = Companions[i];
    WallFlags walls = CompanionWallFlags(c);
    if (Hero.HitPoints <= 0)
        PanicBehaviour(i);
    else if (c.HurtStep == CompanionUnhurt)
        NormalBehaviour(i, walls);
    else
        HurtBehaviour(c);

    if (!(c.Blink == 1 && c.HurtStep == CompanionUnhurt)) {
        int left = c.Column * CompanionCell, top = c.Row * CompanionCell;
        elDraw::Draw(static_cast<int>(c.X), static_cast<int>(c.Y), CompanionPicture[i], left, top,
                     left + CompanionCell, top + CompanionCell);
    }
}

void SenseEnemies(int i) {
    Companion& c = Companions[i];
    if (CompanionState[i] == CompanionGathering || CompanionState[i] == CompanionCarried) {
        for (Companion& other : Companions) other.EnemyContact = 0;
        return;
    }
    // Tests the place NormalBehaviour is about to move to, so the companion stops before it
    // overlaps an enemy.
    float nx = c.X + c.Vx * Dt(), ny = c.Y + c.Vy * Dt();
    bool touch = BrawlerTouch(nx, ny, i) || ArcherTouch(nx, ny, i) || ProwlerTouch(nx, ny, i) ||
                 SentryTouch(nx, ny, i);
    // Companion 0 flies through enemies.
    if (i == 0 && CompanionState[i] == CompanionFlying) touch = false;
    c.EnemyContact = touch ? 1 : 0;
}

// Fixes the index at compile time, giving each companion a plain function pointer for
// CompanionHitTable.
template <int I>
bool HitTestOf(int w, int h, float x, float y, int boxMode, int stopFlag) {
    return CompanionHitTest(I, w, h, x, y, boxMode, stopFlag);
}

}  // namespace

// The facing must be 0 to 7, as it indexes LaunchTable unchecked. Boosted is only raised here;
// NormalBehaviour clears it once the companion is neither flying nor landed.
void LaunchCompanion(int i, int facing, int boosted) {
    Companion& c = Companions[i];
    c.LaunchFacing = facing;
    c.WalkStep = 0;
    c.FlightDistance = 0;
    CompanionState[i] = CompanionFlying;
    if (boosted) c.Boosted = 1;
    const Launch& launch = LaunchTable[facing];
    c.FlightDirection = launch.FlightDirection;
    c.Facing = launch.Facing;
    c.EffectOffsetX = launch.EffectX;
    c.EffectOffsetY = launch.EffectY;
    c.LeadOffsetX = launch.LeadX;
    c.LeadOffsetY = launch.LeadY;
}

const CompanionHitFn CompanionHitTable[CompanionCount] = {HitTestOf<0>, HitTestOf<1>, HitTestOf<2>};

// Takes a stage position and stores it relative to the camera.
void CompanionStart(int i, float x, float y) {
    if (i < 0 || i >= CompanionCount) return;
    Companions[i].X = x - Camera.x;
    Companions[i].Y = y - Camera.y;
    FormationSlot[i] = NoSlot;
    CompanionState[i] = CompanionWaiting;
    Companions[i].HurtStep = CompanionUnhurt;
}

void CompanionsUpdate() {
    for (int i = 0; i < CompanionCount; ++i) {
        SenseEnemies(i);
        Behave(i);
        CompanionFollowCheck(i);
    }
}

// NearTime really counts time spent away from the hero, and being near resets it. A companion
// standing by sets off after more than half a second away; a waiting one only gathers time.
void CompanionFollowCheck(int i) {
    int state = CompanionState[i];
    if (state != CompanionFollowing && state != CompanionStandingBy && state != CompanionWaiting)
        return;
    Companion& c = Companions[i];
    float d = DistanceToHero(c);
    if (d < NearDistance) {
        CompanionState[i] = CompanionStandingBy;
        c.NearTime = 0;
    } else if (d > NearDistance && c.NearTime > 0.5f && state == CompanionStandingBy) {
        FormationSlot[i] = ChooseFreeSlot(i);
        CompanionState[i] = CompanionFollowing;
    } else {
        c.NearTime += Dt();
    }
}

void CompanionCall(int i) {
    if (i < 0 || i >= CompanionCount) return;
    if (DistanceToHero(Companions[i]) < CallDistance) {
        CompanionState[i] = CompanionFollowing;
        FormationSlot[i] = ChooseFreeSlot(i);
    }
}

// Picks the nearest free slot, the lower number on a tie. With the companion's centre 100 px right
// of the hero's, slot 1 is 28 px away and wins; if it is taken, slots 0 and 2 tie at about 123 px
// and 0 is chosen. Slot 0 is also the answer when none is nearer than 800 px.
int ChooseSlot(int taken1, int taken2, int takenCount, float x, float y) {
    int best = 0;
    float bestDistance = 800;
    for (int slot = 0; slot < 4; ++slot) {
        float d = Distance(HeroCentreX() + SlotOffsets[slot].X - (x + CompanionHalfCell),
                           HeroCentreY() + SlotOffsets[slot].Y - (y + CompanionHalfCell));
        bool free = takenCount == 2 ? slot != taken1 && slot != taken2
                    : takenCount == 1 ? slot != taken1
                                      : true;
        if (free && d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}

// Only a flying companion hits. Box mode 0 tests a circle from the width alone, other modes a
// rectangle. For a target 48 px wide the limit is 48 px for companions 1 and 2, and 28 px, or 32
// boosted, for companion 0, measured from its lead point.
bool CompanionHitTest(int i, int w, int h, float x, float y, int boxMode, int stopFlag) {
    if (i < 0 || i >= CompanionCount) return false;
    Companion& c = Companions[i];
    int reach;
    if (i == 0) {
        reach = c.Boosted ? 8 : 4;
    } else {
        reach = 24;
        c.LeadOffsetX = c.LeadOffsetY = 0;
    }
    if (CompanionState[i] != CompanionFlying) return false;
    float cx = c.X + CompanionHalfCell + c.LeadOffsetX, cy = c.Y + CompanionHalfCell + c.LeadOffsetY;
    float tx = x + w / 2, ty = y + h / 2;
    bool hit = boxMode == 0 ? Distance(tx - cx, ty - cy) < w / 2 + reach
                            : Fabs(tx - cx) < w / 2 + reach && Fabs(ty - cy) < h / 2 + reach;
    if (!hit) return false;
    // Flag 1 stops whichever companion hit, 0 stops 1 and 2 but lets 0 fly on, and other values
    // stop none.
    if (stopFlag == 1 || (stopFlag == 0 && (i == 1 || i == 2))) {
        CompanionState[i] = CompanionLanded;
        c.LandingTime = 0;
    }
    return true;
}

void ResetCompanions() {
    for (int i = 0; i < CompanionCount; ++i) {
        Companions[i] = Companion{};
        CompanionState[i] = CompanionAbsent;
        // Slot 0 is not occupied by this, since ChooseFreeSlot skips absent companions.
        FormationSlot[i] = 0;
    }
}
