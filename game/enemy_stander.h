// What the Archer and the Sentry do after their own step: they are drawn
// unless dying, shake while companion 2's landing holds them, and die.
#pragma once
#include "game/enemy_common.h"

// Added to x at each shake of a held record, by shake index.
inline constexpr int ShakeTable[2] = {2, -2};

template <class Record>
void StanderFinish(Record& e, int picture) {
    if (e.State != EnemyDying) EnemyDraw(picture, e.X, e.Y, e.Frame, e.Direction);
    if (QuakeHoldStep(e, e.Dx, e.Dy, e.Distance) == HoldEvent::Held) {
        e.State = EnemyHeld;
        e.Direction = 4;
        e.ShakeTimer += elSystem::FrameTime;
        if (e.ShakeTimer > 0.5f) {
            e.ShakeTimer = 0.0f;
            if (++e.ShakeIndex >= 2) e.ShakeIndex = 0;
            e.X += ShakeTable[e.ShakeIndex];
            e.Frame = e.ShakeIndex;
        }
    }
    if (e.State == EnemyDying) {
        // Dying pose: frame 0 from the rows down and left, 1 from right and up.
        if (e.Direction != 4) {
            e.Frame = e.Direction <= 1 ? 0 : 1;
            e.Direction = 4;
        }
        if (EnemyDyingStep(e, e.IdleTimer)) EnemyDraw(picture, e.X, e.Y, e.Frame, e.Direction);
    }
}
