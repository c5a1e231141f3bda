// The check a music file passes before the sequencer takes it.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "music/pieces.h"
#include "music/smf.h"
#include "platform/core/midi_file.h"

using plat::detail::CheckMidiFile;
using plat::detail::MidiFileInfo;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the tracks in as given, without adding an end marker, so that broken ones can be built;
// Track adds the marker. The count has one byte and each length two, so it holds up to 255 tracks
// of up to 65535 bytes. The division is written as 16 bits: 0xE728 becomes E7 28.
Bytes File(int format, std::vector<Bytes> tracks, int division = 96) {
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<std::uint8_t>(format), 0,
              static_cast<std::uint8_t>(tracks.size()), static_cast<std::uint8_t>(division >> 8),
              static_cast<std::uint8_t>(division)};
    for (const Bytes& t : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k', 0, 0, static_cast<std::uint8_t>(t.size() >> 8),
                               static_cast<std::uint8_t>(t.size())});
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

// The end-of-track meta event: a time of 0, then FF 2F with a length of 0.
const Bytes kEnd{0x00, 0xFF, 0x2F, 0x00};

// The marker's time is 0, so the track ends at the tick of its last event.
Bytes Track(Bytes events) {
    events.insert(events.end(), kEnd.begin(), kEnd.end());
    return events;
}

// Returns null for a file that passes and otherwise the reason as text. Callers that want only the
// reason may leave out info, and a local one takes the results.
const char* Check(const Bytes& b, MidiFileInfo* info = nullptr) {
    MidiFileInfo dummy{};
    return CheckMidiFile(b.data(), b.size(), info ? info : &dummy);
}

}  // namespace

TEST(MidiFileTest, GeneratedPiecesPassWithTheirLengths) {
    MidiFileInfo info{};
    const Bytes march = ComposeMarch(), waltz = ComposeWaltz();
    ASSERT_EQ(Check(march, &info), nullptr);
    EXPECT_EQ(info.format, 0);
    // 17 * 4 * 480 is 32640 ticks.
    EXPECT_EQ(info.endTick, 17u * 4 * 480);
    ASSERT_EQ(Check(waltz, &info), nullptr);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.tracks, 5);
    // 30 * 3 * 480 is 43200 ticks, the latest end over all five tracks.
    EXPECT_EQ(info.endTick, 30u * 3 * 480);
}

TEST(MidiFileTest, ThePieceEndsAtItsLatestTrack) {
    // Running status across a meta event, and a two-byte time.
    MidiFileInfo info{};
    // The event at 0x60 has no status byte and reuses 0x90, and so does the one after the meta
    // event. The times add up to 96 + 16, so this track ends at 112.
    const Bytes a = Track({0x00, 0x90, 0x40, 0x40, 0x60, 0x40, 0x00, 0x00, 0xFF, 0x01, 0x01, 'x', 0x10, 0x41, 0x40});
    // An event time holds seven bits a byte, the high bit marking that more follow: 83 74 is 3 *
    // 128 + 116, or 500. This track outlasts the other, so the piece ends here.
    const Bytes b = {0x83, 0x74, 0xFF, 0x2F, 0x00};   // ends at 500
    ASSERT_EQ(Check(File(1, {a, b}), &info), nullptr);
    EXPECT_EQ(info.endTick, 500u);
}

TEST(MidiFileTest, DamagedFilesAreRefusedWithAReason) {
    const Bytes good = Track({0x00, 0x90, 0x40, 0x40, 0x60, 0x80, 0x40, 0x00});
    Bytes longHeader = File(0, {good});
    // Byte 7 is the low byte of the header's big-endian length, which was 6.
    longHeader[7] = 8;
    Bytes cut = File(0, {good});
    // The track's length field still counts the three bytes taken off.
    cut.resize(cut.size() - 3);
    struct Case {
        Bytes file;
        const char* reason;
    };
    // Each row breaks one rule, and the text must match exactly. Some differ only in where the
    // track stops: a lone 00 has a time but no event, while a complete note with no end marker is
    // a different reason. In the last row four bytes in a row ask for another, more than an event
    // time may have.
    const Case cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a standard MIDI file"},
        {longHeader, "the header is not six bytes long"},
        {File(2, {good}), "only formats 0 and 1 are played"},
        {File(0, {}), "the file has no tracks"},
        {File(0, {good, good}), "a format 0 file holds more than one track"},
        {File(0, {good}, 0xE728), "time-code divisions are not played"},
        {File(0, {good}, 0), "a division of zero ticks"},
        {cut, "a track runs past the end of the file"},
        {File(1, {good, {}}), "a track ends before its end marker"},
        {File(0, {{0x00}}), "a track ends inside an event"},
        {File(0, {{0x00, 0x90, 0x40, 0x40}}), "a track ends before its end marker"},
        {File(0, {Track({0x00, 0x40, 0x40})}), "a data byte comes before any status"},
        {File(0, {Track({0x00, 0x90, 0x40, 0x90, 0x40})}), "a channel event is missing a data byte"},
        {File(0, {Track({0x00, 0xF0, 0x20, 0x01})}), "a system-exclusive event runs past its track"},
        {File(0, {Track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})}), "a tempo event is not three bytes long"},
        {File(0, {Track({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00})}), "a tempo of zero"},
        {File(0, {Track({0x00, 0xF8})}), "a track holds a real-time or common status byte"},
        {File(0, {Track({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})}), "a track ends inside an event time"},
    };
    for (const Case& c : cases) {
        const char* why = Check(c.file);
        // Null means that a damaged file passed; the message names the row by the reason it should
        // have given.
        ASSERT_NE(why, nullptr) << c.reason;
        EXPECT_STREQ(why, c.reason);
    }
    Bytes huge = ComposeScale(2);
    // A good piece padded with zeros to one byte over the limit, so the size alone decides the
    // reason.
    huge.resize(plat::detail::kMaxMidiFileBytes + 1);
    EXPECT_STREQ(Check(huge), "the file is larger than 1 MB");
}

namespace {

// The size counts the body alone, without the eight bytes of tag and size. MIDI chunks store it
// big-endian and RIFF chunks little-endian.
Bytes Chunk(const char* tag, const Bytes& body, bool bigEndian) {
    const std::uint32_t n = static_cast<std::uint32_t>(body.size());
    Bytes out(tag, tag + 4);
    if (bigEndian) out.insert(out.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                                          static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    else out.insert(out.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A RIFF "RMID" form holding `chunks` (each padded to an even size).
Bytes Rmid(const std::vector<Bytes>& chunks) {
    Bytes form{'R', 'M', 'I', 'D'};
    for (const Bytes& c : chunks) {
        form.insert(form.end(), c.begin(), c.end());
        // A chunk's tag and size take eight bytes, so the whole is odd just when its body is. The
        // pad byte is not in the chunk's own size but does count in that of the form.
        if (c.size() & 1) form.push_back(0);
    }
    return Chunk("RIFF", form, false);
}

Bytes Join(std::vector<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(MidiFileTest, UnknownChunksAndTheRiffFormAreSkippedToTheTracks) {
    const Bytes a = Track({0x00, 0x90, 0x40, 0x40, 0x60, 0x80, 0x40, 0x00});
    // The note itself comes at tick 500 and the end marker follows with a time of 0.
    const Bytes b = Track({0x83, 0x74, 0x90, 0x43, 0x40});   // its end at 500
    const Bytes plain = File(1, {a, b});
    const Bytes header(plain.begin(), plain.begin() + 14);
    const Bytes trackA = Chunk("MTrk", a, true), trackB = Chunk("MTrk", b, true);
    // Three bytes of body and no padding: between MIDI tracks the next chunk starts right after
    // them. A reader that rounded up as RIFF does would miss the next tag.
    const Bytes odd = Chunk("XFIH", {1, 2, 3}, true);
    struct Case {
        const char* shape;
        Bytes file;
    };
    // Each shape carries the same two tracks, so the same results are expected of all. The LIST
    // body is 13 bytes long and makes Rmid add a pad byte before the data chunk.
    const Case cases[] = {
        {"plain", plain},
        {"a chunk before the tracks", Join({header, odd, trackA, trackB})},
        {"chunks between and after them", Join({header, trackA, odd, Chunk("XFKM", {}, true), trackB, odd})},
        {"RMID", Rmid({Chunk("data", plain, false)})},
        {"RMID with INFO first and an odd data chunk",
         Rmid({Chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 1, 0, 0, 0, 'x'}, false),
               Chunk("data", Join({header, trackA, odd, trackB}), false), Chunk("DISP", {0, 0}, false)})},
    };
    for (const Case& c : cases) {
        MidiFileInfo info{};
        ASSERT_EQ(Check(c.file, &info), nullptr) << c.shape;
        // Counts tracks, not chunks, so the unknown ones must not raise it.
        EXPECT_EQ(info.tracks, 2) << c.shape;
        EXPECT_EQ(info.endTick, 500u) << c.shape;
        // Room for the whole file, which is then cut to the number of bytes CopyMidiTracks
        // returns.
        Bytes copy(c.file.size());
        copy.resize(plat::detail::CopyMidiTracks(c.file.data(), c.file.size(), copy.data()));
        // Whatever lay around the tracks, the copy must be the bare header and track chunks, byte
        // for byte.
        EXPECT_EQ(copy, plain) << c.shape << ": what the player is given";
    }
}

TEST(MidiFileTest, DamagedChunksAroundTheTracksAreRefused) {
    const Bytes plain = File(0, {Track({0x00, 0x90, 0x40, 0x40})});
    Bytes longChunk = Join({Bytes(plain.begin(), plain.begin() + 14), Chunk("XFIH", {1, 2}, true)});
    // After the 14-byte header come the tag at 14 and the size at 18 to 21, low byte last.
    longChunk[21] = 9;   // claims nine bytes of two
    Bytes longData = Rmid({Chunk("data", plain, false)});
    // RIFF, its size, RMID and the data tag fill the first 16 bytes, so this is the low byte of
    // the data size. It goes from 30 to 255, far past the end.
    longData[16] = 0xFF;
    Bytes smallRiff = Rmid({Chunk("data", plain, false)});
    smallRiff[4] = 0;   // a RIFF size that does not cover its own form type
    smallRiff[5] = 0;
    struct Case {
        Bytes file;
        const char* reason;
    };
    // The second row's header promises one track and only an unknown chunk follows. The fifth
    // shows that a RIFF form inside the data chunk is not unwrapped again.
    const Case cases[] = {
        {longChunk, "a chunk runs past the end of the file"},
        {Join({Bytes(plain.begin(), plain.begin() + 14), Chunk("XFIH", {1}, true)}), "a track is missing"},
        {Rmid({Chunk("LIST", {'I', 'N', 'F', 'O'}, false)}), "an RMID file without a \"data\" chunk"},
        {longData, "a chunk runs past the end of the file"},
        {Rmid({Chunk("data", {'R', 'I', 'F', 'F'}, false)}), "not a standard MIDI file"},
        {smallRiff, "an RMID file without a \"data\" chunk"},
    };
    for (const Case& c : cases) {
        const char* why = Check(c.file);
        ASSERT_NE(why, nullptr) << c.reason;
        EXPECT_STREQ(why, c.reason);
    }
}
