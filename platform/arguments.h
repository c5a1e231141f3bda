// The program's command line as UTF-8, the form every path of the platform
// takes.
#pragma once
#include <string>
#include <vector>

namespace plat {

// argv as main was given it; where the system hands main its arguments in a
// code page of its own, its wide command line in their place. Called by the
// runner at start.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace plat
