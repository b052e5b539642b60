#pragma once

// Helpers that every page of the window uses: logger serials and model names, the time
// difference of a channel, Base64 and caption texts.

#include <QString>

#include <cstdint>
#include <vector>

namespace VnGraphFileLib {
class ICh;
}

namespace vnadvopen {

// "%08X" of the serial; empty for 0.
QString FormatSerialHex(std::uint32_t serial);

// The device type code of a logger serial: bits 17..23; with bit 16 set, 63 becomes 276, 81
// becomes 257, 97 becomes 258 and 99 becomes 259.
std::uint32_t ModelCodeOfSerial(std::uint32_t serial);

// The model name of a remote logger from the string resources (model codes 92, 93, 94, 96, 97,
// 98 and 99); empty for every other code.
QString ModelNameOfTypeCode(std::uint32_t serial);

// The channel's time difference in whole seconds (truncated toward zero); for a channel without
// one, the local time zone's standard offset east of UTC, read once per process.
int GetChTimeDiffSeconds(const VnGraphFileLib::ICh& ch);

// The bytes of Base64 text; empty when the text is not Base64.
std::vector<unsigned char> Base64DecodeToBytes(const QString& text);

// The text with every '&' doubled (captions of controls show a single '&' as a mnemonic).
QString EscapeAmpersand(const QString& text);

}  // namespace vnadvopen
