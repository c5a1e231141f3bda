// The enemy kinds' touch tests the companions ask, one entry a kind.
#include "game/enemy_touch.h"
#include "game/archer.h"
#include "game/brawler.h"
#include "game/enemy_common.h"
#include "game/prowler.h"
#include "game/sentry.h"

bool BrawlerTouch(float nx, float ny, int i) { return EnemyTouch(Brawlers, nx, ny, i); }
bool ArcherTouch(float nx, float ny, int i) { return EnemyTouch(Archers, nx, ny, i); }
bool ProwlerTouch(float nx, float ny, int i) { return EnemyTouch(Prowlers, nx, ny, i); }
bool SentryTouch(float nx, float ny, int i) { return EnemyTouch(Sentries, nx, ny, i); }
