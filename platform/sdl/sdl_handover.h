// Named endpoints in the abstract socket namespace, scoped to the user and
// the display. They vanish with their process, so nothing stale is left.
#pragma once
#include <string>

namespace plat::sdl {

std::string ScopedName(const char* kind, const char* nameCp932);
// Binds and listens; -1 when the name is taken (or on error, with *taken false).
int BindName(const std::string& name, bool* taken);
// Connects to a bound name; -1 when nobody listens.
int ConnectName(const std::string& name);
// Accepts one pending connection from the same user and returns its fd, or -1.
int AcceptSameUser(int listenFd);

}  // namespace plat::sdl
