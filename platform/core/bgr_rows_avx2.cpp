// 24-bit picture rows with AVX2's byte shuffle; this file alone is compiled
// for AVX2, and bgr_rows.cpp calls it only on a processor that has it.
#include "platform/core/bgr_rows.h"

namespace plat::detail {

void ConvertBgrRowAvx2(Format to, const std::uint8_t* src, int n, std::uint8_t* out) {
    BgrRowAt<true>(to, src, n, out);
}

}  // namespace plat::detail
