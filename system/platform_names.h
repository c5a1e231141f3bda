// The platform's types that the framework's public headers name, declared
// only: a program on the framework sees these names and none of the
// platform's services. The framework's own sources include the platform.
#pragma once
#include <cstdint>

namespace plat {

struct DisplayDevice;
struct Surface;
struct Clipper;
struct DeviceContext;
struct PixelFormat;
struct LogFont;
struct Rect;
using WindowHandle = std::uintptr_t;
using MutexHandle = std::uintptr_t;
using FontHandle = std::uintptr_t;

}  // namespace plat
