// The arguments as main has them: UTF-8 already.
#include "platform/arguments.h"

namespace plat {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace plat
