// Reading the settings file into the platform's bindings, pad mapping and
// window start.
#include "runner/desktop_settings.h"
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include "runner/options.h"
#include "runner/runner.h"
#include "platform/desktop.h"
#include "platform/key_codes.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace runner {

// Turns the player's settings file into key bindings, pad keys and the window's start options.
// LoadDesktopSettings looks for the file in the user's configuration folder; if it is missing,
// this text is written there, and since each of its lines is a comment, the defaults stay in
// force. Otherwise ApplySettings reads the file line by line and hands each name and value to
// Apply. A line that means nothing is reported on stderr and reading goes on.
const char* const DefaultSettings =
    "# Rapitum's settings: NAME = VALUE, '#' starts a comment.\n"
    "#\n"
    "# Extra keys for the game's keys, any number separated by spaces; key names\n"
    "# as in key scripts (A-Z, 0-9, F1-F10, Space, Return, PageUp, PageDown, Home,\n"
    "# End, Insert, Delete, Plus, Minus). The arrows, C, V and Esc always work.\n"
    "# up = W\n"
    "# down = S\n"
    "# left = A\n"
    "# right = D\n"
    "# swing = Z\n"
    "# call = X\n"
    "# quit = Q\n"
    "#\n"
    "# What the pad's buttons press: up, down, left, right, swing, call, quit or\n"
    "# none. The d-pad and the left stick always move.\n"
    "# pad.a = swing\n"
    "# pad.b = call\n"
    "# pad.x = none\n"
    "# pad.y = none\n"
    "# pad.back = quit\n"
    "#\n"
    "# Full screen at start (yes or no; Alt+Enter or F11 switch while playing),\n"
    "# the window's size at start as a multiple of 800 x 600 (1 to 8; 0 the\n"
    "# largest that fits the desktop; never larger than the desktop), and how\n"
    "# full screen shows the picture: fit, as large as the screen allows (1.8x on\n"
    "# 1920 x 1080), or integer, whole multiples only (1x there); sharp, with\n"
    "# black bars, either way.\n"
    "# fullscreen = no\n"
    "# scale = 1\n"
    "# scaling = fit\n";

namespace {

using namespace plat::key_codes;

// The names a settings line may use for the game's keys, with the key code each stands for. Letter
// keys have their capital's character code, so 'C' is the C key.
struct GameKey {
    const char* name;
    int vk;
};
constexpr GameKey kGameKeys[] = {{"up", VK_UP},    {"down", VK_DOWN}, {"left", VK_LEFT}, {"right", VK_RIGHT},
                                 {"swing", 'C'},   {"call", 'V'},     {"quit", VK_ESCAPE}};
struct PadName {
    const char* name;
    plat::PadButton button;
};
constexpr PadName kPadButtons[] = {{"pad.a", plat::PadA}, {"pad.b", plat::PadB}, {"pad.x", plat::PadX},
                                   {"pad.y", plat::PadY}, {"pad.back", plat::PadBack}};

// Kept between lines because SetWindowStart takes both values at once, while the file gives them
// on separate lines.
bool g_fullScreen = false;
int g_scale = 1;

// Returns 0 for an unknown name, which no game key uses as its code, so callers can test the
// result directly.
int GameKeyCode(const std::string& name) {
    for (const GameKey& k : kGameKeys)
        if (name == k.name) return k.vk;
    return 0;
}

bool IsGameKey(int vk) {
    for (const GameKey& k : kGameKeys)
        if (k.vk == vk) return true;
    return false;
}

// The casts matter: isspace is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed. Text of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// One NAME = VALUE line; false with *why for a line that means nothing.
bool Apply(const std::string& name, const std::string& value, std::string* why) {
    if (int game = GameKeyCode(name)) {
        std::size_t at = 0;
        // Takes the keys one by one: in "W  Z" the first ends at 1, the search for the next
        // non-blank moves on to 3, and after "Z" at is the length, 4, which ends the loop. An
        // empty value binds nothing and is accepted.
        while (at < value.size()) {
            std::size_t end = value.find_first_of(" \t", at);
            if (end == std::string::npos) end = value.size();
            const std::string key = value.substr(at, end - at);
            at = value.find_first_not_of(" \t", end);
            if (at == std::string::npos) at = value.size();
            if (key.empty()) continue;
            const int vk = KeyCode(key.c_str());
            if (!vk) return *why = "no key called " + key, false;
            // A game key keeps its own meaning: it cannot become another one.
            if (IsGameKey(vk)) return *why = key + " is a game key already", false;
            if (vk == VK_F11 || vk == VK_F12) return *why = key + " is the window's", false;
            // Several keys may press the same game key; each is bound as soon as it has passed the
            // checks.
            plat::BindKey(vk, game);
        }
        return true;
    }
    for (const PadName& p : kPadButtons) {
        if (name != p.name) continue;
        const int vk = value == "none" ? 0 : GameKeyCode(value);
        // Both "none" and an unknown name give 0, so the text itself decides which of them is an
        // error.
        if (!vk && value != "none") return *why = "not a game key or none: " + value, false;
        plat::SetPadKey(p.button, vk);
        return true;
    }
    if (name == "fullscreen") {
        if (value != "yes" && value != "no") return *why = "expected yes or no: " + value, false;
        g_fullScreen = value == "yes";
    } else if (name == "scale") {
        // Exactly one digit is accepted: "8" passes, while "9", "08" and "1.5" are refused.
        if (value.size() != 1 || value[0] < '0' || value[0] > '8') return *why = "expected 0 to 8: " + value, false;
        g_scale = value[0] - '0';
    } else if (name == "scaling") {
        if (value != "fit" && value != "integer") return *why = "expected fit or integer: " + value, false;
        plat::SetFullScreenScaling(value == "fit" ? plat::Scaling::Fit : plat::Scaling::Integer);
        // Scaling has its own call and is not part of the window's start, so the shared call below
        // is skipped.
        return true;
    } else {
        return *why = "no setting called " + name, false;
    }
    plat::SetWindowStart(g_scale, g_fullScreen);
    return true;
}

}  // namespace

// Returns the number of lines that were reported. The name is used only in those messages.
int ApplySettings(std::FILE* in, const char* name) {
    char buf[1024];
    int number = 0, bad = 0;
    std::string line;
    // Back to the defaults, so a value from an earlier file is not sent along when this one sets
    // just the other.
    g_fullScreen = false;
    g_scale = 1;
    plat::SetFullScreenScaling(plat::Scaling::Fit);
    while (std::fgets(buf, sizeof buf, in)) {
        line += buf;
        // A line longer than the buffer is read whole before it is judged.
        if (!line.empty() && line.back() != '\n' && !std::feof(in)) continue;
        ++number;
        // Some editors begin a UTF-8 file with this mark; left in, it would become part of the
        // first name.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        // A '#' anywhere starts a comment, so a value cannot contain one. Without it the whole
        // line is taken.
        std::string text = line.substr(0, line.find('#'));
        line.clear();
        text = Trim(text);
        if (text.empty()) continue;
        const std::size_t eq = text.find('=');
        std::string why;
        // Only the first '=' splits the line. Apply fills why whenever it returns false, so its
        // result need not be looked at.
        if (eq == std::string::npos) why = "expected NAME = VALUE";
        else Apply(Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)), &why);
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s: line %d: %s; ignored\n", ProgramName, name, number, why.c_str());
            ++bad;
        }
    }
    return bad;
}

void LoadDesktopSettings() {
    // Comes before the returns below, so the pad's keys are on even when no settings can be read.
    plat::EnablePadKeys(true);
    char folder[1024], path[1100];
    if (!plat::UserFolderPath(plat::UserFolder::Config, folder, sizeof folder)) return;
    // The folder already ends in a separator.
    std::snprintf(path, sizeof path, "%ssettings.conf", folder);
    char native[4096];
    if (!plat::ResolvePath(path, native, sizeof native)) return;
    std::FILE* f = plat::OpenNativeFile(native, "r");
    // ENOENT alone means there is no file yet; after any other error nothing is written over it.
    if (!f && errno != ENOENT) {
        // A file that is there but cannot be read is the player's: kept.
        std::fprintf(stderr, "%s: cannot read %s: %s; the defaults apply\n", ProgramName, native,
                     std::strerror(errno));
        return;
    }
    if (!f) {
        // The first start leaves the defaults where the player looks for them.
        plat::WholeFile out;
        // If the file cannot be created, the game still starts with its defaults.
        if (plat::BeginWholeFile(&out, native)) {
            std::fputs(DefaultSettings, out.file);
            plat::CommitWholeFile(&out);
        }
        return;
    }
    ApplySettings(f, native);
    // A folder of that name opens, but cannot be read.
    if (std::ferror(f)) std::fprintf(stderr, "%s: cannot read %s: %s\n", ProgramName, native, std::strerror(errno));
    std::fclose(f);
}

}  // namespace runner
