// The demo's start-up and frame: the screen, the keys of the frame, the
// current scene between the title and the footer.
#include "demo/demo.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "draw/draw.h"
#include "draw/text.h"
#include "system/key_codes.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/program_path.h"
#include "system/scene.h"
#include "system/shell.h"

int DemoStartScene = 0;

namespace {

int g_current = -1;
// One edge state for each virtual key code, refreshed once at the top of GameFrame, so every
// DemoPressed within a frame gives the same answer. Slot 0 is never polled and stays KeyIsUp.
int g_keys[256];

// The old scene's leave runs before g_current moves and before the new enter, so it lets go of its
// state first. The caller must pass a valid index; -1 is allowed only in g_current, before the
// first scene.
void Enter(int scene) {
    if (g_current >= 0 && DemoScenes[g_current]->leave) DemoScenes[g_current]->leave();
    g_current = scene;
    if (DemoScenes[g_current]->enter) DemoScenes[g_current]->enter();
}

}  // namespace

int FindDemoScene(const char* name) {
    for (int i = 0; i < DemoSceneCount; ++i)
        if (std::strcmp(DemoScenes[i]->name, name) == 0) return i;
    return -1;
}

int DemoKey(int vk) { return vk >= 0 && vk < 256 ? g_keys[vk] : 0; }

bool DemoPressed(int vk) { return DemoKey(vk) == elSystem::KeyWentDown; }

void DemoText(int x, int y, const char* format, ...) {
    char text[elDraw::FormatTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    elDraw::SimpleText(x, y, text);
}

const char* DemoFile(const char* name) {
    static char path[260];
    std::snprintf(path, sizeof path, "%sdemo\\%s", elSystem::ProgramPath(0), name);
    return path;
}

void GameInit() {
    elDraw::Screen(800, 600, 1);
    elSystem::SetFrameRate(60);
    for (int& k : g_keys) k = elSystem::KeyIsUp;
    g_current = -1;
    // An index outside the table, such as FindDemoScene's -1, falls back to scene 0.
    Enter(DemoStartScene >= 0 && DemoStartScene < DemoSceneCount ? DemoStartScene : 0);
    elSystem::Scene = 1;
    elSystem::LastScene = 0;
}

void GameFrame() {
    for (int vk = 1; vk < 256; ++vk) elSystem::PollKey(vk, &g_keys[vk]);
    if (DemoPressed(elSystem::VK_NEXT)) Enter((g_current + 1) % DemoSceneCount);
    // Adding the count first keeps the dividend from going negative: with 7 scenes, scene 0 goes
    // to (0 + 7 - 1) % 7 = 6.
    if (DemoPressed(elSystem::VK_PRIOR)) Enter((g_current + DemoSceneCount - 1) % DemoSceneCount);
    elDraw::Clear();
    DemoText(8, 4, "%d/%d  %s", g_current + 1, DemoSceneCount, DemoScenes[g_current]->title);
    DemoScenes[g_current]->frame();
    DemoText(8, DemoBottom + 6, "PageUp / PageDown: scene    Esc: end");
    elDraw::Flip();
}
