// The stage map: the whole world drawn from the map tiles at half size, the
// rooms outlined, and every start and enemy marked.
#pragma once
#include "art/image.h"
#include "stage/stage.h"

Image StageMap(const Stage& stage, const Image& tiles);
