// 24-bit picture rows with AVX-512's word and byte shuffles; this file alone
// is compiled for AVX-512BW, and bgr_rows.cpp calls it only on a processor
// that has it.
#include "platform/core/bgr_rows.h"

namespace plat::detail {

void ConvertBgrRowAvx512(Format to, const std::uint8_t* src, int n, std::uint8_t* out) {
    BgrRowAt<true>(to, src, n, out);
}

}  // namespace plat::detail
