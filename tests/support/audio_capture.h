// Test sounds and what the headless sound card was given: tones to load,
// and the measures the tests compare (peak, zero crossings) on one channel
// of the capture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/wave.h"

namespace audiotest {

// A sine of `hz` at `amplitude` (0..1) in 16-bit little-endian samples,
// every channel the same.
std::vector<std::uint8_t> Tone16(int rate, int channels, double hz, double amplitude, double seconds);
// The same in 8-bit unsigned samples.
std::vector<std::uint8_t> Tone8(int rate, int channels, double hz, double amplitude, double seconds);
plat::WaveFormat Pcm(int rate, int channels, int bits);
// A canonical WAV file image (44-byte header) of those samples, as a
// program embeds one.
std::vector<std::uint8_t> WaveImage(const plat::WaveFormat& format, const std::vector<std::uint8_t>& data);
// A canonical WAV file of those samples.
void WriteWave(const std::string& path, const plat::WaveFormat& format, const std::vector<std::uint8_t>& data);

// One channel (0 left, 1 right) of the capture, frames [from, from + count).
std::vector<int> Channel(int channel, std::size_t from, std::size_t count);
std::size_t CapturedFrames();
int Peak(const std::vector<int>& samples);
// Sign changes, counting a run of zeros as no change.
int ZeroCrossings(const std::vector<int>& samples);
// The first frame from `from` where the channel is louder than `level`, or -1.
long FirstLoud(int channel, std::size_t from, int level);

}  // namespace audiotest
