// The readers of the stage files: the three cell layers and stagedata.txt.
// They fill the arrays they are given, so the fuzz target runs them alone.
#pragma once
#include <cstdint>
#include "system/number_file.h"
#include "game/stage.h"

using StageLayer = std::int32_t[StageRows][StageColumns];
// Reads a whole layer, row by row, handing onRead(column, row, value) each
// value actually read; after the file stops delivering, every remaining cell
// takes the last value read. Inline with its caller's onRead: a call per
// cell would cost a quarter of reading the number.
template <typename OnRead>
void ReadLayer(elSystem::NumberFile* in, StageLayer& layer, OnRead onRead) {
    std::int32_t last = 0;
    bool delivering = true;
    for (int r = 0; r < StageRows; ++r) {
        for (int c = 0; c < StageColumns; ++c) {
            if (delivering && elSystem::ReadNumber(in, &last))
                onRead(c, r, last);
            else
                delivering = false;
            layer[r][c] = last;
        }
    }
}

// Up to four numbers; the ones the file does not deliver keep their values.
void ReadStageData(elSystem::NumberFile* in, std::int32_t (&data)[4]);
