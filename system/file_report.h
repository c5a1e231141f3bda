// A line on standard error for a file the framework could not use, so that
// the user learns which file and why (the error boxes' texts are fixed).
#pragma once

namespace elSystem {

// "<path>: <reason>", the path as the file system names it. reason is plain
// text. Called by the pack readers and writers and the screen capture.
void ReportFile(const char* path, const char* reason);

}  // namespace elSystem
