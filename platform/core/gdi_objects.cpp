// Pens and brushes: a fixed pool of records, the stock objects and their
// selection into device contexts.
#include "platform/core/gdi_objects.h"
#include "platform/drawing.h"

namespace plat {
namespace {

constexpr int kPoolSize = 64;

// Static records start with Kind::Free, so the whole pool is available without any set-up.
GdiObject g_pool[kPoolSize];
// The stock objects live outside the pool, so they take none of its 64 places and Take cannot
// overwrite them.
GdiObject g_blackPen{GdiObject::Kind::Pen, true, 1, 0x000000, false, false};
GdiObject g_whiteBrush{GdiObject::Kind::Brush, true, 0, 0xFFFFFF, false, false};
GdiObject g_nullBrush{GdiObject::Kind::Brush, true, 0, 0, true, false};

// Copies the record into the first free place; null means all 64 are in use.
GdiObject* Take(const GdiObject& record) {
    for (GdiObject& o : g_pool) {
        if (o.kind != GdiObject::Kind::Free) continue;
        o = record;
        return &o;
    }
    return nullptr;
}

// Compares addresses before reading the kind, so a null or foreign pointer is turned away without
// being followed.
bool Known(const GdiObject* o) {
    return o == &g_blackPen || o == &g_whiteBrush || o == &g_nullBrush ||
           (o >= g_pool && o < g_pool + kPoolSize && o->kind != GdiObject::Kind::Free);
}

}  // namespace

// Widths below 1 become 1, and the colour keeps its low 24 bits.
GdiObject* CreatePen(int style, int width, ColorRef color) {
    if (style != PS_SOLID) return nullptr;
    return Take(GdiObject{GdiObject::Kind::Pen, false, width < 1 ? 1 : width, color & 0xFFFFFF, false, false});
}

GdiObject* CreateSolidBrush(ColorRef color) {
    return Take(GdiObject{GdiObject::Kind::Brush, false, 0, color & 0xFFFFFF, false, false});
}

GdiObject* CreateHatchBrush(int hatch, ColorRef color) {
    if (hatch != HS_DIAGCROSS) return nullptr;
    return Take(GdiObject{GdiObject::Kind::Brush, false, 0, color & 0xFFFFFF, false, true});
}

GdiObject* GetStockObject(int index) {
    switch (index) {
    case WHITE_BRUSH: return &g_whiteBrush;
    case NULL_BRUSH: return &g_nullBrush;
    case BLACK_PEN: return &g_blackPen;
    default: return nullptr;
    }
}

GdiObject* SelectObject(DeviceContext* dc, GdiObject* object) {
    if (!dc || !Known(object)) return nullptr;
    GdiObject** slot = object->kind == GdiObject::Kind::Pen ? &dc->pen : &dc->brush;
    // Read before the slot changes. A context that held nothing returns the stock black pen or
    // white brush, so the caller gets an object it can select back.
    GdiObject* old = detail::Selected(*slot, object->kind);
    *slot = object;
    return old;
}

// Deleting a stock object succeeds and does nothing. A pool record is only marked free; Selected
// notices that its kind no longer matches and falls back to the stock object.
bool DeleteObject(GdiObject* object) {
    if (!Known(object)) return false;
    if (!object->stock) object->kind = GdiObject::Kind::Free;
    return true;
}

namespace detail {

GdiObject* Selected(GdiObject* held, GdiObject::Kind kind) {
    if (held && held->kind == kind) return held;
    return kind == GdiObject::Kind::Pen ? &g_blackPen : &g_whiteBrush;
}

}  // namespace detail
}  // namespace plat
