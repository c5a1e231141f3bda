// Every scene of the demo, in Page Down order.
#include "demo/demo.h"

extern const DemoScene AboutScene;
extern const DemoScene JoystickScene;
extern const DemoScene SystemScene;
extern const DemoScene PacksScene;
extern const DemoScene TextScene;

const DemoScene* const DemoScenes[] = {
    &AboutScene,
    &JoystickScene,
    &SystemScene,
    &PacksScene,
    &TextScene,
};
const int DemoSceneCount = sizeof DemoScenes / sizeof DemoScenes[0];
