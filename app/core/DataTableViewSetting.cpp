/*
 * Formats data-table cells, applying special-value texts and limit markings, and writes and reads
 * two profile records byte by byte. The encoders append fields in a fixed order, with
 * little-endian 32-bit numbers and 0-terminated UTF-16LE texts. The decoders walk the same order
 * through a RecordReader whose reads fail past the end, so a short record yields -1 before any
 * output is assigned.
 */
#include "app/core/DataTableViewSetting.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "core/base/TextConv.h"

#include <cstdint>
#include <optional>

namespace {

constexpr char kRecordVersion = 1;
constexpr char kCharSize = 2;

// The lowest byte comes first: 0x11223344 appends 0x44, 0x33, 0x22, 0x11.
void AppendU32(QByteArray& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Each UTF-16 unit is written as its low byte, then its high byte, followed by one 0 unit. No
// length is stored; the reader stops at the 0 unit.
void AppendText(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    out.append(2, '\0');
}

// Reads a record's fields in order; every read past the end fails.
class RecordReader {
public:
    // The reader holds a reference, so the record must outlive it.
    explicit RecordReader(const QByteArray& record) : m_record(record) {}

    std::optional<std::uint8_t> Byte()
    {
        if (m_at >= m_record.size())
            return std::nullopt;
        return std::uint8_t(m_record[m_at++]);
    }

    std::optional<std::uint32_t> U32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<std::uint8_t> b = Byte();
            if (!b)
                return std::nullopt;
            // Byte i fills bits 8i to 8i+7, matching AppendU32's order.
            value |= std::uint32_t(*b) << (8 * i);
        }
        return value;
    }

    // A text of `charSize`-byte units up to its terminating 0 unit: UTF-16LE for 2, the ANSI code
    // page for 1.
    std::optional<QString> Text(int charSize)
    {
        QString text;
        QByteArray ansi;
        for (;;) {
            std::uint16_t unit = 0;
            for (int i = 0; i < charSize; ++i) {
                const std::optional<std::uint8_t> b = Byte();
                if (!b)
                    return std::nullopt;
                // With charSize 1 only the low byte of the unit is ever set.
                unit |= std::uint16_t(*b << (8 * i));
            }
            if (unit == 0)
                break;
            if (charSize == 2)
                text.append(QChar(char16_t(unit)));
            else
                ansi.append(char(unit));
        }
        // Size-1 texts are collected as raw bytes and converted from the ANSI code page in one
        // step at the end.
        return charSize == 2 ? text : MultiByteToWString(ansi, CP_ACP);
    }

private:
    const QByteArray& m_record;
    qsizetype m_at = 0;
};

}  // namespace

QString FormatDataTableValue(const AppCh& channel, const DataTableViewSetting& setting, double value, int* kind)
{
    // Special values stop here with kind 1, even when the text is empty, and skip the limit
    // checks.
    if (value >= kDataTableSpecialFrom) {
        if (kind)
            *kind = kDataTableSpecial;
        if (setting.invalidDataDisplay != 0) {
            // The comparison is exact: only a value equal to a listed one gets its text, and the
            // first match wins.
            for (const auto& [special, text] : setting.specialValues)
                if (special == value)
                    return text;
        }
        return QString();
    }

    QString text = FormatChValue(channel, value);
    int cellKind = kDataTableValue;
    const auto mark = [&text](const AlarmMarkSetting& marking) {
        if (marking.position == AlarmMarkSetting::kBefore)
            text.prepend(marking.textBefore);
        else if (marking.position == AlarmMarkSetting::kAfter)
            text.append(marking.textAfter);
    };
    // Both checks run independently. If the upper limit lies below the lower one, a value between
    // them gets both texts and ends as kind 4.
    if (setting.alarmMarking != 0) {
        if (channel.HasUpperLimit() && value > channel.GetScaledUpperLimit()) {
            mark(setting.upper);
            cellKind = kDataTableAboveUpper;
        }
        if (channel.HasLowerLimit() && value < channel.GetScaledLowerLimit()) {
            mark(setting.lower);
            cellKind = kDataTableBelowLower;
        }
    }
    if (kind)
        *kind = cellKind;
    return text;
}

QByteArray EncodeAlarmMarkSetting(const AlarmMarkSetting& setting)
{
    QByteArray record;
    // The byte is overwritten at the end, once the size is known.
    record.append('\0');  // the length, once known
    record.append(kRecordVersion);
    record.append(kCharSize);
    record.append(char(setting.position));
    AppendText(record, setting.textBefore);
    AppendText(record, setting.textAfter);
    record.append(char(setting.textColorOn != 0 ? 1 : 0));
    AppendU32(record, setting.textColor);
    record.append(char(setting.backColorOn != 0 ? 1 : 0));
    AppendU32(record, setting.backColor);
    // Only the low 8 bits are kept: a 300-byte record stores 44.
    record[0] = char(record.size() & 0xFF);
    return record;
}

int DecodeAlarmMarkSetting(const QByteArray& record, AlarmMarkSetting& setting)
{
    RecordReader reader(record);
    const std::optional<std::uint8_t> length = reader.Byte();
    const std::optional<std::uint8_t> version = reader.Byte();
    const std::optional<std::uint8_t> charSize = reader.Byte();
    const std::optional<std::uint8_t> position = reader.Byte();
    // The header must be complete, with version 1 and character size 1 or 2; the length byte only
    // needs to be present.
    if (!length || !version || *version != kRecordVersion || !charSize || (*charSize != 1 && *charSize != 2)
        || !position)
        return -1;
    const std::optional<QString> before = reader.Text(*charSize);
    // Each field is read only if the one before it succeeded, so a present backColor proves every
    // field was read. Nothing is assigned before that point.
    const std::optional<QString> after = before ? reader.Text(*charSize) : std::nullopt;
    const std::optional<std::uint8_t> textColorOn = after ? reader.Byte() : std::nullopt;
    const std::optional<std::uint32_t> textColor = textColorOn ? reader.U32() : std::nullopt;
    const std::optional<std::uint8_t> backColorOn = textColor ? reader.Byte() : std::nullopt;
    const std::optional<std::uint32_t> backColor = backColorOn ? reader.U32() : std::nullopt;
    if (!backColor)
        return -1;

    // Any stored position other than before or after becomes none.
    setting.position = *position == AlarmMarkSetting::kBefore || *position == AlarmMarkSetting::kAfter
                           ? int(*position)
                           : int(AlarmMarkSetting::kNone);
    setting.textBefore = *before;
    setting.textAfter = *after;
    setting.textColorOn = *textColorOn != 0 ? 1 : 0;
    setting.textColor = *textColor;
    setting.backColorOn = *backColorOn != 0 ? 1 : 0;
    setting.backColor = *backColor;
    return 0;
}

QByteArray EncodePageUnitInfo(int unit, int rowsPerPage, int secondsPerPage)
{
    QByteArray record;
    // The length is fixed at 11: one byte each for length, version and unit, plus two 4-byte
    // numbers.
    record.append(char(11));
    record.append(kRecordVersion);
    // Any unit other than 1 is stored as 0.
    record.append(char(unit == 1 ? 1 : 0));
    AppendU32(record, std::uint32_t(rowsPerPage));
    AppendU32(record, std::uint32_t(secondsPerPage));
    return record;
}

int DecodePageUnitInfo(const QByteArray& record, int& unit, int& rowsPerPage, int& secondsPerPage)
{
    RecordReader reader(record);
    const std::optional<std::uint8_t> length = reader.Byte();
    const std::optional<std::uint8_t> version = reader.Byte();
    const std::optional<std::uint8_t> unitByte = reader.Byte();
    const std::optional<std::uint32_t> rows = reader.U32();
    const std::optional<std::uint32_t> seconds = reader.U32();
    // seconds is read last, so its presence proves version and unitByte were read too. The length
    // byte must also not exceed the record's actual size.
    if (!seconds || *version != kRecordVersion || record.size() < *length)
        return -1;
    unit = *unitByte == 1 ? 1 : 0;
    // The unsigned value is taken back as signed, so a stored -1 (0xFFFFFFFF) returns as -1.
    rowsPerPage = std::int32_t(*rows);
    secondsPerPage = std::int32_t(*seconds);
    return 0;
}
