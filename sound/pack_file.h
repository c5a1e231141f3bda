// Reading sound pack records: the entry search and the blocks of the entry
// found. Every size a record gives is checked against the bytes the file
// still holds before anything is reserved for it.
#pragma once
#include <cstdint>
#include <cstdio>

namespace elSound {

constexpr int MaxEntryName = 127;
constexpr char kNoPack[] = "パックファイル名が指定されていません";
constexpr char kNoEntry[] = "WAVEファイルを読み込めません";
constexpr char kTooLongName[] = "ファイル名が長すぎます";

struct PackEntry {
    std::uint32_t dataSize;
    std::uint32_t formatSize;
    long formatAt;   // file position of the format block
};

// The first record whose name is the request in upper case (a bare name:
// entries carry no folder), with the file left at its format block. false at
// the end of the records, at a record cut short and at one whose sizes pass
// the end of the file.
bool FindEntry(std::FILE* pack, const char* request, PackEntry* entry);
// The entry's format block and samples, in blocks of malloc the caller frees.
bool ReadEntry(std::FILE* pack, const PackEntry& entry, std::uint8_t** format, std::uint8_t** data);

}  // namespace elSound
