// 24-bit uncompressed BMP files, the format the game loads its pictures from.
#pragma once
#include <string>
#include <vector>
#include "art/image.h"

std::vector<std::uint8_t> EncodeBmp(const Image& img);
// Returns false and says why in error for anything but a well-formed 24-bit
// uncompressed BMP; never reads past the bytes given.
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);

bool WriteBmp(const std::string& path, const Image& img, std::string& error);
bool ReadBmp(const std::string& path, Image& out, std::string& error);
