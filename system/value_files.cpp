#include "system/value_files.h"
#include <cerrno>
#include <cstring>
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elSystem {

namespace {

constexpr std::size_t kPathSize = 260;   // at most 259 characters

}  // namespace

int SaveValue(const char* fileName, int value) {
    char path[kPathSize];
    if (!WritePath(fileName, 1, path, sizeof path)) {
        ReportFile(fileName, "the path is too long; not written");
        return 0;
    }
    // Killed half-way, the file would read as 0: the old value stays until
    // the new one is whole.
    plat::WholeFile out;
    std::FILE* f = plat::BeginNamedWholeFile(&out, path);
    if (!f) {
        ReportFile(path, "%s", std::strerror(errno));
        return 0;
    }
    std::fprintf(f, "%d", value);
    if (!plat::CommitWholeFile(&out)) ReportFile(path, "%s", std::strerror(errno));
    return 0;
}

int LoadValue(const char* fileName) {
    char path[kPathSize];
    if (!ReadPath(fileName, 1, path, sizeof path)) {
        ReportFile(fileName, "the path is too long; read as 0");
        return 0;
    }
    std::FILE* f = plat::OpenFile(path, "rt");
    if (!f) return 0;   // not written yet: the usual case at a first start
    ValueStatus status;
    int value = ReadValue(f, &status);
    // Tested before the status, because a read that fails at once also yields no number and would
    // be reported as such.
    if (std::ferror(f)) {   // a folder opens, but cannot be read
        ReportFile(path, "%s", std::strerror(errno));
        value = 0;
    } else if (status == ValueMissing) {
        ReportFile(path, "holds no number; read as 0");
    } else if (status == ValueOutOfRange) {
        ReportFile(path, "the number is out of range; held at %d", value);
    }
    std::fclose(f);
    return value;
}

int SaveInt(const char* fileName, int value) { return SaveValue(fileName, value); }
int LoadInt(const char* fileName) { return LoadValue(fileName); }

}  // namespace elSystem
