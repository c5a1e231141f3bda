// The Sentry's records: standing in the way until a companion removes it.
#include "game/sentry.h"
#include <cstring>
#include "game/enemy_stander.h"
#include "game/pictures.h"

// Keeps the sentries' records and advances them each frame. SentriesUpdate gives EnemiesUpdate the
// timer member and a step that flips a standing sentry between frames 0 and 1, then passes the
// record to StanderFinish.
Sentry Sentries[EnemySlots];

void SentrySpawn(int slot, float x, float y) {
    if (!EnemySlotValid(slot)) return;
    Sentry& e = Sentries[slot];
    e.X = x;
    e.Y = y;
    e.State = EnemyStanding;
    e.Frame = 0;
    e.Direction = 0;
    e.IdleTimer = 0.0f;
}

void SentriesUpdate() {
    EnemiesUpdate(Sentries, &Sentry::IdleTimer, [](Sentry& e) {
        // Other states must not be animated here, because IdleTimer also measures the dying time.
        if (e.State == EnemyStanding) {
            e.IdleTimer += elSystem::FrameTime;
            if (e.IdleTimer > 1.0f) {
                e.IdleTimer = 0.0f;
                if (++e.Frame > 1) e.Frame = 0;
            }
        }
        StanderFinish(e, SentryPicture);
    });
}

void ResetSentries() { std::memset(Sentries, 0, sizeof Sentries); }
