/*
 * Turns a voltage/pulse logger channel's stored 16-bit words into scaled readings, and carries the
 * scale factor and offset through the block's stream form. GetValue reads one little-endian word
 * from the base block's store and passes it to DecodeValue, which picks a decoding by the
 * channel's type code. GetValues runs GetValue over a range through the base's ReadEach. The class
 * registers itself with the raw-data factory under the same text that GetClassName returns.
 */
#include "core/filelib/FileCm8ChRawData.h"

#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/VnChType.h"

#include <array>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

constexpr const char* FileCm8ChRawDataSaveWhere = "VnGraphFileLib::FileCm8ChRawData::SaveImpl";
constexpr const char* FileCm8ChRawDataLoadWhere = "VnGraphFileLib::FileCm8ChRawData::LoadImpl";

const GChRawDataFactory::Registrar<FileCm8ChRawData> registerFileCm8ChRawData(u"FileCm8ChRawData"_s);

} // namespace

QString FileCm8ChRawData::GetClassName() const
{
    return u"FileCm8ChRawData"_s;
}

std::shared_ptr<GChRawData> FileCm8ChRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new FileCm8ChRawData(*this));
}

double FileCm8ChRawData::GetValue(int index) const
{
    std::array<std::uint8_t, 2> bytes{};
    // Sample i starts at byte i x 2. The cast to 64 bits keeps that offset from overflowing int
    // for large indexes. A negative index, or a read the store refuses, gives the no-value marker.
    if (index < 0 || !ReadStore(std::uint64_t(index) * 2, bytes.size(), bytes.data()))
        return NoValueMarker;
    // Low byte first: bytes {0x34, 0x12} give the word 0x1234.
    const auto word = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return DecodeValue(GetType(), word, factor_, offset_);
}

void FileCm8ChRawData::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return FileCm8ChRawData::GetValue(index); });
}

void FileCm8ChRawData::SaveImpl(std::ostream& os) const
{
    GChRawData::SaveImpl(os);
    // The version byte 0 is written first, so LoadImpl can refuse any other layout.
    Stuff::WriteValue(os, std::uint8_t{0}, 2400, FileCm8ChRawDataSaveWhere);
    Stuff::WriteValue(os, factor_, 2401, FileCm8ChRawDataSaveWhere);
    Stuff::WriteValue(os, offset_, 2402, FileCm8ChRawDataSaveWhere);
}

void FileCm8ChRawData::LoadImpl(std::istream& is)
{
    GChRawData::LoadImpl(is);
    std::uint8_t version = 0;
    Stuff::ReadValue(is, version, 2430, FileCm8ChRawDataLoadWhere);
    if (version != 0)
        throw Result(55, 2431, FileCm8ChRawDataLoadWhere);
    Stuff::ReadValue(is, factor_, 2432, FileCm8ChRawDataLoadWhere);
    Stuff::ReadValue(is, offset_, 2433, FileCm8ChRawDataLoadWhere);
}

double FileCm8ChRawData::DecodeValue(std::uint32_t type, std::uint16_t word, double factor,
                                     double offset)
{
    // Example: with factor 2 and offset 1, a value of 1.5 becomes 4.0.
    const auto scaled = [factor, offset](double value) { return value * factor + offset; };
    switch (type) {
    // Words 0 to 31000 are thousandths, so 1500 gives 1.5 before scaling. Words 31001 to 0xF93D
    // hold no value. 0xF93E is -1730 as int16, so it gives -1.73.
    case 13:
        // Codes from 0xF93E up are readings below zero in two's complement.
        if (word <= 31000)
            return scaled(word / 1000.0);
        if (word <= 0xF93D)
            return NoValueMarker;
        return scaled(static_cast<std::int16_t>(word) / 1000.0);
    case 65:
    case 209:
    case 416:
        // Bit 0x8000 marks no value, bit 0x4000 a negative reading.
        if (word >= 0x8000)
            return NoValueMarker;
        // Example: 0x4064 has bit 0x4000 set, and 0x4000 - 0x4064 = -100, so it gives -0.1 before
        // scaling.
        if ((word & 0x4000) != 0)
            return scaled((0x4000 - int{word}) / 1000.0);
        return scaled(word / 1000.0);
    default:
        break;
    }

    // Every other type code goes through the shared channel-type table, with an element size of 2.
    const varnel::detail::VnChTypeBase& chType = varnel::detail::GetChType(type);
    // For types 1001 to 1003, every word from 0xF000 up holds no value, and the table's no-data
    // test is skipped.
    if (type >= 1001 && type <= 1003)
        return word < 0xF000 ? scaled(chType.SampleToDouble(word, 2)) : NoValueMarker;
    if (chType.SampleIsNoData(word, 2))
        return NoValueMarker;
    // For types 73 and 85, a word above the type's raw maximum also holds no value.
    if ((type == 73 || type == 85) && word > chType.GetRawMax())
        return NoValueMarker;
    const double converted = chType.SampleToDouble(word, 2);
    // The table's conversion may itself answer the marker, which passes through unscaled.
    if (converted == NoValueMarker)
        return NoValueMarker;
    // Type 146 is converted and then divided by 1000, before the factor and offset apply.
    return type == 146 ? scaled(converted / 1000.0) : scaled(converted);
}

bool FileCm8ChRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == 2;
}

} // namespace VnGraphFileLib
