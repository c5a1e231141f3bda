// What a player expects of a game on a Linux desktop, around the framework's
// window and keys: the window's icon and class, its size at start and full
// screen, a screenshot key, extra keys for the game's keys, and a game pad
// that presses keys. A window shows the picture at the largest whole
// multiple that fits it (less than 1x scales down), full screen at the
// largest size of its shape that fits (or whole multiples, as set); sharp,
// with black bars. Alt+Enter and F11 switch between the window and full
// screen. The framework sees none of it: an 800 x 600 client and key
// messages.
#pragma once

namespace plat {

// The window's icon (a BMP by its Windows-style name, transparent where it has
// its top-left colour) and the class name desktops group it by. Called by the
// programs' entry before the backend is selected.
void SetWindowIdentity(const char* iconFile, const char* className);
// The window's size at start as a whole multiple of its client (0: the
// largest that fits the desktop), and whether it starts in full screen.
// Called by the program's settings before WinMain. The window never starts
// larger than the desktop's work area.
void SetWindowStart(int scale, bool fullScreen);
// How full screen shows the picture: Fit, the largest size of the picture's
// shape that fits the screen (1.8x on 1920 x 1080), or Integer, the largest
// whole multiple. Called by the program's settings.
enum class Scaling { Fit, Integer };
void SetFullScreenScaling(Scaling scaling);
// What F12 does; null leaves F12 an ordinary key. Called by the programs' entry.
void SetScreenshotKey(void (*save)());

// An extra key for a game key: `from` pressed or released arrives as `to`
// (0 removes the binding). Called by the program's settings.
void BindKey(int from, int to);

// A connected game controller as keys: its d-pad and left stick press the
// arrow keys, its buttons the keys set here (0: none), delivered as key
// messages exactly as the keyboard's. Off until a program turns it on.
enum PadButton { PadA, PadB, PadX, PadY, PadBack, PadLeftShoulder, PadRightShoulder, PadButtonCount };
void SetPadKey(PadButton button, int vk);
// Whether the d-pad and the left stick press the arrows (on unless turned off).
void SetPadArrows(bool on);
// Called by the game's entry; the demo reads its pads as joysticks instead.
void EnablePadKeys(bool on);

}  // namespace plat
