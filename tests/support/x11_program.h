// The entry of the programs the X11 tests start: "--check FILE" checks a
// screenshot of their window, anything else runs them in the real window.
#pragma once
#include <cstring>
#include "platform/platform.h"
#include "platform/types.h"
#include "system/shell.h"

inline int RunX11Program(int argc, char** argv, int (*check)(const char* screenshot)) {
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return check(argv[2]);
    if (!plat::SelectBackend(plat::Backend::Native)) return 1;
    int rc = WinMain(1, 0, "", plat::SW_SHOWDEFAULT);
    plat::ShutdownBackend();
    return rc;
}
