#include "system/file_report.h"
#include <cstdio>
#include "platform/codec.h"
#include "platform/paths.h"

namespace elSystem {

void ReportFile(const char* path, const char* reason) {
    // The framework's names are CP932 with '\' separators; the user reads the native path.
    char native[4096];
    if (!plat::ResolvePath(path, native, sizeof native)) plat::Cp932ToUtf8(path, native, sizeof native);
    std::fprintf(stderr, "%s: %s\n", native, reason);
}

}  // namespace elSystem
