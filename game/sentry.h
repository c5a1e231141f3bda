// The Sentry: stands in the companions' way until a flying companion removes it.
#pragma once
#include <cstdint>
#include "game/enemy_states.h"

struct Sentry {
    float X, Y;                    // stage position
    std::int32_t State;            // 0 inactive, 1 standing, 3 held, 99 dying
    std::int32_t Frame;
    std::int32_t Direction;
    float IdleTimer;               // standing animation; also the dying time
    float Dx, Dy, Distance;
    std::int32_t HoldFlag;
    std::int32_t ShakeIndex;
    float ShakeTimer;
    float HoldTime;
    float HoldDuration;
    float HoldRange;
    float HoldPointX, HoldPointY;
};

extern Sentry Sentries[EnemySlots];

void SentrySpawn(int slot, float x, float y);
void SentriesUpdate();
void ResetSentries();
