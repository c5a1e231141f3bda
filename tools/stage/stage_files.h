// The four stage files: map01_data.txt (tiles), map01_zk.txt (attributes),
// map01_teki.txt (spawn codes), 216 lines of 288 numbers each, and
// stagedata.txt (four numbers).
#pragma once
#include <string>
#include "stage/stage.h"

bool WriteStageFiles(const std::string& dir, const Stage& stage, std::string& error);
// Strict: a missing file, a short file, or anything but decimal integers is an error.
bool ReadStageFiles(const std::string& dir, Stage& stage, std::string& error);
