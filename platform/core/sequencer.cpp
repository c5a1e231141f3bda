// FluidSynth behind the sequencer device: one synthesizer, a player per play.
#include "platform/core/sequencer.h"
#include <errno.h>
#include <fluidsynth.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/core/midi_file.h"
#include "platform/core/music_clock.h"

namespace plat::detail {
namespace {

constexpr int kDefaultRate = 44100;
constexpr int kChunk = 1024;   // the sound card's block: one synthesizer call each

// Where Debian's General MIDI soundfonts live; RAPITUM_SOUNDFONT goes first.
const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

fluid_settings_t* g_settings;
fluid_synth_t* g_synth;
fluid_player_t* g_player;
bool g_startTried;
int g_rate = kDefaultRate;
char g_font[1024];   // the soundfont loaded, or empty

// The main thread holds it while it makes or drops a player; the render only
// tries it, so a command never makes the audio callback wait (that block
// simply carries no music).
std::mutex g_lock;
std::atomic<bool> g_ended;
bool g_endSeen;   // render side: the current player has reached its end

std::uint8_t g_file[kMaxMidiFileBytes];
std::size_t g_fileSize;
MidiFileInfo g_info;
float g_scratch[2 * kChunk];
// The first block of each play, rendered by the command itself (below).
constexpr int kPrimeFrames = 64;
float g_prime[2 * kPrimeFrames];
int g_primeLeft;
// The main thread's clock for a piece that plays with no sound card open:
// where it last rendered to, and the thousandths of a frame left over.
MusicClock g_clock;
std::uint32_t g_clockCarry;

// FluidSynth's own messages (a missing instrument, every failed lookup) would
// flood stderr; the layer says what matters itself, once.
void Quiet(int, const char*, void*) {}

// Whether the file opens and begins as a soundfont: one that does not is
// refused here, before FluidSynth's reader fills stderr about it.
bool LooksLikeSoundfont(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char head[12] = {};
    const bool ok = std::fread(head, 1, sizeof head, f) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
                    std::memcmp(head + 8, "sfbk", 4) == 0;
    std::fclose(f);
    return ok;
}

// The first installed General MIDI soundfont, or null.
const char* InstalledSoundfont() {
    for (const char* path : kSoundfonts)
        if (LooksLikeSoundfont(path)) return path;
    return nullptr;
}

// A synthesizer at g_rate with the soundfont of the first start.
fluid_synth_t* NewSynth() {
    fluid_settings_setnum(g_settings, "synth.sample-rate", g_rate);
    fluid_synth_t* synth = new_fluid_synth(g_settings);
    if (synth && g_font[0]) fluid_synth_sfload(synth, g_font, 1);
    return synth;
}

bool Start() {
    if (g_startTried) return g_synth != nullptr;
    g_startTried = true;
    for (int level = FLUID_ERR; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, Quiet, nullptr);
    g_settings = new_fluid_settings();
    if (g_settings) {
        fluid_settings_setstr(g_settings, "player.timing-source", "sample");
        fluid_settings_setint(g_settings, "synth.cpu-cores", 1);
        // FluidSynth's 0.2 leaves a full piece peaking near -17 dB; 0.6 brings
        // it to about -7 dB, with room left for the sound effects above it.
        fluid_settings_setnum(g_settings, "synth.gain", 0.6);
        g_rate = SoundDeviceRate() > 0 ? SoundDeviceRate() : kDefaultRate;
        g_synth = NewSynth();
    }
    if (!g_synth) {
        std::fprintf(stderr, "%s: FluidSynth cannot start; music is silent\n", program_invocation_short_name);
        return false;
    }
    // RAPITUM_SOUNDFONT goes first; one that cannot be loaded gives way to the installed one.
    const char* chosen = std::getenv("RAPITUM_SOUNDFONT");
    if (chosen && !*chosen) chosen = nullptr;
    const char* installed = InstalledSoundfont();
    auto load = [](const char* path) {
        return path && LooksLikeSoundfont(path) && fluid_synth_sfload(g_synth, path, 1) != FLUID_FAILED;
    };
    const char* font = load(chosen) ? chosen : load(installed) ? installed : nullptr;
    if (chosen && font != chosen) {
        std::fprintf(stderr, "%s: cannot load the soundfont %s (RAPITUM_SOUNDFONT); %s%s\n",
                     program_invocation_short_name, chosen, font ? "using " : "no General MIDI soundfont is installed either; music is silent",
                     font ? font : "");
    } else if (!font) {
        std::fprintf(stderr,
                     "%s: no General MIDI soundfont at %s (install fluid-soundfont-gm, or "
                     "point RAPITUM_SOUNDFONT at one); music is silent\n",
                     program_invocation_short_name, installed ? installed : kSoundfonts[0]);
    }
    if (font) std::snprintf(g_font, sizeof g_font, "%s", font);
    return true;
}

// Called with g_lock held: one block of the synthesizer into `out`, and the
// end of the piece noticed there.
void Render(float* out, int frames) {
    fluid_synth_write_float(g_synth, frames, out, 0, 2, out, 1, 2);
    // The piece ends at its last end-of-track marker, as the sequencer
    // counts it; FluidSynth's own player would wait for silence and more.
    if (!g_endSeen && (fluid_player_get_status(g_player) == FLUID_PLAYER_DONE ||
                       static_cast<std::uint32_t>(fluid_player_get_current_tick(g_player)) >= g_info.endTick)) {
        fluid_player_stop(g_player);
        g_endSeen = true;
        g_ended = true;
    }
}

// Called with g_lock held.
void DropPlayer() {
    if (!g_player) return;
    fluid_player_stop(g_player);
    delete_fluid_player(g_player);
    g_player = nullptr;
    g_primeLeft = 0;
}

// The mixer's music source: what the card takes, the player's clock follows.
void Source(float* stereo, int frames, int rate, void*) { RenderMusic(stereo, frames, rate); }

}  // namespace

const char* SequencerLoad(const std::uint8_t* data, std::size_t size, bool* cannotStart) {
    *cannotStart = false;
    MidiFileInfo info{};
    if (const char* why = CheckMidiFile(data, size, &info)) return why;
    if (!Start()) {
        *cannotStart = true;
        return "FluidSynth cannot start";
    }
    std::lock_guard<std::mutex> hold(g_lock);
    DropPlayer();
    g_fileSize = CopyMidiTracks(data, size, g_file);
    g_info = info;
    return nullptr;
}

void SequencerPlay(std::uint32_t fromTick) {
    // Set anew for each play: the sound card may have been opened again since.
    SetMusicSource(Source, nullptr);
    std::lock_guard<std::mutex> hold(g_lock);
    DropPlayer();
    const int rate = SoundDeviceRate();
    if (g_synth && rate > 0 && rate != g_rate) {
        // A card at another rate: the synthesizer is made again for it (its
        // soundfont is in the page cache by now), so pitch and tempo hold.
        delete_fluid_synth(g_synth);
        g_rate = rate;
        g_synth = NewSynth();
    }
    g_ended = false;
    g_endSeen = false;
    if (!g_synth) return;
    g_player = new_fluid_player(g_synth);
    if (!g_player) return;
    fluid_player_add_mem(g_player, g_file, g_fileSize);
    if (fromTick) fluid_player_seek(g_player, static_cast<int>(fromTick));
    fluid_player_play(g_player);
    // The player reads its copy of the file (allocating its events) in its
    // first block: that block is rendered here, so the audio callback never
    // allocates, and played first by the next render.
    Render(g_prime, kPrimeFrames);
    g_primeLeft = kPrimeFrames;
    g_clock.onCard = rate > 0;
    g_clock.lastMs = g_clock.onCard ? 0 : TimeMs();
    g_clockCarry = 0;
}

std::uint32_t SequencerStop() {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_player) return 0;
    const int tick = fluid_player_get_current_tick(g_player);
    DropPlayer();
    fluid_synth_all_sounds_off(g_synth, -1);
    g_ended = false;
    return tick > 0 ? static_cast<std::uint32_t>(tick) : 0;
}

std::uint32_t SequencerEndTick() { return g_info.endTick; }

bool SequencerStarted() { return g_startTried; }

bool SequencerTakeEnd() { return g_ended.exchange(false); }

void SequencerKeepTime() {
    std::uint32_t elapsed;
    if (!g_clock.Moved(&elapsed)) return;
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_player || g_endSeen) return;
    const std::uint64_t due = static_cast<std::uint64_t>(elapsed) * static_cast<std::uint64_t>(g_rate) + g_clockCarry;
    g_clockCarry = static_cast<std::uint32_t>(due % 1000u);
    std::uint64_t frames = due / 1000u;
    const std::uint64_t primed = std::min<std::uint64_t>(frames, static_cast<std::uint64_t>(g_primeLeft));
    g_primeLeft -= static_cast<int>(primed);
    frames -= primed;
    // Rendered and dropped: the synthesizer's samples are the player's clock.
    while (frames > 0 && !g_endSeen) {
        const int n = static_cast<int>(std::min<std::uint64_t>(frames, kChunk));
        Render(g_scratch, n);
        frames -= static_cast<std::uint64_t>(n);
    }
}

void RenderMusic(float* stereo, int frames, int rate) {
    (void)rate;
    std::unique_lock<std::mutex> hold(g_lock, std::try_to_lock);
    if (!hold.owns_lock() || !g_player) return;
    while (frames > 0) {
        const int n = std::min(frames, g_primeLeft ? g_primeLeft : kChunk);
        const float* block = g_scratch;
        if (g_primeLeft) {
            block = g_prime + 2 * (kPrimeFrames - g_primeLeft);
            g_primeLeft -= n;
        } else {
            Render(g_scratch, n);
        }
        for (int i = 0; i < 2 * n; ++i) stereo[i] += block[i];
        stereo += 2 * n;
        frames -= n;
    }
}

}  // namespace plat::detail
