// Streaming a long pack entry through a four-second ring: two seconds read
// at the start, then each half refilled from the pack once the play
// position has moved into the other, looping to the loop offset or ending
// in silence.
#include <cstdio>
#include <cstring>
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sound/pack_file.h"
#include "sound/stream_header.h"
#include "sound/sound_internal.h"
#include "system/bounded_text.h"
#include "system/errors.h"

namespace elSound {
namespace {

constexpr char kLoad[] = "elSound::LoadStream";
constexpr char kReset[] = "elSound::ResetStream";
constexpr char kStreaming[] = "elSound::Streaming";
constexpr char kCannotStream[] = "ストリーミング再生できません";

// Each stream's pack as a native path, resolved when the stream is loaded
// or rewound, so a fill opens it without resolving (or allocating) again.
char g_packFile[SoundObjectCount][1024];

// Reads `bytes` of the pack at *readPos straight into the ring at `at` (two
// regions when the span passes the ring's end), or writes silence there.
// false when the pack cannot be opened or holds fewer bytes.
bool FillRing(int object, std::uint32_t* readPos, std::uint32_t at, std::uint32_t bytes, bool silence,
              std::uint16_t bits) {
    plat::SoundBuffer* b = SoundTable[object].Buffers[0];
    void *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    if (bytes == 0) return plat::ReadFileAt(g_packFile[object], *readPos, nullptr, 0) >= 0;
    if (plat::LockSoundBuffer(b, at, bytes, &p1, &n1, &p2, &n2, 0) != plat::DS_OK) return false;
    long got = plat::ReadFileAt(g_packFile[object], *readPos, p1, n1);
    if (got == static_cast<long>(n1) && n2 > 0) {
        long more = plat::ReadFileAt(g_packFile[object], *readPos + n1, p2, n2);
        got = more < 0 ? -1 : got + more;
    }
    if (got > 0) *readPos += static_cast<std::uint32_t>(got);
    if (silence) {
        std::memset(p1, bits == 8 ? 0x80 : 0, n1);
        if (p2) std::memset(p2, bits == 8 ? 0x80 : 0, n2);
    }
    plat::UnlockSoundBuffer(b, p1, n1, p2, n2);
    return got == static_cast<long>(bytes);
}

// The first half again from the entry's start, the ring's bookkeeping
// rewound; false after reporting under `operation`.
bool FirstHalf(int object, const char* operation) {
    SoundObject& o = SoundTable[object];
    StreamState& s = o.Stream;
    if (!plat::ResolvePath(s.PackPath, g_packFile[object], sizeof g_packFile[object]) ||
        plat::ReadFileAt(g_packFile[object], 0, nullptr, 0) < 0) {
        elSystem::ShowError(operation, kNoPack);
        return false;
    }
    s.FillStart = 0;
    s.WritePos = s.HalfSize;
    s.ReadPos = s.DataStart;
    bool ok = FillRing(object, &s.ReadPos, 0, s.HalfSize, false, 0);
    s.ReadCount = s.HalfSize;
    s.WrapCursor = -1;
    s.LastCursor = 0;
    s.EndCountdown = 0;
    if (!ok) elSystem::ShowError(operation, kCannotStream);
    return ok;
}

plat::WaveFormat RingFormat(const SoundObject& o) {
    plat::WaveFormat f{};
    plat::GetSoundFormat(o.Buffers[0], &f);
    return f;
}

bool FillDue(const StreamState& s, std::uint32_t c) {
    if (s.WrapCursor == -1) return c >= s.FillStart || c < s.LastCursor;
    std::uint32_t wrap = static_cast<std::uint32_t>(s.WrapCursor);
    if (s.FillStart < wrap) return s.FillStart <= c && c < wrap;
    return c >= s.FillStart;
}

// One fill of a playing stream; 0 after a report (the stream is stopped, so
// the report is not repeated every frame).
int Serve(int object) {
    SoundObject& o = SoundTable[object];
    StreamState& s = o.Stream;
    std::uint32_t c = 0;
    plat::GetSoundPosition(o.Buffers[0], &c, nullptr);
    if (!FillDue(s, c)) return 1;
    s.LastCursor = c;
    if (s.EndCountdown > 0 && --s.EndCountdown == 0) {
        Stop(object, -1);
        return 1;
    }
    std::uint32_t size = s.HalfSize;
    if (s.ReadCount + s.HalfSize > s.DataSize) {
        size = s.DataSize - s.ReadCount;
    } else if (s.DataSize - (s.ReadCount + s.HalfSize) < s.HalfSize) {
        // The last two fills share what is left, each a whole number of blocks.
        size = (s.DataSize - s.ReadCount) / 2;
        size -= size % RingFormat(o).blockAlign;
    }
    bool silence = s.EndCountdown == 1;
    if (!FillRing(object, &s.ReadPos, s.WritePos, size, silence, RingFormat(o).bitsPerSample) && !silence) {
        // The pack went or changed under the stream: one report, and the
        // stream stops rather than failing again every frame.
        Stop(object, -1);
        bool gone = plat::ReadFileAt(g_packFile[object], 0, nullptr, 0) < 0;
        elSystem::ShowError(kStreaming, gone ? kNoPack : kCannotStream);
        return 0;
    }
    s.ReadCount += size;
    if (s.ReadCount >= s.DataSize) {
        s.ReadPos = s.LoopStart;
        s.ReadCount = s.LoopStart - s.DataStart;
        if (o.LastPlayLooped == 0) s.EndCountdown = 2;
    }
    s.WrapCursor = s.WritePos < s.FillStart ? static_cast<std::int32_t>(c) : -1;
    s.FillStart = s.WritePos;
    s.WritePos += size;
    if (s.WritePos >= s.BufferSize) s.WritePos -= s.BufferSize;
    return 1;
}

}  // namespace

int LoadStream(const char* name, int loopOffset) {
    if (!SoundAvailable) return -1;
    int object = ClaimObject(kLoad);
    if (object < 0) return -1;
    SoundObject& o = SoundTable[object];
    StreamState& s = o.Stream;
    elSystem::CopyCut(s.PackPath, sizeof s.PackPath, PackPath);
    std::FILE* f = plat::OpenFile(s.PackPath, "rb");
    if (!f) {
        elSystem::ShowError(kLoad, kNoPack);
        return -1;
    }
    std::uint8_t format[StreamFormatSize];
    StreamHeader h;
    const StreamCheck check = ReadStreamHeader(f, name, loopOffset, format, &h);
    if (check != StreamCheck::Streamable) {
        std::fclose(f);
        if (check == StreamCheck::TooShort) return LoadPack(name, 1);
        if (check == StreamCheck::NotStreamable) ReportFormatProblem(s.PackPath, name, format, h.entry.formatSize);
        elSystem::ShowError(kLoad, check == StreamCheck::NoEntry ? kNoEntry : kNoBuffer);
        return -1;
    }
    const PackEntry& entry = h.entry;
    const std::uint32_t dataSize = h.dataSize;
    s.BufferSize = h.ringSize;
    s.HalfSize = s.BufferSize / 2;
    s.DataStart = h.dataStart;
    s.LoopStart = s.DataStart + h.loop;
    o.MixCount = 1;
    o.EchoStep = -1;
    if (!Reloading) o.NextMix = 0;
    // Not static: the ring is rewritten while it plays.
    plat::SoundBufferDesc desc{plat::DSBCAPS_CTRLFREQUENCY | plat::DSBCAPS_CTRLPAN |
                                   plat::DSBCAPS_CTRLVOLUME | plat::DSBCAPS_GLOBALFOCUS |
                                   plat::DSBCAPS_GETCURRENTPOSITION2,
                               s.BufferSize, format, entry.formatSize};
    plat::SoundBuffer* b = nullptr;
    if (plat::CreateSoundBuffer(SoundDevice, desc, &b) != plat::DS_OK) {
        std::fclose(f);
        if (!Reloading) EmptyObject(o);
        elSystem::ShowError(kLoad, kNoBuffer);
        return -1;
    }
    std::fclose(f);
    o.Buffers[0] = b;
    if (!FirstHalf(object, kLoad)) {
        DropBuffers(o);
        if (!Reloading) EmptyObject(o);
        return -1;
    }
    s.DataSize = dataSize;
    if (Reloading) {
        plat::SetSoundVolume(b, o.Volume[0]);
        plat::SetSoundFrequency(b, o.Frequency[0]);
        plat::SetSoundPan(b, o.Pan[0]);
    } else {
        plat::GetSoundFrequency(b, &o.Frequency[0]);
        o.OwnFrequency = static_cast<std::int32_t>(o.Frequency[0]);
        o.Volume[0] = 0;
        o.Pan[0] = 0;
    }
    o.InUse = 1;
    o.FromPack = 1;
    return NameObject(object, name, kLoad, kTooLongName);
}

int ResetStream(int object) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o || o->Stream.DataSize == 0 || !o->Buffers[0]) return 0;
    return FirstHalf(object, kReset) ? 1 : 0;
}

int Streaming() {
    if (!SoundAvailable) return 0;
    for (int i = 0; i < SoundObjectCount; ++i) {
        const SoundObject& o = SoundTable[i];
        std::uint32_t status = 0;
        if (o.Stream.DataSize == 0 || !o.Buffers[0]) continue;
        if (plat::GetSoundStatus(o.Buffers[0], &status) != plat::DS_OK || !(status & plat::DSBSTATUS_PLAYING)) continue;
        if (!Serve(i)) return 0;
    }
    return 1;
}

}  // namespace elSound
