// Any bytes as a stage file: read as a cell layer (with the spawn layer's
// look at every value) and as stagedata.txt, through a file as the game
// reads them, so the buffer's refills are crossed at every length.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "game/stage_files.h"

namespace {

StageLayer g_layer;
volatile std::uint32_t g_sink;

void SeeCell(int column, int row, std::int32_t value) {
    g_sink = static_cast<std::uint32_t>(column + row) + static_cast<std::uint32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses no bytes at all; an empty file is read from /dev/null.
    std::FILE* f = size ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
    if (!f) return 0;
    elSystem::NumberFile in;
    elSystem::StartNumbers(&in, f);
    ReadLayer(&in, g_layer, SeeCell);
    std::rewind(f);
    elSystem::StartNumbers(&in, f);
    std::int32_t stageData[4] = {};
    ReadStageData(&in, stageData);
    std::fclose(f);
    return 0;
}
