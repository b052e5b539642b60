#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <istream>
#include <ostream>

// Fields of the graph document's blocks. Each answers whether the stream is still good afterwards;
// the block that calls it throws its own result with the field's tag when not.

// Throws the block's result (code, tag, where) when `good` is false.
void CheckKmf(bool good, int code, int tag, const char* where);

// A text: its byte count (unsigned 16-bit, twice the UTF-16 code units up to the first zero one)
// and its UTF-16LE code units. A text of more than 32767 code units cannot be counted in 16 bits:
// false, and nothing is written.
bool WriteWString(std::ostream& os, QStringView text);
// Reads a text written so; `text` is cut at its first zero code unit, emptied for a count of 0 and
// left as it was when the stream fails.
bool ReadWString(std::istream& is, QString& text);
bool WriteZeroBytes(std::ostream& os, int count);
// Reads `count` bytes and drops them; false when fewer arrive.
bool SkipBytes(std::istream& is, int count);
bool WriteU8(std::ostream& os, std::uint8_t value);
bool ReadU8(std::istream& is, std::uint8_t& value);
// The double's eight bytes, least significant first.
bool WriteF64(std::ostream& os, double value);
bool ReadF64(std::istream& is, double& value);
