// The Brawler: the walker rules with its own picture and speed.
#include "game/brawler.h"
#include <cstring>
#include "game/enemy_walker.h"
#include "game/pictures.h"

Brawler Brawlers[EnemySlots];

void BrawlerSpawn(int slot, float x, float y) { WalkerSpawn(Brawlers, slot, x, y); }

void BrawlersUpdate() { WalkersUpdate(Brawlers, {24.0f, false, true, BrawlerPicture}); }

void ResetBrawlers() { std::memset(Brawlers, 0, sizeof Brawlers); }
