#pragma once

#include "libs/codec/CodecBlock.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <vector>

namespace vnCrypt {

// Largest difference, in whole seconds and either direction, between the stamp inside an encoded
// file and the file's last-write time that the file decoder still accepts. It covers the time the
// encoder takes between stamping and closing the file and coarse file-system clocks.
inline constexpr long long kStampToleranceSeconds = 60;

// Reads the whole file; lastWrite receives its last-write time. False when the file cannot be
// opened or read, or its bytes cannot be held in memory.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::time_t& lastWrite);

// Writes bytes as the whole file at path through a temporary file in the same folder renamed over
// it; on failure the temporary file is removed and a previous file at path is left as it was.
bool WriteFileReplacing(const char* path, std::span<const std::uint8_t> bytes);

// The local date and time of t as "YYYYMMDDhhmmss".
std::array<char, kStampSize> MakeStamp(std::time_t t);

// True when the stamp reads as a valid local date and time within kStampToleranceSeconds of the
// local date and time of lastWrite.
bool StampMatches(std::span<const std::uint8_t> stamp, std::time_t lastWrite);

}  // namespace vnCrypt
