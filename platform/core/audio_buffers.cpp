// The sound device and its buffers: creation, the ring's lock, play, stop,
// position and the frequency, pan and volume controls. Whatever the mixer
// reads changes under the backend's audio lock, held only for the change.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "platform/core/audio_state.h"
#include "platform/core/backend.h"

namespace plat {
namespace detail {

// One state for the whole program, built on the first call and alive until exit. The buffer table,
// the list of playing buffers, the device rate and the music source all live in it, so a
// SoundBuffer pointer handed to the game is the address of a slot in this table.
AudioState& Audio() {
    static AudioState state;
    return state;
}

// Appends the buffer's table index to the dense playing list and notes its place there in
// playingSlot. A buffer already listed is left alone, so it cannot be entered twice. The index
// comes from pointer subtraction, so b must be a slot of the table and never a local copy;
// PlaySoundBuffer calls this with the audio lock held.
void StartVoice(SoundBuffer& b) {
    if (b.playingSlot >= 0) return;
    AudioState& a = Audio();
    b.playingSlot = a.playingCount;
    a.playing[a.playingCount++] = static_cast<int>(&b - a.buffers);
}

// Nothing counts the duplicates: the table is searched for another used slot with the same data
// pointer. The caller must clear its own slot first, or the search finds that slot and the memory
// is never freed. Both blocks are shared together, so comparing data is enough. Null data, as a
// primary has, means there is nothing to free.
void FreeUnsharedSamples(std::uint8_t* data, float* samples) {
    if (!data) return;
    for (const SoundBuffer& b : Audio().buffers)
        if (b.used && b.data == data) return;   // a duplicate still plays them
    std::free(data);
    std::free(samples);
}

// Removes the buffer from the playing list without shifting the rest: the last entry moves into
// the gap. With the list {4, 9, 2}, stopping buffer 4 gives {2, 9} and buffer 2 gets playingSlot
// 0. The play position is not touched.
void StopVoice(SoundBuffer& b) {
    b.playing = false;
    if (b.playingSlot < 0) return;
    AudioState& a = Audio();
    int last = a.playing[--a.playingCount];
    a.playing[b.playingSlot] = last;
    a.buffers[last].playingSlot = b.playingSlot;
    // Must come last: when the buffer is itself the last entry, the line above has just written
    // its old place back into it.
    b.playingSlot = -1;
}

}  // namespace detail

namespace {

SoundDevice g_device{false};

detail::AudioService& Native() { return *detail::Current().audio; }

// Holds the audio lock for one change.
struct AudioLock {
    AudioLock() { Native().Lock(); }
    ~AudioLock() { Native().Unlock(); }
    // A copy would unlock a second time when it is destroyed.
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// Turns hundredths of a decibel into a linear factor: 0 gives 1.0, -2000 gives 0.1. The minimum
// gives exact silence, where the formula would still leave 0.00001.
float Attenuation(std::int32_t hundredthsDb) {
    if (hundredthsDb <= DSBVOLUME_MIN) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// Works out both channel gains from volume and pan. Volume -2000 with pan 2000 gives right 0.1 and
// left 0.1 * 0.1 = 0.01. The powers are computed before the lock is taken, and the two gains then
// change together, so no mix sees one new and one old. It takes the lock itself; callers store the
// new volume or pan first and do not hold it.
void UpdateGains(SoundBuffer& b) {
    float gain = Attenuation(b.volume);
    float left = gain, right = gain;
    if (b.pan > 0) left *= Attenuation(-b.pan);
    if (b.pan < 0) right *= Attenuation(b.pan);
    AudioLock lock;
    b.gainLeft = left;
    b.gainRight = right;
}

bool Secondary(const SoundBuffer* b) { return b && b->used && !b->primary; }

// The mixer's float copy of the whole frames that bytes [offset, offset +
// bytes) of the buffer touch.
void ToFloat(SoundBuffer& b, std::uint32_t offset, std::uint32_t bytes) {
    // Buffers created without DSBCAPS_STATIC have no float copy, so for them there is nothing to
    // refresh.
    if (bytes == 0 || !b.samples) return;
    const std::uint32_t align = b.format.blockAlign;
    const std::uint32_t first = offset / align;
    // The end is rounded up to a whole frame: with 4-byte frames, offset 6 and 4 bytes, first is 1
    // and last is 13 / 4 = 3, so frames 1 and 2 are converted. The cap at b.frames matters when
    // the buffer's size is no multiple of the frame: the leftover bytes have no place in the float
    // copy.
    const std::uint32_t last = std::min<std::uint32_t>(b.frames, static_cast<std::uint32_t>(
                                                                     (static_cast<std::uint64_t>(offset) + bytes + align - 1) / align));
    // True when the write touched only those leftover bytes at the end.
    if (last <= first) return;
    const std::size_t channels = b.format.channels;
    detail::ConvertSamples(b.data + static_cast<std::size_t>(first) * align, b.format.bitsPerSample,
                           (last - first) * channels, b.samples + first * channels);
}

}  // namespace

// Opens the backend first, then records its rate and an empty playing list. Until g_device.open is
// set near the end, the other calls still refuse the device.
SoundResult CreateSoundDevice(SoundDevice** out) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (g_device.open) return DSERR_ALLOCATED;
    int rate = 0;
    if (!Native().Open(&rate) || rate <= 0) return DSERR_NODRIVER;
    detail::AudioState& a = detail::Audio();
    {
        // The backend is already open here, so the fields it shares with the game change under its
        // lock.
        AudioLock lock;
        a.rate = rate;
        a.playingCount = 0;
    }
    // What a device reports before anyone sets its format.
    a.primaryFormat = WaveFormat{WAVE_FORMAT_PCM, 2, 22050, 22050 * 4, 4, 16, 0};
    g_device.open = true;
    *out = &g_device;
    return DS_OK;
}

// Ignores any pointer but the open device. The buffers go first, while the backend is still open,
// as each release takes its audio lock. The music source stays set.
void ReleaseSoundDevice(SoundDevice* device) {
    if (device != &g_device || !g_device.open) return;
    for (SoundBuffer& b : detail::Audio().buffers) {
        if (b.used) ReleaseSoundBuffer(&b);
    }
    Native().Close();
    detail::Audio().rate = 0;
    g_device.open = false;
}

// The level is only checked, not stored, and changes nothing in the mix.
SoundResult SetSoundCooperativeLevel(SoundDevice* device, WindowHandle window, std::uint32_t level) {
    (void)window;
    if (device != &g_device || !g_device.open) return DSERR_INVALIDPARAM;
    return level == DSSCL_NORMAL || level == DSSCL_PRIORITY ? DS_OK : DSERR_INVALIDPARAM;
}

// Looks for a free slot, builds the buffer in a local and copies it into the table only once
// nothing can fail any more, so a refused request leaves the slot free.
SoundResult CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc& desc, SoundBuffer** out) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (device != &g_device || !g_device.open) return DSERR_INVALIDPARAM;
    detail::AudioState& a = detail::Audio();
    SoundBuffer* slot = nullptr;
    // A request for the primary has to look through the whole table, as the existing primary may
    // sit behind a free slot; the first free slot is remembered on the way.
    for (SoundBuffer& b : a.buffers) {
        if ((desc.flags & DSBCAPS_PRIMARYBUFFER) && b.used && b.primary) {
            *out = &b;   // the device has one primary; every request gets it
            return DS_OK;
        }
        if (!slot && !b.used) slot = &b;
    }
    if (!slot) return DSERR_OUTOFMEMORY;
    SoundBuffer b{};
    b.used = true;
    // Means "not in the playing list". Left at 0 it would read as the first place there, and
    // StartVoice would never add the buffer.
    b.playingSlot = -1;
    if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
        b.primary = true;
    } else {
        if (!desc.format || !PlayableWaveFormat(desc.format, desc.formatSize)) return DSERR_BADFORMAT;
        ParseWaveFormat(desc.format, desc.formatSize, &b.format);
        // The format must be parsed before this check, which needs its block size: a 16-bit stereo
        // buffer has 4-byte blocks, so 3 bytes are refused.
        if (desc.bytes < b.format.blockAlign || desc.bytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
        b.data = static_cast<std::uint8_t*>(std::malloc(desc.bytes));
        b.frames = desc.bytes / b.format.blockAlign;
        // A static buffer (written once, played many times) gets the mixer's
        // float copy; zeros are silence there.
        if (desc.flags & DSBCAPS_STATIC)
            b.samples = static_cast<float*>(std::calloc(static_cast<std::size_t>(b.frames) * b.format.channels, sizeof(float)));
        // Either allocation may have failed; freeing a null pointer does nothing, so both are
        // freed without asking which.
        if (!b.data || ((desc.flags & DSBCAPS_STATIC) && !b.samples)) {
            std::free(b.data);
            std::free(b.samples);
            return DSERR_OUTOFMEMORY;
        }
        // Silence: 8-bit samples are unsigned around 128.
        std::memset(b.data, b.format.bitsPerSample == 8 ? 0x80 : 0, desc.bytes);
        b.bytes = desc.bytes;
        b.frequency = b.format.samplesPerSec;
        b.gainLeft = b.gainRight = 1.0f;
    }
    *slot = b;
    *out = slot;
    return DS_OK;
}

// Takes the first free slot and shares the original's two memory blocks. Volume, pan and position
// start at 0, and the frequency is the format's rate, not what the original is currently set to.
SoundResult DuplicateSoundBuffer(SoundDevice* device, SoundBuffer* original, SoundBuffer** out) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (device != &g_device || !g_device.open || !Secondary(original)) return DSERR_INVALIDPARAM;
    for (SoundBuffer& b : detail::Audio().buffers) {
        if (b.used) continue;
        SoundBuffer d{};
        d.used = true;
        d.playingSlot = -1;
        d.data = original->data;
        d.samples = original->samples;
        d.bytes = original->bytes;
        d.frames = original->frames;
        d.format = original->format;
        d.frequency = original->format.samplesPerSec;
        d.gainLeft = d.gainRight = 1.0f;
        b = d;
        *out = &b;
        return DS_OK;
    }
    return DSERR_OUTOFMEMORY;
}

// The voice leaves the playing list and the slot is cleared under one lock, so the mixer cannot
// meet a half-released buffer. The pointers are saved beforehand and freed afterwards, outside the
// lock, once the cleared slot no longer counts as a user of them. A null or already released
// buffer is ignored.
void ReleaseSoundBuffer(SoundBuffer* buffer) {
    if (!buffer || !buffer->used) return;
    std::uint8_t* data = buffer->data;
    float* samples = buffer->samples;
    {
        AudioLock lock;
        detail::StopVoice(*buffer);
        *buffer = SoundBuffer{};
    }
    detail::FreeUnsharedSamples(data, samples);
}

// Hands out pointers straight into the buffer's bytes; despite the name it takes no audio lock and
// remembers nothing for the unlock.
SoundResult LockSoundBuffer(SoundBuffer* b, std::uint32_t offset, std::uint32_t bytes, void** first,
                            std::uint32_t* firstBytes, void** second, std::uint32_t* secondBytes,
                            std::uint32_t flags) {
    if (!Secondary(b) || !first || !firstBytes) return DSERR_INVALIDPARAM;
    if (flags & DSBLOCK_ENTIREBUFFER) {
        offset = 0;
        bytes = b->bytes;
    }
    if (offset >= b->bytes || bytes == 0 || bytes > b->bytes) return DSERR_INVALIDPARAM;
    // The part up to the buffer's end. In a 1000-byte buffer, 300 bytes at offset 900 give a head
    // of 100, and the other 200 are the second region at the start.
    std::uint32_t head = b->bytes - offset < bytes ? b->bytes - offset : bytes;
    *first = b->data + offset;
    *firstBytes = head;
    if (second) *second = head < bytes ? b->data : nullptr;
    if (secondBytes) *secondBytes = bytes - head;
    // A span that wraps needs the second pointer; by now the first region's outputs are already
    // filled in.
    if (!second && head < bytes) return DSERR_INVALIDPARAM;
    return DS_OK;
}

// Checks that both regions lie in the buffer, then brings the mixer's float copy up to date. For a
// static buffer the written bytes reach that copy only here.
SoundResult UnlockSoundBuffer(SoundBuffer* b, void* first, std::uint32_t firstBytes, void* second,
                              std::uint32_t secondBytes) {
    if (!Secondary(b)) return DSERR_INVALIDPARAM;
    auto inside = [b](void* p, std::uint32_t n) {
        if (!p) return n == 0;
        std::uint8_t* q = static_cast<std::uint8_t*>(p);
        // The size is compared before the subtraction, which would wrap for n larger than the
        // buffer. With 1000 bytes and n = 300, the region may start at 700 at the latest.
        return q >= b->data && n <= b->bytes && q - b->data <= static_cast<std::ptrdiff_t>(b->bytes - n);
    };
    if (!inside(first, firstBytes) || !inside(second, secondBytes)) return DSERR_INVALIDPARAM;
    // The mixer may be reading the float copy of a playing buffer.
    AudioLock lock;
    // The offset is recovered from the pointer, as the lock call kept no record of it.
    if (first) ToFloat(*b, static_cast<std::uint32_t>(static_cast<std::uint8_t*>(first) - b->data), firstBytes);
    if (second) ToFloat(*b, static_cast<std::uint32_t>(static_cast<std::uint8_t*>(second) - b->data), secondBytes);
    return DS_OK;
}

// Starts from the stored position, so a stopped buffer resumes where it was. For one already
// playing, StartVoice does nothing and only the looping flag changes. A primary gets
// DSERR_INVALIDCALL, a null or released buffer DSERR_INVALIDPARAM.
SoundResult PlaySoundBuffer(SoundBuffer* b, std::uint32_t flags) {
    if (!Secondary(b)) return b && b->used ? DSERR_INVALIDCALL : DSERR_INVALIDPARAM;
    AudioLock lock;
    b->looping = (flags & DSBPLAY_LOOPING) != 0;
    b->playing = true;
    detail::StartVoice(*b);
    return DS_OK;
}

SoundResult StopSoundBuffer(SoundBuffer* b) {
    if (!b || !b->used) return DSERR_INVALIDPARAM;
    if (b->primary) return DS_OK;
    AudioLock lock;
    detail::StopVoice(*b);
    return DS_OK;
}

SoundResult SetSoundPosition(SoundBuffer* b, std::uint32_t bytes) {
    if (!Secondary(b) || bytes >= b->bytes) return DSERR_INVALIDPARAM;
    AudioLock lock;
    // The position is counted in frames, whole ones in the upper 32 bits and the fraction in the
    // lower. With 4-byte blocks, byte 10 becomes frame 2, read back as byte 8; the fraction starts
    // at zero.
    b->position = static_cast<std::uint64_t>(bytes / b->format.blockAlign) << 32;
    return DS_OK;
}

SoundResult GetSoundPosition(SoundBuffer* b, std::uint32_t* play, std::uint32_t* write) {
    if (!Secondary(b)) return DSERR_INVALIDPARAM;
    std::uint32_t frame;
    {
        AudioLock lock;
        frame = static_cast<std::uint32_t>(b->position >> 32);
    }
    // With 4-byte blocks in a 1000-byte buffer, frame 249 plays at byte 996, and the write
    // position wraps to (996 + 8) % 1000 = 4.
    std::uint32_t at = frame * b->format.blockAlign;
    if (play) *play = at;
    // The mixer reads at most one frame ahead of the play position.
    if (write) *write = (at + 2u * b->format.blockAlign) % b->bytes;
    return DS_OK;
}

// Both flags are read under one lock, so they belong to the same moment. A primary reports 0, as
// playing it is refused.
SoundResult GetSoundStatus(SoundBuffer* b, std::uint32_t* status) {
    if (!b || !b->used || !status) return DSERR_INVALIDPARAM;
    AudioLock lock;
    *status = b->playing ? (DSBSTATUS_PLAYING | (b->looping ? DSBSTATUS_LOOPING : 0)) : 0;
    return DS_OK;
}

SoundResult GetSoundFrequency(SoundBuffer* b, std::uint32_t* hz) {
    if (!Secondary(b) || !hz) return DSERR_INVALIDPARAM;
    *hz = b->frequency;
    return DS_OK;
}

SoundResult SetSoundFrequency(SoundBuffer* b, std::uint32_t hz) {
    if (!Secondary(b)) return DSERR_INVALIDPARAM;
    // Replaced before the range check, which would refuse the 0 that stands for the format's own
    // rate.
    if (hz == DSBFREQUENCY_ORIGINAL) hz = b->format.samplesPerSec;
    if (hz < DSBFREQUENCY_MIN || hz > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
    AudioLock lock;
    b->frequency = hz;
    return DS_OK;
}

SoundResult SetSoundPan(SoundBuffer* b, std::int32_t pan) {
    if (!Secondary(b) || pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    b->pan = pan;
    UpdateGains(*b);
    return DS_OK;
}

SoundResult GetSoundPan(SoundBuffer* b, std::int32_t* pan) {
    if (!Secondary(b) || !pan) return DSERR_INVALIDPARAM;
    *pan = b->pan;
    return DS_OK;
}

// Combines with the pan already set, as UpdateGains works both gains out afresh from the two
// stored values.
SoundResult SetSoundVolume(SoundBuffer* b, std::int32_t volume) {
    if (!Secondary(b) || volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    b->volume = volume;
    UpdateGains(*b);
    return DS_OK;
}

SoundResult GetSoundVolume(SoundBuffer* b, std::int32_t* volume) {
    if (!Secondary(b) || !volume) return DSERR_INVALIDPARAM;
    *volume = b->volume;
    return DS_OK;
}

// Stores the format for GetSoundFormat to report; no buffer and no device rate changes. The fields
// are written out as a raw block because PlayableWaveFormat judges bytes, and extraSize is zeroed
// because the block has no room for extra bytes.
SoundResult SetPrimaryFormat(SoundBuffer* primary, const WaveFormat& f) {
    if (!primary || !primary->used || !primary->primary) return DSERR_INVALIDCALL;
    std::uint8_t block[WaveFormatSize];
    WaveFormat plain = f;
    plain.extraSize = 0;
    StoreWaveFormat(plain, block);
    if (f.formatTag != WAVE_FORMAT_PCM || !PlayableWaveFormat(block, sizeof block)) return DSERR_BADFORMAT;
    detail::Audio().primaryFormat = plain;
    return DS_OK;
}

SoundResult GetSoundFormat(SoundBuffer* b, WaveFormat* format) {
    if (!b || !b->used || !format) return DSERR_INVALIDPARAM;
    *format = b->primary ? detail::Audio().primaryFormat : b->format;
    return DS_OK;
}

int SoundDeviceRate() { return g_device.open ? detail::Audio().rate : 0; }

// Function and user pointer change under one lock, so the callback never calls the new function
// with the old pointer.
void SetMusicSource(AudioSourceFn fn, void* user) {
    detail::AudioState& a = detail::Audio();
    AudioLock lock;
    a.music = fn;
    a.musicUser = user;
}

}  // namespace plat

namespace plat::detail {

// Empties the table and the shared state without taking the lock or closing the backend, so the
// audio callback must not be running.
void ResetAudioCore() {
    AudioState& a = Audio();
    for (SoundBuffer& b : a.buffers) {
        std::uint8_t* data = b.data;
        float* samples = b.samples;
        // Cleared before the free, for the search in FreeUnsharedSamples. If slots 3 and 7 share
        // samples, the pass over 3 finds 7 and keeps them, and the pass over 7 frees them.
        b = SoundBuffer{};
        FreeUnsharedSamples(data, samples);
    }
    a.playingCount = 0;
    a.rate = 0;
    a.music = nullptr;
    a.musicUser = nullptr;
    g_device.open = false;
}

}  // namespace plat::detail
