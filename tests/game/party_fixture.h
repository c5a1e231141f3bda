// The hero and the companions on an empty stage of their own: the game runs
// in process, the test places the party after the first frame and reads the
// records after every frame.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "game/companions.h"
#include "game/maths.h"
#include "game/player.h"
#include "game/stage.h"
#include "game_runner.h"
#include "support/headless_fixture.h"

constexpr int VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkV = 'V', VkC = 'C';
constexpr float Step60 = 0.016666668f;   // the game's fixed frame time

// The frames a timer that adds the frame time each frame takes to pass
// `seconds` (the game's timers act on the frame their sum exceeds it).
inline int FramesToPass(float seconds) {
    float t = 0;
    int n = 0;
    while (!(t > seconds)) t += Step60, ++n;
    return n;
}

class PartyTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MakeTempDir();
        // The hero starts and the three companions wait in room (0, 0) until a
        // test moves them.
        stage.Spawn(40, 30) = 1;
        stage.Spawn(10, 60) = 2;
        stage.Spawn(20, 60) = 3;
        stage.Spawn(30, 60) = 4;
    }

    // Starts in room (rx, ry) with the hero's start cell in it.
    void StartInRoom(int rx, int ry) {
        stage.Spawn(40, 30) = 0;
        stage.Spawn(rx * RoomColumns + 40, ry * RoomRows + 30) = 1;
        stage.data[0] = rx;
        stage.data[1] = ry;
    }

    void Press(int frame, int vk) { keys.push_back({frame, vk, true}); }
    void Release(int frame, int vk) { keys.push_back({frame, vk, false}); }

    // Runs `frames` frames; `place` runs after frame 0, `watch` after every later frame.
    void Run(int frames, const std::function<void()>& place, const std::function<void(int)>& watch) {
        stage.Write();
        GameRun run;
        run.frames = frames;
        run.keys = keys;
        run.screenshot = screenshot;
        run.afterFrame = [&](int frame) {
            if (frame == 0) {
                if (place) place();
            } else if (watch) {
                watch(frame);
            }
        };
        RunGame(run);
    }

    static void HeroAt(float x, float y) {
        Hero.X = x;
        Hero.Y = y;
    }
    // Puts companion i's centre at (cx, cy).
    static void CompanionAt(int i, float cx, float cy) {
        Companions[i].X = cx - 28;
        Companions[i].Y = cy - 28;
    }
    static float HeroDistance(int i) {
        return Distance(Hero.X + 48 - (Companions[i].X + 28), Hero.Y + 48 - (Companions[i].Y + 28));
    }
    // Sends companions 1 and 2 far off so that only companion 0 takes part.
    static void OnlyCompanionZero() {
        CompanionState[1] = CompanionState[2] = CompanionAbsent;
    }

    StageFiles stage;
    std::vector<runner::KeyEvent> keys;
    std::string screenshot;   // a PNG of the last frame, when set
};
