// The commands the headless machine's device received, for tests.
#include "platform/core/mci_core.h"
#include "platform/headless/headless.h"

namespace plat::headless {

std::vector<std::string> MciCommands() {
    std::vector<std::string> out;
    for (int i = 0; i < plat::detail::MciRecordedCount(); ++i) out.push_back(plat::detail::MciRecorded(i));
    return out;
}

void ClearMciCommands() { plat::detail::ClearMciRecord(); }

}  // namespace plat::headless
