#include "system/value_files.h"
#include <cerrno>
#include <climits>
#include <cstring>
#include "platform/paths.h"
#include "system/program_path.h"

namespace elSystem {

namespace {

constexpr std::size_t kPathSize = 260;   // at most 259 characters
constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 2;

bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One line on standard error, naming the file as the user finds it on disk.
void Report(const char* path, const char* what) {
    char native[1024];
    if (!plat::ResolvePath(path, native, sizeof native)) native[0] = 0;
    std::fprintf(stderr, "rapitum: value file %s: %s\n", native, what);
}

}  // namespace

int ReadValue(std::FILE* file, ValueStatus* status) {
    ValueStatus ignored;
    if (!status) status = &ignored;
    *status = ValueMissing;
    // A character at a time and no buffer: whatever the file holds, reading it
    // costs no memory. (fscanf's "%d" is undefined on a number out of range.)
    int c = std::fgetc(file);
    if (c == 0xEF) {   // the byte-order mark some editors put first
        if (std::fgetc(file) != 0xBB || std::fgetc(file) != 0xBF) return 0;
        c = std::fgetc(file);
    }
    while (IsSpace(c)) c = std::fgetc(file);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = std::fgetc(file);
    if (c < '0' || c > '9') return 0;
    long long magnitude = 0;
    for (; c >= '0' && c <= '9'; c = std::fgetc(file))
        if (magnitude < kBeyond) magnitude = magnitude * 10 + (c - '0');
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    *status = magnitude > limit ? ValueOutOfRange : ValueRead;
    if (magnitude > limit) magnitude = limit;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int SaveValue(const char* fileName, int value) {
    char path[kPathSize];
    if (!WritePath(fileName, 1, path, sizeof path)) {
        Report(fileName, "the path is too long; not written");
        return 0;
    }
    std::FILE* f = plat::OpenFile(path, "wt");
    if (!f) {
        Report(path, std::strerror(errno));
        return 0;
    }
    std::fprintf(f, "%d", value);
    if (std::fclose(f) != 0) Report(path, std::strerror(errno));
    return 0;
}

int LoadValue(const char* fileName) {
    char path[kPathSize];
    if (!ReadPath(fileName, 1, path, sizeof path)) {
        Report(fileName, "the path is too long; read as 0");
        return 0;
    }
    std::FILE* f = plat::OpenFile(path, "rt");
    if (!f) return 0;   // not written yet: the usual case at a first start
    ValueStatus status;
    int value = ReadValue(f, &status);
    if (std::ferror(f)) {   // a folder opens, but cannot be read
        Report(path, std::strerror(errno));
        value = 0;
    } else if (status == ValueMissing) {
        Report(path, "holds no number; read as 0");
    } else if (status == ValueOutOfRange) {
        Report(path, value < 0 ? "the number is out of range; held at -2147483648"
                               : "the number is out of range; held at 2147483647");
    }
    std::fclose(f);
    return value;
}

int SaveInt(const char* fileName, int value) { return SaveValue(fileName, value); }
int LoadInt(const char* fileName) { return LoadValue(fileName); }

}  // namespace elSystem
