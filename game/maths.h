// Single-precision maths of the actors. The game writes pi as 3.141592
// everywhere; keeping that value (not M_PI) keeps the motion as designed.
#pragma once
#include <cmath>
#include "system/maths.h"

constexpr float Pi = 3.141592f;

inline float Sqrt(float v) { return std::sqrt(v); }
inline float Fabs(float v) { return std::fabs(v); }
// The framework's own functions, rounded once to float, so the motion is the
// same on every platform.
inline float Atan(float v) { return static_cast<float>(elSystem::Atan(v)); }
inline float Cos(float v) { return static_cast<float>(elSystem::Cos(v)); }
inline float Sin(float v) { return static_cast<float>(elSystem::Sin(v)); }

inline float DegreesToRadians(float degrees) { return degrees * Pi / 180.0f; }

inline float Distance(float dx, float dy) { return Sqrt(dx * dx + dy * dy); }

// Direction (radians) of the vector (dx, dy); a vertical vector is nudged so
// that the division stays finite.
inline float DirectionToward(float dx, float dy) {
    if (dx == 0.0f) dx = 0.00000001f;
    float a = Atan(dy / dx);
    if (dx < 0.0f) a += Pi;
    return a;
}
