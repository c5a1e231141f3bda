// The sound card through the wave-out device: a thread keeps a few blocks
// queued, each mixed by the core as it is sent. No device: Open is false,
// and the layer says there is no sound card as on every platform.
#include <atomic>
#include <thread>
#include "platform/core/backend.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {
namespace {

// Open queues every block with audio from the shared mixer, then starts a feeder thread that
// refills and resends each block the device has finished. The device's event wakes that thread and
// a flag ends it. Mixing runs under a lock that callers share through Lock and Unlock. Close stops
// the thread before it takes the device apart.
constexpr int kRate = 44100;
constexpr int kFrames = 1024;   // a block
// Four blocks of 1024 frames at 44100 Hz hold about 93 ms of sound, so a change in the mix is
// heard up to that much later.
constexpr int kBlocks = 4;

struct Win32Audio final : plat::detail::AudioService {
    HWAVEOUT device = nullptr;
    HANDLE done = nullptr;
    WAVEHDR headers[kBlocks] = {};
    short samples[kBlocks][2 * kFrames] = {};
    float mix[2 * kFrames] = {};
    std::thread feeder;
    std::atomic<bool> running{false};
    CRITICAL_SECTION lock;
    bool lockMade = false;

    void Fill(WAVEHDR& h, short* out) {
        Lock();
        for (float& v : mix) v = 0;
        plat::detail::MixAudio(mix, kFrames);
        Unlock();
        for (int i = 0; i < 2 * kFrames; ++i) out[i] = static_cast<short>(mix[i] * 32767.0f);
        waveOutWrite(device, &h, sizeof h);
    }
    void Feed() {
        while (running) {
            // The event resets itself and one signal may stand for several finished blocks, so
            // every header is checked; the timeout rechecks them when no signal comes.
            WaitForSingleObject(done, 100);
            for (int b = 0; b < kBlocks && running; ++b)
                if (headers[b].dwFlags & WHDR_DONE) Fill(headers[b], samples[b]);
        }
    }
    bool Open(int* rate) override {
        // Made once and kept across Close, so Lock and Unlock still work when no device opens.
        if (!lockMade) {
            InitializeCriticalSection(&lock);
            lockMade = true;
        }
        if (device) return *rate = kRate, true;
        if (waveOutGetNumDevs() == 0) return false;
        WAVEFORMATEX f{};
        f.wFormatTag = WAVE_FORMAT_PCM;
        f.nChannels = 2;
        f.nSamplesPerSec = kRate;
        f.wBitsPerSample = 16;
        f.nBlockAlign = 4;
        f.nAvgBytesPerSec = kRate * 4;
        done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (waveOutOpen(&device, WAVE_MAPPER, &f, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
            device = nullptr;
            CloseHandle(done);
            done = nullptr;
            return false;
        }
        *rate = kRate;
        running = true;
        for (int b = 0; b < kBlocks; ++b) {
            headers[b] = WAVEHDR{};
            headers[b].lpData = reinterpret_cast<LPSTR>(samples[b]);
            headers[b].dwBufferLength = sizeof samples[b];
            waveOutPrepareHeader(device, &headers[b], sizeof headers[b]);
            // Runs before the feeder exists, so the two threads never use mix at once.
            Fill(headers[b], samples[b]);
        }
        feeder = std::thread([this] { Feed(); });
        return true;
    }
    void Close() override {
        if (!device) return;
        running = false;
        SetEvent(done);
        // The caller must not hold Lock here: the feeder may be waiting for it in Fill.
        if (feeder.joinable()) feeder.join();
        // Hands back the blocks still queued; a header cannot be unprepared while the device holds
        // it.
        waveOutReset(device);
        for (WAVEHDR& h : headers) waveOutUnprepareHeader(device, &h, sizeof h);
        waveOutClose(device);
        device = nullptr;
        CloseHandle(done);
        done = nullptr;
    }
    void Lock() override {
        if (lockMade) EnterCriticalSection(&lock);
    }
    void Unlock() override {
        if (lockMade) LeaveCriticalSection(&lock);
    }
};

Win32Audio g_audio;

}  // namespace

plat::detail::AudioService* Audio() { return &g_audio; }

}  // namespace plat::win32
