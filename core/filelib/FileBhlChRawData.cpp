/*
 * Reads the 16-byte records of a block-file channel as values: a record yields its stored double
 * only when bit 7 of its first byte is set. GetValues applies the same per-record rule across a
 * range through the base's ReadEach.
 */
#include "core/filelib/FileBhlChRawData.h"

#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Stuff.h"

#include <array>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

const GChRawDataFactory::Registrar<FileBhlChRawData> registerFileBhlChRawData(u"FileBhlChRawData"_s);

constexpr std::uint8_t RecordSize = 16;
constexpr std::uint8_t HasValue = 0x80;
constexpr std::uint32_t ValueOffset = 8;

} // namespace

FileBhlChRawData::FileBhlChRawData() : SecondsRecordRawData(RecordSize) {}

QString FileBhlChRawData::GetClassName() const
{
    return u"FileBhlChRawData"_s;
}

std::shared_ptr<GChRawData> FileBhlChRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new FileBhlChRawData(*this));
}

double FileBhlChRawData::GetValue(int index) const
{
    std::array<std::uint8_t, RecordSize> record{};
    // ReadRecord fails for an index outside the store. For example, a first byte of 0x81 has bit 7
    // set, so the double at byte 8 is read.
    if (!ReadRecord(index, 0, record.size(), record.data()) || (record[0] & HasValue) == 0)
        return NoValueMarker;
    double value = 0;
    Stuff::CopyBinary(8, record.data() + ValueOffset, value);
    return value;
}

void FileBhlChRawData::GetValues(int first, std::span<double> out) const
{
    // The qualified name makes a direct call, not a virtual one, so a subclass's GetValue is not
    // used here.
    ReadEach(first, out, [this](int index) { return FileBhlChRawData::GetValue(index); });
}

} // namespace VnGraphFileLib
