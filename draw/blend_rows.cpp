// The blends' rows on the baseline instruction set, and the choice of
// the widest path the processor runs.
#include "draw/blend_rows.h"

namespace elDraw::effect {

namespace {

// Routes each blend call to the row loops of one vector width. g_blendPath starts as the widest
// path that passes this check, SetBlendPath may replace it, and AlphaRows and AddRows8888 read it
// on each call. A path must pass here before it is stored, because its instructions would fault on
// a processor that lacks them.
bool Available(VectorPath path) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    // g_blendPath's initialiser gets here during static initialisation, so the processor data is
    // set up first.
    __builtin_cpu_init();
    if (path == VectorPath::Avx512) return __builtin_cpu_supports("avx512bw");
    if (path == VectorPath::Avx2) return __builtin_cpu_supports("avx2");
#endif
    return path == VectorPath::Baseline;
}

// Zero, which is Baseline, until its initialiser has run.
VectorPath g_blendPath = BestBlendPath();

}  // namespace

VectorPath BestBlendPath() {
    if (Available(VectorPath::Avx512)) return VectorPath::Avx512;
    if (Available(VectorPath::Avx2)) return VectorPath::Avx2;
    return VectorPath::Baseline;
}

VectorPath ChosenBlendPath() { return g_blendPath; }

bool SetBlendPath(VectorPath path) {
    // A refused path leaves the current one in force.
    if (!Available(path)) return false;
    g_blendPath = path;
    return true;
}

void AlphaRows(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
               int width, int height, const float a[3], const float b[3]) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    if (g_blendPath == VectorPath::Avx512)
        return AlphaRowsAvx512(layout, dst, dstPitch, src, srcPitch, width, height, a, b);
    if (g_blendPath == VectorPath::Avx2)
        return AlphaRowsAvx2(layout, dst, dstPitch, src, srcPitch, width, height, a, b);
#endif
    // 16 bytes hold four 32-bit lanes: a row of 10 pixels takes two vectors, then two single
    // pixels.
    AlphaRowsFor<16>(layout, dst, dstPitch, src, srcPitch, width, height, a, b);
}

void AddRows8888(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height,
                 int m) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    if (g_blendPath == VectorPath::Avx512) return AddRows8888Avx512(dst, dstPitch, src, srcPitch, width, height, m);
    if (g_blendPath == VectorPath::Avx2) return AddRows8888Avx2(dst, dstPitch, src, srcPitch, width, height, m);
#endif
    // With m = 16, a source channel of 100 over 200 gives 84 + 200, held at 255.
    AddRows8888At<16>(dst, dstPitch, src, srcPitch, width, height, m);
}

}  // namespace elDraw::effect
