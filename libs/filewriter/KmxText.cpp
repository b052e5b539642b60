/*
 * Turns the numbers, bytes and narrow texts of the records into the QString texts that the .kmx
 * writer puts into elements. It mostly forwards to Qt's number formatting and to the base
 * library's Base64 and code-page converters.
 */
#include "libs/filewriter/KmxText.h"

#include "core/base/Base64.h"
#include "core/base/TextConv.h"

namespace vnfl {

QString FormatInt(std::int32_t value)
{
    return QString::number(value);
}

QString FormatUInt(std::uint32_t value)
{
    return QString::number(value);
}

QString FormatUInt64(std::uint64_t value)
{
    return QString::number(static_cast<qulonglong>(value));
}

QString FormatHex8(std::uint32_t value)
{
    // The value is zero-padded to eight hex digits and then upper-cased; e.g. 0x1a2b gives
    // "00001A2B".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QString Base64Text(const std::vector<std::uint8_t>& bytes)
{
    return Base64EncodeToString(bytes);
}

QString AnsiToWide(const std::string& text)
{
    return StdStringToWString(text, CP_ACP);
}

QString AnsiToWide(const char* text)
{
    return MultiByteToWString(text, CP_ACP);
}

QString CodePageToWide(const std::string& text, unsigned int codePage)
{
    return StdStringToWString(text, codePage);
}

}  // namespace vnfl
