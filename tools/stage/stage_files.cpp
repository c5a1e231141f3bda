// The stage written as the game's four text files.
#include "stage/stage_files.h"
#include <fstream>
#include <sstream>

namespace {

// The order must match the layers arrays in WriteStageFiles and ReadStageFiles, which pair names
// and grids by index.
const char* const LayerFiles[3] = {"map01_data.txt", "map01_zk.txt", "map01_teki.txt"};

bool WriteLayer(const std::string& path, const std::vector<std::int32_t>& layer, std::string& error) {
    std::ofstream f(path, std::ios::trunc);
    for (int r = 0; r < stage::Rows; ++r) {
        for (int c = 0; c < stage::Columns; ++c) f << (c ? " " : "") << layer[Stage::Index(c, r)];
        f << '\n';
    }
    // A failed open leaves the stream in a failed state where every later write does nothing, so
    // this one check covers it too.
    if (!f) error = "cannot write " + path;
    return static_cast<bool>(f);
}

// Fills out in place, so a failure midway leaves the numbers before the bad word already
// overwritten.
bool ReadNumbers(const std::string& path, std::int32_t* out, std::size_t count, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::string word;
    std::size_t n = 0;
    while (f >> word) {
        std::size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(word, &used, 10);
        } catch (...) {
            used = 0;
        }
        // A word must be consumed whole: "12x" gives used 2 against size 3. A throw from stoll
        // sets used to 0, which no extracted word can match. The range test catches 2147483648,
        // which fits long long but not int32.
        if (used != word.size() || v < INT32_MIN || v > INT32_MAX) {
            error = path + ": not a number: " + word.substr(0, 20);
            return false;
        }
        // Tested before the store, so a surplus number never lands past the end of out.
        if (n == count) {
            error = path + ": more than " + std::to_string(count) + " numbers";
            return false;
        }
        out[n++] = static_cast<std::int32_t>(v);
    }
    if (n != count) {
        error = path + ": " + std::to_string(n) + " numbers, wanted " + std::to_string(count);
        return false;
    }
    return true;
}

}  // namespace

bool WriteStageFiles(const std::string& dir, const Stage& stage, std::string& error) {
    const std::vector<std::int32_t>* layers[3] = {&stage.tiles, &stage.attributes, &stage.spawns};
    for (int i = 0; i < 3; ++i)
        if (!WriteLayer(dir + "/" + LayerFiles[i], *layers[i], error)) return false;
    std::ofstream f(dir + "/stagedata.txt", std::ios::trunc);
    f << stage.data[0] << ' ' << stage.data[1] << ' ' << stage.data[2] << ' ' << stage.data[3] << '\n';
    if (!f) error = "cannot write " + dir + "/stagedata.txt";
    return static_cast<bool>(f);
}

// The vectors' current sizes set how many numbers each file must hold, so stage must arrive
// already sized.
bool ReadStageFiles(const std::string& dir, Stage& stage, std::string& error) {
    std::vector<std::int32_t>* layers[3] = {&stage.tiles, &stage.attributes, &stage.spawns};
    for (int i = 0; i < 3; ++i)
        if (!ReadNumbers(dir + "/" + LayerFiles[i], layers[i]->data(), layers[i]->size(), error)) return false;
    return ReadNumbers(dir + "/stagedata.txt", stage.data.data(), stage.data.size(), error);
}
