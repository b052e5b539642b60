/*
 * Decodes the stored samples of one channel of a 4-channel logger file, with the template
 * parameter supplying the sample width, the class name and the decoding rule. GetValue locates one
 * sample's bytes in the store through ReadStore and hands them to Variant::Decode with the block's
 * type. GetValues runs GetValue over each requested index through ReadEach. Only the two variants
 * instantiated at the end exist.
 */
#include "core/filelib/FileN6ChRawData.h"

#include "core/filelib/Markers.h"

#include <array>

namespace VnGraphFileLib {

template <typename Variant>
FileN6ChRawData<Variant>::FileN6ChRawData()
{
    // Setting the width at construction means a default-made block already passes ElementSizeFits.
    SetElementSize(Variant::SampleWidth);
}

template <typename Variant>
FileN6ChRawData<Variant>::FileN6ChRawData(const FileN6ChRawData& other) = default;

template <typename Variant>
FileN6ChRawData<Variant>& FileN6ChRawData<Variant>::operator=(const FileN6ChRawData& other) = default;

template <typename Variant>
QString FileN6ChRawData<Variant>::GetClassName() const
{
    return Variant::RawDataClassName();
}

template <typename Variant>
std::shared_ptr<GChRawData> FileN6ChRawData<Variant>::Clone() const
{
    return std::make_shared<FileN6ChRawData>(*this);
}

template <typename Variant>
double FileN6ChRawData<Variant>::GetValue(int index) const
{
    std::array<std::uint8_t, Variant::SampleWidth> sample{};
    // The offset is computed in 64 bits. For example, index 1000 with width 4 reads bytes 4000 to
    // 4003. A negative index or a read past the store gives the marker without decoding.
    if (index < 0
        || !ReadStore(std::uint64_t(index) * Variant::SampleWidth, sample.size(), sample.data()))
        return NoValueMarker;
    return Variant::Decode(sample.data(), GetType());
}

template <typename Variant>
void FileN6ChRawData<Variant>::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return FileN6ChRawData::GetValue(index); });
}

template <typename Variant>
bool FileN6ChRawData<Variant>::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == Variant::SampleWidth;
}

template class FileN6ChRawData<FileN6mVariant>;
template class FileN6ChRawData<FileN6kVariant>;

} // namespace VnGraphFileLib
