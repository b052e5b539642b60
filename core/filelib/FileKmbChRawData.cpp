/*
 * Decodes .kmb channel samples. Each sample is a little-endian 16-bit word read from the base
 * block's store and checked against four no-value codes. It is then shifted by 32768 and divided
 * by 10 or 1000, depending on the type code. GetValues applies GetValue over a range, and the
 * block registers itself with the raw-data factory under its class name.
 */
#include "core/filelib/FileKmbChRawData.h"

#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"

#include <array>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

const GChRawDataFactory::Registrar<FileKmbChRawData> registerFileKmbChRawData(u"FileKmbChRawData"_s);

constexpr std::uint32_t KmbElementBytes = 2;

} // namespace

QString FileKmbChRawData::GetClassName() const
{
    return u"FileKmbChRawData"_s;
}

std::shared_ptr<GChRawData> FileKmbChRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new FileKmbChRawData(*this));
}

double FileKmbChRawData::GetValue(int index) const
{
    std::array<std::uint8_t, KmbElementBytes> bytes{};
    // Index i starts at byte i x 2. A negative index, or a read the store refuses, gives the
    // marker.
    if (index < 0 || !ReadStore(std::uint64_t(index) * KmbElementBytes, bytes.size(), bytes.data()))
        return NoValueMarker;
    const int raw = bytes[0] | bytes[1] << 8;
    // These four raw words hold no reading, whatever the type.
    if (raw == 0xE001 || raw == 0xE002 || raw == 0xEEEE || raw == 0xFFFF)
        return NoValueMarker;
    switch (GetType()) {
    case 13:
    case 14:
    case 208:
    case 209:
        // Offset binary in tenths: raw 33018 gives (33018 - 32768) / 10 = 25.0.
        return (raw - 32768) / 10.0;
    case 146:
        // Offset binary in thousandths: raw 34768 gives 2000 / 1000 = 2.0.
        return (raw - 32768) / 1000.0;
    default:
        // Any other type code decodes to 0, not to the marker.
        return 0.0;
    }
}

void FileKmbChRawData::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return FileKmbChRawData::GetValue(index); });
}

bool FileKmbChRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == KmbElementBytes;
}

} // namespace VnGraphFileLib
