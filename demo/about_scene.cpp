// The first scene: what the demo holds and how to move through it.
#include "demo/demo.h"

namespace {

void Frame() {
    DemoText(40, DemoTop + 16, "The framework's demo: one scene for each part of the library the game does not use.");
    DemoText(40, DemoTop + 40, "Page Down for the next scene, Page Up for the one before; Esc ends the demo.");
    for (int i = 0; i < DemoSceneCount; ++i)
        DemoText(60, DemoTop + 80 + 20 * i, "%2d  %-12s %s", i + 1, DemoScenes[i]->name, DemoScenes[i]->title);
}

}  // namespace

extern const DemoScene AboutScene = {"about", "The demo and its scenes", nullptr, Frame, nullptr};
