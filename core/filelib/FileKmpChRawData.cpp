/*
 * Turns each 16-bit device code of a channel into a value through its channel type, with per-type
 * rules for which codes have no value. GetValue reads two little-endian bytes at index * 2 from
 * the store. It gives no value for any type with 4-byte codes. Otherwise it applies the Celsius,
 * UV or default checks and then the type's rounded conversion.
 */
#include "core/filelib/FileKmpChRawData.h"

#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/VnChType.h"

#include <array>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

const GChRawDataFactory::Registrar<FileKmpChRawData> registerFileKmpChRawData(u"FileKmpChRawData"_s);

constexpr std::uint32_t TypeCelsius = 13;
constexpr std::uint32_t KmpRawTypeUv = 85;
// Celsius codes that stand for readings below -100 degrees, as code - ColdBase.
constexpr std::uint16_t ColdFirst = 31037;
constexpr std::uint16_t ColdLast = 32766;
constexpr std::uint16_t ColdBase = 32767;
constexpr std::uint16_t UvRawMax = 39399;

} // namespace

QString FileKmpChRawData::GetClassName() const
{
    return u"FileKmpChRawData"_s;
}

std::shared_ptr<GChRawData> FileKmpChRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new FileKmpChRawData(*this));
}

double FileKmpChRawData::GetValue(int index) const
{
    std::array<std::uint8_t, 2> bytes{};
    // The index is checked before the multiply, so a negative index never turns into a huge
    // unsigned offset.
    if (index < 0 || !ReadStore(std::uint64_t(index) * 2, bytes.size(), bytes.data()))
        return NoValueMarker;
    const auto raw = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    const auto& type = varnel::detail::GetChType(GetType());
    // A 4-byte code cannot be held in this 2-byte layout, so every sample of such a type has no
    // value.
    if (type.GetSize() == 4)
        return NoValueMarker;

    switch (GetType()) {
    case TypeCelsius:
        // This test runs before the no-data and range tests, so these codes are never refused. For
        // example, code 31037 gives 31037 - 32767 = -1730, which as uint16 is 63806, and that is
        // what gets converted.
        if (raw >= ColdFirst && raw <= ColdLast)
            return type.RawToRoundedDouble(static_cast<std::uint16_t>(raw - ColdBase));
        // 0xFFFF is refused even when the type's no-data code is some other value.
        if (type.IsNoData(raw) || raw == 0xFFFF || raw > type.GetRawMax())
            return NoValueMarker;
        break;
    case KmpRawTypeUv:
        // UV uses a fixed ceiling of 39399 in place of the type's largest code.
        if (type.IsNoData(raw) || raw > UvRawMax)
            return NoValueMarker;
        break;
    default:
        if (type.IsNoData(raw) || raw > type.GetRawMax())
            return NoValueMarker;
        break;
    }
    return type.RawToRoundedDouble(raw);
}

void FileKmpChRawData::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return FileKmpChRawData::GetValue(index); });
}

} // namespace VnGraphFileLib
