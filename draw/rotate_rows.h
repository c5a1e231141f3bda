// The rotated draws' rows on the vector paths (rotate_rows_avx2.cpp,
// rotate_rows_avx512.cpp): many columns a step of the same fixed-point walk
// the scalar row follows, each lane's source pixel gathered from the
// picture. A rotation only copies pixels, so the paths depend on the pixel's
// size alone, not on where its channels sit.
#pragma once
#include <cstdint>
#include "draw/blend_paths.h"

namespace elDraw::effect {

// One row of a rotated draw. Column k (0 <= k < count) takes
//   a = trunc((p + k * dp) / 360) - ox,   b = trunc((q + k * dq) / 360) - oy,
// divided by zoomX and zoomY and truncated when zoomed, made absolute when
// mirrored, and copies the picture's pixel (a, b) to dest[k] when it lies
// inside the picture and is not the key colour 0.
struct RotatedRow {
    const std::uint8_t* bits;   // the locked source surface
    int pitch, bytes;           // its row length and pixel size (2 or 4)
    int left, top, width, height;   // the picture inside it
    std::int64_t p, q, dp, dq;
    int ox, oy;
    float zoomX, zoomY;
    bool zoom, mirror;
    std::uint8_t* dest;   // the back buffer's pixel of column 0
    int count;
};

// Draws the first columns of the row on the chosen path and answers how many
// (0 on the baseline path, or where the row's values would not fit the
// lanes); the caller draws the rest. The source must not be the back buffer.
int RotatedRows(const RotatedRow& row);

// trunc((start + k * step) / 360) for k < count into out, by the chosen
// path's incremental walk; false where the path has none or the values do
// not fit its lanes.
bool QuotientsBy360(std::int64_t start, std::int64_t step, int count, std::int32_t* out);

// The same on each wider set, for rows already checked to fit.
int RotatedRowsAvx2(const RotatedRow& row);
int RotatedRowsAvx512(const RotatedRow& row);
void QuotientsBy360Avx2(std::int64_t start, std::int64_t step, int count, std::int32_t* out);
void QuotientsBy360Avx512(std::int64_t start, std::int64_t step, int count, std::int32_t* out);

// The walk's start as a floor quotient and remainder 0..359: lanes carry
// these in 32 bits and step them without a division.
inline void FloorBy360(std::int64_t v, std::int32_t* quotient, std::int32_t* remainder) {
    std::int64_t f = v / 360, r = v % 360;
    if (r < 0) {
        r += 360;
        --f;
    }
    *quotient = static_cast<std::int32_t>(f);
    *remainder = static_cast<std::int32_t>(r);
}

}  // namespace elDraw::effect
