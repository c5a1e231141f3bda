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
// Runs of eight single digits are read at once; where one is not there, the
// next look waits eight numbers, so a layer of larger numbers pays little.
template <typename OnRead>
void ReadLayer(elSystem::NumberFile* in, StageLayer& layer, OnRead onRead) {
    std::int32_t last = 0;
    bool delivering = true;
    int untilRun = 0;
    for (int r = 0; r < StageRows; ++r) {
        for (int c = 0; c < StageColumns; ++c) {
            if (delivering && c + 8 <= StageColumns && --untilRun <= 0) {
                std::int32_t run[8];
                if (elSystem::ReadDigitRun(in, run)) {
                    for (int i = 0; i < 8; ++i) {
                        onRead(c + i, r, run[i]);
                        layer[r][c + i] = run[i];
                    }
                    last = run[7];
                    c += 7;
                    untilRun = 0;
                    continue;
                }
                untilRun = 8;
            }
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
