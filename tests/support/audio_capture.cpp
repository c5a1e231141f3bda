/*
 * Makes tones and WAV images for tests to load, and measures what the headless card captured.
 * Tone16 and Tone8 share one sine generator and differ in the sample writer they hand it; Pcm
 * gives the matching format for WaveImage or WriteWave. The measures read the capture as
 * interleaved stereo, where two samples make a frame. A test can note CapturedFrames before it
 * plays something, then pass that as the start to Channel and give the result to Peak or
 * ZeroCrossings.
 */
#include "support/audio_capture.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <gtest/gtest.h>
#include "platform/audio.h"

namespace audiotest {
namespace {
// `put` must write exactly `bytes` bytes, since the buffer is sized and stepped by that number.
template <typename Put>
std::vector<std::uint8_t> Tone(int rate, int channels, double hz, double amplitude, double seconds, int bytes, Put put) {
    // A part frame is dropped: 11025 Hz for 0.5 s gives 5512 frames.
    std::size_t frames = static_cast<std::size_t>(rate * seconds);
    std::vector<std::uint8_t> out(frames * channels * bytes);
    for (std::size_t i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c) put(&out[(i * channels + c) * bytes], v);
    }
    return out;
}
}  // namespace

std::vector<std::uint8_t> Tone16(int rate, int channels, double hz, double amplitude, double seconds) {
    return Tone(rate, channels, hz, amplitude, seconds, 2, [](std::uint8_t* p, double v) {
        // Scaling by 32767 keeps full amplitude in range on both sides.
        int s = static_cast<int>(std::lround(v * 32767.0));
        p[0] = static_cast<std::uint8_t>(s & 0xFF);
        p[1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
    });
}

std::vector<std::uint8_t> Tone8(int rate, int channels, double hz, double amplitude, double seconds) {
    // Silence is 128 in unsigned samples, and full amplitude spans 1 to 255 without wrapping.
    return Tone(rate, channels, hz, amplitude, seconds, 1,
                [](std::uint8_t* p, double v) { *p = static_cast<std::uint8_t>(128 + std::lround(v * 127.0)); });
}

plat::WaveFormat Pcm(int rate, int channels, int bits) {
    std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    return plat::WaveFormat{plat::WAVE_FORMAT_PCM, static_cast<std::uint16_t>(channels),
                            static_cast<std::uint32_t>(rate), static_cast<std::uint32_t>(rate) * align, align,
                            static_cast<std::uint16_t>(bits), 0};
}

std::vector<std::uint8_t> WaveImage(const plat::WaveFormat& format, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> image(44);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    std::memcpy(&image[0], "RIFF", 4);
    // The 44 header bytes less the eight of the RIFF id and size.
    put32(4, static_cast<std::uint32_t>(36 + data.size()));
    std::memcpy(&image[8], "WAVEfmt ", 8);
    put32(16, 16);
    std::uint8_t block[plat::WaveFormatSize];
    plat::StoreWaveFormat(format, block);
    // Just the 16 bytes announced above; the extra-size field stays out.
    std::memcpy(&image[20], block, 16);
    std::memcpy(&image[36], "data", 4);
    put32(40, static_cast<std::uint32_t>(data.size()));
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

void WriteWave(const std::string& path, const plat::WaveFormat& format, const std::vector<std::uint8_t>& data) {
    // A failed ASSERT returns from this helper only, so the calling test runs on.
    ASSERT_TRUE(plat::WriteWaveFile(path.c_str(), format, data.data(), static_cast<std::uint32_t>(data.size())));
}

std::size_t CapturedFrames() {
    std::size_t n = 0;
    plat::SoundCaptureData(&n);
    return n / 2;
}

std::vector<int> Channel(int channel, std::size_t from, std::size_t count) {
    std::size_t n = 0;
    const std::int16_t* pcm = plat::SoundCaptureData(&n);
    std::vector<int> out;
    // Stops at the last whole frame, so the result can be shorter than `count`, or empty.
    for (std::size_t i = from; i < from + count && 2 * i + 1 < n; ++i) out.push_back(pcm[2 * i + channel]);
    return out;
}

int Peak(const std::vector<int>& samples) {
    // No samples also give 0, the same as silence.
    int peak = 0;
    for (int s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

int ZeroCrossings(const std::vector<int>& samples) {
    int crossings = 0, sign = 0;
    for (int s : samples) {
        int now = s > 0 ? 1 : (s < 0 ? -1 : 0);
        // Compares with the last non-zero sign: 5, 0, -3 counts once, 5, 0, 4 not at all.
        if (now != 0 && sign != 0 && now != sign) ++crossings;
        if (now != 0) sign = now;
    }
    return crossings;
}

long FirstLoud(int channel, std::size_t from, int level) {
    std::size_t n = 0;
    const std::int16_t* pcm = plat::SoundCaptureData(&n);
    for (std::size_t i = from; 2 * i + 1 < n; ++i) {
        // The level itself is not loud, and the frame returned counts from the start of the
        // capture, not from `from`.
        if (std::abs(pcm[2 * i + channel]) > level) return static_cast<long>(i);
    }
    return -1;
}

}  // namespace audiotest
