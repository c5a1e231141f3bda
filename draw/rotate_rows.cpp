// The choice between the rotated rows' vector paths, and what a row must
// keep to for their 32-bit lanes.
#include "draw/rotate_rows.h"
#include <cstdint>
#include <cstdlib>

namespace elDraw::effect {

#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
namespace {

// The lanes hold quotients, source coordinates and byte offsets in 32 bits:
// a walk's ends within +-2^38 keep its quotients within +-2^30.
constexpr std::int64_t kWalkReach = std::int64_t{1} << 38;
constexpr std::int64_t kCoordinateReach = std::int64_t{1} << 30;
// The widest path steps 16 columns at once and computes one step past the end.
constexpr int kLanesAhead = 32;

// Both ends of the walk (start + k * step, -1 <= k <= count + kLanesAhead)
// inside the reach, and so every column between.
bool WalkFits(std::int64_t start, std::int64_t step, int count, int offset) {
    if (std::abs(step) > (std::int64_t{1} << 24) || std::abs(start) >= kWalkReach) return false;
    const std::int64_t end = start + (static_cast<std::int64_t>(count) + kLanesAhead) * step;
    if (std::abs(end) >= kWalkReach) return false;
    // a = trunc(v / 360) - offset stays inside the int range, its absolute value too.
    return std::abs(start / 360 - offset) < kCoordinateReach && std::abs(end / 360 - offset) < kCoordinateReach;
}

bool RowFits(const RotatedRow& r) {
    if (r.count <= 0 || (r.bytes != 2 && r.bytes != 4)) return false;
    // A 16-bit pixel is read as the aligned 32-bit word that holds it: the
    // word lies inside its row only when rows start on 4-byte boundaries.
    if ((reinterpret_cast<std::uintptr_t>(r.bits) & 3) != 0 || (r.pitch & 3) != 0 || r.pitch <= 0) return false;
    if ((static_cast<std::int64_t>(r.top) + r.height) * r.pitch > INT32_MAX) return false;
    return WalkFits(r.p, r.dp, r.count, r.ox) && WalkFits(r.q, r.dq, r.count, r.oy);
}

}  // namespace

int RotatedRows(const RotatedRow& row) {
    const VectorPath path = ChosenBlendPath();
    if (path == VectorPath::Baseline || !RowFits(row)) return 0;
    return path == VectorPath::Avx512 ? RotatedRowsAvx512(row) : RotatedRowsAvx2(row);
}

bool QuotientsBy360(std::int64_t start, std::int64_t step, int count, std::int32_t* out) {
    const VectorPath path = ChosenBlendPath();
    if (path == VectorPath::Baseline || count <= 0 || !WalkFits(start, step, count, 0)) return false;
    if (path == VectorPath::Avx512)
        QuotientsBy360Avx512(start, step, count, out);
    else
        QuotientsBy360Avx2(start, step, count, out);
    return true;
}
#else
// Without the wider sets every row stays scalar.
int RotatedRows(const RotatedRow&) { return 0; }
bool QuotientsBy360(std::int64_t, std::int64_t, int, std::int32_t*) { return false; }
#endif

}  // namespace elDraw::effect
