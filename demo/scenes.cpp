// Every scene of the demo, in Page Down order.
#include "demo/demo.h"

extern const DemoScene AboutScene;
extern const DemoScene JoystickScene;
extern const DemoScene SystemScene;
extern const DemoScene PacksScene;
extern const DemoScene TextScene;
extern const DemoScene PrimitivesScene;
extern const DemoScene MusicScene;
extern const DemoScene SoundScene;
extern const DemoScene StreamScene;
extern const DemoScene EffectsScene;

// DemoSceneCount is taken from this array, so a new scene needs only its extern declaration above
// and one entry here; the place of the entry decides its place in the Page Down order.
const DemoScene* const DemoScenes[] = {
    &AboutScene,
    &JoystickScene,
    &SystemScene,
    &PacksScene,
    &TextScene,
    &PrimitivesScene,
    &MusicScene,
    &SoundScene,
    &StreamScene,
    &EffectsScene,
};
const int DemoSceneCount = sizeof DemoScenes / sizeof DemoScenes[0];
