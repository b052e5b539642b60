/*
 * Small text and number helpers shared by the window's pages; each stands alone, with no state
 * except one cached time-zone offset.
 */
#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include "core/base/Base64.h"
#include "core/filelib/FileKmxCh.h"
#include "core/filelib/ICh.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>

namespace vnadvopen {

QString FormatSerialHex(std::uint32_t serial)
{
    if (serial == 0)
        return QString();
    // Pads to eight upper-case hex digits: 0x1A2B gives "00001A2B".
    return QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
}

std::uint32_t ModelCodeOfSerial(std::uint32_t serial)
{
    return VnGraphFileLib::FileKmxCh::ModelCodeFromSerial(serial);
}

QString ModelNameOfTypeCode(std::uint32_t serial)
{
    unsigned int id = 0;
    // Each known model code maps to its own string resource; any other code returns an empty name
    // without touching the resources.
    switch (ModelCodeOfSerial(serial)) {
    case 92:
        id = 1004;
        break;
    case 93:
        id = 1005;
        break;
    case 94:
        id = 1006;
        break;
    case 96:
        id = 1007;
        break;
    case 97:
        id = 1008;
        break;
    case 98:
        id = 1014;
        break;
    case 99:
        id = 1015;
        break;
    default:
        return QString();
    }
    return LoadResString(id);
}

int GetChTimeDiffSeconds(const VnGraphFileLib::ICh& ch)
{
    const std::int64_t diff = ch.GetTimeDiff();
    // The largest int64 value marks a channel without a time difference.
    if (diff == std::numeric_limits<std::int64_t>::max()) {
        // Computed at the first such channel and kept for the rest of the process.
        static const int standardOffset =
            QTimeZone::systemTimeZone().standardTimeOffset(QDateTime::currentDateTimeUtc());
        return standardOffset;
    }
    // The difference is in milliseconds, and the division truncates toward zero, so -5500 gives
    // -5.
    return static_cast<int>(diff / 1000);
}

std::vector<unsigned char> Base64DecodeToBytes(const QString& text)
{
    // Base64 decodes to fewer bytes than it has characters, so one byte per character is always
    // enough room.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(text.size()));
    const int decoded = Base64Decode(text.constData(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()));
    // Shrinks the buffer to the count the decoder reports.
    bytes.resize(static_cast<std::size_t>(decoded));
    return bytes;
}

QString EscapeAmpersand(const QString& text)
{
    QString escaped = text;
    // Works on a copy, so the caller's text is unchanged: "a&b" becomes "a&&b".
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace vnadvopen
