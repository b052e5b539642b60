/*
 * Converts cumulative readings between their 10-byte record form and fields, and gives each
 * record's raw total as a value through the block's channel type. ToBytes and FromBytes use the
 * same offsets: value at 0, seconds at 4 and the raw total at 8. GetValue reads only the two
 * raw-total bytes of a record, and GetValues runs it once for each slot of the output span. The
 * class registers with the raw-data factory under the same string that GetClassName returns.
 */
#include "core/filelib/FileKmpChCumulativeRawData.h"

#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/VnChType.h"

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

const GChRawDataFactory::Registrar<FileKmpChCumulativeRawData>
    registerFileKmpChCumulativeRawData(u"FileKmpChCumulativeRawData"_s);

// The byte offset of rawTotal inside a record, after the 4-byte value and the 4-byte seconds. It
// must stay in step with ToBytes and FromBytes.
constexpr std::uint32_t RawTotalOffset = 8;

} // namespace

std::array<std::uint8_t, FileKmpCumulativeRecord::Size> FileKmpCumulativeRecord::ToBytes() const
{
    std::array<std::uint8_t, Size> bytes{};
    // Shifting by 8 * b takes byte b from the low end, so the layout is little-endian whatever the
    // host order is. For example, value 0x01020304 is stored as 04 03 02 01.
    for (std::size_t b = 0; b < 4; ++b) {
        bytes[b] = static_cast<std::uint8_t>(value >> (8 * b));
        bytes[4 + b] = static_cast<std::uint8_t>(seconds >> (8 * b));
    }
    // Only the low 16 bits are stored, which matches the 2 bytes that FromBytes and GetValue read
    // back.
    bytes[8] = static_cast<std::uint8_t>(rawTotal);
    bytes[9] = static_cast<std::uint8_t>(rawTotal >> 8);
    return bytes;
}

FileKmpCumulativeRecord FileKmpCumulativeRecord::FromBytes(const std::uint8_t* bytes)
{
    FileKmpCumulativeRecord record;
    Stuff::CopyBinary(4, bytes, record.value);
    Stuff::CopyBinary(4, bytes + 4, record.seconds);
    Stuff::CopyBinary(2, bytes + 8, record.rawTotal);
    return record;
}

FileKmpChCumulativeRawData::FileKmpChCumulativeRawData()
    : SecondsRecordRawData(FileKmpCumulativeRecord::Size)
{
}

QString FileKmpChCumulativeRawData::GetClassName() const
{
    return u"FileKmpChCumulativeRawData"_s;
}

std::shared_ptr<GChRawData> FileKmpChCumulativeRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new FileKmpChCumulativeRawData(*this));
}

double FileKmpChCumulativeRawData::GetValue(int index) const
{
    std::array<std::uint8_t, 2> bytes{};
    if (!ReadRecord(index, RawTotalOffset, bytes.size(), bytes.data()))
        return NoValueMarker;
    // The raw total is assembled low byte first. For example, bytes {0x34, 0x12} give raw 0x1234,
    // which is 4660.
    const std::uint32_t raw = bytes[0] | bytes[1] << 8;
    // The Sample forms never throw: a type with 32-bit codes reads as no data.
    return varnel::detail::GetChType(GetType()).SampleToCheckedDouble(raw, 2);
}

void FileKmpChCumulativeRawData::GetValues(int first, std::span<double> out) const
{
    // The lambda names this class's GetValue explicitly, so a further override is not called for
    // each element.
    ReadEach(first, out, [this](int index) { return FileKmpChCumulativeRawData::GetValue(index); });
}

} // namespace VnGraphFileLib
