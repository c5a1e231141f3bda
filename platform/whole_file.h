// Files written whole. The bytes go to a temporary file in the same folder,
// which is flushed, synced and only then renamed over the old file: a crash,
// a kill or a full disk leaves the old file or the new one, never a part.
#pragma once
#include <cstdio>

namespace plat {

struct WholeFile {
    std::FILE* file = nullptr;
    int fd = -1;
    int error = 0;          // why the first write that failed did
    char path[1024] = {};   // the name the file takes
    char temp[1024] = {};   // empty when written in place (a device such as /dev/null)
};

// Starts a file of the native path. With keepContents the new file begins
// as a copy of the old one, for writers that add to it. Null, with errno
// saying why, when nothing can be written there (no folder, a folder of that
// name, no permission).
std::FILE* BeginWholeFile(WholeFile* w, const char* nativePath, bool keepContents = false);
// The same for a framework name, resolved as OpenFile resolves it.
std::FILE* BeginNamedWholeFile(WholeFile* w, const char* name, bool keepContents = false);
// Flushes, syncs and puts the file in place. False, with errno saying why,
// when any byte could not be written: the old file is then as it was and the
// temporary file is gone.
bool CommitWholeFile(WholeFile* w);
// Drops what was written; the old file stays as it was.
void DiscardWholeFile(WholeFile* w);

}  // namespace plat
