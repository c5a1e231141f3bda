// The Archer's records: standing, aiming and shooting arrows.
#include "game/archer.h"
#include <cstring>
#include "game/enemy_stander.h"
#include "game/pictures.h"
#include "game/shots.h"

// Runs each enemy's turn as behaviour first, then sight, so an alert raised by a near hero starts
// the shot cycle on the next frame. While the alert is up the frames advance through the cycle and
// one of them looses the arrow; the last step drops the alert, and sight may raise it again in the
// same turn. Records hold stage positions, so Camera is subtracted before they are compared with
// the hero's.
Archer Archers[EnemySlots];

namespace {

constexpr float SightRange = 273.0f;

// A shot cycle shows frames 1 to 4 for 0.5 s each and looses the arrow on 4.
void Aim(Archer& e) {
    e.AimAngle = DirectionToward((Hero.X + 24.0f) - (e.X - Camera.x + 12.0f), (Hero.Y + 24.0f) - (e.Y - Camera.y + 12.0f));
    e.Direction = EnemyDirectionFromAngle(e.AimAngle);
    e.ShotTimer += elSystem::FrameTime;
    if (e.ShotTimer <= 0.5f) return;
    e.ShotTimer = 0.0f;
    // The cycle goes on from the idle frame. From frame 0 the arrow leaves on the fourth step and
    // the fifth ends the cycle, 2.5 s in all; from frame 1 both come one step sooner.
    ++e.Frame;
    if (e.Frame == 4) ShotFire(e.X + 24.0f, e.Y + 24.0f, e.ShotType, 0.0, 0.0);
    if (e.Frame > 4) {
        e.Frame = 0;
        e.Alert = 0;
    }
}

void Behaviour(Archer& e) {
    if (e.State == EnemyStanding) {
        if (e.Alert != 0) {
            Aim(e);
        } else {
            e.IdleTimer += elSystem::FrameTime;
            if (e.IdleTimer > 0.5f) {
                e.IdleTimer = 0.0f;
                if (++e.Frame > 1) e.Frame = 0;
            }
        }
    }
    StanderFinish(e, ArcherPicture);
}

// Only the hero is looked at.
void Sight(Archer& e) {
    if (e.State == EnemyInactive || e.State == EnemyHeld || e.State == EnemyDying) return;
    e.Dx = (Hero.X + HeroCentre) - (e.X - Camera.x + 24.0f);
    e.Dy = (Hero.Y + HeroCentre) - (e.Y - Camera.y + 24.0f);
    e.Distance = Distance(e.Dx, e.Dy);
    if (e.Distance < SightRange) {
        e.Alert = 1;
        e.IdleTimer = 0.0f;
    }
}

}  // namespace

void ArcherSpawn(int slot, float x, float y) {
    if (!EnemySlotValid(slot)) return;
    Archer& e = Archers[slot];
    e.X = x;
    e.Y = y;
    e.State = EnemyStanding;
    e.ShotType = ShotArrow;
    e.AimAngle = 0.0f;
    e.Alert = 0;
    e.Frame = 0;
    e.Direction = 0;
    e.Dx = 0.0f;
    e.Dy = 0.0f;
    e.Distance = 0.0f;
    e.IdleTimer = 0.0f;
    e.ShotTimer = 0.0f;
}

void ArchersUpdate() {
    EnemiesUpdate(Archers, &Archer::IdleTimer, [](Archer& e) {
        Behaviour(e);
        Sight(e);
    });
}

void ResetArchers() { std::memset(Archers, 0, sizeof Archers); }
