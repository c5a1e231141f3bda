// The mixer's inner loop with AVX-512's sixteen-float vectors; this file
// alone is compiled for AVX-512, and the mixer calls it only on a processor
// that has it.
#include "platform/core/mix_frames.h"

namespace plat::detail {

void MixFramesAvx512(int channels, const float* a, std::uint32_t frames, std::uint64_t pos, std::uint64_t step, int m, float gl, float gr,
                     float* left, float* right) {
    MixFramesAt<16, true>(channels, a, frames, pos, step, m, gl, gr, left, right);
}

}  // namespace plat::detail
