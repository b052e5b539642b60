#pragma once

#include "core/graph/PlotPoint.h"
#include "core/graph/Subject.h"

#include <memory>

namespace vngGraph {

class GCh;

// The interface of a channel's plot generator: turns the channel's samples in the displayed range
// of its axes into the runs that its line drawer paints.
class PlotGenerate : public Subject {
public:
    ~PlotGenerate() override;

    // A new generator of the same kind in its default state, without observer.
    virtual std::shared_ptr<PlotGenerate> Clone() const = 0;
    // Replaces runs by the plot of the channel. Runs on a layout thread: it may read the channel,
    // its axes and the graph, and write only the generator and runs.
    virtual void Generate(const GCh& channel, PlotRuns& runs) = 0;

protected:
    // first: the channel the generator works for (not owned; may be null).
    explicit PlotGenerate(Observer* first) : Subject(first) {}
};

} // namespace vngGraph
