/*
 * Holds a file header as its raw bytes under a Form's rules. Construction seeds the form's magic,
 * LoadImpl reads Size bytes and refuses any whose start differs from the magic, SaveImpl writes
 * the bytes back unchanged, and GetChannelMask reads the 64-bit field at offset 6.
 */
#include "core/filelib/VerbatimFileHeader.h"

#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>

namespace VnGraphFileLib {

namespace {

constexpr std::size_t ChannelMaskOffset = 6;

} // namespace

// Only a pointer is kept, so the form must outlive the header.
VerbatimFileHeader::VerbatimFileHeader(const Form& form) : form_(&form)
{
    std::ranges::copy(form.magic, bytes_.begin());
}

void VerbatimFileHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, form_->saveTag);
}

void VerbatimFileHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary(form_->loadWhere, is, Size, bytes_, form_->shortTag);
    if (!std::equal(form_->magic.begin(), form_->magic.end(), bytes_.begin()))
        throw Result(form_->magicCode, form_->magicTag, form_->loadWhere);
}

std::uint64_t VerbatimFileHeader::GetChannelMask() const
{
    return DeviceHeaderFields::ReadLe<std::uint64_t>(bytes_, ChannelMaskOffset);
}

} // namespace VnGraphFileLib
