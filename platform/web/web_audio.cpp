// The sound card of a page: the page's audio context pulls blocks of the
// mix through web_audio_mix. The page runs one thread, and the program is
// suspended only between its calls, so no lock is needed.
#include <emscripten.h>
#include "platform/core/backend.h"
#include "platform/web/web.h"

namespace plat::web {
namespace {

constexpr int kMaxFrames = 8192;
float g_block[kMaxFrames * 2];
bool g_open = false;

struct PageAudio final : plat::detail::AudioService {
    bool Open(int* rate) override {
        const int r = web_audio_open();
        if (r <= 0) return false;
        *rate = r;
        g_open = true;
        return true;
    }
    void Close() override {
        if (g_open) web_audio_close();
        g_open = false;
    }
    void Lock() override {}
    void Unlock() override {}
};

}  // namespace

plat::detail::AudioService* Audio() {
    static PageAudio service;
    return &service;
}

}  // namespace plat::web

EMSCRIPTEN_KEEPALIVE extern "C" float* web_audio_mix(int frames) {
    using namespace plat::web;
    if (frames > kMaxFrames) frames = kMaxFrames;
    if (g_open) plat::detail::MixAudio(g_block, frames);
    else for (int i = 0; i < frames * 2; ++i) g_block[i] = 0;
    return g_block;
}
