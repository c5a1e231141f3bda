// Short captions on the docs pictures, rendered with FreeType from the
// system's sans-serif font (found through fontconfig).
#pragma once
#include <string>
#include "art/image.h"

class Labeler {
public:
    Labeler(int pixelSize);
    ~Labeler();
    Labeler(const Labeler&) = delete;
    Labeler& operator=(const Labeler&) = delete;
    bool Ready() const { return face_ != nullptr; }
    // Draws text with its top-left corner at (x, y); returns its width.
    int Draw(Image& img, int x, int y, const std::string& text, Rgb colour);
    int Height() const { return size_ + size_ / 3; }

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    int size_;
};
