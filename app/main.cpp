// The Linux entry: options, the backend, then WinMain with the command line.
#include <cstdio>
#include <string>
#include "app/runner.h"
#include "platform/platform.h"
#include "platform/types.h"
#include "system/shell.h"

// Returns 2 when the options, the key script or the session setup fail, 1 when no backend can be
// selected, and otherwise what WinMain returns. The runner keeps a pointer to the session on this
// stack, so the session has to outlive Finish. The backend is selected before Start because Start
// asks which one is current before it queues the first keys.
int main(int argc, char** argv) {
    runner::Session session;
    std::string error;
    if (!runner::ParseOptions(argc, argv, &session.options, &error)) {
        std::fprintf(stderr, "rapitum: %s\n%s", error.c_str(), runner::HelpText);
        return 2;
    }
    if (session.options.help) {
        std::fputs(runner::HelpText, stdout);
        return 0;
    }
    if (!session.options.keysFile.empty()) {
        std::FILE* f = std::fopen(session.options.keysFile.c_str(), "r");
        if (!f) {
            std::fprintf(stderr, "rapitum: cannot read %s\n", session.options.keysFile.c_str());
            return 2;
        }
        bool ok = runner::ParseKeyScript(f, &session.keys, &error);
        std::fclose(f);
        if (!ok) {
            std::fprintf(stderr, "rapitum: %s: %s\n", session.options.keysFile.c_str(), error.c_str());
            return 2;
        }
        // The script has been parsed by now, so a malformed one ends a windowed run too.
        if (!session.options.headless)
            std::fprintf(stderr, "rapitum: --keys is played on the headless backend only; ignored\n");
    }
    if (!plat::SelectBackend(session.options.headless ? plat::Backend::Headless : plat::Backend::Sdl))
        return 1;
    if (!runner::Start(&session, &error)) {
        std::fprintf(stderr, "rapitum: %s\n", error.c_str());
        return 2;
    }
    std::string commandLine;
    // Starts at 1 to leave out the program name; arguments a and b become "a b", and none gives an
    // empty string.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    int rc = WinMain(1, 0, commandLine.c_str(), plat::SW_SHOWDEFAULT);
    runner::Finish();
    plat::ShutdownBackend();
    return rc;
}
