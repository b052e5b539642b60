#pragma once

#include "VnGraphThinData.h"

#include <cstdint>

namespace vnthin {

// The condition of one run, built on the stack and handed to the host for the run's duration.
class VnThinDataConditionImpl final : public VnThinDataCondition {
public:
    int GetChIndex() const override { return chIndex; }
    std::int64_t GetInterval() const override { return interval; }
    int GetCalcMethod() const override { return calcMethod; }
    int GetBase() const override { return base; }
    int GetResultTime() const override { return resultTime; }
    int GetInvalidMode() const override { return invalidMode; }
    int GetCorrectOffset() const override { return correctOffset; }
    int GetShiftBack() const override { return shiftBack; }
    int GetShowInDataList() const override { return showInDataList; }
    int GetDeleteSource() const override { return deleteSource; }
    int GetPreview() const override { return preview; }

    std::int32_t chIndex = 0;
    std::int64_t interval = 0;
    std::int32_t calcMethod = 0;
    std::int32_t base = 0;
    std::int32_t resultTime = 0;
    std::int32_t invalidMode = 0;
    std::int32_t correctOffset = 0;
    std::int32_t shiftBack = 0;
    std::int32_t showInDataList = 0;
    std::int32_t deleteSource = 0;
    std::int32_t preview = 0;
};

}  // namespace vnthin
