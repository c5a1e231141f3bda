// The demo's sounds, made here from sines and seeded noise: short effects
// in the three formats the sound scene shows (8-bit mono 11025 Hz, 16-bit
// mono 22050 Hz, 16-bit stereo 44100 Hz), a 440 Hz test tone, and a long
// looping tune for streaming.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "demo/demo_data.h"

namespace {

// One frame's samples, -1..1, left and right.
using Voice = std::function<void(double t, double* left, double* right)>;

struct Format {
    int rate, channels, bits;
};

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}

bool WriteSound(const std::string& path, Format f, double seconds, const Voice& voice, std::string* error) {
    std::vector<std::uint8_t> samples;
    const long frames = std::lround(seconds * f.rate);
    for (long i = 0; i < frames; ++i) {
        double l = 0, r = 0;
        voice(static_cast<double>(i) / f.rate, &l, &r);
        for (int c = 0; c < f.channels; ++c) {
            double v = std::fmax(-1.0, std::fmin(1.0, c == 0 ? (f.channels == 1 ? (l + r) / 2 : l) : r));
            if (f.bits == 8) samples.push_back(static_cast<std::uint8_t>(128 + std::lround(v * 127)));
            else Put16(samples, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
        }
    }
    const std::uint32_t align = static_cast<std::uint32_t>(f.channels * f.bits / 8);
    std::vector<std::uint8_t> file;
    for (char c : std::string("RIFF")) file.push_back(static_cast<std::uint8_t>(c));
    Put32(file, static_cast<std::uint32_t>(36 + samples.size()));
    for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<std::uint8_t>(c));
    Put32(file, 16);
    Put16(file, 1);
    Put16(file, static_cast<std::uint32_t>(f.channels));
    Put32(file, static_cast<std::uint32_t>(f.rate));
    Put32(file, static_cast<std::uint32_t>(f.rate) * align);
    Put16(file, align);
    Put16(file, static_cast<std::uint32_t>(f.bits));
    for (char c : std::string("data")) file.push_back(static_cast<std::uint8_t>(c));
    Put32(file, static_cast<std::uint32_t>(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (out && std::fclose(out) != 0) ok = false;
    if (!ok) *error = "cannot write " + path;
    return ok;
}

// Seeded noise, the same every build.
struct Noise {
    std::uint32_t state = 12345;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

double Envelope(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

constexpr double kPi = 3.14159265358979323846;

// A swing: band-passed noise sweeping up and down.
Voice Swing() {
    auto noise = std::make_shared<Noise>();
    auto low = std::make_shared<double>(0.0);
    return [noise, low](double t, double* l, double* r) {
        double cut = 0.05 + 0.4 * std::sin(kPi * std::fmin(t / 0.35, 1.0));
        *low += cut * (noise->Next() - *low);
        *l = *r = 0.9 * *low * std::sin(kPi * std::fmin(t / 0.35, 1.0)) * 2.5;
    };
}

// A hit: a falling thump and a short crack of noise.
Voice Hit() {
    auto noise = std::make_shared<Noise>();
    return [noise](double t, double* l, double* r) {
        double thump = std::sin(2 * kPi * (120 * t - 150 * t * t)) * Envelope(t, 0.002, 0.06);
        double crack = noise->Next() * Envelope(t, 0.001, 0.015);
        *l = *r = 0.8 * thump + 0.5 * crack;
    };
}

// A pick-up chime: two bells a fifth apart, the second to the right.
Voice Chime() {
    return [](double t, double* l, double* r) {
        double a = std::sin(2 * kPi * 1318.5 * t) * Envelope(t, 0.003, 0.25);
        double b = t < 0.08 ? 0 : std::sin(2 * kPi * 1975.5 * (t - 0.08)) * Envelope(t - 0.08, 0.003, 0.3);
        *l = 0.5 * a + 0.15 * b;
        *r = 0.15 * a + 0.5 * b;
    };
}

// A roar: low growl with a wobble, under rough noise.
Voice Roar() {
    auto noise = std::make_shared<Noise>();
    auto low = std::make_shared<double>(0.0);
    return [noise, low](double t, double* l, double* r) {
        double f = 70 + 20 * std::sin(2 * kPi * 6 * t);
        double growl = std::sin(2 * kPi * f * t) + 0.5 * std::sin(4 * kPi * f * t + 1);
        *low += 0.1 * (noise->Next() - *low);
        double shape = std::fmin(t / 0.15, 1.0) * std::fmin((1.2 - t) / 0.4, 1.0);
        *l = *r = shape * (0.45 * growl + 0.6 * *low);
    };
}

Voice Tone440() {
    return [](double t, double* l, double* r) { *l = *r = 0.5 * std::sin(2 * kPi * 440 * t); };
}

// A tune of 24 s that loops cleanly: a bass line, a melody of soft bells and
// a pad, in four bars of 2 s repeated three times.
Voice Tune() {
    static const int kMelody[16] = {0, 4, 7, 12, 11, 7, 4, 2, 0, 4, 9, 7, 5, 4, 2, -1};
    static const int kBass[4] = {0, 5, 7, 0};
    return [](double t, double* l, double* r) {
        double local = std::fmod(t, 8.0);
        int beat = static_cast<int>(local / 0.5);
        double inBeat = local - beat * 0.5;
        double melody = 0;
        if (kMelody[beat] >= 0) {
            double hz = 523.25 * std::pow(2.0, kMelody[beat] / 12.0);
            melody = std::sin(2 * kPi * hz * inBeat) * Envelope(inBeat, 0.01, 0.18);
        }
        int bar = static_cast<int>(local / 2.0);
        double inBar = local - bar * 2.0;
        double bassHz = 65.41 * std::pow(2.0, kBass[bar] / 12.0);
        double bass = std::sin(2 * kPi * bassHz * inBar) * (0.6 + 0.4 * std::cos(2 * kPi * inBar));
        double pad = std::sin(2 * kPi * bassHz * 3 * inBar) * 0.15 * std::sin(kPi * inBar / 2.0);
        *l = 0.35 * melody + 0.3 * bass + pad;
        *r = 0.25 * melody + 0.3 * bass + 0.8 * pad;
    };
}

}  // namespace

bool WriteDemoSounds(const std::string& dir, std::string* error) {
    struct Sound { const char* name; Format format; double seconds; Voice voice; };
    const Sound sounds[] = {
        {"SWING.WAV", {11025, 1, 8}, 0.35, Swing()},
        {"HIT.WAV", {22050, 1, 16}, 0.3, Hit()},
        {"CHIME.WAV", {44100, 2, 16}, 0.9, Chime()},
        {"ROAR.WAV", {22050, 1, 16}, 1.2, Roar()},
        {"TONE440.WAV", {44100, 2, 16}, 2.0, Tone440()},
        {"TUNE.WAV", {44100, 2, 16}, 24.0, Tune()},
    };
    for (const Sound& s : sounds) {
        if (!WriteSound(dir + "/" + s.name, s.format, s.seconds, s.voice, error)) return false;
    }
    return true;
}
