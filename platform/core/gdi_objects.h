// The record behind a pen or a brush, shared by the pool and the drawing calls.
#pragma once
#include "platform/core/surface_state.h"

namespace plat {

struct GdiObject {
    enum class Kind { Free, Pen, Brush };
    Kind kind = Kind::Free;
    bool stock = false;
    int width = 0;           // pens: pixels across
    ColorRef color = 0;      // 0x00BBGGRR
    bool hollow = false;     // brushes: fills nothing
    bool hatched = false;    // brushes: diagonal cross-hatch
};

namespace detail {
// What a context draws with: the object it holds, or the stock one of that
// kind when it holds none (or one deleted meanwhile).
GdiObject* Selected(GdiObject* held, GdiObject::Kind kind);
}  // namespace detail

}  // namespace plat
