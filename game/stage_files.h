// The readers of the stage files: the three cell layers and stagedata.txt.
// They fill the arrays they are given, so the fuzz target runs them alone.
#pragma once
#include <cstdint>
#include "system/number_file.h"
#include "game/stage.h"

using StageLayer = std::int32_t[StageRows][StageColumns];
// Sees each value actually read from a layer file.
using CellFn = void (*)(int column, int row, std::int32_t value);

// Reads a whole layer, row by row; after the file stops delivering, every
// remaining cell takes the last value read. onRead may be null.
void ReadLayer(elSystem::NumberFile* in, StageLayer& layer, CellFn onRead);
// Up to four numbers; the ones the file does not deliver keep their values.
void ReadStageData(elSystem::NumberFile* in, std::int32_t (&data)[4]);
