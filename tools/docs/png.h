// PNG output through libpng, for the pictures in docs/.
#pragma once
#include <string>
#include "art/image.h"

bool WritePng(const std::string& path, const Image& img, std::string& error);
