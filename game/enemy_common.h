// Rules the four enemy kinds share: wall probes, facing from an angle, the
// on-screen test, companion 2's landing hold, the dying sequence and the
// companions' killing hit.
#pragma once
#include "game/companions.h"
#include "game/enemy_states.h"
#include "game/items.h"
#include "game/maths.h"
#include "game/player.h"
#include "game/stage.h"
#include "system/pacing.h"

// Every enemy kind's picture cell.
constexpr int EnemyCell = 48;

// Sides of the enemy's foot box at stage position (x, y) that touch a blocking cell.
WallFlags EnemyWallFlags(float x, float y);
// Picture row for a direction of travel: 0 down, 1 left, 2 right, 3 up.
int EnemyDirectionFromAngle(float a);
// Only enemies whose 48 x 48 cell overlaps the window are updated and drawn.
bool EnemyOnScreen(float x, float y);
// Cell (column, row) of a 48 x 48 enemy picture at its stage position.
void EnemyDraw(int picture, float x, float y, int column, int row);

enum class HoldEvent { None, Held, Released };

// One frame of the hold that companion 2's landing puts on enemies near it.
// Held: the record lies inside the radius and the kind applies its held pose.
// Released: the hold is over and the record (unless dying) stands again.
// (dx, dy, distance) keep the measure toward the hold point.
template <class Record>
HoldEvent QuakeHoldStep(Record& e, float& dx, float& dy, float& distance) {
    const Companion& quake = Companions[2];
    if (CompanionState[2] == CompanionLanded && e.State != EnemyDying) {
        e.HoldFlag = 1;
        e.HoldDuration = quake.Boosted ? 6.0f : 4.0f;
        e.HoldRange = quake.Boosted ? 375.0f : 250.0f;
    }
    if (e.HoldFlag != 1) return HoldEvent::None;
    if (e.HoldTime == 0.0f) {
        e.HoldPointX = quake.X;
        e.HoldPointY = quake.Y;
    }
    e.HoldTime += elSystem::FrameTime;
    if (e.HoldTime < e.HoldDuration) {
        dx = (e.X - Camera.x + 24.0f) - (e.HoldPointX + 24.0f);
        dy = (e.Y - Camera.y + 24.0f) - (e.HoldPointY + 24.0f);
        distance = Distance(dx, dy);
        if (e.State != EnemyDying && distance < e.HoldRange / 2.0f) return HoldEvent::Held;
        return HoldEvent::None;
    }
    e.HoldTime = 0.0f;
    e.HoldFlag = 0;
    if (e.State != EnemyDying) {
        e.State = EnemyWandering;
        e.Direction = 0;
    }
    return HoldEvent::Released;
}

// One frame of the dying sequence with `time` as the dying time; true while the
// enemy shows (it blinks off from 0.5 to 1.0 s and from 1.5 to 2.0 s). After
// 2 s the record is free and may leave an item.
template <class Record>
bool EnemyDyingStep(Record& e, float& time) {
    time += elSystem::FrameTime;
    bool shown = time < 0.5f || (time > 1.0f && time < 1.5f);
    if (time > 2.0f) {
        time = 0.0f;
        e.State = EnemyInactive;
        e.Frame = 0;
        e.Direction = 0;
        ItemDrop(e.X, e.Y);
    }
    return shown;
}

// The frame loop of a kind: every active record on screen runs `step`
// (behaviour, drawing, sight, blow), then meets the flying companions in index
// order; the first hit on a living record starts its dying with `dyingTimer` at
// 0. A record that finished dying in its step stays free.
template <class Record, class Step>
void EnemiesUpdate(Record (&records)[EnemySlots], float Record::*dyingTimer, Step step) {
    for (Record& e : records) {
        if (e.State == EnemyInactive || !EnemyOnScreen(e.X, e.Y)) continue;
        step(e);
        if (e.State == EnemyInactive) continue;
        for (int i = 0; i < CompanionCount; ++i) {
            // The test runs for a dying record too: it lands companions 1 and 2.
            if (CompanionHitTable[i](48, 48, e.X - Camera.x, e.Y - Camera.y, 0, 0) &&
                e.State != EnemyDying) {
                e.State = EnemyDying;
                e.*dyingTimer = 0.0f;
                break;
            }
        }
    }
}

// Companion i's enemy contact against one kind: the first active record whose
// centre lies within 39 px of the companion's predicted centre.
template <class Record>
bool EnemyTouch(const Record (&records)[EnemySlots], float nx, float ny, int i) {
    for (const Record& e : records) {
        if (e.State == EnemyInactive || CompanionState[i] == CompanionAbsent) continue;
        float dx = (e.X - Camera.x + 24.0f) - (nx + 28.0f);
        float dy = (e.Y - Camera.y + 24.0f) - (ny + 28.0f);
        if (Distance(dx, dy) < 39.0f) return true;
    }
    return false;
}

// Whether a spawn slot names a record of the kind.
inline bool EnemySlotValid(int slot) { return slot >= 0 && slot < EnemySlots; }
