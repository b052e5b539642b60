#pragma once

#include "core/filelib/VerbatimFileHeader.h"

namespace VnGraphFileLib {

// The file header of a voltage logger file (.sh4).
class FileSh4BlockFileHeader : public VerbatimFileHeader
{
public:
    static constexpr Form Sh4Form{.magic = "PJ41  ", .saveTag = 4200, .shortTag = 4210,
        .magicCode = 55, .magicTag = 4211, .loadWhere = "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl"};

    FileSh4BlockFileHeader() : VerbatimFileHeader(Sh4Form) {}
};

} // namespace VnGraphFileLib
