// The command-string device: the parser of the few commands the framework
// sends and the states of the one sequencer device. Playing is the
// sequencer's (sequencer.cpp).
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include "platform/dialogs.h"
#include "platform/core/mci_core.h"
#include "platform/core/midi_file.h"
#include "platform/core/sequencer.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace plat {
namespace {

// Counts the closing zero, so the longest command accepted has 511 characters.
constexpr std::size_t kMaxCommand = 512;
constexpr int kMaxWords = 12;
constexpr std::uintptr_t kDeviceId = 1;

// State of the single device. A value-initialised Device is the closed state, which Open, close
// and ResetMci rely on.
struct Device {
    bool open;
    char alias[64];
    bool playing;
    std::uint32_t position;   // the tick a play starts from
    // A "notify" request not answered yet; Notify clears it, so each gets one message at most.
    bool notifyPending;
    WindowHandle notifyWindow;
};

// text points into the buffer Split has cut up, so a Word is good only while that buffer lives.
struct Word {
    const char* text;
    bool quoted;
};

struct Record {
    char commands[detail::kMciRecorded][kMaxCommand];
    int count;   // all ever received; the ring keeps the last kMciRecorded
};

Device g_device;
Record g_record;
// The extra byte makes a file over the limit read as a larger size than one exactly at it.
std::uint8_t g_readBuffer[detail::kMaxMidiFileBytes + 1];

void Remember(const char* command) {
    char* slot = g_record.commands[g_record.count % detail::kMciRecorded];
    std::strncpy(slot, command, kMaxCommand - 1);
    // strncpy leaves no closing zero when the command fills the slot.
    slot[kMaxCommand - 1] = 0;
    ++g_record.count;
}

// Splits into words; a word in double quotes may hold spaces. Returns 0 or
// the error of an unclosed quote.
std::uint32_t Split(char* text, Word* words, int* count) {
    *count = 0;
    // Cuts the text in place by writing zeros after words: open "a b.mid" alias m gives four
    // words, the second marked as quoted.
    char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) return 0;
        // Tested only once another word is found, so exactly twelve words still pass.
        if (*count == kMaxWords) return MCIERR_UNRECOGNIZED_KEYWORD;
        Word& w = words[(*count)++];
        if (*p == '"') {
            w = Word{++p, true};
            char* close = std::strchr(p, '"');
            if (!close) return MCIERR_NO_CLOSING_QUOTE;
            *close = 0;
            p = close + 1;
            // Text right behind a closing quote, as in "a"b, is refused.
            if (*p && *p != ' ' && *p != '\t') return MCIERR_UNRECOGNIZED_KEYWORD;
        } else {
            w = Word{p, false};
            while (*p && *p != ' ' && *p != '\t') ++p;
            // At the end of the text p stays on the zero, which lets the loop return.
            if (*p) *p++ = 0;
        }
    }
}

// A quoted word is never a keyword, even if it spells one.
bool Is(const Word& w, const char* word) { return !w.quoted && strcasecmp(w.text, word) == 0; }

void Notify(std::uintptr_t code) {
    if (!g_device.notifyPending) return;
    g_device.notifyPending = false;
    PostMessage(g_device.notifyWindow, MM_MCINOTIFY, code, static_cast<std::intptr_t>(kDeviceId));
}

// A play that reached its end: the device stops at the end of the piece.
void TakeEnd() {
    if (g_device.playing) detail::SequencerKeepTime();
    // SequencerTakeEnd comes first in the test, so it is called even when the device is not
    // playing.
    if (!detail::SequencerTakeEnd() || !g_device.playing) return;
    g_device.playing = false;
    // Leaves the position at the end, so a later play without a seek finds nothing left to play.
    g_device.position = detail::SequencerEndTick();
    Notify(MCI_NOTIFY_SUCCESSFUL);
}

void Halt() {
    // Only a running play has a new position to fetch; a stopped device keeps the one it has.
    if (g_device.playing) g_device.position = detail::SequencerStop();
    g_device.playing = false;
    Notify(MCI_NOTIFY_ABORTED);
}

// The words and the device's state are checked before the file is touched, and g_device changes
// only after the load succeeds.
std::uint32_t Open(const Word* w, int n) {
    // open "<path>" type sequencer alias <alias>
    if (n < 2) return MCIERR_MISSING_PARAMETER;
    if (!w[1].quoted) return MCIERR_MISSING_STRING_ARGUMENT;
    const char* alias = nullptr;
    bool sequencer = false;
    for (int i = 2; i < n; ++i) {
        // The test on i + 1 keeps ++i inside the array; a trailing "type" ends as an unrecognized
        // keyword.
        if (Is(w[i], "type") && i + 1 < n) {
            if (!Is(w[++i], "sequencer")) return MCIERR_INVALID_DEVICE_NAME;
            sequencer = true;
        } else if (Is(w[i], "alias") && i + 1 < n && !w[i + 1].quoted) {
            alias = w[++i].text;
        } else if (!Is(w[i], "wait")) {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    if (!sequencer || !alias) return MCIERR_MISSING_PARAMETER;
    // Leaves room for the closing zero, which the strcpy below depends on.
    if (std::strlen(alias) >= sizeof g_device.alias) return MCIERR_PARAM_OVERFLOW;
    if (g_device.open)
        return strcasecmp(g_device.alias, alias) == 0 ? MCIERR_DUPLICATE_ALIAS : MCIERR_DEVICE_OPEN;

    std::FILE* f = OpenFile(w[1].text, "rb");
    if (!f) {
        ReportFile(w[1].text, "cannot open the file");
        return MCIERR_FILE_NOT_FOUND;
    }
    // A folder opens, and would read as no MIDI file at all.
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        ReportFile(w[1].text, "is a folder");
        return MCIERR_INVALID_FILE;
    }
    const std::size_t size = std::fread(g_readBuffer, 1, sizeof g_readBuffer, f);
    std::fclose(f);
    bool cannotStart = false;
    if (const char* why = detail::SequencerLoad(g_readBuffer, size, &cannotStart)) {
        // A sequencer that cannot start is not the file's fault, so the file is not reported.
        if (!cannotStart) ReportFile(w[1].text, why);
        return cannotStart ? MCIERR_HARDWARE : MCIERR_INVALID_FILE;
    }
    g_device = Device{};
    g_device.open = true;
    std::strcpy(g_device.alias, alias);
    return 0;
}

// Words after the alias: the command's own, then an optional "notify"/"wait".
std::uint32_t Run(const Word* w, int n, char* reply, std::uint32_t replySize, WindowHandle notify) {
    const Word& verb = w[0];
    if (!(Is(verb, "seek") || Is(verb, "play") || Is(verb, "stop") || Is(verb, "close") ||
          Is(verb, "status")))
        return MCIERR_UNRECOGNIZED_COMMAND;
    if (n < 2) return MCIERR_MISSING_PARAMETER;
    if (!g_device.open || w[1].quoted || strcasecmp(w[1].text, g_device.alias) != 0)
        return MCIERR_INVALID_DEVICE_NAME;
    // Takes a finished play into account first: status then answers "stopped", and a stop posts
    // success for that play instead of an abort.
    TakeEnd();

    int i = 2;
    bool toStart = false, mode = false, wantNotify = false;
    if (Is(verb, "seek")) {
        if (!(i + 1 < n && Is(w[i], "to") && Is(w[i + 1], "start"))) return MCIERR_MISSING_PARAMETER;
        toStart = true;
        i += 2;
    } else if (Is(verb, "status")) {
        if (!(i < n && Is(w[i], "mode"))) return MCIERR_MISSING_PARAMETER;
        mode = true;
        ++i;
    }
    // The remaining words are checked before the command acts, so a bad one leaves a play running.
    for (; i < n; ++i) {
        if (Is(w[i], "notify")) wantNotify = true;
        else if (!Is(w[i], "wait")) return MCIERR_UNRECOGNIZED_KEYWORD;
    }

    if (mode) {
        const char* text = g_device.playing ? "playing" : "stopped";
        // The closing zero needs room too: "playing" has 7 characters and takes a replySize of 8.
        if (!reply || replySize <= std::strlen(text)) {
            if (reply && replySize) reply[0] = 0;
            return MCIERR_PARAM_OVERFLOW;
        }
        std::strcpy(reply, text);
        return 0;
    }
    if (Is(verb, "play")) {
        if (wantNotify) {
            // The older request is answered before notifyWindow is overwritten, so the message
            // goes to the window that asked.
            Notify(MCI_NOTIFY_SUPERSEDED);
            g_device.notifyPending = true;
            g_device.notifyWindow = notify;
        }
        // A play during a play does not restart the music; it can only replace the notify request.
        if (!g_device.playing) {
            if (g_device.position >= detail::SequencerEndTick()) {
                Notify(MCI_NOTIFY_SUCCESSFUL);   // at the end already: nothing left to play
            } else {
                detail::SequencerPlay(g_device.position);
                g_device.playing = true;
            }
        }
        return 0;
    }
    // Seek, stop and close arrive here. Halt stores the stop position, so the reset to 0 has to
    // follow it.
    Halt();
    if (toStart) g_device.position = 0;
    if (Is(verb, "close")) g_device = Device{};
    return 0;
}

}  // namespace

std::uint32_t MciSendString(const char* command, char* reply, std::uint32_t replySize,
                            WindowHandle notify) {
    // Emptied first, so the early error returns leave an empty string behind.
    if (reply && replySize) reply[0] = 0;
    if (!command) return MCIERR_UNRECOGNIZED_COMMAND;
    // Recorded before any check, so refused commands are kept too, cut to 511 characters.
    Remember(command);
    char text[kMaxCommand];
    if (std::strlen(command) >= sizeof text) return MCIERR_PARAM_OVERFLOW;
    std::strcpy(text, command);
    Word words[kMaxWords];
    int n = 0;
    if (std::uint32_t err = Split(text, words, &n)) return err;
    if (n == 0) return MCIERR_UNRECOGNIZED_COMMAND;
    if (Is(words[0], "open")) return Open(words, n);
    return Run(words, n, reply, replySize, notify);
}

namespace detail {

// Lets the end of a piece be noticed, and its notification posted, when no further command
// arrives.
void PumpMci() {
    if (g_device.open) TakeEnd();
}

bool MciAwaitingEnd() { return g_device.open && g_device.playing && g_device.notifyPending; }

// Unlike close, this posts no notification for a pending request.
void ResetMci() {
    if (g_device.open) SequencerStop();
    g_device = Device{};
    ClearMciRecord();
}

int MciRecordedCount() { return g_record.count < kMciRecorded ? g_record.count : kMciRecorded; }

// Index 0 is the oldest command kept. Two commands past a full ring, first is 2, so index 0 reads
// slot 2. The pointer leads into the ring, whose slots later commands overwrite.
const char* MciRecorded(int index) {
    const int first = g_record.count - MciRecordedCount();
    return g_record.commands[(first + index) % kMciRecorded];
}

// Only the count is reset; the old texts stay until their slots are reused.
void ClearMciRecord() { g_record.count = 0; }

}  // namespace detail
}  // namespace plat
