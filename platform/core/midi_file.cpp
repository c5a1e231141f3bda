// The walk over a standard MIDI file that proves its lengths before the player reads it.
#include "platform/core/midi_file.h"
#include <algorithm>
#include <cstring>

namespace plat::detail {
namespace {

// Proves that the chunks, events and lengths of a MIDI file fit in its bytes, and finds the tick
// where the piece ends. CheckMidiFile tests the header, then gives CheckTrack a separate Cursor
// over each track's bytes, so an event cannot read into the next track. Cursor compares against
// the bytes left before it moves, and the first failure comes back as a reason in words. The
// caller's info is written only when the whole walk succeeds.
struct Cursor {
    const std::uint8_t* p;
    std::size_t left;
    bool Byte(std::uint8_t* out) {
        if (left == 0) return false;
        *out = *p++;
        --left;
        return true;
    }
    bool Skip(std::size_t n) {
        if (n > left) return false;
        p += n;
        left -= n;
        return true;
    }
    // A variable-length quantity: at most four bytes, so at most 0x0FFFFFFF.
    bool Quantity(std::uint32_t* out) {
        // Each byte adds seven bits, high part first, and a set top bit means another follows:
        // 0x81 0x48 gives (1 << 7) | 0x48 = 200. A fourth byte with that bit still set fails.
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!Byte(&b)) return false;
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) {
                *out = v;
                return true;
            }
        }
        return false;
    }
};

std::uint32_t Be32(const std::uint8_t* p) {
    // The first byte is widened to unsigned before the shift, since 0x80 or more shifted by 24
    // would not fit in an int.
    return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
int Be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

// Walks one track's events; returns null and the tick of its end marker.
const char* CheckTrack(Cursor track, std::uint32_t* endTick) {
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    for (;;) {
        if (track.left == 0) return "a track ends before its end marker";
        std::uint32_t delta;
        if (!track.Quantity(&delta)) return "a track ends inside an event time";
        tick += delta;
        // Checked after every event, so the 64-bit sum cannot wrap and the tick fits the 32-bit
        // endTick.
        if (tick > 0xFFFFFFFFu / 2) return "a track is too long";
        std::uint8_t status;
        if (!track.Byte(&status)) return "a track ends inside an event";
        if (status < 0x80) {
            // Running status: this byte is already the first data byte.
            if (running == 0) return "a data byte comes before any status";
            // Gives the byte back so the data loop below reads it; it was just taken from this
            // track, so stepping back stays inside.
            --track.p;
            ++track.left;
            status = running;
        }
        if (status < 0xF0) {
            running = status;
            const int hi = status & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel events
            // two: status 0xC5 gives hi 0xC0 and so one.
            const int dataBytes = (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
            for (int i = 0; i < dataBytes; ++i) {
                std::uint8_t d;
                if (!track.Byte(&d)) return "a track ends inside a channel event";
                if (d & 0x80) return "a channel event is missing a data byte";
            }
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t len;
            if (!track.Quantity(&len) || !track.Skip(len)) return "a system-exclusive event runs past its track";
        } else if (status == 0xFF) {
            std::uint8_t type;
            std::uint32_t len;
            // Compares the length without skipping, because the tempo test below still reads the
            // payload at track.p.
            if (!track.Byte(&type) || !track.Quantity(&len) || len > track.left)
                return "a meta event runs past its track";
            // The walk stops at the end marker; any bytes after it in the chunk are not examined.
            if (type == 0x2F) {
                *endTick = static_cast<std::uint32_t>(tick);
                return nullptr;
            }
            if (type == 0x51) {
                // The player divides by the tempo, and reads exactly three bytes.
                if (len != 3) return "a tempo event is not three bytes long";
                if ((track.p[0] | track.p[1] | track.p[2]) == 0) return "a tempo of zero";
            }
            // The result can be ignored, as len was compared with the bytes left above.
            track.Skip(len);
        } else {
            return "a track holds a real-time or common status byte";
        }
    }
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

bool Is(const std::uint8_t* p, const char* tag) { return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3]; }

// The standard file inside: the bytes themselves, or the "data" chunk of a
// RIFF "RMID" form.
const char* Unwrap(const std::uint8_t* data, std::size_t size, Cursor* smf) {
    *smf = Cursor{data, size};
    if (size < 12 || !Is(data, "RIFF") || !Is(data + 8, "RMID")) return nullptr;
    // A RIFF size beyond the file is taken as the file's end; one too small
    // for its own form type, as an empty form.
    const std::size_t end = std::clamp<std::size_t>(std::size_t{8} + Le32(data + 4), 12, size);
    Cursor form{data + 12, end - 12};
    while (form.left >= 8) {
        const std::uint8_t* head = form.p;
        form.Skip(8);
        const std::uint32_t len = Le32(head + 4);
        if (len > form.left) return "a chunk runs past the end of the file";
        if (Is(head, "data")) {
            *smf = Cursor{form.p, len};
            return nullptr;
        }
        form.Skip(len);
        form.Skip(len & 1u);   // chunks are padded to an even size
    }
    return "an RMID file without a \"data\" chunk";
}

// The next track chunk; chunks of other kinds are skipped, as the file
// format asks of readers that do not know them.
const char* NextTrack(Cursor* file, Cursor* track) {
    for (;;) {
        if (file->left < 8) return "a track is missing";
        const std::uint8_t* head = file->p;
        file->Skip(8);
        const std::uint32_t len = Be32(head + 4);
        if (len > file->left) return Is(head, "MTrk") ? "a track runs past the end of the file" : "a chunk runs past the end of the file";
        if (Is(head, "MTrk")) {
            *track = Cursor{file->p, len};
            file->Skip(len);
            return nullptr;
        }
        file->Skip(len);
    }
}

}  // namespace

const char* CheckMidiFile(const std::uint8_t* data, std::size_t size, MidiFileInfo* info) {
    if (size > kMaxMidiFileBytes) return "the file is larger than 1 MB";
    Cursor file{};
    if (const char* why = Unwrap(data, size, &file)) return why;
    const std::uint8_t* h = file.p;
    if (file.left < 14 || !Is(h, "MThd")) return "not a standard MIDI file";
    if (Be32(h + 4) != 6) return "the header is not six bytes long";
    const int format = Be16(h + 8), tracks = Be16(h + 10), division = Be16(h + 12);
    if (format > 1) return "only formats 0 and 1 are played";
    if (tracks == 0) return "the file has no tracks";
    if (format == 0 && tracks != 1) return "a format 0 file holds more than one track";
    if (division & 0x8000) return "time-code divisions are not played";
    if (division == 0) return "a division of zero ticks";

    file.Skip(14);
    std::uint32_t end = 0;
    for (int t = 0; t < tracks; ++t) {
        Cursor track{};
        if (const char* why = NextTrack(&file, &track)) return why;
        std::uint32_t trackEnd = 0;
        if (const char* why = CheckTrack(track, &trackEnd)) return why;
        if (trackEnd > end) end = trackEnd;
    }
    if (info) *info = MidiFileInfo{format, tracks, division, end};
    return nullptr;
}

std::size_t CopyMidiTracks(const std::uint8_t* data, std::size_t size, std::uint8_t* out) {
    Cursor file{};
    Unwrap(data, size, &file);
    const int tracks = Be16(file.p + 10);
    std::memcpy(out, file.p, 14);
    file.Skip(14);
    std::size_t at = 14;
    for (int t = 0; t < tracks; ++t) {
        Cursor track{};
        NextTrack(&file, &track);
        std::memcpy(out + at, track.p - 8, 8 + track.left);
        at += 8 + track.left;
    }
    return at;
}

}  // namespace plat::detail
