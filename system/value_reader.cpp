// The number a value file begins with, read as "%d" reads it but defined
// for every input.
#include "system/number_file.h"
#include "system/value_files.h"

namespace elSystem {

int ReadValue(std::FILE* file, ValueStatus* status) {
    NumberFile in;
    StartNumbers(&in, file);
    std::int32_t value = 0;
    const bool read = ReadNumber(&in, &value);
    if (status) *status = !read ? ValueMissing : in.held ? ValueOutOfRange : ValueRead;
    return read ? value : 0;
}

}  // namespace elSystem
