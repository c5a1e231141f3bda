// Whether an active enemy of a kind stands in companion i's way at its
// predicted window position (nx, ny). Each enemy kind implements its own in
// its file (brawler.cpp, archer.cpp, prowler.cpp, sentry.cpp); until then
// enemy_touch_default.cpp answers no, and goes once all four exist.
#pragma once

bool BrawlerTouch(float nx, float ny, int i);
bool ArcherTouch(float nx, float ny, int i);
bool ProwlerTouch(float nx, float ny, int i);
bool SentryTouch(float nx, float ny, int i);
