// Keys: the virtual-key codes that key and mouse messages carry, and the
// key state as the program's messages report it.
#pragma once
#include <cstdint>
#include "platform/key_codes.h"

namespace plat {

// Mouse-message key flags beyond the buttons (types.h has MK_LBUTTON, MK_RBUTTON).
constexpr std::uintptr_t MK_SHIFT = 0x0004;
constexpr std::uintptr_t MK_CONTROL = 0x0008;

// The state of a key as of the last message the program took from the queue
// (not the keyboard's state now): 0x80 set while it is down, 0x01 toggled at
// each press, sign-extended the way the window system returns it (a held
// key reads 0xFF80 or 0xFF81). Mouse buttons answer VK_LBUTTON, VK_RBUTTON.
// Codes outside 0..255 read 0. Called by elSystem::PollKey.
std::int16_t GetKeyState(int vk);

// A key change made by a program on the user's behalf (a key script, a pad):
// the window gets the messages a real press or release makes. Called by the
// runner between frames; before the window exists the changes wait for it.
void SendUserKey(int vk, bool down);

}  // namespace plat
