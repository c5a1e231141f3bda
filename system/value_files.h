// Files that hold one decimal number, in the program folder (or its
// redirection), such as the colour-depth check's saved answer.
#pragma once
#include <cstdio>

namespace elSystem {

// Writes `value` with "%d" and no line end. Returns 0 whether or not the
// file could be written (a failure is only named on standard error).
int SaveValue(const char* fileName, int value);
// The number the file begins with. A missing file, an empty one, one that
// does not begin with a number, or a folder reads 0; a number beyond the
// 32-bit range is held at INT_MAX or INT_MIN. Leading white space and a
// UTF-8 byte-order mark are skipped, as "%d" skips white space.
int LoadValue(const char* fileName);
// The same pair under the framework's second names.
int SaveInt(const char* fileName, int value);
int LoadInt(const char* fileName);

// The reading behind LoadValue, from an open file. *status (when given) gets
// why the value is 0 or held: ValueRead, ValueMissing (no number) or
// ValueOutOfRange.
enum ValueStatus { ValueRead, ValueMissing, ValueOutOfRange };
int ReadValue(std::FILE* file, ValueStatus* status);

}  // namespace elSystem
