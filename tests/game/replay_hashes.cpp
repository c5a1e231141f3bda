// The golden replay: the hashes of a run of the replay's key script (its
// trace, some presented pictures, its dump) against those stored in
// tests/game/replay_golden.txt. A trace line is hashed field by field, so a
// difference is named by frame and field; the golden file stores a field's
// hash only on the frames where it changes.
//
// usage: replay_hashes frames TRACE                           the frames whose pictures are kept
//        replay_hashes pictures GOLDEN                        the frames the golden file keeps
//        replay_hashes record GOLDEN TRACE DUMP PICTURES      writes the golden file
//        replay_hashes check GOLDEN TRACE DUMP PICTURES       exit 1 naming the first difference
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "runner/fnv1a.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;   // name, the text "name":value

// The members of a one-line JSON object, in order.
Fields Split(const std::string& line) {
    // The line is walked once with a nesting depth and a quoted flag, and cut at commas of depth
    // 1. For {"a":1,"b":[2,3]} the pieces are "a":1 and "b":[2,3], since the comma inside the
    // array is met at depth 2. A line without a brace gives no fields.
    Fields fields;
    std::size_t begin = line.find('{');
    if (begin == std::string::npos) return fields;
    int depth = 0;
    bool quoted = false;
    std::size_t start = begin + 1;
    for (std::size_t i = begin; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose its commas and braces to the cutting below.
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '{' || c == '[') ++depth;
        else if ((c == '}' || c == ']') && --depth == 0) {
            // The last member has no comma after it, so the closing brace pushes it. The test
            // keeps {} from giving an empty field.
            if (i > start) fields.push_back({"", line.substr(start, i - start)});
            break;
        } else if (c == ',' && depth == 1) {
            fields.push_back({"", line.substr(start, i - start)});
            start = i + 1;
        }
    }
    // Names are taken once the texts are cut: what stands between the first two quotes. A text
    // that does not begin with a quote, even one that begins with a space, is named "?".
    for (auto& f : fields) {
        std::size_t q = f.second.find('"', 1);
        f.first = f.second.size() > 1 && f.second[0] == '"' && q != std::string::npos ? f.second.substr(1, q - 1) : "?";
    }
    return fields;
}

std::string Hex(std::uint64_t v, int digits) {
    // Room for the 16 hex digits of a 64-bit value and the terminating zero.
    char s[17];
    std::snprintf(s, sizeof s, "%0*llx", digits, static_cast<unsigned long long>(v));
    return s;
}

// A field's hash: the low 32 bits of FNV-1a 64 of its text.
std::string FieldHash(const std::string& text) {
    // The width given to Hex only pads and never cuts, so the mask is what holds the hash to 8
    // digits.
    return Hex(runner::Fnv1a(text.data(), text.size()) & 0xFFFFFFFFu, 8);
}

// Each call overwrites ok, so a caller reading several files must look at it after every one. An
// unreadable file gives no lines and ok false, an empty one no lines and ok true.
std::vector<std::string> Lines(const char* path, bool* ok) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    if (!in) std::fprintf(stderr, "replay_hashes: cannot read %s\n", path);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();   // written in text mode on Windows
        lines.push_back(l);
    }
    return lines;
}

// One frame's trace as field -> hash; the "frame" member must be the line's number.
std::map<std::string, std::string> Hashes(const std::string& line, int frame, std::vector<std::string>* wrong) {
    // The map sorts the fields by name, so neither the golden file nor the comparison depends on
    // the order of members in the trace.
    std::map<std::string, std::string> out;
    for (const auto& f : Split(line)) {
        if (f.first == "frame") {
            // The texts are compared whole: on frame 12 the member must read "frame":12 with no
            // space. It gets no hash, because it would differ on every frame.
            if (f.second != "\"frame\":" + std::to_string(frame)) wrong->push_back("frame");
            continue;
        }
        out[f.first] = FieldHash(f.second);
    }
    return out;
}

std::map<int, std::string> Pictures(const std::vector<std::string>& lines) {
    std::map<int, std::string> out;
    for (const std::string& l : lines) {
        int frame = 0;
        char hash[32];
        // The width 31 leaves a byte of hash for the terminating zero. Lines without both a number
        // and a hash are passed over, and a repeated frame keeps its last hash.
        if (std::sscanf(l.c_str(), "%d %31s", &frame, hash) == 2) out[frame] = hash;
    }
    return out;
}

std::string DumpHash(const std::vector<std::string>& lines) {
    std::string text;
    // Joining with a plain newline makes the hash the same whether the dump had CR LF or LF
    // endings, and whether or not its last line was ended.
    for (const std::string& l : lines) text += l + "\n";
    return Hex(runner::Fnv1a(text.data(), text.size()), 16);
}

int Member(const std::string& text, const char* name) {
    // This is a plain text search for the first match at any depth, not a parse. For hp in "hp":7
    // the offset is 2 + 3, past the name, its two quotes and the colon. A missing member reads as
    // 0.
    std::size_t at = text.find(std::string("\"") + name + "\":");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + std::strlen(name) + 3);
}

// The frames whose pictures the golden file keeps: the start, each room
// change, the middle and the end of each room's scroll, each wound of the
// hero, each step of the dragon's entrance and phases, its wounds, and the
// last frame.
std::vector<int> PictureFrames(const std::vector<std::string>& trace) {
    std::vector<int> frames;
    std::map<std::string, std::string> before;
    int scrollFrom = -1;
    for (int n = 0; n < static_cast<int>(trace.size()); ++n) {
        std::map<std::string, std::string> now;
        for (const auto& f : Split(trace[n])) now[f.first] = f.second;
        // A field absent from a frame is an empty text here, whose members read as 0, so appearing
        // with the value 0 is no change. Frame 0 has nothing before it and never counts as
        // changed.
        auto changed = [&](const char* field, const char* member) {
            return n > 0 && Member(now[field], member) != Member(before[field], member);
        };
        bool keep = n == 0 || n + 1 == static_cast<int>(trace.size()) || (n > 0 && now["room"] != before["room"]) ||
                    changed("player", "hp") || changed("dragon", "active") || changed("dragon", "phase") ||
                    changed("dragon", "step") || changed("dragon", "hp");
        // A scroll runs from the change to a nonzero value until the change back to 0. Starting on
        // frame 100 and ending on 160, it keeps 130 and 160. A change between two nonzero values
        // restarts the count.
        if (n > 0 && now["roomTransition"] != before["roomTransition"]) {
            if (Member(now["roomTransition"], "roomTransition") != 0) {
                scrollFrom = n;
            } else if (scrollFrom >= 0) {
                // The middle lies before n, so it goes in first. It is left out when a frame at or
                // past it is already kept, as the list must stay ascending and without duplicates.
                if (frames.empty() || frames.back() < (scrollFrom + n) / 2) frames.push_back((scrollFrom + n) / 2);
                keep = true;
            }
        }
        if (keep && (frames.empty() || frames.back() < n)) frames.push_back(n);
        before = std::move(now);
    }
    return frames;
}

std::string List(const std::vector<int>& frames) {
    std::string s;
    for (int f : frames) s += (s.empty() ? "" : ",") + std::to_string(f);
    return s;
}

int Record(const char* golden, const std::vector<std::string>& trace, const std::vector<std::string>& dump,
           const std::vector<std::string>& pictures) {
    // The text goes to a file beside the golden one, which is replaced by the rename only after
    // the close has succeeded. A failed write thus leaves the old golden file as it was.
    std::string temporary = std::string(golden) + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return std::fprintf(stderr, "replay_hashes: cannot write %s\n", temporary.c_str()), 2;
    std::fprintf(out,
                 "# The golden replay: the hashes of a run of replay_keys.txt, checked by\n"
                 "# tests/game/golden_replay.sh. Re-record it when the game changes on purpose:\n"
                 "#   cmake --build build --target golden_replay\n"
                 "# t FRAME FIELD=HASH...: the trace's members that changed on that frame\n"
                 "# p FRAME HASH: the presented picture; dump HASH: the final dump (FNV-1a 64)\n"
                 "frames %zu\n",
                 trace.size());
    // Being empty at the start, this makes frame 0 write all its fields. Later frames write only
    // those whose hash moved, and a frame without changes still gets its bare t line.
    std::map<std::string, std::string> before;
    std::vector<std::string> wrong;
    for (int n = 0; n < static_cast<int>(trace.size()); ++n) {
        std::map<std::string, std::string> now = Hashes(trace[n], n, &wrong);
        std::fprintf(out, "t %d", n);
        for (const auto& f : now)
            if (before[f.first] != f.second) std::fprintf(out, " %s=%s", f.first.c_str(), f.second.c_str());
        std::fputc('\n', out);
        before = std::move(now);
    }
    for (const auto& p : Pictures(pictures)) std::fprintf(out, "p %d %s\n", p.first, p.second.c_str());
    std::fprintf(out, "dump %s\n", DumpHash(dump).c_str());
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), golden) != 0)
        return std::fprintf(stderr, "replay_hashes: cannot write %s\n", golden), 2;
    if (!wrong.empty()) return std::fprintf(stderr, "replay_hashes: the trace's frame numbers skip\n"), 1;
    return 0;
}

struct Golden {
    // Stays -1 when the file has no frames line, which Check refuses with status 2.
    int frames = -1;
    std::vector<std::map<std::string, std::string>> changes;   // by frame
    std::map<int, std::string> pictures;
    std::string dump;
};

// Lines are told apart by their first word. Comment lines, blank lines and unknown tags match no
// branch and are ignored.
Golden ReadGolden(const std::vector<std::string>& lines) {
    Golden g;
    for (const std::string& l : lines) {
        std::istringstream in(l);
        std::string tag;
        in >> tag;
        if (tag == "frames") {
            in >> g.frames;
        } else if (tag == "t") {
            int n = 0;
            in >> n;
            // The number becomes an index and sets the size of the vector, so it is bounded before
            // the resize. Frames skipped by the file get empty maps, meaning no change.
            if (n < 0 || n > 100000000) continue;
            if (static_cast<int>(g.changes.size()) <= n) g.changes.resize(static_cast<std::size_t>(n) + 1);
            for (std::string item; in >> item;) {
                std::size_t eq = item.find('=');
                if (eq != std::string::npos) g.changes[n][item.substr(0, eq)] = item.substr(eq + 1);
            }
        } else if (tag == "p") {
            int n = 0;
            std::string hash;
            if (in >> n >> hash) g.pictures[n] = hash;
        } else if (tag == "dump") {
            in >> g.dump;
        }
    }
    return g;
}

int Check(const std::vector<std::string>& goldenLines, const std::vector<std::string>& trace,
          const std::vector<std::string>& dump, const std::vector<std::string>& pictureLines) {
    Golden g = ReadGolden(goldenLines);
    if (g.frames < 0) return std::fprintf(stderr, "replay_hashes: the golden file has no frame count\n"), 2;
    std::map<int, std::string> pictures = Pictures(pictureLines);
    // The hashes that hold on the current frame, built up by laying each frame's changes over the
    // earlier ones. A hash stored on frames 0 and 40 is thus expected unchanged from 1 to 39, so
    // the frames must be visited in order.
    std::map<std::string, std::string> expected;
    const int frames = static_cast<int>(trace.size());
    int differing = 0;
    std::string first;
    // Only frames that both runs have are compared here. A difference in length is reported
    // separately after the loop.
    for (int n = 0; n < frames && n < g.frames; ++n) {
        if (n < static_cast<int>(g.changes.size()))
            for (const auto& c : g.changes[n]) expected[c.first] = c.second;
        std::vector<std::string> what;
        std::map<std::string, std::string> now = Hashes(trace[n], n, &what);
        // A field that is expected but gone from the trace counts as differing, just like one with
        // another hash.
        for (const auto& e : expected)
            if (now.count(e.first) ? now[e.first] != e.second : true) what.push_back(e.first);
        for (const auto& f : now)
            if (!expected.count(f.first)) what.push_back(f.first + " (new)");
        auto p = g.pictures.find(n);
        // A picture the run did not supply reads as an empty hash and so differs. Pictures on
        // frames the golden file does not list are not compared.
        if (p != g.pictures.end() && pictures[n] != p->second) what.push_back("the picture");
        if (what.empty()) continue;
        // Only the first differing frame is described, as later ones often just follow from it;
        // the rest are counted.
        if (differing++ == 0) {
            first = "frame " + std::to_string(n) + " differs in:";
            for (const std::string& w : what) first += " " + w;
            first += "\n  its trace: " + trace[n];
        }
    }
    int status = 0;
    if (differing) {
        std::fprintf(stderr, "%s\n  (%d of %d frames differ)\n", first.c_str(), differing, frames);
        status = 1;
    }
    if (frames != g.frames) {
        std::fprintf(stderr, "the run has %d frames, the golden replay %d\n", frames, g.frames);
        status = 1;
    }
    if (DumpHash(dump) != g.dump) {
        std::fprintf(stderr, "the final dump differs\n");
        status = 1;
    }
    if (status == 0) std::printf("the replay matches its golden hashes: %d frames, %zu pictures, the dump\n", frames,
                                 g.pictures.size());
    return status;
}

}  // namespace

// The exit status is 0 for success, 1 for a replay that differs or has wrong frame numbers, and 2
// for bad usage or files that cannot be read or written.
int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    bool ok = true;
    if (command == "frames" && argc == 3) {
        std::vector<std::string> trace = Lines(argv[2], &ok);
        if (!ok) return 2;
        std::printf("%s\n", List(PictureFrames(trace)).c_str());
        return 0;
    }
    if (command == "pictures" && argc == 3) {
        std::vector<std::string> golden = Lines(argv[2], &ok);
        if (!ok) return 2;
        std::vector<int> frames;
        for (const auto& p : ReadGolden(golden).pictures) frames.push_back(p.first);
        std::printf("%s\n", List(frames).c_str());
        return 0;
    }
    if ((command == "record" || command == "check") && argc == 6) {
        // Gathers the results of the three reads, so that every unreadable file is named before
        // the program gives up.
        bool read = true;
        std::vector<std::string> trace = Lines(argv[3], &ok);
        read = read && ok;
        std::vector<std::string> dump = Lines(argv[4], &ok);
        read = read && ok;
        std::vector<std::string> pictures = Lines(argv[5], &ok);
        read = read && ok;
        if (!read) return 2;
        if (command == "record") return Record(argv[2], trace, dump, pictures);
        // The golden file is read for check alone, since record must also work when there is none
        // yet.
        std::vector<std::string> golden = Lines(argv[2], &ok);
        return ok ? Check(golden, trace, dump, pictures) : 2;
    }
    std::fprintf(stderr,
                 "usage: replay_hashes frames TRACE | pictures GOLDEN |\n"
                 "       replay_hashes record|check GOLDEN TRACE DUMP PICTURES\n");
    return 2;
}
