// Reading the three layer files and stagedata.txt.
#include "game/stage_files.h"

void ReadLayer(elSystem::NumberFile* in, StageLayer& layer, CellFn onRead) {
    std::int32_t last = 0;
    bool delivering = true;
    for (int r = 0; r < StageRows; ++r) {
        for (int c = 0; c < StageColumns; ++c) {
            if (delivering && elSystem::ReadNumber(in, &last)) {
                if (onRead) onRead(c, r, last);
            } else {
                delivering = false;
            }
            layer[r][c] = last;
        }
    }
}

void ReadStageData(elSystem::NumberFile* in, std::int32_t (&data)[4]) {
    for (std::int32_t& v : data)
        if (!elSystem::ReadNumber(in, &v)) break;
}
