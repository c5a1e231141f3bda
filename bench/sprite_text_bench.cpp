// A 60-character Japanese paragraph wrapped into three lines of a box:
// elDraw::SmoothText (its whole bracket, from the font to the end) against
// SDL2_ttf's TTF_RenderUTF8_Blended_Wrapped of the same text in the same
// face and size, wrapped at the same width, then SDL_BlitSurface onto the
// same back buffer. SDL2_ttf runs first; ours reports its time as a share
// of SDL2_ttf's from the same run (vs_sdl_ttf; the goal is 1.0 or less).
// The plain SpriteText is measured against the same peer for comparison.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include "draw/fonts.h"
#include "draw/sprite_text.h"
#include "malloc_counter.h"
#include "text_peer.h"

namespace {

using textpeer::Depth;
using textpeer::kDepths;

const char kTextCp932[] = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所でニャーニャー泣いていた事。";
const char* const kTextUtf8 = reinterpret_cast<const char*>(
    u8"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所でニャーニャー泣いていた事。");
// Ten characters on one line: the plain text's cost beyond the glyphs.
const char kShortCp932[] = "吾輩は猫である。名前";
const char* const kShortUtf8 = reinterpret_cast<const char*>(u8"吾輩は猫である。名前");
constexpr int kSize = 16;
// Twenty full-width characters a line.
constexpr int kLeft = 100, kTop = 100, kWidth = 20 * kSize + 1;

// The peer's time per depth, for the paragraph and for the short text.
double g_sdlTtfNs[2][std::size(kDepths)];
double& SdlTtfNs(const Depth& d, bool shortText) { return g_sdlTtfNs[shortText][d.depth == 16 ? 0 : 1]; }

void Report(benchmark::State& state, const Depth& d, double ns, long before, bool shortText) {
    textpeer::CountAllocations(state, before);
    if (SdlTtfNs(d, shortText) > 0) state.counters["vs_sdl_ttf"] = ns / SdlTtfNs(d, shortText);
}

void Smooth() {
    elDraw::SetSmoothFont(1, kSize);
    elDraw::SetTextColors(0xFFFFFF, 0x000000, 1);
    elDraw::SmoothText(kLeft, kTop, kLeft + kWidth, 600, kTextCp932, 0);
    elDraw::EndSmoothText();
}

void Plain() {
    elDraw::SetFont(1, kSize, 0, 0, 0, 0);
    elDraw::SetTextColors(0xFFFFFF, 0x000000, 1);
    elDraw::SpriteText(kLeft, kTop, kLeft + kWidth, 600, kTextCp932, 0);
    elDraw::EndText();
}

void PlainShort() {
    elDraw::SetFont(1, kSize, 0, 0, 0, 0);
    elDraw::SetTextColors(0xFFFFFF, 0x000000, 1);
    elDraw::SpriteText(kLeft, kTop, kLeft + kWidth, 600, kShortCp932, 0);
    elDraw::EndText();
}

template <void (*Render)(), bool ShortText = false>
void BM_Ours(benchmark::State& state, const Depth& d) {
    if (!textpeer::OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    for (int i = 0; i < 4; ++i) Render();
    // The same paragraph on the same three lines as the peer's.
    state.counters["chars"] = elDraw::CharBoxCount - 1;
    state.counters["lines"] = (elDraw::CharBoxes[0].Bottom - kTop) / kSize;
    long before = MallocCount();
    double ns = textpeer::TimedLoop(state, Render);
    Report(state, d, ns, before, ShortText);
}

template <bool ShortText = false>
void BM_SdlTtfWrapped(benchmark::State& state, const Depth& d) {
    TTF_Font* font = textpeer::OpenPeerFont(state, d, kSize);
    if (!font) return;
    SDL_Surface* back = textpeer::BackBufferSurface(d);
    const SDL_Color white{255, 255, 255, 255};
    int lines = 0;
    auto draw = [&] {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, ShortText ? kShortUtf8 : kTextUtf8, white, kWidth);
        SDL_Rect at{kLeft, kTop, 0, 0};
        SDL_BlitSurface(s, nullptr, back, &at);
        lines = s->h / TTF_FontLineSkip(font);
        SDL_FreeSurface(s);
    };
    for (int i = 0; i < 4; ++i) draw();
    state.counters["lines"] = lines;
    long before = MallocCount();
    SdlTtfNs(d, ShortText) = textpeer::TimedLoop(state, draw);
    textpeer::CountAllocations(state, before);
    SDL_FreeSurface(back);
    TTF_CloseFont(font);
}

int Register() {
    for (const Depth& d : kDepths) {
        const std::string tail = std::string("/") + d.name;
        benchmark::RegisterBenchmark(("BM_SdlTtfWrapped" + tail).c_str(), BM_SdlTtfWrapped<>, d);
        benchmark::RegisterBenchmark(("BM_SmoothText" + tail).c_str(), BM_Ours<Smooth>, d);
        benchmark::RegisterBenchmark(("BM_SpriteText" + tail).c_str(), BM_Ours<Plain>, d);
        benchmark::RegisterBenchmark(("BM_SdlTtfWrappedShort" + tail).c_str(), BM_SdlTtfWrapped<true>, d);
        benchmark::RegisterBenchmark(("BM_SpriteTextShort" + tail).c_str(), BM_Ours<PlainShort, true>, d);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
