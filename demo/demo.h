// The framework's demo program: one scene per library area, switched with
// Page Up / Page Down. A scene is a record of procedures; demo/scenes.cpp
// holds the table.
#pragma once

struct DemoScene {
    const char* name;    // what --scene takes
    const char* title;   // shown on the top line
    void (*enter)();     // when the scene becomes current; may be null
    // Once a frame, after the back buffer is cleared and the title drawn and
    // before the present: reads the keys and draws.
    void (*frame)();
    void (*leave)();     // when another scene takes over; may be null
};

extern const DemoScene* const DemoScenes[];
extern const int DemoSceneCount;

// The scene the demo starts in (set from --scene before WinMain).
extern int DemoStartScene;
// The number of the scene called `name`, or -1.
int FindDemoScene(const char* name);

// A key's edge state this frame: 0 up, 1 went down, 3 held, 2 went up.
int DemoKey(int vk);
bool DemoPressed(int vk);
// A line of text in the framework's default style (white on a dark band);
// printf rules, cut at 259 bytes.
void DemoText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// "<program folder>demo\<name>", for the framework's loaders; one shared
// buffer, overwritten by each call.
const char* DemoFile(const char* name);

// Where scenes draw: below the title line, above the footer.
constexpr int DemoTop = 24;
constexpr int DemoBottom = 576;
