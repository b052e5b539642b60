#include "core/filelib/FileN6Block.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <span>
#include <vector>

namespace VnGraphFileLib {

namespace {

// Data bytes moved per step; bounds what a corrupt size can allocate ahead of the bytes that
// really arrive.
constexpr std::uint64_t Chunk = 64 * 1024;

} // namespace

template <typename Variant>
FileN6Block<Variant>::FileN6Block() = default;

template <typename Variant>
void FileN6Block<Variant>::SaveImpl(std::ostream& os)
{
    settings_.SaveImpl(os);
    std::vector<std::uint8_t> chunk(std::min<std::uint64_t>(data_.size(), Chunk));
    for (auto at = data_.begin(); at != data_.end();) {
        const auto step = std::min<std::ptrdiff_t>(data_.end() - at, std::ssize(chunk));
        std::copy_n(at, step, chunk.begin());
        Stuff::WriteBinary(os, std::span(chunk).first(static_cast<std::size_t>(step)), 9999);
        at += step;
    }
}

template <typename Variant>
void FileN6Block<Variant>::LoadImpl(std::istream& is)
{
    settings_.LoadImpl(is);
    const std::uint64_t size = settings_.GetDataSize();
    if (size % Variant::SampleWidth != 0)
        throw Result(55, 9999, {});

    data_.clear();
    std::vector<std::uint8_t> chunk(std::min(size, Chunk));
    for (std::uint64_t remaining = size; remaining > 0;) {
        const auto step = std::min<std::uint64_t>(remaining, chunk.size());
        const auto part = std::span(chunk).first(static_cast<std::size_t>(step));
        Stuff::ReadBinary({}, is, static_cast<std::int64_t>(step), part, 9999);
        data_.insert(data_.end(), part.begin(), part.end());
        remaining -= step;
    }
}

template class FileN6Block<FileN6mVariant>;
template class FileN6Block<FileN6kVariant>;

} // namespace VnGraphFileLib
