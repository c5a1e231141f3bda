// Enemy, item and shot tests: the real game on headless, with the test's temp
// dir as both the stage folder and the program folder, holding plain
// single-colour pictures so that what is drawn can be read off the back buffer.
#pragma once
#include <cstdint>
#include <functional>
#include "game_runner.h"
#include "support/headless_fixture.h"

// Colours of the test pictures (0xRRGGBB); the back buffer shows black elsewhere.
constexpr std::uint32_t BrawlerColour = 0xFF0000;
constexpr std::uint32_t ProwlerColour = 0x00FF00;
constexpr std::uint32_t ArcherColour = 0xFF00FF;
constexpr std::uint32_t SentryColour = 0x00FFFF;
constexpr std::uint32_t FireballColour = 0xFF8000;
constexpr std::uint32_t ArrowColour = 0xFFFFFF;
constexpr std::uint32_t ItemColour = 0x0000FF;
constexpr std::uint32_t BlowColour = 0xFFFF00;

class EnemyTest : public HeadlessTest {
protected:
    void SetUp() override;
    // Whether the back buffer shows something other than black at window (x, y).
    static bool Shows(int x, int y);

    // A stage whose start cell puts the hero at window (200, 200) in room
    // (roomX, roomY), no companions, open ground everywhere.
    StageFiles stage;
    void StartIn(int roomX, int roomY);

    // Kills an enemy after the first frame with `kill` and follows its 2 s of
    // dying: window point (x, y), 20 px inside its cell, shows it below 0.5 s
    // and between 1.0 and 1.5 s only; then `state` answers 0 and an item lies
    // where it was.
    void ExpectDyingBlinks(const std::function<void()>& kill, const std::function<int()>& state, int x, int y);
};

// Stage cell of a window position in room (roomX, roomY), for the attribute layer.
inline int StageColumn(int roomX, int windowX) { return (768 * roomX + windowX) / 8; }
inline int StageRow(int roomY, int windowY) { return (576 * roomY + windowY) / 8; }
