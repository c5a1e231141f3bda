// The sequencer behind the command-string device on Windows: the system's
// own MCI sequencer plays the piece where a MIDI output device exists; with
// none it keeps the piece's time by its tempo map (from the sound card's
// blocks, or the platform clock without a card), so a play ends, notifies
// and reports its position as it would with sound, silently.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <mutex>
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/core/midi_file.h"
#include "platform/core/music_clock.h"
#include "platform/core/sequencer.h"
#include "platform/win32/win32_system.h"

namespace plat::detail {
namespace {

constexpr int kMaxTempos = 1024;
constexpr double kDefaultTempo = 500000.0;   // microseconds a quarter note

struct Tempo {
    std::uint32_t tick;
    double microseconds;   // a quarter note from this tick on
};

MidiFileInfo g_info;
Tempo g_tempos[kMaxTempos];
int g_tempoCount;
bool g_loaded, g_playing;
double g_tick;   // where the play is, in ticks
// With no card open, the platform clock since the play or the last look.
MusicClock g_clock;
std::mutex g_lock;
std::atomic<bool> g_ended;

std::uint32_t Read32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A variable-length number; the file was checked, so it ends inside.
std::uint32_t ReadNumber(const std::uint8_t* data, std::size_t end, std::size_t* at) {
    std::uint32_t v = 0;
    while (*at < end) {
        const std::uint8_t b = data[(*at)++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
    }
    return v;
}

// The tempo changes of every track, in tick order.
void ReadTempos(const std::uint8_t* data, std::size_t size) {
    g_tempoCount = 0;
    std::size_t at = 8 + Read32(data + 4);
    while (at + 8 <= size) {
        const std::size_t length = Read32(data + at + 4);
        const bool track = std::memcmp(data + at, "MTrk", 4) == 0;
        std::size_t p = at + 8;
        const std::size_t end = std::min(size, p + length);
        at = end;
        if (!track) continue;
        std::uint32_t tick = 0;
        std::uint8_t status = 0;
        while (p < end) {
            tick += ReadNumber(data, end, &p);
            if (p >= end) break;
            std::uint8_t b = data[p];
            if (b & 0x80) {
                status = b;
                ++p;
            }
            if (status == 0xFF) {
                if (p >= end) break;
                const std::uint8_t type = data[p++];
                const std::uint32_t n = ReadNumber(data, end, &p);
                if (type == 0x51 && n == 3 && p + 3 <= end && g_tempoCount < kMaxTempos) {
                    const double us = (data[p] << 16) | (data[p + 1] << 8) | data[p + 2];
                    g_tempos[g_tempoCount++] = Tempo{tick, us > 0 ? us : kDefaultTempo};
                }
                p += n;
                status = 0;   // meta events end a running status
            } else if (status == 0xF0 || status == 0xF7) {
                p += ReadNumber(data, end, &p);
                status = 0;
            } else if (status >= 0x80) {
                const std::uint8_t kind = status & 0xF0;
                p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            } else {
                ++p;   // data without a status: passed over as the checked file allows
            }
        }
    }
    std::stable_sort(g_tempos, g_tempos + g_tempoCount, [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
}

double TempoAt(double tick, double* nextChange) {
    double tempo = kDefaultTempo;
    *nextChange = -1;
    for (int i = 0; i < g_tempoCount; ++i) {
        if (g_tempos[i].tick <= tick) {
            tempo = g_tempos[i].microseconds;
        } else {
            *nextChange = g_tempos[i].tick;
            break;
        }
    }
    return tempo;
}

// Moves the play on by `seconds` of music.
void Advance(double seconds) {
    const int division = g_info.division;
    while (seconds > 0 && g_tick < g_info.endTick) {
        double next;
        double perSecond;
        if (division < 0) {
            // Time code: frames a second times ticks a frame.
            next = -1;
            perSecond = static_cast<double>(-(division >> 8)) * (division & 0xFF);
        } else {
            perSecond = division * 1e6 / TempoAt(g_tick, &next);
        }
        double limit = g_info.endTick;
        if (next >= 0 && next < limit) limit = next;
        const double ticks = seconds * perSecond;
        if (g_tick + ticks < limit) {
            g_tick += ticks;
            return;
        }
        seconds -= (limit - g_tick) / perSecond;
        g_tick = limit;
    }
    if (g_tick >= g_info.endTick && g_playing) {
        g_playing = false;
        g_ended = true;
    }
}

void Source(float* stereo, int frames, int rate, void*) { RenderMusic(stereo, frames, rate); }

// Seconds from the start of the piece to a tick, by the tempo map.
double SecondsTo(double tick) {
    if (g_info.division < 0) return tick / (static_cast<double>(-(g_info.division >> 8)) * (g_info.division & 0xFF));
    double seconds = 0, at = 0, next;
    while (at < tick) {
        const double perSecond = g_info.division * 1e6 / TempoAt(at, &next);
        const double to = next >= 0 && next < tick ? next : tick;
        seconds += (to - at) / perSecond;
        at = to;
    }
    return seconds;
}

// The tick a number of seconds into the piece reaches.
double TickAt(double seconds) {
    const double keep = g_tick;
    const bool playing = g_playing;
    g_tick = 0;
    g_playing = false;
    Advance(seconds);
    const double tick = g_tick;
    g_tick = keep;
    g_playing = playing;
    return tick;
}

// --- the system's MCI sequencer ---
constexpr const wchar_t* kAlias = L"rapitum_sequencer";
bool g_system;   // the open piece plays on the system's sequencer
wchar_t g_file[MAX_PATH];

bool Mci(const wchar_t* command, wchar_t* answer = nullptr, UINT size = 0) {
    return mciSendStringW(command, answer, size, nullptr) == 0;
}

void CloseSystem() {
    if (!g_system) return;
    wchar_t command[128];
    swprintf(command, 128, L"close %ls", kAlias);
    Mci(command);
    DeleteFileW(g_file);
    g_system = false;
}

// The piece handed to the system's sequencer through a temporary file, as
// it opens files only. False when there is no MIDI output or it refuses.
bool OpenSystem(const std::uint8_t* data, std::size_t size) {
    if (midiOutGetNumDevs() == 0) return false;
    wchar_t folder[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"mid", 0, g_file)) return false;
    HANDLE f = CreateFileW(g_file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    DWORD written = 0;
    const bool ok = f != INVALID_HANDLE_VALUE && WriteFile(f, data, static_cast<DWORD>(size), &written, nullptr) &&
                    written == size;
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    wchar_t command[MAX_PATH + 128];
    swprintf(command, MAX_PATH + 128, L"open \"%ls\" type sequencer alias %ls", g_file, kAlias);
    if (!ok || !Mci(command)) {
        DeleteFileW(g_file);
        return false;
    }
    swprintf(command, MAX_PATH + 128, L"set %ls time format milliseconds", kAlias);
    Mci(command);
    return g_system = true;
}

double SystemPosition() {
    wchar_t command[128], answer[64] = L"";
    swprintf(command, 128, L"status %ls position", kAlias);
    if (!Mci(command, answer, 64)) return g_tick;
    return TickAt(_wtof(answer) / 1000.0);
}

}  // namespace

const char* SequencerLoad(const std::uint8_t* data, std::size_t size, bool* cannotStart) {
    *cannotStart = false;
    MidiFileInfo info{};
    if (const char* why = CheckMidiFile(data, size, &info)) return why;
    std::lock_guard<std::mutex> hold(g_lock);
    CloseSystem();
    g_info = info;
    ReadTempos(data, size);
    OpenSystem(data, size);
    g_loaded = true;
    g_playing = false;
    g_tick = 0;
    return nullptr;
}

void SequencerPlay(std::uint32_t fromTick) {
    SetMusicSource(Source, nullptr);
    std::lock_guard<std::mutex> hold(g_lock);
    g_ended = false;
    if (!g_loaded) return;
    g_tick = fromTick;
    g_playing = true;
    g_clock.onCard = SoundDeviceRate() > 0;
    g_clock.lastMs = TimeMs();
    if (g_system) {
        wchar_t command[128];
        swprintf(command, 128, L"play %ls from %lu", kAlias,
                 static_cast<unsigned long>(SecondsTo(fromTick) * 1000.0 + 0.5));
        if (!Mci(command)) g_playing = false;
    }
}

void SequencerKeepTime() {
    // With a card, the card's blocks are the clock; the platform's clock
    // takes over from the moment the card is gone.
    if (g_system) {
        std::lock_guard<std::mutex> hold(g_lock);
        if (!g_playing) return;
        wchar_t command[128], mode[32] = L"";
        swprintf(command, 128, L"status %ls mode", kAlias);
        if (Mci(command, mode, 32) && std::wcscmp(mode, L"stopped") == 0) {
            g_playing = false;
            g_tick = g_info.endTick;
            g_ended = true;
        }
        return;
    }
    std::uint32_t elapsed;
    if (!g_clock.Moved(&elapsed)) return;
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_playing) Advance(elapsed / 1000.0);
}

std::uint32_t SequencerStop() {
    std::lock_guard<std::mutex> hold(g_lock);
    const bool was = g_playing;
    if (was && g_system) {
        g_tick = SystemPosition();
        wchar_t command[128];
        swprintf(command, 128, L"stop %ls", kAlias);
        Mci(command);
    }
    g_playing = false;
    g_ended = false;
    return was ? static_cast<std::uint32_t>(g_tick) : 0;
}

std::uint32_t SequencerEndTick() { return g_info.endTick; }

bool SequencerStarted() { return g_loaded; }

bool SequencerTakeEnd() { return g_ended.exchange(false); }

void RenderMusic(float*, int frames, int rate) {
    std::unique_lock<std::mutex> hold(g_lock, std::try_to_lock);
    if (!hold.owns_lock() || !g_playing || g_system || rate <= 0) return;
    Advance(static_cast<double>(frames) / rate);
}

}  // namespace plat::detail
