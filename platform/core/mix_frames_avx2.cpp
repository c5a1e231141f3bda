// The mixer's inner loop with AVX2's eight-float vectors; this file alone is
// compiled for AVX2, and the mixer calls it only on a processor that has it.
#include "platform/core/mix_frames.h"

namespace plat::detail {

void MixFramesAvx2(int channels, const float* a, std::uint32_t frames, std::uint64_t pos, std::uint64_t step, int m, float gl, float gr,
                   float* left, float* right) {
    MixFramesAt<8, true>(channels, a, frames, pos, step, m, gl, gr, left, right);
}

}  // namespace plat::detail
