// The named single-instance lock.
#pragma once
#include <cstdint>

namespace plat {

using MutexHandle = std::uintptr_t;   // 0 is "none"

// Creates (and owns) the named lock. The handle is returned even when the
// name is already held elsewhere; LastError() then reads ERROR_ALREADY_EXISTS.
// A lock ends with its process: no stale file can lock out a later start.
MutexHandle CreateMutex(const char* name);
bool ReleaseMutex(MutexHandle mutex);
std::uint32_t LastError();

}  // namespace plat
