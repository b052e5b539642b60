/*
 * Saves and loads a settings table followed by the data area, whose byte size the table itself
 * supplies.
 */
#include "core/filelib/FileN6Block.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <span>

namespace VnGraphFileLib {

template <typename Variant>
FileN6Block<Variant>::FileN6Block() = default;

template <typename Variant>
void FileN6Block<Variant>::SaveImpl(std::ostream& os)
{
    settings_.SaveImpl(os);
    Stuff::WriteBinary(os, std::span(data_), 9999);
}

template <typename Variant>
void FileN6Block<Variant>::LoadImpl(std::istream& is)
{
    settings_.LoadImpl(is);
    const std::uint64_t size = settings_.GetDataSize();
    // Refuses a data area that would end in a partial sample, before any data bytes are read.
    if (size % Variant::SampleWidth != 0)
        throw Result(55, 9999, {});

    // Sized once from the settings' size, as far as the stream holds bytes.
    Stuff::ReadBinary({}, is, static_cast<std::int64_t>(size), data_, 9999);
}

template class FileN6Block<FileN6mVariant>;
template class FileN6Block<FileN6kVariant>;

} // namespace VnGraphFileLib
