#include "libs/macro/ScriptCh.h"

#include <cmath>
#include <stdexcept>

namespace vnmacro {

bool ScriptBlock::GetData(int index, std::int64_t& time, double& value) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("");
    time = interval > 0 ? start + interval * index : times[static_cast<std::size_t>(index)];
    value = values[static_cast<std::size_t>(index)];
    return std::isfinite(value);
}

const VnGraphMacroDataBlock* ScriptCh::GetBlock(int index) const
{
    if (index < 0 || index >= GetBlockCount())
        return nullptr;
    return &blocks[static_cast<std::size_t>(index)];
}

}  // namespace vnmacro
