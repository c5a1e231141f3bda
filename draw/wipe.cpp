#include "draw/wipe.h"
#include <algorithm>
#include <cstdlib>
#include "draw/display.h"
#include "draw/effect_frame.h"
#include "platform/types.h"
#include "system/pacing.h"
#include "system/random.h"

namespace elDraw {

std::int32_t WipeState = WipeIdle;
std::int32_t WipeType = 0;
float WipeSpeed = 0.0f;
std::int32_t WipeBand = 0;
std::int32_t WipeClosingFlag = 0;
plat::Rect SavedClip = {0, 0, 0, 0};
std::int32_t WipeOpened = 0, WipeClosed = 0;

namespace {

// Moves v by s toward target, stopping on it; true once there.
bool Toward(int* v, int target, int s) {
    if (*v < target) *v = *v + s < target ? *v + s : target;
    else if (*v > target) *v = *v - s > target ? *v - s : target;
    return *v == target;
}

// Two edges each moving toward its target; true once both are there.
bool TowardBoth(int* a, int targetA, int* b, int targetB, int s) {
    const bool first = Toward(a, targetA, s);
    const bool second = Toward(b, targetB, s);
    return first && second;
}

// Two edges moving toward each other; true once they met, both then at the centre.
bool CloseAxis(int* low, int* high, int centre, int s) {
    if (*low >= *high) {
        *low = *high = centre;
        return true;
    }
    *low += s;
    *high -= s;
    if (*low < *high) return false;
    *low = *high = centre;
    return true;
}

// Two edges moving apart; true once either reached its saved edge, both then there.
bool OpenAxis(int* low, int* high, int savedLow, int savedHigh, int s) {
    *low -= s;
    *high += s;
    if (*low > savedLow && *high < savedHigh) return false;
    *low = savedLow;
    *high = savedHigh;
    return true;
}

// The band of patterns 8 and 9 around the centre, kept inside the saved area.
int BandLow(int centre, int savedLow) { return std::max(centre - std::max(WipeBand, 0) / 2, savedLow); }
int BandHigh(int centre, int savedHigh) { return std::min(centre + std::max(WipeBand, 0) / 2, savedHigh); }

// One closing step of the pattern; true when the clip area is shut.
bool CloseStep(plat::Rect& c, const plat::Rect& saved, int cx, int cy, int s) {
    switch (WipeType) {
        case 1: return Toward(&c.top, saved.bottom, s);
        case 2: return Toward(&c.bottom, saved.top, s);
        case 3: return Toward(&c.left, saved.right, s);
        case 4: return Toward(&c.right, saved.left, s);
        case 5: return CloseAxis(&c.top, &c.bottom, cy, s);
        case 6: return CloseAxis(&c.left, &c.right, cx, s);
        case 7: {
            const bool across = CloseAxis(&c.left, &c.right, cx, s);
            const bool down = CloseAxis(&c.top, &c.bottom, cy, s);
            return across && down;
        }
        // The band first, the other axis from the step after it closed.
        case 8: {
            const int low = BandLow(cx, saved.left), high = BandHigh(cx, saved.right);
            if (c.left != low || c.right != high) {
                TowardBoth(&c.left, low, &c.right, high, s);
                return false;
            }
            return CloseAxis(&c.top, &c.bottom, cy, s);
        }
        default: {
            const int low = BandLow(cy, saved.top), high = BandHigh(cy, saved.bottom);
            if (c.top != low || c.bottom != high) {
                TowardBoth(&c.top, low, &c.bottom, high, s);
                return false;
            }
            return CloseAxis(&c.left, &c.right, cx, s);
        }
    }
}

// One opening step; true when the clip area is whole again.
bool OpenStep(plat::Rect& c, const plat::Rect& saved, int s) {
    switch (WipeType) {
        case 1: return Toward(&c.top, saved.top, s);
        case 2: return Toward(&c.bottom, saved.bottom, s);
        case 3: return Toward(&c.left, saved.left, s);
        case 4: return Toward(&c.right, saved.right, s);
        case 5: return OpenAxis(&c.top, &c.bottom, saved.top, saved.bottom, s);
        case 6: return OpenAxis(&c.left, &c.right, saved.left, saved.right, s);
        case 7: {
            const bool across = c.left == saved.left && c.right == saved.right;
            const bool down = c.top == saved.top && c.bottom == saved.bottom;
            const bool acrossDone = across || OpenAxis(&c.left, &c.right, saved.left, saved.right, s);
            const bool downDone = down || OpenAxis(&c.top, &c.bottom, saved.top, saved.bottom, s);
            return acrossDone && downDone;
        }
        // Across the band first, then along it from the next step.
        case 8:
            if (c.top != saved.top || c.bottom != saved.bottom) {
                TowardBoth(&c.top, saved.top, &c.bottom, saved.bottom, s);
                return false;
            }
            return TowardBoth(&c.left, saved.left, &c.right, saved.right, s);
        default:
            if (c.left != saved.left || c.right != saved.right) {
                TowardBoth(&c.left, saved.left, &c.right, saved.right, s);
                return false;
            }
            return TowardBoth(&c.top, saved.top, &c.bottom, saved.bottom, s);
    }
}

}  // namespace

int StartWipe(int closing, int type, float speed, int band) {
    // A pattern past the table would never end.
    if (WipeState > 0 || type < 0 || type > 9) return 0;
    if (WipeState == WipeShut) ClipRect = SavedClip;
    SavedClip = ClipRect;
    WipeType = type == 0 ? elSystem::Rand() % 9 + 1 : type;
    WipeOpened = 0;
    WipeClosed = 0;
    WipeClosingFlag = closing ? 1 : 0;
    WipeSpeed = speed;
    WipeBand = band;
    if (closing) {
        WipeState = WipeClosing;
        return 1;
    }
    WipeState = WipeOpening;
    const plat::Rect& s = SavedClip;
    const int cx = s.left + (s.right - s.left) / 2, cy = s.top + (s.bottom - s.top) / 2;
    plat::Rect& c = ClipRect;
    switch (WipeType) {
        case 1: c.top = s.bottom; break;
        case 2: c.bottom = s.top; break;
        case 3: c.left = s.right; break;
        case 4: c.right = s.left; break;
        case 5: c.top = c.bottom = cy; break;
        case 6: c.left = c.right = cx; break;
        case 7: c = plat::Rect{cx, cy, cx, cy}; break;
        case 8: c = plat::Rect{BandLow(cx, s.left), cy, BandHigh(cx, s.right), cy}; break;
        default: c = plat::Rect{cx, BandLow(cy, s.top), cx, BandHigh(cy, s.bottom)}; break;
    }
    return 1;
}

void CloseWipe() {
    // A running or shut wipe holds the area it found; the clip area now is
    // only its current cut.
    if (WipeState == WipeIdle) SavedClip = ClipRect;
    ClipRect.right = ClipRect.left;
    ClipRect.bottom = ClipRect.top;
    WipeState = WipeShut;
}

int StepWipe() {
    if (WipeState <= 0) return 0;
    // Edges move at least a pixel a step, so every wipe ends.
    int s = effect::Trunc(elSystem::FrameTime * WipeSpeed);
    s = (s < 0 ? 0 : s) + 1;
    const plat::Rect& saved = SavedClip;
    const int cx = saved.left + (saved.right - saved.left) / 2, cy = saved.top + (saved.bottom - saved.top) / 2;
    if (WipeState == WipeClosing) {
        if (CloseStep(ClipRect, saved, cx, cy, s)) {
            WipeState = WipeShut;
            WipeClosed = 1;
        }
    } else if (OpenStep(ClipRect, saved, s)) {
        ClipRect = SavedClip;
        WipeState = WipeIdle;
        WipeOpened = 1;
    }
    return 1;
}

void CancelWipe() {
    if (WipeState <= 0) return;
    ClipRect = SavedClip;
    WipeState = WipeIdle;
}

}  // namespace elDraw
