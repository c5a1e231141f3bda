// The Prowler: the walker rules with its own picture and chase.
#include "game/prowler.h"
#include <cstring>
#include "game/enemy_walker.h"
#include "game/pictures.h"

Prowler Prowlers[EnemySlots];

void ProwlerSpawn(int slot, float x, float y) { WalkerSpawn(Prowlers, slot, x, y); }

void ProwlersUpdate() { WalkersUpdate(Prowlers, {48.0f, true, false, ProwlerPicture}); }

void ResetProwlers() { std::memset(Prowlers, 0, sizeof Prowlers); }
