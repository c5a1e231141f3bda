// The pad as keys through the SDL backend, fed by an SDL virtual game
// controller plugged in while the window runs: the stick, A and Back arrive
// as the key messages the keyboard would send.
#include <gtest/gtest.h>
#include <SDL.h>
#include <vector>
#include "platform/desktop.h"
#include "platform/key_codes.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace {

std::intptr_t QuietProc(plat::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

// Pumps until a key message for vk arrives; its message, or 0.
std::uint32_t WaitKey(int vk) {
    for (int i = 0; i < 200; ++i) {
        for (plat::Msg m; plat::PeekMessage(&m, true);)
            if ((m.message == plat::WM_KEYDOWN || m.message == plat::WM_KEYUP) && m.wParam == static_cast<std::uintptr_t>(vk))
                return m.message;
        SDL_Delay(5);
    }
    return 0;
}

TEST(SdlPadKeys, AVirtualPadPressesTheGamesKeys) {
    ASSERT_TRUE(plat::SelectBackend(plat::Backend::Native));
    plat::RegisterWindowClass({0, QuietProc, "DEFAULT", "DEFAULT"});
    ASSERT_NE(plat::CreateMainWindow(0, "DEFAULT", "pad", 0, 100, 100, 806, 629), 0u);
    plat::EnablePadKeys(true);
    WaitKey(0);   // the pad keys start SDL's game controllers

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(WaitKey(plat::key_codes::VK_LEFT), plat::WM_KEYDOWN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(WaitKey(plat::key_codes::VK_LEFT), plat::WM_KEYUP);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(WaitKey('C'), plat::WM_KEYDOWN);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(WaitKey('C'), plat::WM_KEYUP);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, 1);
    EXPECT_EQ(WaitKey(plat::key_codes::VK_ESCAPE), plat::WM_KEYDOWN);
    // Pulled out while held: the key goes up.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(WaitKey(plat::key_codes::VK_ESCAPE), plat::WM_KEYUP);
    plat::ShutdownBackend();
}

}  // namespace
