/*
 * Asks the processor at run time which vector sets it supports and picks the widest, trying
 * AVX-512BW, then AVX2; builds without the wide paths report only the baseline.
 */
#include "platform/core/instruction_sets.h"

namespace plat::detail {

bool Available(InstructionSet set) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    __builtin_cpu_init();
    if (set == InstructionSet::Avx512) return __builtin_cpu_supports("avx512bw");
    if (set == InstructionSet::Avx2) return __builtin_cpu_supports("avx2");
#endif
    return set == InstructionSet::Baseline;
}

InstructionSet Best() {
    if (Available(InstructionSet::Avx512)) return InstructionSet::Avx512;
    if (Available(InstructionSet::Avx2)) return InstructionSet::Avx2;
    return InstructionSet::Baseline;
}

}  // namespace plat::detail
