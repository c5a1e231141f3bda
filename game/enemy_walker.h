// The rules the Brawler and the Prowler share, with what tells them apart.
#pragma once
#include "game/brawler.h"

struct WalkerKind {
    float SightOffset;   // added to a target's window position to get the point looked at
    bool GivesUp;        // seeing nobody ends the chase
    bool DebugLines;     // prints its wander step and animation mode
    int Picture;
};

void WalkerSpawn(Brawler (&records)[EnemySlots], int slot, float x, float y);
void WalkersUpdate(Brawler (&records)[EnemySlots], const WalkerKind& kind);
