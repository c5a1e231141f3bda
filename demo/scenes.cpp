// Every scene of the demo, in Page Down order.
#include "demo/demo.h"

extern const DemoScene AboutScene;

const DemoScene* const DemoScenes[] = {
    &AboutScene,
};
const int DemoSceneCount = sizeof DemoScenes / sizeof DemoScenes[0];
