// elSound::Streaming once a frame with 8 streams playing, against copying
// the same bytes a frame and against the pack reads alone (the sound card's
// position moved by 1/60 s between calls); and the allocations Streaming
// makes meanwhile ("allocs" must stay 0).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "alloc_counter.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/wave.h"
#include "sound/sound.h"

namespace {

constexpr std::uint32_t kBytesPerSecond = 44100 * 4;
constexpr std::uint32_t kFrameBytes = kBytesPerSecond / 60;

// A program folder with a pack of eight ten-second entries, and the streams
// loaded from it and playing.
std::vector<int> StartStreams(int count) {
    static std::string folder;
    if (folder.empty()) {
        char tmpl[] = "/tmp/rapitum-stream-bench-XXXXXX";
        folder = mkdtemp(tmpl);
        std::filesystem::create_directory(folder + "/long");
        std::vector<std::uint8_t> samples(10 * kBytesPerSecond);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 7);
        plat::WaveFormat f{plat::WAVE_FORMAT_PCM, 2, 44100, kBytesPerSecond, 4, 16, 0};
        for (int i = 0; i < count; ++i) {
            std::string name = folder + "/long/S" + std::to_string(i) + ".WAV";
            plat::WriteWaveFile(name.c_str(), f, samples.data(), static_cast<std::uint32_t>(samples.size()));
        }
    }
    plat::SelectBackend(plat::Backend::Headless);
    plat::headless::Reset();
    plat::StartSoundCapture(0);
    plat::headless::SetProgramIn(folder);
    elSound::Init();
    elSound::ClearObjects();
    elSound::Convert("STREAMS.PAK", "long", 1);
    elSound::SetPack("STREAMS.PAK");
    std::vector<int> streams;
    for (int i = 0; i < count; ++i) {
        int o = elSound::LoadStream(("S" + std::to_string(i) + ".WAV").c_str(), 0);
        elSound::PlayLoop(o, 0);
        streams.push_back(o);
    }
    return streams;
}

// Where the card would be after `frame` frames of 1/60 s.
std::uint32_t CardPosition(long frame, std::uint32_t ring) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(frame) * kFrameBytes) % ring) / 4 * 4;
}

void BM_Streaming(benchmark::State& state) {
    std::vector<int> streams = StartStreams(static_cast<int>(state.range(0)));
    const std::uint32_t ring = elSound::SoundTable[streams[0]].Stream.BufferSize;
    long frame = 0, allocations = 0;
    for (auto _ : state) {
        ++frame;
        // The card moves on: its position set directly rather than by mixing,
        // which this does not measure.
        for (int o : streams) plat::SetSoundPosition(elSound::SoundTable[o].Buffers[0], CardPosition(frame, ring));
        long before = AllocationCount();
        benchmark::DoNotOptimize(elSound::Streaming());
        allocations += AllocationCount() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    elSound::Release();
}
BENCHMARK(BM_Streaming)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same bytes a frame through memcpy: the streams' data rate.
void BM_StreamingBaseline(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * kFrameBytes;
    std::vector<std::uint8_t> from(bytes * 120), to(bytes);
    long frame = 0;
    for (auto _ : state) {
        std::memcpy(to.data(), from.data() + (frame++ % 120) * bytes, bytes);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_StreamingBaseline)->Arg(8)->Unit(benchmark::kMicrosecond);

// What Streaming cannot do without: the pack read as it prescribes, each
// stream's next two seconds opened, read and closed every 120 frames, into
// memory of the same size (no ring, no bookkeeping, no float copy).
void BM_StreamingReadBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<int> streams = StartStreams(count);
    char native[1024];
    plat::ResolvePath(elSound::PackPath, native, sizeof native);
    const std::uint32_t half = elSound::SoundTable[streams[0]].Stream.HalfSize;
    std::vector<std::uint8_t> into(half);
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) {
            for (int o : streams) {
                const elSound::StreamState& st = elSound::SoundTable[o].Stream;
                benchmark::DoNotOptimize(plat::ReadFileAt(native, st.DataStart, into.data(), half));
            }
        }
    }
    elSound::Release();
}
BENCHMARK(BM_StreamingReadBaseline)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
