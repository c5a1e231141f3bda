// The widening of 16-bit rows with AVX2's 32-byte vectors; this file alone is
// compiled for AVX2, and frame.cpp calls it only on a processor that has it.
#include "platform/core/expand_rows.h"

namespace plat::detail {

void ExpandRow16Avx2(bool is565, const std::uint8_t* row, int width, std::uint32_t* out) {
    ExpandAt<32>(is565, row, width, out);
}

}  // namespace plat::detail
