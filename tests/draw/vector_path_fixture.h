// Effect tests on one forced vector path: the path for the test, the
// program's widest again after it.
#pragma once
#include "draw/blend_paths.h"
#include "effect_fixture.h"

template <typename Param>
class OnPath : public EffectTest, public testing::WithParamInterface<Param> {
protected:
    virtual elDraw::effect::VectorPath Path() const = 0;
    void SetUp() override {
        EffectTest::SetUp();
        if (!elDraw::effect::SetBlendPath(Path())) GTEST_SKIP() << "this processor lacks the path";
    }
    void TearDown() override {
        elDraw::effect::SetBlendPath(elDraw::effect::BestBlendPath());
        EffectTest::TearDown();
    }
};

inline const char* PathName(elDraw::effect::VectorPath path) {
    using elDraw::effect::VectorPath;
    return path == VectorPath::Baseline ? "Baseline" : path == VectorPath::Avx2 ? "Avx2" : "Avx512";
}
