#pragma once

#include "core/filelib/FileKind.h"

#include <array>

namespace vgFuzz {

// The file kinds the "readers" target opens, picked by its input's first byte (modulo their
// number). Stored inputs pick kinds by position: a new reader's kind goes at the end.
inline constexpr std::array ReadableKinds{
    VnGraphFileLib::FileKindBhl, VnGraphFileLib::FileKindYlm, VnGraphFileLib::FileKindCm8,
    VnGraphFileLib::FileKindCmq, VnGraphFileLib::FileKindQh4, VnGraphFileLib::FileKindKmp,
    VnGraphFileLib::FileKindKmx, VnGraphFileLib::FileKindSh4, VnGraphFileLib::FileKindQbn,
    VnGraphFileLib::FileKindQbs, VnGraphFileLib::FileKindN6m, VnGraphFileLib::FileKindN6k,
    VnGraphFileLib::FileKindKmb,
};

} // namespace vgFuzz
