// The contact sheet: every picture with its name, size and cell grid, the
// keyed background shown as a checkerboard.
#pragma once
#include "art/image.h"
#include "art/pictures.h"

// One picture magnified by zoom (1, 2, ...) or shrunk by -zoom, grid drawn.
Image Presented(const PictureSpec& picture, const Image& img, int zoom);
Image ContactSheet();
