// The Prowler: a Brawler that looks for its target's centre, gives up the chase
// when it sees nobody, and prints no debug lines.
#pragma once
#include "game/brawler.h"

using Prowler = Brawler;

extern Prowler Prowlers[EnemySlots];

void ProwlerSpawn(int slot, float x, float y);
void ProwlersUpdate();
void ResetProwlers();
