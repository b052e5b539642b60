#include "app/core/ThinDataFunctor.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/McrGivenCmds.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinCh.h"

#include "VnGraphThinData.h"

namespace {

// The condition's calculation method (0 sample, 1 sum, 2 maximum, 3 minimum, 4 average) as the
// thinning's calculator kind (0 sample, 1 average, 2 minimum, 3 maximum, 4 sum).
int CalculatorKind(int method)
{
    switch (method) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
    }
}

// Floor division and its remainder, for times before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

ThinDataFunctor::~ThinDataFunctor() = default;

ThinDataFunctor::Timing ThinDataFunctor::ComputeTiming(const VnThinDataCondition& condition, std::int64_t first,
                                                       std::int64_t last, std::int64_t chInterval,
                                                       std::int64_t timeDiff)
{
    const std::int64_t interval = condition.GetInterval();
    const bool sample = condition.GetCalcMethod() == 0;
    const std::int64_t resultShift = (sample || condition.GetResultTime() == 0) ? 0 : chInterval - interval;
    const std::int64_t local = first + timeDiff * 1000;
    const std::int64_t correction = condition.GetCorrectOffset() != 0 ? SnapOffsetToInterval(local, chInterval) : 0;

    Timing timing;
    switch (condition.GetBase()) {
    case 0: {
        // Windows start at the local midnight of the first sample's day (after the correction);
        // the correction moves that day boundary and is not added to the shift.
        const std::int64_t seconds = FloorDiv(local + correction, 1000);
        const std::int64_t midnight = FloorDiv(seconds, kSecondsPerDay) * kSecondsPerDay;
        timing.start = (midnight - timeDiff) * 1000;
        // An interval of 0 or -1 is refused by the thinning itself.
        const std::int64_t dayMs = (seconds - midnight) * 1000;
        timing.shift = resultShift + (chInterval > 0 ? dayMs % chInterval : 0);
        break;
    }
    case 2: {
        const std::int64_t n = (last - first) / interval;
        timing.start = last - n * interval;
        if (!sample)
            timing.start += chInterval;
        while (first < timing.start)
            timing.start -= interval;
        timing.shift = resultShift + correction;
        break;
    }
    default:
        timing.start = first;
        timing.shift = resultShift + correction;
        break;
    }
    if (condition.GetShiftBack() != 0)
        timing.shift -= interval;
    return timing;
}

void ThinDataFunctor::Run()
{
    GuardEntry([this] {
        const int index = condition->GetChIndex();
        const std::shared_ptr<AppCh> source = GetChByIndex(index);
        // The thinning's own refusals, raised here before the arithmetic that divides by the
        // interval: a channel list changed since the window listed it, an interval below 1.
        if (!source)
            throw VnGraphFileLib::Result(56, 20000, "ThinDataFunctor");
        if (condition->GetInterval() < 1)
            throw VnGraphFileLib::Result(56, 20003, "ThinDataFunctor");

        const std::shared_ptr<VnGraphFileLib::GCh>& data = source->GetCh();
        const Timing timing = ComputeTiming(*condition, data->GetFirstTime(), data->GetLastTime(),
                                            data->GetInterval(), GetTimeDiffSeconds(*data));
        VnGraphFileLib::ThinCondition thin;
        thin.source = data;
        thin.interval = condition->GetInterval();
        thin.baseTime = timing.start;
        thin.kind = CalculatorKind(condition->GetCalcMethod());
        thin.skipMarkers = condition->GetInvalidMode();
        const std::shared_ptr<VnGraphFileLib::GCh> thinned =
            std::dynamic_pointer_cast<VnGraphFileLib::GCh>(VnGraphFileLib::ThinCh(thin));
        thinned->ShiftTime(timing.shift);

        const std::shared_ptr<AppCh> channel = AppCh::Create(thinned);
        GetAppModel().ApplyNextChStyle(*channel);
        channel->visibleDataTable = condition->GetShowInDataList();
        channel->name = source->name;

        std::vector<std::shared_ptr<Cmd>> commands{std::make_shared<CmdAppAddCh>(std::vector{channel})};
        if (condition->GetDeleteSource() != 0)
            commands.push_back(std::make_shared<CmdAppDeleteCh>(std::vector{index}, true));
        ExecuteCmd(true, std::make_shared<McrThinData>(commands, condition->GetShowInDataList()));
    });
}
