// The game's start-up and frame.
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

void GameInit() {
    elSystem::SetFrameRate(75);
    elSystem::Scene = 1;
}

void GameFrame() {}
