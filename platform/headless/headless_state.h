// State shared by the headless backend's files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/headless/headless.h"

namespace plat::headless::detail {

struct Scheduled {
    std::uint32_t at;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

struct State {
    std::uint32_t now = 1000;
    int spinReads = 16;
    int readsSinceSleep = 0;
    std::uint32_t slept = 0;
    std::vector<Scheduled> scheduled;
    WindowState window{};
    int screenW = 1920, screenH = 1080;
    bool activateOnShow = true;
    std::vector<ShowCursorCall> cursorCalls;
    bool cursorVisible = true;
    Point cursor{0, 0};
    bool clipped = false;
    Rect clip{};
    std::vector<BoxRecord> boxes;
    std::vector<int> answers;
    std::uint32_t boxDuration = 0;
    int beeps = 0;
    std::vector<std::string> heldNames;
    std::string remoteClass, remoteTitle;
    int remoteRaises = 0;
    int screenSaver = 0;
    bool imeOn = true;
};

State& S();

}  // namespace plat::headless::detail
