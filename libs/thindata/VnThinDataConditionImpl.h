#pragma once

#include "VnGraphThinData.h"
#include "libs/thindata/FavoriteNode.h"

#include <cstdint>

namespace vnthin {

// The condition of one run, built on the stack and handed to the host for the run's duration.
class VnThinDataConditionImpl final : public VnThinDataCondition {
public:
    int GetChIndex() const override { return chIndex; }
    std::int64_t GetInterval() const override { return values.interval; }
    int GetCalcMethod() const override { return values.calcMethod; }
    int GetBase() const override { return values.base; }
    int GetResultTime() const override { return values.resultTime; }
    int GetInvalidMode() const override { return values.invalidMode; }
    int GetCorrectOffset() const override { return values.correctOffset; }
    int GetShiftBack() const override { return values.shiftBack; }
    int GetShowInDataList() const override { return values.showInDataList; }
    int GetDeleteSource() const override { return values.deleteSource; }
    int GetPreview() const override { return preview; }

    std::int32_t chIndex = 0;
    Condition values;  // the interval and the eight codes; the name is not handed over
    std::int32_t preview = 0;
};

}  // namespace vnthin
