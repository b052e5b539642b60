/*
 * Keeps the file header as raw bytes. SaveImpl writes them out and LoadImpl refills them from the
 * stream, reporting a short read with code 1010 and the variant's location text.
 */
#include "core/filelib/FileN6FileHeader.h"

#include "core/filelib/Stuff.h"

namespace VnGraphFileLib {

template <typename Variant>
FileN6FileHeader<Variant>::FileN6FileHeader() = default;

template <typename Variant>
void FileN6FileHeader<Variant>::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 1000);
}

template <typename Variant>
void FileN6FileHeader<Variant>::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary(Variant::FileHeaderWhere, is, Size, bytes_, 1010);
}

template class FileN6FileHeader<FileN6mVariant>;
template class FileN6FileHeader<FileN6kVariant>;

} // namespace VnGraphFileLib
