// Any bytes as a music file, along the road "open" gives them: the check,
// then FluidSynth's player reading what passed and a few blocks rendered, so
// nothing the check lets through can make the player read outside its copy.
#include <cstddef>
#include <cstdint>
#include "platform/core/midi_file.h"
#include "platform/core/sequencer.h"

namespace {
float g_block[2 * 256];
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::detail::MidiFileInfo info{};
    if (plat::detail::CheckMidiFile(data, size, &info)) return 0;
    bool cannotStart = false;
    if (plat::detail::SequencerLoad(data, size, &cannotStart)) return 0;
    plat::detail::SequencerPlay(0);
    for (int i = 0; i < 16; ++i) plat::detail::RenderMusic(g_block, 256, 44100);
    plat::detail::SequencerStop();
    return 0;
}
