#include "draw/display.h"

namespace elDraw {

int VSyncWait = 0;

}  // namespace elDraw
