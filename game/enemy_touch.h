// Whether an active enemy of a kind stands in companion i's way at its
// predicted window position (nx, ny): the companions' enemy contact.
#pragma once

bool BrawlerTouch(float nx, float ny, int i);
bool ArcherTouch(float nx, float ny, int i);
bool ProwlerTouch(float nx, float ny, int i);
bool SentryTouch(float nx, float ny, int i);
