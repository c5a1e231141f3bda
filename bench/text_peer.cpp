#include "text_peer.h"
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "draw/display.h"
#include "malloc_counter.h"
#include "platform/core/font_internal.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "system/shell.h"

namespace textpeer {

double NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);   // <chrono> does not build for the CP932 execution set
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

bool OpenScreen(int depth) {
    static int open = 0;
    if (open == depth) return true;
    if (open) elDraw::Release();
    plat::SelectBackend(plat::Backend::Headless);
    plat::SetWindowedDepth(depth);
    static bool window = false;
    if (!window) {
        plat::WindowClass wc{0, plat::DefWindowProc, "DEFAULT", "DEFAULT"};
        plat::RegisterWindowClass(wc);
        elSystem::MainWindow = plat::CreateMainWindow(0, "DEFAULT", "bench", plat::WS_CAPTION, 0, 0, 806, 629);
        window = true;
    }
    // Windowed: a full-screen display would keep its 16-bit mode whatever depth is asked.
    elSystem::FullScreen = 0;
    open = elDraw::Screen(800, 600, 1) ? depth : 0;
    // A game clears its back buffer each frame: a never-written one is the
    // system's shared zero page, where each masked vector store that writes
    // nothing costs a processor assist that no frame pays.
    if (open) plat::Blt(elDraw::BackBuffer, nullptr, nullptr, nullptr, plat::DDBLT_COLORFILL | plat::DDBLT_WAIT, 0);
    return open == depth;
}

Face GothicFace(int height) {
    Face face{};
    plat::LogFont logFont{};
    logFont.height = height;
    logFont.weight = plat::FW_NORMAL;
    logFont.charSet = plat::SHIFTJIS_CHARSET;
    std::strcpy(logFont.faceName, "標準ゴシック");
    plat::FontHandle h = plat::CreateFont(logFont);
    plat::detail::Font* f = plat::detail::FontFor(h);
    // The FreeType rasteriser's face behind the font.
    const FT_Face ft = static_cast<FT_Face>(f->face);
    face.ppem = ft->size->metrics.y_ppem;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(ft->family_name));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        std::snprintf(face.file, sizeof face.file, "%s", reinterpret_cast<const char*>(file));
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(want);
    plat::DeleteFont(h);
    return face;
}

TTF_Font* OpenPeerFont(benchmark::State& state, const Depth& d, int height) {
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return nullptr;
    }
    Face face = GothicFace(height);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        state.SkipWithError("TTF_Init");
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(face.file, face.ppem);
    // A failed open still returns null, which callers test; otherwise they close the font.
    if (!font) state.SkipWithError("TTF_OpenFont");
    return font;
}

// Call after the timed loop, with a count taken just before it.
void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_call"] =
        static_cast<double>(MallocCount() - before) / static_cast<double>(state.iterations());
}

SDL_Surface* BackBufferSurface(const Depth& d) {
    plat::LockedRect locked{};
    plat::Lock(elDraw::BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked);
    plat::Unlock(elDraw::BackBuffer);   // the headless back buffer's memory stays where it is
    // The surface borrows the pixels, so freeing it leaves the back buffer intact.
    return SDL_CreateRGBSurfaceWithFormatFrom(locked.bits, 800, 600, d.depth, locked.pitch, d.sdlFormat);
}

}  // namespace textpeer
