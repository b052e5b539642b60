/*
 * Supplies the per-variant traits: fixed names, a range-code lookup giving the channel type and
 * decimals, and sample decoding. The m variant reads an int32 and scales it by type. The k variant
 * reads a uint16 holding tenths offset by 1000 and ignores the type.
 */
#include "core/filelib/FileN6Variant.h"

#include "core/filelib/Markers.h"
#include "core/filelib/Stuff.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

QString FileN6mVariant::ModelName()
{
    return u"BXN-6V"_s;
}

QString FileN6mVariant::ChClassName()
{
    return u"FileN6mCh"_s;
}

QString FileN6mVariant::RawDataClassName()
{
    return u"FileN6mChRawData"_s;
}

bool FileN6mVariant::RangeToType(std::uint8_t range, std::uint32_t& type, int& decimals)
{
    switch (range) {
    case 0xA1:
        type = 145;
        decimals = 5;
        return true;
    case 0xA2:
        type = 146;
        decimals = 4;
        return true;
    default:
        return false;
    }
}

double FileN6mVariant::Decode(const std::uint8_t* sample, std::uint32_t type)
{
    std::int32_t v = 0;
    Stuff::CopyBinary(SampleWidth, sample, v);
    // The sixteen largest codes hold no reading.
    if (v >= std::numeric_limits<std::int32_t>::max() - 15)
        return NoValueMarker;
    switch (type) {
    case 145:
        // For example, v = 123456 with type 145 gives 1.23456.
        return v / 100000.0;
    case 146:
        return v / 10000.0;
    default:
        return NoValueMarker;
    }
}

QString FileN6kVariant::ModelName()
{
    return u"BXN-6TC"_s;
}

QString FileN6kVariant::ChClassName()
{
    return u"FileN6kCh"_s;
}

QString FileN6kVariant::RawDataClassName()
{
    return u"FileN6kChRawData"_s;
}

bool FileN6kVariant::RangeToType(std::uint8_t range, std::uint32_t& type, int& decimals)
{
    if (range != 0x0D)
        return false;
    type = 13;
    decimals = 1;
    return true;
}

double FileN6kVariant::Decode(const std::uint8_t* sample, std::uint32_t /*type*/)
{
    std::uint16_t w = 0;
    Stuff::CopyBinary(SampleWidth, sample, w);
    // w is promoted to int, so w = 1250 gives 25.0 and w = 900 gives -10.0.
    if (w < 0xEEEE)
        return (w - 1000) * 0.1;
    if (w > 0xF93C)
        return (static_cast<std::int16_t>(w) - 1000) * 0.1;
    return NoValueMarker;
}

} // namespace VnGraphFileLib
