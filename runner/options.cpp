// Reading the programs' options and key scripts.
#include "runner/options.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace runner {
namespace {

// Turns the text of a command line and of a key script into Options and KeyEvent values.
// ParseOptions and ParseKeyScript send their numbers through ParseInt and stop at the first error,
// leaving a message in *error and whatever they had stored by then. KeyCode and KeyNameOf share
// one table, so a name the recorder writes is one the script reader takes back. EndUnendedRecord
// works on the finished event list.
constexpr int kEscape = 0x1B;

struct KeyName {
    const char* name;
    int vk;
};
constexpr KeyName kKeys[] = {{"Up", 0x26},     {"Down", 0x28},     {"Left", 0x25},  {"Right", 0x27},
                             {"Esc", 0x1B},    {"PageUp", 0x21},   {"PageDown", 0x22},
                             {"Space", 0x20},  {"Return", 0x0D},   {"Home", 0x24},  {"End", 0x23},
                             {"Insert", 0x2D}, {"Delete", 0x2E},   {"Plus", 0xBB},  {"Minus", 0xBD}};

// Only the whole string counts: "12x" stops strtoll early and fails at *end, and an empty string
// is refused first. Leading spaces and a sign pass, as strtoll takes them. On failure *out keeps
// its old value, which ParseKeyScript needs for a seed it cannot read.
bool ParseInt(const char* s, long long lo, long long hi, long long* out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// "0,168,2443": frame numbers in ascending order.
bool ParseFrameList(const char* s, std::vector<int>* frames) {
    frames->clear();
    std::string item;
    // The loop also visits the closing zero, so the last number is handled like one ended by a
    // comma. An empty item fails in ParseInt: "", "3," and "3,,5" are all refused, and so is
    // "5,5", since 5 is not above the number before it.
    for (const char* c = s;; ++c) {
        if (*c && *c != ',') {
            item += *c;
            continue;
        }
        long long n = 0;
        if (!ParseInt(item.c_str(), 0, 100000000, &n) || (!frames->empty() && n <= frames->back())) return false;
        frames->push_back(static_cast<int>(n));
        item.clear();
        if (!*c) return true;
    }
}

}  // namespace

// Names are matched with their case: "Up" and "V" are found, "up" and "v" give 0.
int KeyCode(const char* name) {
    for (const KeyName& k : kKeys)
        if (std::strcmp(k.name, name) == 0) return k.vk;
    // Letters and digits are their own upper-case codes.
    if (name[0] && !name[1] && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    for (int n = 1; n <= 12; ++n) {
        // Room for the longest name, "F12", and its closing zero.
        char f[4];
        std::snprintf(f, sizeof f, "F%d", n);
        if (std::strcmp(f, name) == 0) return 0x70 + n - 1;
    }
    return 0;
}

// For letters, digits and F keys the result points into one static buffer, which the next such
// call overwrites; use or copy it before asking for another name.
const char* KeyNameOf(int vk) {
    for (const KeyName& k : kKeys)
        if (k.vk == vk) return k.name;
    static char name[4];
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        name[0] = static_cast<char>(vk);
        name[1] = 0;
        return name;
    }
    if (vk >= 0x70 && vk <= 0x7B) {
        std::snprintf(name, sizeof name, "F%d", vk - 0x70 + 1);
        return name;
    }
    return nullptr;
}

bool ParseOptions(int argc, char** argv, Options* o, std::string* error, const ExtraOption* extra,
                  int extraCount) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like, even when it starts with "--".
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                *error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o->help = true;
        } else if (a == "--version") {
            o->version = true;
        } else if (a == "--headless") {
            o->headless = true;
        } else if (a == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return false;
            // The comma operator stores the message and then yields false for the return. Zero
            // frames is a valid count here; only a negative one means no limit.
            if (!ParseInt(v, 0, 100000000, &n)) return *error = "--frames: not a frame count: " + std::string(v), false;
            o->frames = static_cast<int>(n);
        } else if (a == "--seed") {
            const char* v = value("a seed");
            if (!v) return false;
            if (!ParseInt(v, 0, 4294967295LL, &n)) return *error = "--seed: not a seed: " + std::string(v), false;
            o->seed = n;
        } else if (a == "--picture-frames") {
            const char* v = value("a list of frames");
            if (!v) return false;
            if (!ParseFrameList(v, &o->pictureFrames))
                return *error = "--picture-frames: not frame numbers in ascending order split by commas: " +
                                std::string(v),
                       false;
        } else if (a == "--keys" || a == "--trace" || a == "--dump" || a == "--screenshot" || a == "--record" ||
                   a == "--audio-out" || a == "--picture-hashes") {
            const char* v = value("a file name");
            if (!v) return false;
            // The last branch needs no test of its own: of the names let in above, only
            // --screenshot is left.
            std::string* dst = a == "--keys" ? &o->keysFile : a == "--trace" ? &o->traceFile
                             : a == "--dump" ? &o->dumpFile : a == "--record" ? &o->recordFile
                             : a == "--audio-out" ? &o->audioOutFile
                             : a == "--picture-hashes" ? &o->pictureHashesFile : &o->screenshotFile;
            *dst = v;
        } else if (const ExtraOption* x = std::find_if(extra, extra + extraCount,
                                                        [&](const ExtraOption& e) { return a == e.name; });
                   x != extra + extraCount) {
            // The built-in names are tested first, so an extra option of the same name would not
            // be reached. Without extras the search range is empty and the argument counts as
            // unknown.
            const char* v = value("a value");
            if (!v) return false;
            *x->value = v;
        } else {
            *error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

// Appends to *events in file order and does not ask for ascending frames; Start sorts them later.
// A read error ends the loop just as the end of the file does, so the caller has to check ferror.
bool ParseKeyScript(std::FILE* in, std::vector<KeyEvent>* events, std::string* error, long long* seed) {
    char chunk[512];
    std::string text;
    int number = 0;
    bool seedSeen = false;
    // Lines of any length: a long one is read whole before it is judged.
    while (std::fgets(chunk, sizeof chunk, in)) {
        text += chunk;
        // No newline yet means the buffer held only part of the line, unless the file ends without
        // one.
        if (!text.empty() && text.back() != '\n' && !std::feof(in)) continue;
        ++number;
        // A byte order mark, as editors on Windows write one.
        if (number == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        std::string line;
        // The swap also leaves text empty for the next line, whichever way this one is left.
        line.swap(text);
        // The comment is searched for a seed before it is cut off. The first one that parses wins:
        // "# demo 1.0 seed 42" gives 42.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            char program[64], version[64], word[8], value[32];
            if (seed && !seedSeen &&
                std::sscanf(line.c_str() + hash, "# %63s %63s %7s %31s", program, version, word, value) == 4 &&
                std::strcmp(word, "seed") == 0 && ParseInt(value, 0, 4294967295LL, seed))
                seedSeen = true;
            line.resize(hash);
        }
        // sscanf takes a CR of a CRLF line end as the space it is.
        char frame[64], key[64], action[64], extra[8];
        // The fourth field exists only to catch surplus words: "3 Up down x" yields 4 and is
        // refused below. Blank and comment-only lines yield no field and are skipped.
        int n = std::sscanf(line.c_str(), "%63s %63s %63s %7s", frame, key, action, extra);
        if (n <= 0) continue;
        auto bad = [&](const std::string& why) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (n != 3) return bad("expected FRAME KEY down|up");
        long long f = 0;
        if (!ParseInt(frame, 0, 100000000, &f)) return bad(std::string("not a frame: ") + frame);
        int vk = KeyCode(key);
        if (!vk) return bad(std::string("unknown key: ") + key);
        bool down = std::strcmp(action, "down") == 0;
        if (!down && std::strcmp(action, "up") != 0) return bad(std::string("expected down or up: ") + action);
        events->push_back({static_cast<int>(f), vk, down});
    }
    return true;
}

// An Esc press anywhere in the list counts as an end. Otherwise the highest frame is searched for,
// as the events may be unsorted: with events at 40 and 10, Esc goes down at 41. An empty list gets
// it at frame 0.
int EndUnendedRecord(std::vector<KeyEvent>* events) {
    int last = -1;
    for (const KeyEvent& e : *events) {
        if (e.vk == kEscape && e.down) return -1;
        if (e.frame > last) last = e.frame;
    }
    events->push_back({last + 1, kEscape, true});
    return last + 1;
}

}  // namespace runner
