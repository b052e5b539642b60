/*
 * Decodes the 2-byte words of one .qh4 channel. GetValue reads a word from the store and rejects
 * any outside MinWord..MaxWord. It converts the rest through the channel type found by the block's
 * type code. GetValues applies GetValue over a range through ReadEach.
 */
#include "core/filelib/FileQh4ChRawData.h"

#include "core/filelib/Markers.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/VnChType.h"

#include <array>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

QString FileQh4ChRawData::GetClassName() const
{
    return u"FileQh4ChRawData"_s;
}

std::shared_ptr<GChRawData> FileQh4ChRawData::Clone() const
{
    // Uses new directly because the copy constructor is protected and make_shared could not reach
    // it.
    return std::shared_ptr<GChRawData>(new FileQh4ChRawData(*this));
}

double FileQh4ChRawData::GetValue(int index) const
{
    std::array<std::uint8_t, 2> bytes{};
    // For example, index 10 reads bytes 20 and 21.
    if (index < 0 || !ReadStore(std::uint64_t(index) * 2, bytes.size(), bytes.data()))
        return NoValueMarker;
    std::uint16_t word = 0;
    Stuff::CopyBinary(2, bytes.data(), word);
    if (word < MinWord || word > MaxWord)
        return NoValueMarker;
    return varnel::detail::GetChType(GetType()).SampleToDouble(word, 2);
}

void FileQh4ChRawData::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return FileQh4ChRawData::GetValue(index); });
}

bool FileQh4ChRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == 2;
}

} // namespace VnGraphFileLib
