// The wider instruction sets some pixel loops are also built for, each in
// files of its own (*_avx2.cpp, *_avx512.cpp); the loops take the best one
// the processor has, chosen at run time, and tests force each in turn.
#pragma once

namespace plat::detail {

enum class InstructionSet { Baseline, Avx2, Avx512 };

// Whether this processor (and this build) can run code built for the set.
bool Available(InstructionSet set);
// The widest available set.
InstructionSet Best();

}  // namespace plat::detail
