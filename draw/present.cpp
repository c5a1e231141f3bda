// The present: transition or scroll overlay, then the copy to the window.
#include "draw/present.h"
#include "draw/display.h"
#include "draw/objects.h"
#include "platform/display.h"
#include "system/shell.h"

namespace elDraw {

void Flip() {
    DrawTransition();
    DrawScroll();
    if (!PrimarySurface || !BackBuffer) return;
    if (VSyncWait != 0) plat::WaitForVerticalBlank(DirectDrawObject, plat::DDWAITVB_BLOCKBEGIN);
    if (plat::Blt(PrimarySurface, &elSystem::ClientRect, BackBuffer, &PresentSource, plat::DDBLT_WAIT, 0) ==
        plat::DDERR_SURFACELOST)
        RestoreAll();
}

}  // namespace elDraw
