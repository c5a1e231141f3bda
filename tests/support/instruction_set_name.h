// The instruction-set paths pixel-loop tests run on: a fixture that forces
// each in turn, and the tests' names for them.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "platform/core/instruction_sets.h"

inline std::string InstructionSetName(const testing::TestParamInfo<plat::detail::InstructionSet>& p) {
    using plat::detail::InstructionSet;
    return p.param == InstructionSet::Baseline ? "Baseline" : p.param == InstructionSet::Avx2 ? "Avx2" : "Avx512";
}

// Runs each test on one path (skipped where the processor lacks it) through
// the loop's own setter, and gives the program back its widest one after.
template <bool (*SetPath)(plat::detail::InstructionSet)>
class InstructionSetPaths : public testing::TestWithParam<plat::detail::InstructionSet> {
protected:
    void SetUp() override {
        if (!SetPath(GetParam())) GTEST_SKIP() << "this processor lacks the path";
    }
    void TearDown() override { SetPath(plat::detail::Best()); }
};

#define RAPITUM_ON_EVERY_PATH(prefix, fixture)                                                                  \
    INSTANTIATE_TEST_SUITE_P(prefix, fixture,                                                                   \
                             testing::Values(plat::detail::InstructionSet::Baseline,                            \
                                             plat::detail::InstructionSet::Avx2,                                \
                                             plat::detail::InstructionSet::Avx512),                             \
                             InstructionSetName)
