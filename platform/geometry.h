// Rectangles and points as every service and the framework's screen state
// hold them: plain records, so programs may read the framework's clip area.
#pragma once

namespace plat {

struct Rect { int left, top, right, bottom; };   // right and bottom exclusive
struct Point { int x, y; };

}  // namespace plat
