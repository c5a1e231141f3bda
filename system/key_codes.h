// The virtual-key codes programs name in elSystem::PollKey and the other
// key calls (VK_UP, VK_ESCAPE, ...; letters and digits are their upper-case
// ASCII codes).
#pragma once
#include "platform/key_codes.h"

namespace elSystem {
using namespace plat::key_codes;
}  // namespace elSystem
