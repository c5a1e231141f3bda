// The demo's data, written by eldemo-datagen into <build>/demo/: each writer
// makes its files in `dir` and returns false with a message in *error.
#pragma once
#include <string>

bool WriteDemoPictures(const std::string& dir, std::string* error);
// The effects scene's sprite on black and its tiling texture.
bool WriteEffectPictures(const std::string& dir, std::string* error);
// march.mid (format 0) and waltz.mid (format 1).
bool WriteDemoMusic(const std::string& dir, std::string* error);
// The packs scene: demo/pack/*.bmp and demo/pictures.pak holding the same pictures.
bool WriteDemoPacks(const std::string& dir, std::string* error);
// The sound scene's effects in three formats, a 440 Hz tone and TUNE.WAV,
// a 24-second tune for streaming.
bool WriteDemoSounds(const std::string& dir, std::string* error);
