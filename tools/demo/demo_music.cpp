// The music scene's two pieces.
#include "demo/demo_data.h"
#include "music/pieces.h"
#include "music/smf.h"

bool WriteDemoMusic(const std::string& dir, std::string* error) {
    // A failed march.mid stops here: the waltz is neither composed nor written, leaving *error
    // untouched.
    return WriteSmf(dir + "/march.mid", ComposeMarch(), *error) && WriteSmf(dir + "/waltz.mid", ComposeWaltz(), *error);
}
