// The debug log: each call opens, appends and closes, so every line is on
// disk when the call returns and the log survives a crash.
#include <cstdarg>
#include <cstdio>
#include "platform/paths.h"
#include "system/bounded_text.h"
#include "system/errors.h"

namespace elSystem {

namespace {
// Written as Windows text mode stores it: every line feed as CR LF.
void WriteText(std::FILE* f, const char* s) {
    for (; *s; ++s) {
        if (*s == '\n') std::fputc('\r', f);
        std::fputc(*s, f);
    }
}
}  // namespace

int Log(const char* format, ...) {
    // A current folder the user may not write (an installed program started
    // from /) keeps the log in the user's state folder instead.
    char path[512] = "DEBUG.TXT";
    char folder[256];
    if (!plat::FolderWritable("") && plat::UserFolderPath(plat::UserFolder::State, folder, sizeof folder)) {
        CopyCut(path, sizeof path, folder);
        AppendCut(path, sizeof path, "DEBUG.TXT");
    }
    std::FILE* f = plat::OpenFile(path, "at");
    if (!f) return 0;
    char line[4096];
    std::va_list args;
    va_start(args, format);
    FormatCut(line, sizeof line, format, args);
    va_end(args);
    WriteText(f, line);
    WriteText(f, "\n");
    std::fclose(f);
    return 0;
}

}  // namespace elSystem
