// The arguments from the system's wide command line: main's narrow ones went
// through the ANSI code page, which loses names outside it.
#include "platform/arguments.h"
#include "platform/win32/win32_system.h"
#include <shellapi.h>

namespace plat {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return args;
    // Another count means argv was not the process's own: kept as given.
    if (count == argc) {
        static char utf8[win32::kPathChars * 3];
        for (int i = 0; i < count; ++i)
            if (win32::Narrow(wide[i], utf8, sizeof utf8)) args[static_cast<std::size_t>(i)] = utf8;
    }
    LocalFree(wide);
    return args;
}

}  // namespace plat
