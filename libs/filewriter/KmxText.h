#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace vnfl {

// Number texts of the .kmx document, in the C locale.
QString FormatInt(std::int32_t value);      // "%d"
QString FormatUInt(std::uint32_t value);    // "%u"
QString FormatUInt64(std::uint64_t value);  // unsigned 64-bit decimal
QString FormatHex8(std::uint32_t value);    // "%08X"

// Base64 in lines of 64 characters, every line (the last one too) ended by CR LF; empty for none.
QString Base64Text(const std::vector<std::uint8_t>& bytes);

// Narrow text up to its first NUL, converted from the ANSI code page (CP932) or a given one.
QString AnsiToWide(const std::string& text);
QString AnsiToWide(const char* text);  // null gives an empty text
QString CodePageToWide(const std::string& text, unsigned int codePage);

}  // namespace vnfl
