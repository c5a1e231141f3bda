// The colour-depth check before the screen starts: the offer of full screen.
#include <cstring>
#include "draw/display.h"
#include "system/errors.h"
#include "system/shell.h"
#include "system/value_files.h"

namespace elDraw {

namespace {

// Compares the display's bits per pixel with ColorDepth and, when a windowed run falls short,
// warns the user and may set elSystem::FullScreen to 1. DepthLevel gives the index into
// kColorCounts that words the warning; a refusal, or an empty settingName, ends in Shutdown and 0.
int DepthLevel(int depth) {
    switch (depth) {
        case 8: return 1;
        case 16: return 2;
        case 24:
        case 32: return 3;
        default: return 0;
    }
}

constexpr const char* kColorCounts[4] = {"16", "256", "65536", "1670万"};

}  // namespace

int CheckColorDepth(const char* settingName) {
    int level = DepthLevel(ColorDepth);
    // Level 0 has to leave here because level - 1 is an index below. Depth 16 has level 2, so its
    // message names 256 and 65536.
    if (level == 0 || elSystem::FullScreen == 1 || DisplayDepth() >= ColorDepth) return 1;

    elSystem::Message("　ウィンドウ状態で実行しようとしていますが、"
                      "画面が%s色以下に設定されています。\n"
                      "正しく動作させるには、%s色以上に設定するか、"
                      "フルスクリーンで実行させて下さい。",
                      kColorCounts[level - 1], kColorCounts[level]);
    bool yes = false;
    if (settingName[0] != 0) {
        yes = std::strcmp(settingName, "*") == 0 ? elSystem::Ask("フルスクリーンに切り換えますか？")
                                                 : elSystem::Ask("フルスクリーンに設定し直しますか？");
    }
    if (yes) {
        // A named setting keeps the answer for the next start.
        if (std::strcmp(settingName, "*") != 0) elSystem::SaveValue(settingName, 1);
        elSystem::FullScreen = 1;
        return 1;
    }
    elSystem::Shutdown();
    return 0;
}

}  // namespace elDraw
