// The walking enemies' wander, chase, blow and dying steps.
#include "game/enemy_walker.h"
#include <cstdlib>
#include "draw/draw.h"
#include "draw/text.h"
#include "game/enemy_common.h"
#include "game/pictures.h"
#include "system/random.h"

namespace {

// The state decides which step runs; the mode mostly picks the animation in Animate. ModeAttacking
// does more: it stops Chase from moving the enemy and lets StrikeBlow land.
constexpr int ModeStanding = 0;
constexpr int ModeWalking = 1;
constexpr int ModeAttacking = 2;
constexpr int ModeHeld = 3;
constexpr int ModeHeldUp = 4;
constexpr int ModeAppearing = 5;

// Picture row of the appearing, held and dying poses. It also marks that such a pose is already
// set, so Hold and Dying pick their mode or frame from the old row only once.
constexpr int DirectionSpecial = 4;

constexpr float SightRange = 150.0f;
constexpr float StrikeRange = 24.0f;
constexpr float WanderSpeed = 50.0f;
constexpr float ChaseSpeed = 50.0f;

// Picture column of each animation frame.
constexpr int Cell[8] = {0, 1, 2, 1, 3, 4, 5, 6};

// Pattern of a wander pick: 12 picks for each of the eight ways, 4 to stand still.
constexpr int WanderTable[100] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0,
};

// Offsets are from the enemy's cell corner, and Angle is in radians with y growing downward. The
// angle points from the struck back to the enemy: the downward blow has 3/2 pi, which is up.
struct Blow {
    int OffsetX, OffsetY;
    int Width, Height;
    bool Vertical;   // upward or downward picture
    float Angle;     // the direction the struck are knocked from
};

// By picture row 0 down, 1 left, 2 right, 3 up.
constexpr Blow BlowTable[4] = {
    {0, 24, 48, 32, true, 4.712388f},
    {-8, 0, 32, 48, false, 0.0f},
    {24, 0, 32, 48, false, Pi},
    {0, -8, 48, 32, true, 1.570796f},
};

// Dying pose by the picture row the enemy had.
constexpr int DyingFrame[4] = {0, 3, 2, 1};

// The window position of target k: the hero, then companions 0, 1, 2.
Vec2 TargetPosition(int k) {
    // These are already window positions, while an enemy's X and Y are stage positions, so callers
    // subtract the camera from the enemy's side only.
    if (k == 0) return {Hero.X, Hero.Y};
    return {Companions[k - 1].X, Companions[k - 1].Y};
}

// One cycle lasts 3 s: a pick is walked for 2 s, then the enemy stands for 1 s. The cycle time
// stands still while another state runs and goes on from there afterwards.
void Wander(Brawler& e, const WallFlags& walls) {
    float ft = elSystem::FrameTime;
    e.CycleTime += ft;
    if (e.CycleFlag == 0) {
        e.CycleFlag = 1;
        e.Pick = elSystem::Rand() % 100;
        // Picks 0 to 11 give pattern 1 and picks 96 to 99 give pattern 0; a pick of 15 gives
        // pattern 2, to the left.
        e.Pattern = WanderTable[e.Pick];
    }
    if (e.CycleTime >= 2.0f) e.Pattern = 0;
    if (e.CycleTime >= 3.0f) {
        e.CycleTime = 0.0f;
        e.CycleFlag = 0;
    }
    // The code has one decimal digit a side: 1 up, 10 right, 100 down, 1000 left. It is rebuilt
    // each frame from 0, so a wall met on the way stops the walk at once. A diagonal needs both
    // sides free and does not slide along a wall.
    switch (e.Pattern) {
        case 1: if (!walls.Right) e.DirectionCode += 10; break;
        case 2: if (!walls.Left) e.DirectionCode += 1000; break;
        case 3: if (!walls.Top) e.DirectionCode += 1; break;
        case 4: if (!walls.Bottom) e.DirectionCode += 100; break;
        case 5: if (!walls.Top && !walls.Right) e.DirectionCode += 11; break;
        case 6: if (!walls.Bottom && !walls.Right) e.DirectionCode += 110; break;
        case 7: if (!walls.Top && !walls.Left) e.DirectionCode += 1001; break;
        case 8: if (!walls.Bottom && !walls.Left) e.DirectionCode += 1100; break;
        default: break;
    }
    // Headings here are degrees clockwise from right, as y grows downward. Up and right is 1 + 10
    // = 11, heading 315, which moves about 35 px/s along each axis. Diagonals use the left or
    // right picture row.
    switch (e.DirectionCode) {
        case 1: e.Heading = 270.0f; e.Direction = 3; break;
        case 10: e.Heading = 0.0f; e.Direction = 2; break;
        case 11: e.Heading = 315.0f; e.Direction = 2; break;
        case 100: e.Heading = 90.0f; e.Direction = 0; break;
        case 110: e.Heading = 45.0f; e.Direction = 2; break;
        case 1000: e.Heading = 180.0f; e.Direction = 1; break;
        case 1001: e.Heading = 225.0f; e.Direction = 1; break;
        case 1100: e.Heading = 135.0f; e.Direction = 1; break;
        default: e.Heading = NoHeading; break;
    }
    // The code already refuses blocked sides.
    if (e.DirectionCode != 0 && e.Heading < NoHeading) {
        float h = DegreesToRadians(e.Heading);
        e.X += Cos(h) * ft * WanderSpeed;
        e.Y += Sin(h) * ft * WanderSpeed;
    }
}

void Chase(Brawler& e, const WallFlags& walls) {
    float ft = elSystem::FrameTime;
    // This moves by the velocity set in an earlier frame. Each axis is tested alone, so a chaser
    // slides along a wall that blocks only the other axis.
    if (e.Mode != ModeAttacking) {
        if ((e.Vx > 0.0f && !walls.Right) || (e.Vx < 0.0f && !walls.Left)) e.X += e.Vx * ft;
        if ((e.Vy > 0.0f && !walls.Bottom) || (e.Vy < 0.0f && !walls.Top)) e.Y += e.Vy * ft;
    }
    // The lowest seen index wins, so the hero is preferred to the companions. The flags and
    // distances come from Sight in an earlier frame, since Sight runs after this step.
    int k = 0;
    while (k < 4 && e.Seen[k] != 1) ++k;
    // Seeing nobody: a Brawler drifts on its last velocity.
    if (k == 4) return;
    // Once the attack has begun, distance no longer matters: the enemy stays put and keeps its row
    // until Animate ends the attack or a hold or a return to wandering changes the mode.
    if (e.Distance[k] >= StrikeRange && e.Mode != ModeAttacking) {
        e.Mode = ModeWalking;
        Vec2 t = TargetPosition(k);
        float a = DirectionToward((t.x + 24.0f) - (e.X - Camera.x + 12.0f), (t.y + 24.0f) - (e.Y - Camera.y + 12.0f));
        // Radians here, unlike the degrees Wander stores in the same field; Wander sets the
        // heading again before it reads it.
        if (k == 0) e.Heading = a;
        else e.ChaseAngle[k - 1] = a;
        e.Vx = ChaseSpeed * Cos(a);
        e.Vy = ChaseSpeed * Sin(a);
        e.Direction = EnemyDirectionFromAngle(a);
    } else {
        e.Mode = ModeAttacking;
    }
}

void Dying(Brawler& e, int picture) {
    if (e.Direction != DirectionSpecial) {
        e.Frame = DyingFrame[e.Direction];
        e.Direction = DirectionSpecial;
    }
    // The sequence counts on DyingTime, which spawning and the end of a sequence set to 0. The
    // frame is used directly as the picture column, without the Cell table.
    if (EnemyDyingStep(e, e.DyingTime)) EnemyDraw(picture, e.X, e.Y, e.Frame, e.Direction);
}

void Hold(Brawler& e) {
    // Index 4 of the measures belongs to the hold point; 0 to 3 are the targets.
    if (QuakeHoldStep(e, e.Dx[4], e.Dy[4], e.Distance[4]) != HoldEvent::Held) return;
    e.State = EnemyHeld;
    // The mode must be chosen before the row is overwritten below. On later held frames the row is
    // already special, so the mode stays as it was.
    if (e.Direction == 3) e.Mode = ModeHeldUp;
    else if (e.Direction != DirectionSpecial) e.Mode = ModeHeld;
    e.Direction = DirectionSpecial;
}

void Animate(Brawler& e) {
    // Wandering sets the mode anew each frame, which also cuts off an attack left over from a
    // chase. A chasing enemy keeps the mode that Chase gave it.
    if (e.State == EnemyWandering) e.Mode = e.DirectionCode != 0 ? ModeWalking : ModeStanding;
    if (e.State == EnemyAppearing) e.Mode = ModeAppearing;
    e.AnimationTimer += elSystem::FrameTime;
    if (e.AnimationTimer <= 0.5f) return;
    e.AnimationTimer = 0.0f;
    switch (e.Mode) {
        case ModeStanding:
            if (++e.Frame > 1) e.Frame = 0;
            break;
        case ModeWalking:
            if (++e.Frame > 4) e.Frame = 1;
            break;
        case ModeAttacking:
            // Walking frames jump to 5, then 6 and 7 follow, each for about half a second.
            // StrikeBlow acts during the last two.
            if (++e.Frame <= 4) e.Frame = 5;
            if (e.Frame > 7) {
                e.Frame = 0;
                e.Mode = ModeStanding;
                // Clearing the flags makes the next chase depend on a fresh look, which Sight
                // takes later in the same frame.
                for (std::int32_t& seen : e.Seen) seen = 0;
            }
            break;
        case ModeHeld:
            // Alternates frames 0 and 2; an odd frame left from walking falls back to 0 as well,
            // for example 1 to 3 to 0.
            e.Frame += 2;
            if (e.Frame > 2) e.Frame = 0;
            break;
        case ModeHeldUp:
            if (++e.Frame <= 2) e.Frame = 3;
            if (e.Frame > 4) e.Frame = 3;
            break;
        case ModeAppearing:
            // Spawning leaves frame 0, so frames 0, 5, 6 and 7 show for about half a second each,
            // some 2 s in all, before the enemy wanders.
            if (++e.Frame <= 4) e.Frame = 5;
            if (e.Frame > 7) {
                e.Frame = 0;
                e.State = EnemyWandering;
            }
            break;
        default:
            break;
    }
}

const char* DirectionLabel(int code) {
    switch (code) {
        case 1: return "上";
        case 10: return "右";
        case 11: return "右上";
        case 100: return "下";
        case 110: return "右下";
        case 1000: return "左";
        case 1001: return "左上";
        case 1100: return "左下";
        default: return "静止";
    }
}

void Behaviour(Brawler& e, const WalkerKind& kind) {
    WallFlags walls = EnemyWallFlags(e.X, e.Y);
    e.DirectionCode = 0;
    if (e.State == EnemyWandering) Wander(e, walls);
    else if (e.State == EnemyChasing) Chase(e, walls);
    else if (e.State == EnemyDying) Dying(e, kind.Picture);
    // A record that has just finished dying is free: it is neither held nor drawn.
    if (e.State != EnemyInactive) {
        // Hold comes before Animate and the drawing so that the held pose shows in the frame it
        // begins. A dying record passes through too, which lets its hold run out without changing
        // its state.
        Hold(e);
        if (e.State != EnemyDying) {
            Animate(e);
            EnemyDraw(kind.Picture, e.X, e.Y, Cell[e.Frame], e.Direction);
        }
    }
    if (kind.DebugLines) {
        if (e.State == EnemyWandering) elDraw::FormatText(0, 0, "%s", DirectionLabel(e.DirectionCode));
        else if (e.State == EnemyChasing) elDraw::FormatText(0, 0, "追従");
        elDraw::FormatText(0, 20, "act=%d", e.Mode);
    }
}

// Measures target k from the enemy's point and records whether it is in sight.
void Measure(Brawler& e, int k, float offset) {
    Vec2 t = TargetPosition(k);
    e.Dx[k] = (t.x + offset) - (e.X - Camera.x + 24.0f);
    e.Dy[k] = (t.y + offset) - (e.Y - Camera.y + 24.0f);
    e.Distance[k] = Distance(e.Dx[k], e.Dy[k]);
    e.Seen[k] = e.Distance[k] < SightRange ? 1 : 0;
}

void Sight(Brawler& e, const WalkerKind& kind) {
    // Returning early keeps a held, appearing or dying enemy from being turned into a chaser by a
    // target nearby.
    if (e.State == EnemyInactive || e.State == EnemyHeld || e.State == EnemyAppearing || e.State == EnemyDying)
        return;
    // Each later target is looked at only while none before it is seen.
    for (int k = 0; k < 4; ++k) {
        Measure(e, k, kind.SightOffset);
        if (e.Seen[k] == 1) break;
    }
    bool seen = false;
    // Flags after the first seen target may be old, but they cannot change the result: one fresh
    // flag is already set then, and without one all four were just measured.
    for (std::int32_t flag : e.Seen) seen = seen || flag == 1;
    if (seen) e.State = EnemyChasing;
    else if (kind.GivesUp) e.State = EnemyWandering;
}

void StrikeBlow(Brawler& e) {
    // This runs on every frame of the last two attack pictures, so the hurt flags tested below
    // keep one blow from wounding the same target again while they are set.
    if (e.Mode != ModeAttacking || (e.Frame != 6 && e.Frame != 7)) return;
    // Only the four picture rows have a blow; an enemy still in its special pose strikes nothing.
    if (e.Direction < 0 || e.Direction > 3) return;
    const Blow& blow = BlowTable[e.Direction];
    // The 24 px shift centres the 48 px reach on the blow. An enemy at window (200, 100) facing
    // left gets (168, 76) and strikes targets with x between 120 and 216 and y between 28 and 124,
    // limits excluded.
    float bx = e.X - Camera.x + blow.OffsetX - 24.0f;
    float by = e.Y - Camera.y + blow.OffsetY - 24.0f;
    for (int k = 0; k < 4; ++k) {
        Vec2 t = TargetPosition(k);
        if (!(Fabs(bx - t.x) < 48.0f && Fabs(by - t.y) < 48.0f)) continue;
        elDraw::FormatText(0, 40, "当たった");
        if (k == 0) {
            if (Hero.HitFlag != 0) continue;
            Hero.HitFlag = 1;
            Hero.KnockBackAngle = blow.Angle;
            Hero.InvulnerabilityTime = 1.0f;
            Hero.Control = 0;
            Hero.HitPoints -= 1;
            continue;
        }
        Companion& c = Companions[k - 1];
        int state = CompanionState[k - 1];
        // Companions in flight or gathering cannot be struck.
        if (c.HurtFlag != 0 || state == CompanionFlying || state == CompanionGathering) continue;
        c.HurtFlag = 1;
        c.HurtAngle = blow.Angle;
        c.InvulnerabilityTime = 4.0f;
        c.HurtStep = 0;
        // Companions have no hit points of their own here; each one struck costs the hero a point,
        // so a blow that catches the whole party takes four.
        Hero.HitPoints -= 1;
    }
    int picture = blow.Vertical ? BlowPictureVertical : BlowPictureSide;
    elDraw::Draw(static_cast<int>(e.X - Camera.x) + blow.OffsetX, static_cast<int>(e.Y - Camera.y) + blow.OffsetY,
                 picture, 0, 0, blow.Width, blow.Height);
}

}  // namespace

void WalkerSpawn(Brawler (&records)[EnemySlots], int slot, float x, float y) {
    // A slot outside the pool is ignored; a slot in use is overwritten without a check.
    if (!EnemySlotValid(slot)) return;
    Brawler& e = records[slot];
    e.X = x;
    e.Y = y;
    e.State = EnemyAppearing;
    e.Direction = DirectionSpecial;
    e.DirectionCode = 0;
    e.Frame = 0;
    // Animate replaces this with the appearing mode on its first run, because the state is
    // EnemyAppearing.
    e.Mode = ModeStanding;
    e.CycleFlag = 0;
    e.Pick = 0;
    e.Pattern = 0;
    e.AnimationTimer = 0.0f;
    e.DyingTime = 0.0f;
    e.CycleTime = 0.0f;
    e.Vx = 0.0f;
    e.Vy = 0.0f;
    for (int k = 0; k < 4; ++k) {
        e.Distance[k] = 0.0f;
        e.Seen[k] = 0;
    }
}

void WalkersUpdate(Brawler (&records)[EnemySlots], const WalkerKind& kind) {
    // Order matters: Behaviour acts on the last look, Sight renews it, and the blow uses the
    // position and frame just drawn. The timer passed is the one a killing hit sets to 0; the
    // dying sequence itself counts on DyingTime.
    EnemiesUpdate(records, &Brawler::AnimationTimer, [&kind](Brawler& e) {
        Behaviour(e, kind);
        Sight(e, kind);
        StrikeBlow(e);
    });
}
