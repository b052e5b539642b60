/*
 * Provides the plumbing for a 4-channel logger channel: member-wise copying, an empty stream form,
 * the variant's class name, and clones of the whole channel or of its embedded block.
 */
#include "core/filelib/FileN6Ch.h"

namespace VnGraphFileLib {

template <typename Variant>
FileN6Ch<Variant>::FileN6Ch() = default;

template <typename Variant>
FileN6Ch<Variant>::FileN6Ch(const FileN6Ch& other) = default;

template <typename Variant>
FileN6Ch<Variant>& FileN6Ch<Variant>::operator=(const FileN6Ch& other) = default;

// Nothing is written, because the application saves these channels as GCh.
template <typename Variant>
void FileN6Ch<Variant>::SaveImpl(std::ostream&)
{
}

template <typename Variant>
void FileN6Ch<Variant>::LoadImpl(std::istream&)
{
}

template <typename Variant>
QString FileN6Ch<Variant>::GetClassName() const
{
    return Variant::ChClassName();
}

template <typename Variant>
std::shared_ptr<ICh> FileN6Ch<Variant>::Clone() const
{
    return std::make_shared<FileN6Ch>(*this);
}

template <typename Variant>
std::vector<std::shared_ptr<GChRawData>> FileN6Ch<Variant>::GetRawData() const
{
    // Hands out a clone of the embedded block rather than the block itself.
    return {rawData_.Clone()};
}

template class FileN6Ch<FileN6mVariant>;
template class FileN6Ch<FileN6kVariant>;

} // namespace VnGraphFileLib
