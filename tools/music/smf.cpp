// Standard MIDI files, encoded.
#include "music/smf.h"
#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Collects timed MIDI events in tracks and encodes them as a Standard MIDI File. The Add functions
// append finished message bytes with absolute ticks through Put, so they can be called in any time
// order. EncodeSmf writes the header and lets EncodeTrack sort each track, turn ticks into deltas
// and leave out repeated status bytes; WriteSmf stores the bytes. Callers keep channels within
// 0..15 and data values within 0..127, since both go into the bytes as given.
void Put(MidiTrack& track, std::uint32_t tick, std::vector<std::uint8_t> bytes) {
    track.events.push_back(MidiTrack::Event{tick, std::move(bytes)});
}

// Writes seven bits a byte, highest group first, with the top bit set on all but the last. 480
// becomes 0x83 0x60. Four groups hold at most 0x0FFFFFFF.
void Quantity(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t groups[4];
    int n = 0;
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v && n < 4);
    while (n-- > 0) out.push_back(static_cast<std::uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

// Highest byte first: 480 in two bytes is 0x01 0xE0.
void Be(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Note-offs first at equal ticks, so a repeated key is released before it sounds again.
bool IsNoteOff(const MidiTrack::Event& e) {
    // MIDI treats a note-on with velocity 0 as a release. bytes[2] is read only for note-ons, as
    // shorter messages do not have it.
    return (e.bytes[0] & 0xF0) == 0x80 || ((e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] == 0);
}

void EncodeTrack(std::vector<std::uint8_t>& out, const MidiTrack& track, std::uint32_t endTick) {
    std::vector<MidiTrack::Event> events = track.events;
    // The sort is stable, so a program change added before a note at the same tick still precedes
    // it.
    std::stable_sort(events.begin(), events.end(), [](const MidiTrack::Event& a, const MidiTrack::Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        return IsNoteOff(a) && !IsNoteOff(b);
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    std::uint8_t running = 0;
    for (const MidiTrack::Event& e : events) {
        // Needs the sorted order: an earlier tick after a later one would wrap the unsigned
        // difference.
        Quantity(body, e.tick - now);
        now = e.tick;
        std::size_t from = 0;
        if (e.bytes[0] < 0xF0 && e.bytes[0] == running) from = 1;   // running status
        // A meta event clears the running status, so the next channel message is written with its
        // status byte again.
        running = e.bytes[0] < 0xF0 ? e.bytes[0] : 0;
        body.insert(body.end(), e.bytes.begin() + static_cast<long>(from), e.bytes.end());
    }
    Quantity(body, endTick > now ? endTick - now : 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The length stands before the data, which is why body is built separately.
    Be(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

void AddProgram(MidiTrack& track, std::uint32_t tick, int channel, int program) {
    Put(track, tick, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
}

void AddController(MidiTrack& track, std::uint32_t tick, int channel, int controller, int value) {
    Put(track, tick, {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
                      static_cast<std::uint8_t>(value)});
}

void AddNote(MidiTrack& track, std::uint32_t tick, int channel, int key, int velocity, std::uint32_t length) {
    const auto k = static_cast<std::uint8_t>(key), v = static_cast<std::uint8_t>(velocity);
    Put(track, tick, {static_cast<std::uint8_t>(0x90 | channel), k, v});
    Put(track, tick + length, {static_cast<std::uint8_t>(0x80 | channel), k, 0x40});
}

void AddTempo(MidiTrack& track, std::uint32_t tick, double bpm) {
    // Tempo is stored as microseconds per quarter note in three bytes: 120 bpm gives 500000, or
    // 0x07 0xA1 0x20. bpm must be above about 3.58 to fit.
    const auto us = static_cast<std::uint32_t>(std::lround(60000000.0 / bpm));
    Put(track, tick, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
                      static_cast<std::uint8_t>(us)});
}

void AddTimeSignature(MidiTrack& track, std::uint32_t tick, int beats, int beatUnit) {
    // The file holds the beat unit as a power of two: 2 for quarters, 3 for eighths.
    const int power = beatUnit == 8 ? 3 : 2;
    Put(track, tick, {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(beats), static_cast<std::uint8_t>(power), 24, 8});
}

void AddTrackName(MidiTrack& track, const std::string& name) {
    std::vector<std::uint8_t> bytes{0xFF, 0x03};
    Quantity(bytes, static_cast<std::uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    Put(track, 0, bytes);
}

std::vector<std::uint8_t> EncodeSmf(int format, int division, const std::vector<MidiTrack>& tracks,
                                    std::uint32_t endTick) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    // The header's data is 6 bytes long: three 16-bit fields.
    Be(out, 6, 4);
    Be(out, static_cast<std::uint32_t>(format), 2);
    Be(out, static_cast<std::uint32_t>(tracks.size()), 2);
    Be(out, static_cast<std::uint32_t>(division), 2);
    for (const MidiTrack& t : tracks) EncodeTrack(out, t, endTick);
    return out;
}

bool WriteSmf(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that did not open, since the stream is then already in a failed state.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
