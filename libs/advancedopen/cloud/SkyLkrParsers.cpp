/*
 * Turns the text and binary bodies of the Sky Locker answers into value objects, with one parser
 * per answer kind. The shared base Parse checks the header and then calls ParseBody, which
 * rebuilds the values and sets m_message. LISTParser reads quoted CSV records whose field
 * positions depend on the data kind. LineParser reads plain lines with a fixed field count and
 * fills them through the LineLayout of its value type. FGETParser reads a binary table of file
 * entries followed by the file bytes, and DLDATAParser fills a record queue owned by the caller.
 */
#include "libs/advancedopen/cloud/SkyLkrParsers.h"

#include "core/base/TextConv.h"

#include <QtEndian>

#include <ctime>

namespace SkyLkr {

namespace {

int ToInt(const QString& text)
{
    return ParseCInt(text);
}

std::int64_t Minutes(const QString& text)
{
    // Fields in minutes become seconds; the value is widened to 64 bits before the multiplication,
    // so the product cannot overflow int.
    return std::int64_t{ParseCInt(text)} * 60;
}

// A 14-digit local date-time text ("YYYYMMDDhhmmss") as UTC seconds, daylight-saving time off; a
// shorter text is read as far as it goes, missing parts 0. -1 when the time cannot be made.
std::int64_t LocalDigitsToUtc(const QString& text)
{
    const auto part = [&](int at, int width) { return ToInt(text.mid(at, width)); };
    std::tm fields{};
    // Characters 0-3 are the year and 4-5 the month, moved to std::tm's year base of 1900 and its
    // 0-based months.
    fields.tm_year = part(0, 4) - 1900;
    fields.tm_mon = part(4, 2) - 1;
    fields.tm_mday = part(6, 2);
    fields.tm_hour = part(8, 2);
    fields.tm_min = part(10, 2);
    fields.tm_sec = part(12, 2);
    fields.tm_isdst = 0;
    return std::mktime(&fields);
}

// The highest field number each file-list layout reads; a shorter record is not kept.
int LastListField(int dataKind)
{
    switch (dataKind) {
    case kDataKindKmx: return 20;
    case kDataKindKmp: return 9;
    case kDataKindXml: return 11;
    default: return 0;
    }
}

void FillListValue(LISTValue& value, const QStringList& f)
{
    value.userId = f[0];
    value.fileId = ToInt(f[1]);
    value.fileName = f[2];
    value.text3 = f[3];
    value.int4 = ToInt(f[4]);
    // The first five fields are common; the offsets after them differ per data kind, and an
    // unknown kind keeps only the common ones.
    switch (value.dataKind) {
    case kDataKindKmx:
        value.baseSerial = HexFieldToUInt(f[7]);
        value.baseName = f[9];
        value.deviceSerial = HexFieldToUInt(f[10]);
        value.deviceName = f[12];
        value.model = f[11];
        value.firstTime = ToInt(f[17]);
        value.interval = ToInt(f[19]);
        value.count = ToInt(f[20]);
        // A record covers count samples spaced by interval, so its last time is first plus
        // (count-1) intervals: first 1000, interval 60 and count 10 give 1540.
        value.lastTime = value.firstTime + (std::int64_t{value.count} - 1) * value.interval;
        value.timeDiff = Minutes(f[13]);
        value.stdBias = Minutes(f[14]);
        value.dstBias = Minutes(f[15]);
        break;
    case kDataKindKmp:
        value.baseName = f[9];
        value.deviceName = f[7];
        value.model = f[6];
        // This layout has one date-time text, so the first and last times are equal, and the zone
        // values are fixed instead of read.
        value.firstTime = LocalDigitsToUtc(f[5]);
        value.lastTime = value.firstTime;
        value.timeDiff = 32400;
        value.stdBias = 0;
        value.dstBias = 3600;
        value.count = ToInt(f[8]);
        break;
    case kDataKindXml:
        value.baseSerial = HexFieldToUInt(f[7]);
        value.baseName = f[8];
        value.firstTime = ToInt(f[5]);
        value.lastTime = value.firstTime;
        value.timeDiff = Minutes(f[9]);
        value.stdBias = Minutes(f[10]);
        value.dstBias = Minutes(f[11]);
        break;
    }
}

// The line layouts: field count, filling, and the record check.
template <typename Value>
struct LineLayout;

template <typename Device>
struct LineLayout<DLISTValueOf<Device>> {
    static constexpr int kFields = 3;
    static bool Fill(DLISTValueOf<Device>& value, const QStringList& f)
    {
        value.serial = HexFieldToUInt(f[0]);
        value.firstTime = ToInt(f[1]);
        value.lastTime = ToInt(f[2]);
        // A line whose last time comes before its first time fails the whole parse.
        return value.lastTime >= value.firstTime;
    }
};

std::optional<std::uint16_t> Limit(std::uint8_t flags, std::uint8_t bit, const QString& field)
{
    // A limit exists only when its bit is set in the flags field; otherwise its text is ignored.
    if ((flags & bit) == 0)
        return std::nullopt;
    return DecimalToRawValue(field);
}

template <>
struct LineLayout<HX4RINFOValue> {
    static constexpr int kFields = 40;
    static bool Fill(HX4RINFOValue& value, const QStringList& f)
    {
        value.serial = HexFieldToUInt(f[0]);
        value.deviceName = f[1];
        value.model = f[2];
        value.groupName = f[3];
        value.int4 = ToInt(f[4]);
        // The first data time is field 8 and the last is field 7, the reverse of their order in
        // the line; KS6 likewise uses fields 5 and 4.
        value.firstDataTime = static_cast<std::uint32_t>(ToInt(f[8]));
        value.lastDataTime = static_cast<std::uint32_t>(ToInt(f[7]));
        value.timeDiff = Minutes(f[9]);
        value.dstBias = Minutes(f[11]);
        value.limitFlags = static_cast<std::uint8_t>(ToInt(f[12]));
        value.ch1Name = f[13];
        value.ch1Kind = ToInt(f[14]);
        value.ch1Upper = Limit(value.limitFlags, HX4RINFOValue::kCh1Upper, f[17]);
        value.ch1Lower = Limit(value.limitFlags, HX4RINFOValue::kCh1Lower, f[18]);
        value.ch2Name = f[22];
        value.ch2Kind = ToInt(f[23]);
        value.ch2Upper = Limit(value.limitFlags, HX4RINFOValue::kCh2Upper, f[26]);
        value.ch2Lower = Limit(value.limitFlags, HX4RINFOValue::kCh2Lower, f[27]);
        return value.lastDataTime >= value.firstDataTime;
    }
};

template <>
struct LineLayout<KS6RINFOValue> {
    static constexpr int kFields = 21;
    static bool Fill(KS6RINFOValue& value, const QStringList& f)
    {
        value.serial = HexFieldToUInt(f[0]);
        value.deviceName = f[1];
        value.model = f[2];
        value.groupName = f[3];
        value.firstDataTime = static_cast<std::uint32_t>(ToInt(f[5]));
        value.lastDataTime = static_cast<std::uint32_t>(ToInt(f[4]));
        value.timeDiff = Minutes(f[6]);
        value.dstBias = Minutes(f[8]);
        value.chTag = f[9];
        value.monitorTag = f[13];
        value.kindCode = ToInt(f[10]);
        value.text14 = f[14];
        value.text18 = f[18];
        value.int15 = ToInt(f[15]);
        return value.lastDataTime >= value.firstDataTime;
    }
};

void FillRecord(HX4DLDATARecord& record, const QStringList& f)
{
    // Each sample line is a time, a number and two values; DecimalToRawValue stores the values in
    // raw form, or kRawNoData for text that is not a plain number.
    record.time = ToInt(f[0]);
    record.number = static_cast<std::uint16_t>(ToInt(f[1]));
    record.value1 = DecimalToRawValue(f[2]);
    record.value2 = DecimalToRawValue(f[3]);
}

void FillRecord(KS6DLDATARecord& record, const QStringList& f)
{
    record.time = ToInt(f[0]);
    record.number = ToInt(f[1]);
    record.value1 = DecimalToRawValue(f[2]);
    record.value2 = DecimalToRawValue(f[3]);
}

} // namespace

LISTParser::LISTParser(const QString& userId, int dataKind)
    : SkyLkrRequestParser("SLLT"), m_userId(userId), m_dataKind(dataKind)
{
}

int LISTParser::ParseBody(const char* first, const char* end)
{
    m_values.clear();
    const QString text = BodyText(first, end);
    qsizetype pos = 0;
    QStringList fields;
    // The loop ends at the first text that is not valid quoted CSV, or when the position reaches
    // the end of the text.
    while (!text.isEmpty() && my::str::ParseCSV(fields, text, pos) != 0) {
        auto value = std::make_shared<LISTValue>();
        value->dataKind = m_dataKind;
        // A record is kept only when it has more fields than its kind's highest field number and
        // belongs to the listing user. The header count must equal the number of records kept, not
        // the number read.
        if (fields.size() > LastListField(m_dataKind))
            FillListValue(*value, fields);
        if (value->userId == m_userId && fields.size() > LastListField(m_dataKind))
            m_values.push_back(std::move(value));
        if (pos >= text.size())
            break;
    }
    if (m_values.size() == HeaderCount(first)) {
        m_message = QStringLiteral("OK");
        return 1;
    }
    m_message = QStringLiteral("received data is invalid (2)");
    return 0;
}

template <typename Value>
int LineParser<Value>::ParseBody(const char* first, const char* end)
{
    m_values.clear();
    const std::size_t count = HeaderCount(first);
    m_values.reserve(count);
    const QString text = BodyText(first, end);
    qsizetype pos = 0;
    QStringList fields;
    // Lines are read while each has exactly the layout's field count. A shorter, longer or missing
    // line ends the loop, and the count check below decides whether that was the real end.
    while (SplitCsvLine(fields, text, pos) == LineLayout<Value>::kFields) {
        auto value = std::make_shared<Value>();
        if (!LineLayout<Value>::Fill(*value, fields)) {
            // The suffix is the index of the failing line, so a bad third line reports "1-2".
            m_message = QStringLiteral("parse received data error (1-%1)").arg(m_values.size());
            return 0;
        }
        m_values.push_back(std::move(value));
    }
    if (m_values.size() != count) {
        m_message = QStringLiteral("parse received data error (2)");
        return 0;
    }
    m_message = QStringLiteral("OK");
    return 1;
}

HX4DLISTParser::HX4DLISTParser() : LineParser("SLDL") {}
KS6DLISTParser::KS6DLISTParser() : LineParser("SLDL") {}
HX4RINFOParser::HX4RINFOParser() : LineParser("SLRI") {}
KS6RINFOParser::KS6RINFOParser() : LineParser("SLRI") {}

// The member bodies are in this file, so each value type the parsers use is instantiated here.
template class LineParser<HX4DLISTValue>;
template class LineParser<KS6DLISTValue>;
template class LineParser<HX4RINFOValue>;
template class LineParser<KS6RINFOValue>;

FGETParser::FGETParser(std::vector<std::uint32_t> fileIds)
    : SkyLkrRequestParser("SLFG"), m_fileIds(std::move(fileIds))
{
}

int FGETParser::ParseBody(const char* first, const char* end)
{
    constexpr std::size_t kEntrySize = 16;
    m_values.clear();
    // One value per requested id exists before any check, so Values keeps the request order even
    // when parsing fails.
    for (const std::uint32_t id : m_fileIds) {
        auto value = std::make_shared<FGETValue>();
        value->fileId = id;
        m_values.push_back(std::move(value));
    }
    // The range ends with the byte the request appended; the files end before it.
    const auto* const answerEnd = reinterpret_cast<const unsigned char*>(end - 1);
    const auto* at = reinterpret_cast<const unsigned char*>(first + kHeaderSize);
    if (at >= answerEnd) {
        m_message = QStringLiteral("parse received data error (1)");
        return 0;
    }
    if (HeaderCount(first) != m_values.size()) {
        m_message = QStringLiteral("parse received data error (2)");
        return 0;
    }
    const QString pastEnd = QStringLiteral("parse received data error (5)");
    // Each entry is 16 bytes: the file id at offset 0, a status word at 8 and a size at 10, all
    // little-endian. The whole table must fit, so two ids need 32 bytes.
    if (static_cast<std::size_t>(answerEnd - at) < m_values.size() * kEntrySize) {
        m_message = pastEnd;
        return 0;
    }
    for (std::size_t i = 0; i < m_values.size(); ++i, at += kEntrySize) {
        FGETValue& value = *m_values[i];
        // Entries must come in the same order as the requested ids.
        if (qFromLittleEndian<quint32>(at) != value.fileId) {
            m_message = QStringLiteral("parse received data error (3-%1)").arg(i);
            return 0;
        }
        value.status = qFromLittleEndian<quint16>(at + 8);
        value.size = qFromLittleEndian<quint32>(at + 10);
    }
    bool allThere = true;
    for (const auto& value : m_values) {
        // File bytes follow the table in entry order, but only for entries with a success status.
        // A failed entry takes no bytes, yet it still fails the whole answer with error 4 once the
        // other entries have been placed.
        if (value->status != kStatusSuccess) {
            allThere = false;
            continue;
        }
        if (static_cast<std::size_t>(answerEnd - at) < value->size) {
            m_message = pastEnd;
            return 0;
        }
        // data points into the answer buffer, so it stays valid only as long as that buffer lives.
        value->data = at;
        at += value->size;
    }
    if (!allThere) {
        m_message = QStringLiteral("parse received data error (4)");
        return 0;
    }
    return 1;
}

template <typename Record>
DLDATAParser<Record>::DLDATAParser(std::deque<Record>& records)
    : SkyLkrRequestParser("SLDD"), m_records(records)
{
}

template <typename Record>
int DLDATAParser<Record>::ParseBody(const char* first, const char* end)
{
    m_continuation = HeaderContinuation(first);
    const std::size_t count = HeaderCount(first);
    // The caller's queue is resized to the header count and filled in place from the front, which
    // overwrites its earlier contents. The continuation is read even if the page then fails.
    m_records.resize(count);
    const QString text = BodyText(first, end);
    qsizetype pos = 0;
    QStringList fields;
    std::size_t read = 0;
    // Only lines of exactly four fields are records; more records than the header announced is
    // error 3.
    while (SplitCsvLine(fields, text, pos) == 4) {
        if (read == count) {
            m_message = QStringLiteral("parse received data error (3)");
            return 0;
        }
        FillRecord(m_records[read++], fields);
    }
    if (read != count) {
        // With fewer records than announced, the queue is cut to the records actually read before
        // the parse fails.
        m_records.resize(read);
        m_message = QStringLiteral("parse received data error (2)");
        return 0;
    }
    return 1;
}

template class DLDATAParser<HX4DLDATARecord>;
template class DLDATAParser<KS6DLDATARecord>;

} // namespace SkyLkr
