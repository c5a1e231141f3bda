// Standard MIDI files, written: tracks of timed events, put in order and
// encoded with running status, in format 0 or 1.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MidiTrack {
    struct Event {
        std::uint32_t tick;
        std::vector<std::uint8_t> bytes;   // status and data, or FF type length data
    };
    std::vector<Event> events;
};

void AddProgram(MidiTrack& track, std::uint32_t tick, int channel, int program);
void AddController(MidiTrack& track, std::uint32_t tick, int channel, int controller, int value);
// A note from tick for `length` ticks (its note-off sorts before notes that start then).
void AddNote(MidiTrack& track, std::uint32_t tick, int channel, int key, int velocity, std::uint32_t length);
void AddTempo(MidiTrack& track, std::uint32_t tick, double bpm);
void AddTimeSignature(MidiTrack& track, std::uint32_t tick, int beats, int beatUnit);
void AddTrackName(MidiTrack& track, const std::string& name);

// Format 0 needs exactly one track. Each track gets its end marker at its
// last event or at `endTick`, whichever is later.
std::vector<std::uint8_t> EncodeSmf(int format, int division, const std::vector<MidiTrack>& tracks,
                                    std::uint32_t endTick = 0);
bool WriteSmf(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
