#include "platform/core/user_dirs.h"
#include <cstring>

namespace plat::detail {

std::string ReadPicturesDir(std::FILE* in, const std::string& home, const std::string& fallback) {
    std::string dir = fallback;
    std::string line;
    char chunk[1024];
    // Lines of any length: a long one is read whole before it is judged.
    while (std::fgets(chunk, sizeof chunk, in)) {
        line += chunk;
        if (!line.empty() && line.back() != '\n' && !std::feof(in)) continue;
        const char* p = line.c_str();
        while (*p == ' ' || *p == '\t') ++p;
        const char* end = std::strncmp(p, "XDG_PICTURES_DIR=\"", 18) == 0 ? std::strchr(p + 18, '"') : nullptr;
        if (end) {
            std::string v(p + 18, end);
            if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
            // "$HOME/" alone means the pictures are not to be kept apart.
            if (!v.empty() && v[0] == '/' && v != home && v != home + "/") dir = v;
        }
        line.clear();
    }
    return dir;
}

}  // namespace plat::detail
