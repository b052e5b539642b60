/*
 * Reads doubles out of byte buffers and serves a stored block's samples and a channel's blocks by
 * index, rejecting indexes outside the held range.
 */
#include "libs/macro/ScriptCh.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vnmacro {

double DoubleAt(const QByteArray& doubles, int index)
{
    double value = 0;
    // memcpy reads the double whatever the buffer's alignment. The caller keeps index within the
    // buffer's count of doubles.
    std::memcpy(&value, doubles.constData() + qsizetype(sizeof(double)) * index, sizeof(double));
    return value;
}

bool ScriptBlock::GetData(int index, std::int64_t& time, double& value) const
{
    // The empty what() is never shown: ScriptHost's Guarded reports this exception as "index out
    // of range".
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("");
    // For example, start 1000, interval 10 and index 3 give time 1030. With interval 0, the time
    // is read from the stored times instead.
    time = interval > 0 ? start + interval * index : static_cast<std::int64_t>(DoubleAt(times, index));
    value = DoubleAt(values, index);
    // A NaN or infinite value reports a sample without a value. blockData writes such a sample
    // back as NaN.
    return std::isfinite(value);
}

const VnGraphMacroDataBlock* ScriptCh::GetBlock(int index) const
{
    if (index < 0 || index >= GetBlockCount())
        return nullptr;
    return &blocks[static_cast<std::size_t>(index)];
}

}  // namespace vnmacro
