// Runs the real game in process on the headless backend: the program's own
// runner with a key script, a fixed seed and a hook after every frame.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "runner/runner.h"

struct GameRun {
    int frames = 1;
    long long seed = 1;
    std::vector<runner::KeyEvent> keys = {};
    std::function<void(int frame)> afterFrame = {};
    std::string screenshot = {};   // PNG of the last frame, when set
};

// N frames with a hook after each.
inline GameRun Frames(int frames, std::function<void(int frame)> afterFrame = {}) {
    GameRun run;
    run.frames = frames;
    run.afterFrame = std::move(afterFrame);
    return run;
}

// Returns the number of frames that ran. The stage files are read from the
// current directory and the pictures from the program folder.
int RunGame(const GameRun& run);

// A stage of the game's four files, written into the current directory.
struct StageFiles {
    std::vector<std::int32_t> tiles, attributes, spawns;   // 216 rows of 288
    std::int32_t data[4] = {0, 0, 0, 0};
    bool writeTiles = true, writeAttributes = true, writeSpawns = true, writeData = true;

    StageFiles();
    std::int32_t& Tile(int c, int r) { return tiles[static_cast<std::size_t>(r) * 288 + c]; }
    std::int32_t& Attribute(int c, int r) { return attributes[static_cast<std::size_t>(r) * 288 + c]; }
    std::int32_t& Spawn(int c, int r) { return spawns[static_cast<std::size_t>(r) * 288 + c]; }
    void Write() const;
};
