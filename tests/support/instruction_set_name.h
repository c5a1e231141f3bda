// Test names for the instruction-set paths that pixel-loop tests run on.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "platform/core/instruction_sets.h"

inline std::string InstructionSetName(const testing::TestParamInfo<plat::detail::InstructionSet>& p) {
    using plat::detail::InstructionSet;
    return p.param == InstructionSet::Baseline ? "Baseline" : p.param == InstructionSet::Avx2 ? "Avx2" : "Avx512";
}
