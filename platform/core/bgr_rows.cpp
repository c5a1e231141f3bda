// 24-bit picture rows on the baseline instruction set, and the choice of path.
#include "platform/core/bgr_rows.h"

namespace plat::detail {

namespace {
InstructionSet g_bgrPath = Best();
}  // namespace

void ConvertBgrRow(InstructionSet path, Format to, const std::uint8_t* src, int n, std::uint8_t* out) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    if (path == InstructionSet::Avx512) return ConvertBgrRowAvx512(to, src, n, out);
    if (path == InstructionSet::Avx2) return ConvertBgrRowAvx2(to, src, n, out);
#endif
    (void)path;
    BgrRowAt<false>(to, src, n, out);
}

InstructionSet BgrPath() { return g_bgrPath; }

bool SetBgrPath(InstructionSet path) {
    if (!Available(path)) return false;
    g_bgrPath = path;
    return true;
}

}  // namespace plat::detail
