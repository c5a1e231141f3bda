// The platform's types that the framework's public headers name: records
// declared only, rectangles whole (programs read the clip area); a program
// on the framework sees these names and none of the platform's services.
// The framework's own sources include the platform.
#pragma once
#include <cstdint>
#include "platform/geometry.h"

namespace plat {

struct DisplayDevice;
struct Surface;
struct Clipper;
struct DeviceContext;
struct PixelFormat;
struct LogFont;
struct SoundDevice;
struct SoundBuffer;
struct WaveData;
using WindowHandle = std::uintptr_t;
using MutexHandle = std::uintptr_t;
using FontHandle = std::uintptr_t;

}  // namespace plat
