// The designed world: nine rooms of 96 x 72 cells, from the castle garden
// where the party starts (top left) to the dragon's hall (bottom right).
#pragma once
#include "stage/stage.h"

Stage DesignStage();
