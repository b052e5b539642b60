/*
 * Answers every ICh getter with a constant, so an EmptyCh carries no state: saving and loading
 * touch no bytes.
 */
#include "core/filelib/EmptyCh.h"

#include <cfloat>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

void EmptyCh::SaveImpl(std::ostream&) {}

void EmptyCh::LoadImpl(std::istream&) {}

QString EmptyCh::GetClassName() const
{
    return u"EmptyCh"_s;
}

std::shared_ptr<ICh> EmptyCh::Clone() const
{
    // A fresh object serves as the copy, since no two EmptyCh objects differ.
    return std::make_shared<EmptyCh>();
}

std::vector<std::shared_ptr<GChRawData>> EmptyCh::GetRawData() const
{
    return {};
}

std::uint32_t EmptyCh::GetSerial() const
{
    return 0;
}

QString EmptyCh::GetModelName() const
{
    return {};
}

QString EmptyCh::GetBaseName() const
{
    return {};
}

QString EmptyCh::GetLoggerName() const
{
    return {};
}

QString EmptyCh::GetChName() const
{
    return {};
}

std::int64_t EmptyCh::GetInterval() const
{
    // -1 here and for the first and last times marks the value as absent.
    return -1;
}

std::uint32_t EmptyCh::GetCount() const
{
    return 0;
}

std::uint32_t EmptyCh::GetType() const
{
    return 0;
}

int EmptyCh::GetDecimals() const
{
    return -1;
}

double EmptyCh::GetUpperLimit() const
{
    // The limits span the whole finite double range, from -DBL_MAX to DBL_MAX.
    return DBL_MAX;
}

double EmptyCh::GetLowerLimit() const
{
    return -DBL_MAX;
}

std::int64_t EmptyCh::GetFirstTime() const
{
    return -1;
}

std::int64_t EmptyCh::GetLastTime() const
{
    return -1;
}

std::int64_t EmptyCh::GetTimeDiff() const
{
    // The time difference and both biases use INT64_MAX rather than 0, which is itself a possible
    // offset.
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t EmptyCh::GetStdBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t EmptyCh::GetDstBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

QString EmptyCh::GetScaleUnit() const
{
    return {};
}

QString EmptyCh::GetScaleExpr() const
{
    return {};
}

int EmptyCh::GetChNumber() const
{
    return 0;
}

} // namespace VnGraphFileLib
