// The Linux entry: picks the platform backend and hands WinMain the command line.
#include <cstdio>
#include <cstring>
#include <string>
#include "platform/platform.h"
#include "platform/types.h"
#include "system/shell.h"

namespace {

// Chooses SDL unless --headless is given, joins the arguments into one string and runs WinMain
// between selecting the backend and shutting it down. Help, or a backend that can't be selected,
// ends the run before WinMain.
void PrintHelp() {
    std::puts(
        "usage: rapitum [options]\n"
        "  --headless   run without a display, on a virtual clock\n"
        "  --help       this text");
}

}  // namespace

int main(int argc, char** argv) {
    plat::Backend backend = plat::Backend::Sdl;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--headless") == 0) backend = plat::Backend::Headless;
        // The joined text keeps --headless, and an argument with spaces inside no longer shows
        // where it began.
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!plat::SelectBackend(backend)) return 1;
    int rc = WinMain(1, 0, commandLine.c_str(), plat::SW_SHOWDEFAULT);
    plat::ShutdownBackend();
    return rc;
}
