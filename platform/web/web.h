// The page's side of the web backend (web_library.js), called from the
// backend's files. Texts cross as UTF-8; pixels and samples through the heap.
#pragma once
#include <cstdint>

extern "C" {
// Whether a page is there (false under Node).
int web_has_page();
double web_now_ms();
// The window: its title and size in the page, and what the user did since
// the last call, one event at a time (0: none waiting).
void web_window_create(const char* titleUtf8, int width, int height);
void web_window_destroy();
int web_next_event(int* kind, int* a, int* b, int* c);
void web_set_cursor_visible(int visible);
int web_screen_width();
int web_screen_height();
void web_request_full_screen(int on);
// An 800 x 600 picture, bytes R G B A, drawn on the canvas.
void web_present(const std::uint8_t* rgba, int width, int height);
// The modal dialog: opened at once, answered later (0 while open).
void web_box_open(const char* textUtf8, const char* captionUtf8, int buttons);
int web_box_answer();
void web_beep();
// Pads, as the Gamepad API lists them: their count and one pad's state.
int web_pad_ids(int* ids, int max);
int web_pad_read(int id, int* axes, int* buttons);
// The sound card: the audio context's rate (0: none), started on the first
// key or click; it asks for blocks through web_audio_mix.
int web_audio_open();
void web_audio_close();
// Fonts: a canvas font for the family, size and style; the glyph is drawn
// into the page's scratch canvas and its coverage copied into out (at most
// outBytes); the box and advance in pixels. Returns false when it cannot fit.
int web_font_metrics(const char* familyUtf8, int pixelHeight, int bold, int italic, int* ascent, int* descent);
// The glyph turned counter-clockwise by tenths of a degree.
int web_glyph(const char* familyUtf8, int pixelHeight, int bold, int italic, int tenths, int codePoint,
              std::uint8_t* out, int outBytes, int* left, int* top, int* width, int* height, int* advance);
// The browser's major version, or Node's; 1 when it cannot be told.
int web_browser_version();
// One line to the console, once per run for each distinct text.
void web_console(const char* textUtf8);
}

// Called by the page's audio callback: the next frames of the mix, stereo
// floats, in a buffer of the backend's (returned).
extern "C" float* web_audio_mix(int frames);
