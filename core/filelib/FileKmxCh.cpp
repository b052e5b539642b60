/*
 * Serializes one KMX channel's fields to a binary stream and back, and gives its samples as
 * raw-data blocks and as time-value pairs. Times are kept in f_ as milliseconds but stored as
 * whole seconds, so SaveImpl divides by 1000 and LoadImpl multiplies back. Sample bytes are
 * records of RecordSize(type) bytes each; when fewer than count records are present, only the
 * whole records present are used. Samples come out as one block covering all records, or, for
 * certain model and type pairs, as several blocks split wherever the time step changes.
 */
#include "core/filelib/FileKmxCh.h"

#include "core/base/TextConv.h"
#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmxChRawData.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/WrapArith.h"

#include <array>
#include <cmath>
#include <string_view>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

const ChClassRegistrar<FileKmxCh> registerFileKmxCh(FileKindKmx);
const GChRawDataFactory::Registrar<FileKmxChRawData> registerFileKmxChRawData(u"FileKmxChRawData"_s);

constexpr std::string_view FileKmxChSaveWhere = "VnGraphFileLib::FileKmxCh::SaveImpl";
constexpr std::string_view FileKmxChLoadWhere = "VnGraphFileLib::FileKmxCh::LoadImpl";

constexpr std::uint32_t KmxChVoltageType = 146;

// Doubles hold every integer of this magnitude exactly.
constexpr std::int64_t ExactIntegerLimit = std::int64_t{1} << 53;

// The comparison is done in int64. For example, Fits<std::int16_t>(40000) is false.
template <typename Field>
bool Fits(std::int64_t value)
{
    return value >= std::numeric_limits<Field>::min() && value <= std::numeric_limits<Field>::max();
}

// The two reserved bytes are read and discarded; their values are not checked.
void ReadReserved(std::istream& is, int tag)
{
    std::array<std::uint8_t, 2> reserved{};
    Stuff::ReadBinary(FileKmxChLoadWhere, is, reserved.size(), reserved, tag);
}

// Zeros are always written here, so reserved bytes that were read in are not carried through a
// save.
void WriteReserved(std::ostream& os, int tag)
{
    Stuff::WriteValue(os, std::uint8_t{0}, tag, FileKmxChSaveWhere);
    Stuff::WriteValue(os, std::uint8_t{0}, tag, FileKmxChSaveWhere);
}

// The first line of a voltage scale expression in volts: its number x 1000, as text.
QString ScaleFirstLineToVolts(QString line)
{
    const qsizetype e = line.indexOf(u'e');
    if (e >= 0) {
        // The exponent form just raises the exponent by 3. For example, "1.5e-3" becomes "1.5e0".
        const std::int64_t exponent = std::int64_t{ParseCInt(QStringView(line).mid(e + 1))} + 3;
        return line.left(e + 1) + QString::number(exponent);
    }
    // Three zeros are appended before the point moves, so there are always three digits to move it
    // past. For example, "1.5" becomes "1.5000", then "15000", then "1500.0", and finally "1500".
    // Text with no point, such as "2", comes back as "2000".
    line += u"000"_s;
    const qsizetype p = line.indexOf(u'.');
    if (p < 0)
        return line;
    line.remove(p, 1);
    line.insert(p + 3, u'.');
    const qsizetype start = line.startsWith(u'-') ? 1 : 0;
    // Leading zeros are dropped, but not the one before the point. For example, "0.0025" becomes
    // "0.0025000", then "0002.5000", and then "2.5". The start skips a minus sign.
    while (start + 1 < line.size() && line[start] == u'0' && line[start + 1] != u'.')
        line.remove(start, 1);
    // Chopping stops at the point that was just inserted, so zeros in the integer part stay.
    while (line.endsWith(u'0'))
        line.chop(1);
    if (line.endsWith(u'.'))
        line.chop(1);
    return line;
}

} // namespace

void FileKmxCh::SaveImpl(std::ostream& os)
{
    // Every value must read back as it was written (up to whole seconds).
    const std::int64_t timeDiff = f_.timeDiff / 1000;
    const std::int64_t stdBias = f_.stdBias / 1000;
    const std::int64_t dstBias = f_.dstBias / 1000;
    const std::int64_t interval = f_.interval / 1000;
    auto refuseUnless = [](bool fits, int tag) {
        if (!fits)
            throw Result(51, tag, std::string(FileKmxChSaveWhere));
    };
    // Every check runs before the first write, so a refused channel writes nothing; each refusal
    // carries the tag of the field it guards.
    refuseUnless(f_.modelName.size() <= Stuff::MaxTextLength, 6102);
    refuseUnless(f_.loggerName.size() <= Stuff::MaxTextLength, 6103);
    refuseUnless(f_.timeZone.size() <= Stuff::MaxTextLength, 6104);
    refuseUnless(Fits<std::int32_t>(timeDiff), 6105);
    refuseUnless(Fits<std::int16_t>(stdBias), 6107);
    refuseUnless(Fits<std::int16_t>(dstBias), 6108);
    // startTime is written as a double, so it must lie within 2^53 to read back exactly.
    refuseUnless(f_.startTime >= -ExactIntegerLimit && f_.startTime <= ExactIntegerLimit, 6109);
    // The type is written as uint16, so larger codes are refused rather than truncated.
    refuseUnless(f_.type <= 0xFFFF, 6110);
    refuseUnless(Fits<std::int16_t>(interval), 6113);
    refuseUnless(f_.scaleExpr.size() <= Stuff::MaxTextLength, 6117);
    // The byte count is written as uint32.
    refuseUnless(f_.bytes.size() <= 0xFFFFFFFFu, 6118);

    // This leading zero byte is the format version that LoadImpl requires.
    Stuff::WriteValue(os, std::uint8_t{0}, 6100, FileKmxChSaveWhere);
    Stuff::WriteValue(os, f_.serial, 6101, FileKmxChSaveWhere);
    Stuff::WriteText(os, f_.modelName, 6102, FileKmxChSaveWhere);
    Stuff::WriteText(os, f_.loggerName, 6103, FileKmxChSaveWhere);
    Stuff::WriteText(os, f_.timeZone, 6104, FileKmxChSaveWhere);
    Stuff::WriteValue(os, static_cast<std::int32_t>(timeDiff), 6105, FileKmxChSaveWhere);
    WriteReserved(os, 6106);
    Stuff::WriteValue(os, static_cast<std::int16_t>(stdBias), 6107, FileKmxChSaveWhere);
    Stuff::WriteValue(os, static_cast<std::int16_t>(dstBias), 6108, FileKmxChSaveWhere);
    Stuff::WriteValue(os, static_cast<double>(f_.startTime), 6109, FileKmxChSaveWhere);
    Stuff::WriteValue(os, static_cast<std::uint16_t>(f_.type), 6110, FileKmxChSaveWhere);
    Stuff::WriteValue(os, f_.dataCode, 6111, FileKmxChSaveWhere);
    WriteReserved(os, 6112);
    Stuff::WriteValue(os, static_cast<std::int16_t>(interval), 6113, FileKmxChSaveWhere);
    Stuff::WriteValue(os, f_.count, 6114, FileKmxChSaveWhere);
    Stuff::WriteValue(os, f_.upperLimit, 6115, FileKmxChSaveWhere);
    Stuff::WriteValue(os, f_.lowerLimit, 6116, FileKmxChSaveWhere);
    Stuff::WriteText(os, f_.scaleExpr, 6117, FileKmxChSaveWhere);
    Stuff::WriteValue(os, static_cast<std::uint32_t>(f_.bytes.size()), 6118, FileKmxChSaveWhere);
    Stuff::WriteBinary(os, f_.bytes, 6119);
}

void FileKmxCh::LoadImpl(std::istream& is)
{
    std::uint8_t version = 0;
    Stuff::ReadValue(is, version, 6130, FileKmxChLoadWhere);
    // Any other version byte is refused before further fields are read.
    if (version != 0)
        throw Result(55, 6131, std::string(FileKmxChLoadWhere));
    Stuff::ReadValue(is, f_.serial, 6132, FileKmxChLoadWhere);
    Stuff::ReadText(is, f_.modelName, 6133, FileKmxChLoadWhere);
    Stuff::ReadText(is, f_.loggerName, 6134, FileKmxChLoadWhere);
    Stuff::ReadText(is, f_.timeZone, 6135, FileKmxChLoadWhere);
    std::int32_t timeDiff = 0;
    Stuff::ReadValue(is, timeDiff, 6136, FileKmxChLoadWhere);
    // The value is widened to int64 before the multiply, so int32 seconds times 1000 cannot
    // overflow.
    f_.timeDiff = std::int64_t{timeDiff} * 1000;
    ReadReserved(is, 6137);
    std::int16_t stdBias = 0;
    Stuff::ReadValue(is, stdBias, 6138, FileKmxChLoadWhere);
    f_.stdBias = std::int64_t{stdBias} * 1000;
    std::int16_t dstBias = 0;
    Stuff::ReadValue(is, dstBias, 6139, FileKmxChLoadWhere);
    f_.dstBias = std::int64_t{dstBias} * 1000;
    double startTime = 0;
    Stuff::ReadValue(is, startTime, 6140, FileKmxChLoadWhere);
    // The range test is false for NaN as well.
    if (!(std::abs(startTime) < 9223372036854775808.0))
        throw Result(55, 6140, std::string(FileKmxChLoadWhere));
    // The bound is 2^63, so the cast to int64 stays in range. Fractional seconds are truncated
    // toward zero.
    f_.startTime = static_cast<std::int64_t>(startTime);
    std::uint16_t type = 0;
    Stuff::ReadValue(is, type, 6141, FileKmxChLoadWhere);
    f_.type = type;
    Stuff::ReadValue(is, f_.dataCode, 6142, FileKmxChLoadWhere);
    ReadReserved(is, 6143);
    std::int16_t interval = 0;
    Stuff::ReadValue(is, interval, 6144, FileKmxChLoadWhere);
    f_.interval = std::int64_t{interval} * 1000;
    Stuff::ReadValue(is, f_.count, 6145, FileKmxChLoadWhere);
    Stuff::ReadValue(is, f_.upperLimit, 6146, FileKmxChLoadWhere);
    Stuff::ReadValue(is, f_.lowerLimit, 6147, FileKmxChLoadWhere);
    Stuff::ReadText(is, f_.scaleExpr, 6148, FileKmxChLoadWhere);
    std::uint32_t byteCount = 0;
    Stuff::ReadValue(is, byteCount, 6149, FileKmxChLoadWhere);
    // The load is refused when the stated bytes cannot hold count records; surplus bytes are
    // accepted and kept. The product is formed in 64 bits, so count * size cannot wrap.
    if (byteCount < std::uint64_t{f_.count} * FileKmxChRawData::RecordSize(f_.type))
        throw Result(55, 6151, std::string(FileKmxChLoadWhere));
    // The read itself uses tag 6150, apart from the 6151 refusal above.
    Stuff::ReadBinary(FileKmxChLoadWhere, is, byteCount, f_.bytes, 6150);
}

QString FileKmxCh::GetClassName() const
{
    return u"FileKmxCh"_s;
}

std::shared_ptr<ICh> FileKmxCh::Clone() const
{
    return std::make_shared<FileKmxCh>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileKmxCh::GetRawData() const
{
    // Channels that are split go through SplitRecordBlocks, which sets each block's times from its
    // own records.
    if (!GivesOneBlock())
        return SplitRecordBlocks();
    // HeldRecords limits the block to the whole records actually present.
    auto block = MakeBlock(0, HeldRecords());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    return {block};
}

std::vector<std::shared_ptr<GChRawData>> FileKmxCh::TakeRawData()
{
    if (!GivesOneBlock()) {
        auto blocks = SplitRecordBlocks();
        // The bytes are cleared after the blocks have copied them, while f_.count stays as it was.
        f_.bytes = {};
        return blocks;
    }
    const std::uint64_t held = HeldRecords();
    auto block = MakeEmptyBlock(held);
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    ByteStore& store = block->GetStore();
    // The channel's bytes are moved into the block's store and trimmed to held * RecordSize bytes.
    // For example, 25 bytes of 10-byte records keep 20.
    store = ByteStore(std::move(f_.bytes));
    store.resize(static_cast<std::size_t>(held * FileKmxChRawData::RecordSize(f_.type)));
    // Because count is left as it was, HoldsCount is false afterwards for any nonzero count.
    f_.bytes = {};
    return {block};
}

// Returns the digits after the point for each channel type, and -1 for a type not listed.
int FileKmxCh::GetDecimals() const
{
    switch (f_.type) {
    case 13:
        return 1;
    case 73:
    case 85:
        return 3;
    case 77:
    case 78:
        return 0;
    case 129:
        return 2;
    case 146:
        return 4;
    case 208:
        return 0;
    case 209:
    case 269:
    case 465:
        return 1;
    case 464:
    case 589:
    case 590:
        return 0;
    default:
        return -1;
    }
}

double FileKmxCh::GetUpperLimit() const
{
    if (f_.type == KmxChVoltageType && f_.upperLimit != DBL_MAX)
        return f_.upperLimit / 1000.0;
    return f_.upperLimit;
}

double FileKmxCh::GetLowerLimit() const
{
    if (f_.type == KmxChVoltageType && f_.lowerLimit != -DBL_MAX)
        return f_.lowerLimit / 1000.0;
    return f_.lowerLimit;
}

std::int64_t FileKmxCh::GetFirstTime() const
{
    // A start of 0 seconds reads as -1; any other start becomes milliseconds, so 60 gives 60000.
    return f_.startTime == 0 ? -1 : WrapMul(f_.startTime, 1000);
}

std::int64_t FileKmxCh::GetLastTime() const
{
    const std::int64_t first = GetFirstTime();
    if (first == -1 || f_.count == 0)
        return -1;
    if (f_.count == 1)
        return first;
    // With a fixed interval, the last time is first + (count - 1) * interval. For example, first
    // 60000, count 3 and interval 10000 give 80000.
    if (f_.interval != -1)
        return WrapAdd(first, WrapMul(std::int64_t{f_.count} - 1, f_.interval));
    // With interval -1 and a type whose records carry times, the last record's seconds are used,
    // but only when all count records are present.
    if (FileKmxChRawData::HasOwnTimes(f_.type) && HoldsCount()) {
        const std::uint64_t last = (std::uint64_t{f_.count} - 1) * FileKmxChRawData::RecordSize(f_.type);
        return WrapMul(FileKmxChRawData::RecordSeconds(f_.bytes.data() + last), 1000);
    }
    // Otherwise the last time falls back to the first.
    return first;
}

QString FileKmxCh::GetScaleUnit() const
{
    return {};
}

QString FileKmxCh::GetScaleExpr() const
{
    if (f_.type != KmxChVoltageType)
        return f_.scaleExpr;
    // For the voltage type, only the first line is rewritten to volts and the rest, from the line
    // feed on, is kept. Without a line feed, the expression reads as empty.
    const qsizetype lineFeed = f_.scaleExpr.indexOf(u'\n');
    if (lineFeed < 0)
        return {};
    return ScaleFirstLineToVolts(f_.scaleExpr.left(lineFeed)) + f_.scaleExpr.mid(lineFeed);
}

int FileKmxCh::GetTimeValuePairs(std::deque<std::pair<double, double>>& out) const
{
    // The output is sized to count up front, so when bytes are missing the caller still gets count
    // zero pairs and a return of 0.
    out.assign(f_.count, {0.0, 0.0});
    if (f_.count == 0 || !HoldsCount())
        return 0;
    const std::uint32_t size = FileKmxChRawData::RecordSize(f_.type);
    const bool ownTimes = FileKmxChRawData::HasOwnTimes(f_.type);
    const std::int64_t first = GetFirstTime();
    const std::uint8_t* record = f_.bytes.data();
    for (std::uint32_t i = 0; i < f_.count; ++i, record += size) {
        // Per-record times are the record's whole seconds. Otherwise the time is first + i *
        // interval in milliseconds, divided down to seconds.
        const double seconds = ownTimes
            ? static_cast<double>(FileKmxChRawData::RecordSeconds(record))
            : static_cast<double>(WrapAdd(first, WrapMul(i, f_.interval))) / 1000.0;
        out[i] = {seconds, FileKmxChRawData::RecordValue(f_.type, record)};
    }
    return 0;
}

void FileKmxCh::SetTempUnit(std::uint32_t code)
{
    // Only a channel of type 13 or 14 takes the new code; every other type is left as it is.
    if (f_.type == 13 || f_.type == 14)
        f_.type = code;
}

std::uint32_t FileKmxCh::ModelCodeFromSerial(std::uint32_t serial)
{
    // Bits 17 to 23 of the serial give a 7-bit code. For example, 22 << 17 gives 22.
    const std::uint32_t code = (serial >> 17) & 0x7F;
    // With bit 16 set, four codes map to other numbers; any other code is returned unchanged.
    if ((serial & 0x10000) != 0) {
        switch (code) {
        case 63:
            return 276;
        case 81:
            return 257;
        case 97:
            return 258;
        case 99:
            return 259;
        default:
            break;
        }
    }
    return code;
}

std::vector<std::shared_ptr<GChRawData>> FileKmxCh::SplitRecordBlocks() const
{
    // Records are taken as 10 bytes here whatever RecordSize gives for the type.
    constexpr std::uint32_t size = 10;
    std::vector<std::shared_ptr<GChRawData>> blocks;
    // Returns no blocks when the bytes cannot hold count records.
    if (f_.bytes.size() < std::uint64_t{f_.count} * size)
        return blocks;

    auto secondsOf = [this](std::uint64_t record) {
        return FileKmxChRawData::RecordSeconds(f_.bytes.data() + record * size);
    };
    // The first block starts at the channel's start time, and each later block starts at its first
    // record's time.
    std::int64_t start = GetFirstTime() / 1000;
    std::uint64_t firstRecord = 0;
    std::uint64_t n = 0;
    // A block closes over records [firstRecord, firstRecord + n) and ends at the seconds of its
    // last record.
    auto close = [&] {
        auto block = MakeBlock(firstRecord, n);
        block->SetFirstTime(WrapMul(start, 1000));
        block->SetLastTime(WrapMul(secondsOf(firstRecord + n - 1), 1000));
        blocks.push_back(std::move(block));
    };

    std::int64_t previousTime = 0;
    std::int64_t previousGap = 0;
    for (std::uint64_t i = 0; i < f_.count; ++i) {
        const std::int64_t t = secondsOf(i);
        // The gap is 0 for the first record and whenever the previous time was 0.
        std::int64_t gap = previousTime == 0 ? 0 : WrapSub(t, previousTime);
        const std::int64_t change = WrapSub(gap, previousGap);
        // A new block starts when the gap shrinks, or grows by 3 s or more, compared with the
        // previous gap. For example, times 100, 110, 120, 125 give gaps 0, 10, 10, 5; at 125 the
        // change is -5, so the block [100..120] closes and a new one starts at 125. Resetting the
        // gap to 0 means the record right after a split never splits.
        if (previousGap != 0 && (change < 0 || change >= 3)) {
            close();
            start = t;
            gap = 0;
            firstRecord = i;
            n = 0;
        }
        previousTime = t;
        previousGap = gap;
        ++n;
    }
    // The last run is closed here; n is 0 only when count is 0.
    if (n > 0)
        close();
    return blocks;
}

std::shared_ptr<FileKmxChRawData> FileKmxCh::MakeBlock(std::uint64_t first, std::uint64_t n) const
{
    auto block = MakeEmptyBlock(n);
    const std::uint32_t size = FileKmxChRawData::RecordSize(f_.type);
    // Records [first, first + n) must lie inside f_.bytes; HeldRecords and the check at the top of
    // SplitRecordBlocks keep them there.
    const auto from = f_.bytes.begin() + static_cast<std::ptrdiff_t>(first * size);
    block->AppendBytes(std::span(from, from + static_cast<std::ptrdiff_t>(n * size)));
    return block;
}

std::shared_ptr<FileKmxChRawData> FileKmxCh::MakeEmptyBlock(std::uint64_t n) const
{
    auto block = std::make_shared<FileKmxChRawData>();
    block->SetType(f_.type);
    block->SetElementSize(static_cast<std::uint8_t>(FileKmxChRawData::RecordSize(f_.type)));
    // The count is the record count passed in, not one derived from the stored bytes.
    block->SetCount(static_cast<std::uint32_t>(n));
    block->SetCounterFlag(0);
    block->SetCounter(0);
    // The channel's interval in milliseconds is passed on, -1 included.
    block->SetInterval(f_.interval);
    return block;
}

bool FileKmxCh::GivesOneBlock() const
{
    const std::uint32_t model = ModelCodeFromSerial(f_.serial);
    // Only models 22 to 24 with type 269, 464 or 465 are split; every other channel gives one
    // block.
    const bool splitModel = model == 22 || model == 23 || model == 24;
    return !(splitModel && (f_.type == 269 || f_.type == 464 || f_.type == 465));
}

std::uint64_t FileKmxCh::HeldRecords() const
{
    // For example, count 5 with 35 bytes of 10-byte records gives 3.
    return HoldsCount() ? f_.count : f_.bytes.size() / FileKmxChRawData::RecordSize(f_.type);
}

bool FileKmxCh::HoldsCount() const
{
    // The product is formed in 64 bits, so count * size cannot wrap.
    return f_.bytes.size() >= std::uint64_t{f_.count} * FileKmxChRawData::RecordSize(f_.type);
}

} // namespace VnGraphFileLib
