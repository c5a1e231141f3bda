// State shared by the headless backend's files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/headless/headless.h"
#include "platform/system_info.h"

namespace plat::headless::detail {

// A user action goes through the core's key and mouse reporting at delivery,
// as the SDL backend's events do; a plain message is posted as it is.
enum class EventKind { Message, Key, MouseMove, MouseButton };

struct Scheduled {
    std::uint32_t at;
    std::uint32_t message;   // Key: 1 down, 0 up; MouseButton: 1 down, 0 up, 2 double click
    std::uintptr_t wParam;   // Key: the code; MouseButton: the button
    std::intptr_t lParam;    // MouseMove: the client position
    EventKind kind = EventKind::Message;
};

struct Joystick {
    int id;
    int x, y;   // SDL's units, as the real backend reads them
    bool buttons[4];
    bool back, leftShoulder, rightShoulder;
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
    unsigned buttonsHeld = 0;   // bit 0 left, bit 1 right: the window keeps the mouse meanwhile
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
    std::vector<Joystick> joysticks;
    int nextJoystickId = 0;
    int joystickStarts = 0;
    // Local time: seconds of the calendar (read as UTC, so no zone applies)
    // at clock reading localTimeAt.
    std::int64_t localTime = 1073206800;   // 2004-01-04 09:00:00, a Sunday
    std::uint32_t localTimeAt = 1000;
    std::uint64_t freeDisk = 8ull << 30;
    std::uint64_t memory = 2ull << 30;
    OsVersionInfo version{sizeof(OsVersionInfo), 6, 1, 0, VER_PLATFORM_LINUX};
};

State& S();
// Hands a scheduled user action to the core (headless_input.cpp).
void DeliverInput(const Scheduled& event);
// The virtual clock moved: the sound card takes the mix up to now (headless_audio.cpp).
void AudioClockMoved();

}  // namespace plat::headless::detail
