// The XDG user-dirs.dirs reader behind the pictures folder.
#pragma once
#include <cstdio>
#include <string>

namespace plat::detail {

// XDG_PICTURES_DIR="$HOME/Pictures" from the lines of `in`, as xdg-user-dir
// reads it: "$HOME" stands for `home`; a value that is not an absolute path
// or is the home folder itself gives `fallback`. Called by UserFolderPath and
// the reader's fuzz target.
std::string ReadPicturesDir(std::FILE* in, const std::string& home, const std::string& fallback);

}  // namespace plat::detail
