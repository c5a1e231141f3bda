// Reading stagedata.txt.
#include "game/stage_files.h"

// Fills the array in order and ends at the first failed read.
void ReadStageData(elSystem::NumberFile* in, std::int32_t (&data)[4]) {
    for (std::int32_t& v : data)
        if (!elSystem::ReadNumber(in, &v)) break;
}
