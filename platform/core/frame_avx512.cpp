// The widening of 16-bit rows with AVX-512BW's 64-byte vectors; this file
// alone is compiled for AVX-512BW, and frame.cpp calls it only on a processor
// that has it.
#include "platform/core/expand_rows.h"

namespace plat::detail {

void ExpandRow16Avx512(bool is565, const std::uint8_t* row, int width, std::uint32_t* out) {
    ExpandAt<64>(is565, row, width, out);
}

}  // namespace plat::detail
