#include <algorithm>
#include "draw/sprite_text.h"
#include "draw/sprite_text_parts.h"
#include "system/pacing.h"

namespace elDraw {

int TypeText(float interval) {
    if (interval == 0.0f || TypeShown > CharBoxCount) {
        spritetext::DrawBox(0);
        TypeShown = CharBoxCount + 1;
    } else {
        // Both counts are open to callers; the table's end bounds the loop.
        const int shown = std::min(TypeShown, CharBoxCapacity);
        for (int k = 1; k < shown; ++k) spritetext::DrawBox(k);
    }
    if (TypeShown > CharBoxCount) return 1;
    TypeTimer += elSystem::FrameTime;
    if (TypeTimer >= interval) {
        ++TypeShown;
        TypeTimer = 0.0f;
    }
    return 0;
}

}  // namespace elDraw
