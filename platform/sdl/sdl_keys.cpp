// SDL scancodes to virtual-key codes.
#include "platform/sdl/sdl_keys.h"
#include "platform/keyboard.h"

namespace plat::sdl {

// Turns the physical key of an SDL key event into the Windows virtual-key code that the window's
// Translate hands on to PostKey. It works from the scancode alone and keeps no state, so the
// layout, the modifiers and the lock keys do not change the result, and a press and its release
// give the same code. Runs of keys that lie in the same order on both sides are mapped by offset
// first; the switch takes the rest one by one. Several scancodes may share one code, so the
// mapping cannot be reversed.
int VirtualKey(const SDL_Keysym& key) {
    const SDL_Scancode sc = key.scancode;
    // Letters and digits by position, so a non-US layout still gives the game its V and C.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, while the character codes place it before 1, so 0 needs its own line.
    // The third key gives '1' + 2, which is '3'.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    // F13 to F24 are a second run in SDL, not adjacent to F12, so one offset could not cover both.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return VK_F13 + (sc - SDL_SCANCODE_F13);
    // The keypad's 0 also follows its 9 in SDL and is left to the switch. Keypad 7 gives
    // VK_NUMPAD0 + 1 + 6, the code of numpad 7, whether Num Lock is on or off.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_CLEAR: case SDL_SCANCODE_KP_CLEAR: return VK_CLEAR;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_RETURN2: case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    // Shift, Control and Alt lose their side here, as in Windows key messages, which carry the
    // general codes; the two Windows keys further down keep theirs.
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_CANCEL: return VK_CANCEL;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_LANG1: return VK_KANA;
    case SDL_SCANCODE_LANG2: return VK_KANJI;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    // The Japanese conversion keys, which SDL knows only by their international numbers.
    case SDL_SCANCODE_INTERNATIONAL4: return VK_CONVERT;
    case SDL_SCANCODE_INTERNATIONAL5: return VK_NONCONVERT;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_SELECT: return VK_SELECT;
    case SDL_SCANCODE_EXECUTE: return VK_EXECUTE;
    case SDL_SCANCODE_PRINTSCREEN: case SDL_SCANCODE_SYSREQ: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_HELP: return VK_HELP;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    case SDL_SCANCODE_APPLICATION: case SDL_SCANCODE_MENU: return VK_APPS;
    case SDL_SCANCODE_SLEEP: return VK_SLEEP;
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_COMMA: return VK_SEPARATOR;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_AC_BACK: return VK_BROWSER_BACK;
    // The browser codes are consecutive in Windows, in the order back, forward, refresh, stop,
    // search, favourites, home, so each is an offset from the first. The volume, media and launch
    // groups below are built the same way, and their offsets must keep the Windows order.
    case SDL_SCANCODE_AC_FORWARD: return VK_BROWSER_BACK + 1;
    case SDL_SCANCODE_AC_REFRESH: return VK_BROWSER_BACK + 2;
    case SDL_SCANCODE_AC_STOP: return VK_BROWSER_BACK + 3;
    case SDL_SCANCODE_AC_SEARCH: return VK_BROWSER_BACK + 4;
    case SDL_SCANCODE_AC_BOOKMARKS: return VK_BROWSER_BACK + 5;
    case SDL_SCANCODE_AC_HOME: return VK_BROWSER_BACK + 6;
    case SDL_SCANCODE_MUTE: case SDL_SCANCODE_AUDIOMUTE: return VK_VOLUME_MUTE;
    case SDL_SCANCODE_VOLUMEDOWN: return VK_VOLUME_MUTE + 1;
    case SDL_SCANCODE_VOLUMEUP: return VK_VOLUME_MUTE + 2;
    case SDL_SCANCODE_AUDIONEXT: return VK_MEDIA_NEXT_TRACK;
    case SDL_SCANCODE_AUDIOPREV: return VK_MEDIA_NEXT_TRACK + 1;
    case SDL_SCANCODE_AUDIOSTOP: return VK_MEDIA_NEXT_TRACK + 2;
    case SDL_SCANCODE_AUDIOPLAY: return VK_MEDIA_NEXT_TRACK + 3;
    case SDL_SCANCODE_MAIL: return VK_LAUNCH_MAIL;
    case SDL_SCANCODE_MEDIASELECT: return VK_LAUNCH_MAIL + 1;
    case SDL_SCANCODE_APP1: return VK_LAUNCH_MAIL + 2;
    case SDL_SCANCODE_APP2: return VK_LAUNCH_MAIL + 3;
    // Punctuation goes by position too: these are the keys at the US places, whatever character
    // the user's layout prints on them.
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    // The backslash key has other scancodes on ISO and Japanese keyboards, and all three give the
    // one code.
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: case SDL_SCANCODE_INTERNATIONAL3:
        return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    // The extra key of ISO keyboards beside the left Shift, and the extra Japanese key beside the
    // right one.
    case SDL_SCANCODE_NONUSBACKSLASH: case SDL_SCANCODE_INTERNATIONAL1: return VK_OEM_102;
    // Translate does not test for 0, so an unmapped key still reaches PostKey, with code 0.
    default: return 0;
    }
}

}  // namespace plat::sdl
