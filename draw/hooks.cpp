// The display's side of the hooks the shell calls it by.
#include "system/display_state.h"
#include "draw/display.h"
#include "draw/fonts.h"
#include "draw/present.h"
#include "draw/wipe.h"
#include "platform/display.h"

namespace elSystem {

const DisplayHookTable DisplayHooks = {
    elDraw::Flip, elDraw::CancelWipe,
    [] {
        if (elDraw::DirectDrawObject) plat::FlipToGDISurface(elDraw::DirectDrawObject);
    },
    elDraw::FreeFonts, elDraw::Release};

}  // namespace elSystem
