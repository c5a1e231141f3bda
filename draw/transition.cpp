// The screen transitions drawn over the back buffer at the present.
#include "draw/blit.h"
#include "draw/objects.h"
#include "draw/present.h"

namespace elDraw {

int TransitionPattern = 0;

namespace {
constexpr int kFrames = 10;
constexpr int kCellWidth = 64, kCellHeight = 48;
}  // namespace

void LoadTransitionPattern(const char* name) {
    SetColorKey(0);
    TransitionPattern = LoadObject(name, 2);
}

void TransitionForward() {
    TransitionLevel = 1;
    TransitionStep = 1;
}

void TransitionBackward() {
    TransitionLevel = kFrames;
    TransitionStep = -1;
}

void DrawTransition() {
    if (TransitionLevel == 0) return;
    int left = kCellWidth * (TransitionLevel - 1);
    // The grid covers 640 x 480 whatever the screen size.
    for (int i = 0; i < kFrames; ++i) {
        for (int j = 0; j < kFrames; ++j)
            Draw(kCellWidth * i, kCellHeight * j, TransitionPattern, left, 0, left + kCellWidth, kCellHeight);
    }
    TransitionLevel += TransitionStep;
    if ((TransitionStep == -1 && TransitionLevel < 1) || (TransitionStep == 1 && TransitionLevel > kFrames)) {
        TransitionLevel = 0;
        TransitionStep = 0;
    }
}

}  // namespace elDraw
