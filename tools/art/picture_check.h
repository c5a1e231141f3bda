// Checks a picture against its entry of the picture list: size, key rules,
// drawn cells. Each problem is one line of text; none means the picture is good.
#pragma once
#include <string>
#include <vector>
#include "art/pictures.h"

std::vector<std::string> CheckPicture(const PictureSpec& picture, const Image& img);
