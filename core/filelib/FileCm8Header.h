#pragma once

#include "core/filelib/VerbatimFileHeader.h"

namespace VnGraphFileLib {

// The file header of a voltage/pulse logger file (.cm8, .cmq, .qbs); which bits of its channel
// mask are set means nothing.
class FileCm8Header : public VerbatimFileHeader
{
public:
    static constexpr Form Cm8Form{.magic = "MVP82 ", .saveTag = 2100, .shortTag = 2110,
        .magicCode = 53, .magicTag = 2111, .loadWhere = "VnGraphFileLib::FileCm8Header::LoadImpl"};

    FileCm8Header() : VerbatimFileHeader(Cm8Form) {}
};

} // namespace VnGraphFileLib
