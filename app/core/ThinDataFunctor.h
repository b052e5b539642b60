#pragma once

#include "app/core/IFunctor.h"

#include <cstdint>

class VnThinDataCondition;

// The thinning that the thinning window asks for, carried out on the user-interface thread: the
// chosen channel is thinned with the condition's values and the result recorded as one undoable
// McrThinData (the new channel; the source removed when the condition asks for it).
//
// A condition the thinning refuses (no channel at its index, an interval below 1, or anything the
// recorded-data library rejects) shows the error box and records nothing.
class ThinDataFunctor : public IFunctor {
public:
    // The condition must stay valid until Run has returned.
    explicit ThinDataFunctor(const VnThinDataCondition* condition) : condition(condition) {}
    ~ThinDataFunctor() override;

    void Run() override;

    // Where the windows start and how far the result moves, for a source recorded from `first` to
    // `last` every `chInterval` ms at `timeDiff` seconds from UTC. `interval` must be above 0.
    struct Timing {
        std::int64_t start = 0;  // ms UTC
        std::int64_t shift = 0;  // ms added to every time of the result
    };
    static Timing ComputeTiming(const VnThinDataCondition& condition, std::int64_t first, std::int64_t last,
                                std::int64_t chInterval, std::int64_t timeDiff);

    const VnThinDataCondition* condition;
};
