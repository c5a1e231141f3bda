// Key and mouse messages as the layer posts them for what the user does, the
// key state as of the last message taken, and the SDL key map.
#include <gtest/gtest.h>
#include <vector>
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/window.h"
#include "support/headless_fixture.h"

namespace hl = plat::headless;

namespace {

// Answers 0 to every message and passes nothing on to DefWindowProc. The tests below read the
// queue themselves with PeekMessage and never dispatch, so what they check comes from the queue
// and the key state, not from this procedure.
std::intptr_t QuietProc(plat::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

// Gives each test one window to receive input. Tests put input in through the headless calls, take
// the resulting messages in order, and compare them or the key state between takes.
class KeyboardTest : public HeadlessTest {
protected:
    // The base setup must come first, since the class and window are made on top of it. One test
    // also calls this directly, to start each of its cases over.
    void SetUp() override {
        HeadlessTest::SetUp();
        plat::RegisterWindowClass({0, QuietProc, "DEFAULT", "DEFAULT"});
        window_ = plat::CreateMainWindow(0, "DEFAULT", "t", 0, 100, 100, 806, 629);
        ASSERT_NE(window_, 0u);
    }
    // Every waiting message, taken in order.
    std::vector<plat::Msg> TakeAll() {
        std::vector<plat::Msg> out;
        // Passing true removes the message from the queue, which is what lets the loop end. It
        // also moves the key state forward, so after TakeAll the state reflects all the input
        // queued so far.
        for (plat::Msg m; plat::PeekMessage(&m, true);) out.push_back(m);
        return out;
    }
    // Tests bit 7 alone, which is enough because a held key reads 0xFF80 or 0xFF81. A released key
    // with its toggle set reads 1, and 1 & 0x80 is 0.
    static bool Down(int vk) { return (plat::GetKeyState(vk) & 0x80) != 0; }

    plat::WindowHandle window_ = 0;
};

// lParam is held in 32 bits although a message carries a pointer-sized one. A release has bit 31
// set, and comparing the low 32 bits gives the same answer whether or not the wide value was
// sign-extended.
struct Expected {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::uint32_t lParam;
};

void ExpectMessages(const std::vector<plat::Msg>& got, const std::vector<Expected>& want) {
    // The size check has to be fatal: it leaves this helper before the loop can index past the end
    // of got. It doesn't stop the calling test, which goes on after the call.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].message, want[i].message);
        EXPECT_EQ(got[i].wParam, want[i].wParam);
        EXPECT_EQ(static_cast<std::uint32_t>(got[i].lParam), want[i].lParam);
    }
}

// Flags in the upper bits of a key message's lParam; the low bits hold the repeat count. kUp sets
// bits 30 and 31 together, because a key being released was down before. A release under Alt is
// therefore kAlt | kUp | 1, or 0xE0000001.
constexpr std::uint32_t kAlt = 1u << 29, kWasDown = 1u << 30, kUp = 0xC0000000u;

TEST_F(KeyboardTest, StateFollowsTheMessagesTakenNotTheKeyboard) {
    // Three events wait before any is taken, so the physical key is down while the reported state
    // still has to pass through down, up and down again.
    hl::KeyDown('A');
    hl::KeyUp('A');
    hl::KeyDown('A');
    plat::Msg m{};
    ASSERT_TRUE(plat::PeekMessage(&m, false));   // looking changes nothing
    EXPECT_FALSE(Down('A'));
    ASSERT_TRUE(plat::PeekMessage(&m, true));
    EXPECT_EQ(m.message, plat::WM_KEYDOWN);
    EXPECT_TRUE(Down('A'));   // released by now, but its release is still queued
    // The high bits say held and bit 0 is the toggle, which flips on each press and not on
    // release. The first press gives 0xFF81, the release leaves 1, and the second press flips the
    // toggle back to give 0xFF80.
    EXPECT_EQ(plat::GetKeyState('A'), static_cast<std::int16_t>(0xFF81));
    ASSERT_TRUE(plat::PeekMessage(&m, true));
    EXPECT_EQ(m.message, plat::WM_KEYUP);
    EXPECT_FALSE(Down('A'));
    EXPECT_EQ(plat::GetKeyState('A'), 1);   // toggled by one press
    ASSERT_TRUE(plat::PeekMessage(&m, true));
    EXPECT_EQ(plat::GetKeyState('A'), static_cast<std::int16_t>(0xFF80));
    // Codes just outside 0 to 255 read as 0, neither down nor toggled.
    EXPECT_EQ(plat::GetKeyState(-1), 0);
    EXPECT_EQ(plat::GetKeyState(256), 0);
}

TEST_F(KeyboardTest, RepeatsSetBit30AndUntakenRepeatsAreCounted) {
    hl::KeyDown(plat::VK_RIGHT);
    hl::KeyRepeat(plat::VK_RIGHT, 3);
    hl::KeyUp(plat::VK_RIGHT);
    hl::KeyDown(plat::VK_RIGHT);
    // The three repeats were not taken in between, so they arrive as one message with count 3 and
    // bit 30 set. The press after the release has bit 30 clear again.
    ExpectMessages(TakeAll(), {{plat::WM_KEYDOWN, plat::VK_RIGHT, 1},
                               {plat::WM_KEYDOWN, plat::VK_RIGHT, kWasDown | 3},
                               {plat::WM_KEYUP, plat::VK_RIGHT, kUp | 1},
                               {plat::WM_KEYDOWN, plat::VK_RIGHT, 1}});
    hl::KeyRepeat(plat::VK_RIGHT);
    ExpectMessages(TakeAll(), {{plat::WM_KEYDOWN, plat::VK_RIGHT, kWasDown | 1}});
    hl::KeyRepeat(plat::VK_RIGHT);   // the last one was taken: a message of its own
    ExpectMessages(TakeAll(), {{plat::WM_KEYDOWN, plat::VK_RIGHT, kWasDown | 1}});
}

TEST_F(KeyboardTest, AltCombinationsF10AndAltGrAsTheWindowSystemSendsThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> keys;   // code, down
        std::vector<Expected> messages;
    };
    // An Alt press or a key under Alt is a SYS message, but with Ctrl held the same keys are plain
    // ones that still carry kAlt. F10 is a SYS message without kAlt. Alt's own release is plain
    // once another key was pressed under it, and Print Screen reports only its release.
    const Case cases[] = {
        {"Alt alone", {{plat::VK_MENU, true}, {plat::VK_MENU, false}},
         {{plat::WM_SYSKEYDOWN, plat::VK_MENU, kAlt | 1}, {plat::WM_SYSKEYUP, plat::VK_MENU, kAlt | kUp | 1}}},
        {"Alt+F4",
         {{plat::VK_MENU, true}, {plat::VK_F4, true}, {plat::VK_F4, false}, {plat::VK_MENU, false}},
         {{plat::WM_SYSKEYDOWN, plat::VK_MENU, kAlt | 1},
          {plat::WM_SYSKEYDOWN, plat::VK_F4, kAlt | 1},
          {plat::WM_SYSKEYUP, plat::VK_F4, kAlt | kUp | 1},
          {plat::WM_KEYUP, plat::VK_MENU, kUp | 1}}},
        {"F10", {{plat::VK_F10, true}, {plat::VK_F10, false}},
         {{plat::WM_SYSKEYDOWN, plat::VK_F10, 1}, {plat::WM_SYSKEYUP, plat::VK_F10, kUp | 1}}},
        {"Ctrl+Alt+Q",
         {{plat::VK_CONTROL, true}, {plat::VK_MENU, true}, {'Q', true}, {'Q', false}},
         {{plat::WM_KEYDOWN, plat::VK_CONTROL, 1},
          {plat::WM_KEYDOWN, plat::VK_MENU, kAlt | 1},
          {plat::WM_KEYDOWN, 'Q', kAlt | 1},
          {plat::WM_KEYUP, 'Q', kAlt | kUp | 1}}},
        {"Print Screen", {{plat::VK_SNAPSHOT, true}, {plat::VK_SNAPSHOT, false}},
         {{plat::WM_KEYUP, plat::VK_SNAPSHOT, kUp | 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over with no keys held. The Ctrl+Alt+Q case never releases Ctrl or Alt, and left
        // down they would change the messages of the case after it.
        SetUp();
        for (auto [vk, down] : c.keys) down ? hl::KeyDown(vk) : hl::KeyUp(vk);
        ExpectMessages(TakeAll(), c.messages);
    }
}

TEST_F(KeyboardTest, MouseMessagesCarryClientPositionAndButtonFlags) {
    // Of these calls, the first move and the last two leave no message: they fall outside the
    // client with no button held. The double click alone makes four, so eight are expected in
    // total.
    hl::MouseMove(-5, 10);   // outside the client: another window's
    hl::MouseMove(30, 40);
    hl::DoubleClick(1);
    hl::ButtonDown(2);
    hl::MouseMove(900, 700);   // the window keeps the mouse while a button is held
    hl::ButtonUp(2);
    hl::MouseMove(901, 701);
    hl::ButtonDown(1);
    const std::uint32_t at = static_cast<std::uint32_t>(plat::MakeLParam(30, 40));
    const std::uint32_t far = static_cast<std::uint32_t>(plat::MakeLParam(900, 700));
    ExpectMessages(TakeAll(), {{plat::WM_MOUSEMOVE, 0, at},
                               {plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, at},
                               {plat::WM_LBUTTONUP, 0, at},
                               {plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, at},
                               {plat::WM_LBUTTONUP, 0, at},
                               {plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, at},
                               {plat::WM_MOUSEMOVE, plat::MK_RBUTTON, far},
                               {plat::WM_RBUTTONUP, 0, far}});
    EXPECT_FALSE(Down(plat::VK_RBUTTON));
}

TEST_F(KeyboardTest, ButtonStateFollowsTheMessagesTaken) {
    hl::MouseMove(5, 5);
    hl::ButtonDown(1);
    hl::KeyDown(plat::VK_SHIFT);
    hl::MouseMove(6, 6);
    plat::Msg m{};
    // Stops right after the button press is taken, with the Shift press and the second move still
    // queued. An empty queue ends the loop too, so a missing press fails the checks below instead
    // of hanging.
    while (plat::PeekMessage(&m, true) && m.message != plat::WM_LBUTTONDOWN) {
    }
    EXPECT_TRUE(Down(plat::VK_LBUTTON));
    EXPECT_FALSE(Down(plat::VK_SHIFT));
    auto rest = TakeAll();
    ASSERT_EQ(rest.size(), 2u);
    // The second of the two remaining messages is the move. Its flags include Shift because the
    // Shift press was queued ahead of it.
    EXPECT_EQ(rest[1].wParam, plat::MK_LBUTTON | plat::MK_SHIFT);
    EXPECT_TRUE(Down(plat::VK_SHIFT));
}

TEST(SdlKeyMap, GivesTheVirtualKeyCodes) {
    struct Row { SDL_Scancode sc; int vk; };
    // SDL numbers its digits 1 to 9 and then 0, on the main row and the keypad alike, while
    // virtual keys start at 0. Both ends are listed to catch a map that is off by one. Both Enter
    // keys share one code, as do both Alt keys.
    const Row rows[] = {
        {SDL_SCANCODE_LEFT, plat::VK_LEFT},     {SDL_SCANCODE_UP, plat::VK_UP},
        {SDL_SCANCODE_RIGHT, plat::VK_RIGHT},   {SDL_SCANCODE_DOWN, plat::VK_DOWN},
        {SDL_SCANCODE_A, 'A'},                  {SDL_SCANCODE_V, 'V'},
        {SDL_SCANCODE_Z, 'Z'},                  {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},                  {SDL_SCANCODE_RETURN, plat::VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, plat::VK_RETURN}, {SDL_SCANCODE_SPACE, plat::VK_SPACE},
        {SDL_SCANCODE_ESCAPE, plat::VK_ESCAPE}, {SDL_SCANCODE_LALT, plat::VK_MENU},
        {SDL_SCANCODE_RALT, plat::VK_MENU},     {SDL_SCANCODE_F1, plat::VK_F1},
        {SDL_SCANCODE_F12, plat::VK_F12},       {SDL_SCANCODE_F24, 0x87},
        {SDL_SCANCODE_PRINTSCREEN, plat::VK_SNAPSHOT}, {SDL_SCANCODE_KP_0, plat::VK_NUMPAD0},
        {SDL_SCANCODE_KP_9, plat::VK_NUMPAD0 + 9}, {SDL_SCANCODE_INTERNATIONAL3, plat::VK_OEM_5},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (Row r : rows) {
        SDL_Keysym k{};
        // Only the scancode is filled in and the rest stays zero, so the result has to come from
        // the scancode alone.
        k.scancode = r.sc;
        EXPECT_EQ(plat::sdl::VirtualKey(k), r.vk) << SDL_GetScancodeName(r.sc);
    }
}

}  // namespace
