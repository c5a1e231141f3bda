// Loading an 800 x 600 picture from a pack against loading the same picture
// from its 24-bit BMP file, both through the framework in the same process.
// bench/ratios.py prints the ratio of the pair.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/packs.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "system/shell.h"

// The framework's loop wants a game; nothing here runs it.
void GameInit() {}
void GameFrame() {}

namespace {

struct Format {
    const char* name;
    int depth;
};
const Format kFormats[] = {{"565", 16}, {"8888", 32}};
constexpr int kW = 800, kH = 600;

// A picture with gradients and fine detail, so neither file compresses to nothing.
std::uint32_t Colour(int x, int y) {
    const std::uint32_t n = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) >> 24;
    return (x * 255 / kW) | ((y * 255 / kH) << 8) | (((n + x + y) & 0xFF) << 16);
}

bool WriteBmp(const std::string& path) {
    const int row = (kW * 3 + 3) & ~3;
    std::vector<std::uint8_t> f(54 + static_cast<std::size_t>(row) * kH, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kW);
    put32(22, kH);
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &f[54 + static_cast<std::size_t>(row) * (kH - 1 - y) + 3 * x];
            const std::uint32_t c = Colour(x, y);
            p[0] = static_cast<std::uint8_t>(c >> 16);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c);
        }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(f.data(), 1, f.size(), out) == f.size();
    return std::fclose(out) == 0 && ok;
}

// A program folder holding BMP\big.bmp and, converted from it, big.pak;
// removed when the run ends.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        char tmpl[] = "/tmp/rapitum-pack-bench-XXXXXX";
        if (const char* dir = ::mkdtemp(tmpl)) path = dir;
        if (path.empty()) return;
        std::filesystem::create_directory(path + "/BMP");
        if (!WriteBmp(path + "/BMP/big.bmp")) path.clear();
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

const std::string& Folder() {
    static BenchFolder folder;
    return folder.path;
}

bool OpenScreen(int depth) {
    elDraw::Release();
    plat::SelectBackend(plat::Backend::Headless);
    plat::headless::Reset();
    elSystem::InitGlobals();
    plat::headless::SetProgramIn(Folder(), "bench");
    plat::SetWindowedDepth(depth);
    plat::RegisterWindowClass(plat::WindowClass{0, elSystem::WindowProc, "DEFAULT", "DEFAULT"});
    elSystem::FullScreen = 0;
    elSystem::MainWindow = plat::CreateMainWindow(0, "DEFAULT", "bench", plat::WS_CAPTION, 0, 0, 806, 629);
    return elSystem::MainWindow && elDraw::Screen(800, 600, 1) == 1;
}

// The pack is made once, by the framework's own converter on a 32-bit display.
bool MakePack() {
    static const bool made = !Folder().empty() && OpenScreen(32) && elDraw::Convert("big.pak", "BMP", 1) == 1;
    return made;
}

template <typename Load>
void Loads(benchmark::State& state, const Format& f, Load load) {
    if (!MakePack() || !OpenScreen(f.depth)) {
        state.SkipWithError("no screen or no pack");
        return;
    }
    elDraw::SetPackFile("big.pak");
    for (auto _ : state) {
        const int object = load();
        if (object == 0) {
            state.SkipWithError("the picture did not load");
            break;
        }
        elDraw::ReleaseObject(object);
    }
    if (!plat::headless::Boxes().empty()) state.SkipWithError("an error box was shown");
    state.SetItemsProcessed(state.iterations() * kW * kH);
    elDraw::Release();
}

void LoadPack(benchmark::State& state, Format f) {
    Loads(state, f, [] { return elDraw::LoadPack("BIG.BMP", 2); });
}

void LoadObject(benchmark::State& state, Format f) {
    Loads(state, f, [] { return elDraw::LoadObject("BMP\\big.bmp", 2); });
}

const bool kRegistered = [] {
    for (const Format& f : kFormats) {
        benchmark::RegisterBenchmark((std::string("BM_LoadPack/") + f.name).c_str(), LoadPack, f);
        benchmark::RegisterBenchmark((std::string("BM_LoadObject/") + f.name).c_str(), LoadObject, f);
    }
    return true;
}();

}  // namespace
