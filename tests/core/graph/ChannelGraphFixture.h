#pragma once

// A graph without window holding a time X axis (id 10), two left Y axes (ids 20, 21) and a right
// Y axis (id 30), each with a known length and range, and test channels tied to them.

#include "TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/ScrollBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vngGraphTest {

// An axis without graph whose pixels are 1 value unit wide: range [minimum, minimum + length].
inline std::shared_ptr<vngGraph::Axis> MakeAxis(vngGraph::AxisType type, double minimum,
                                                double maximum, int length)
{
    auto axis = std::make_shared<vngGraph::Axis>(type);
    axis->SetLength(length);
    axis->SetRange(minimum, maximum);
    return axis;
}

struct AxisRanges {
    double rangeMin, rangeMax, displayMin, displayMax;
    friend bool operator==(const AxisRanges&, const AxisRanges&) = default;
};

inline AxisRanges RangesOf(const vngGraph::Axis& axis)
{
    const vngGraph::ScrollBar& bar = *axis.GetScrollBar();
    return {bar.GetRangeMin(), bar.GetRangeMax(), bar.GetDisplayMin(), bar.GetDisplayMax()};
}

inline void PrintTo(const AxisRanges& r, std::ostream* os)
{
    *os << "range [" << r.rangeMin << ", " << r.rangeMax << "] display [" << r.displayMin << ", "
        << r.displayMax << "]";
}

class ChannelGraphFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        graph = std::make_shared<vngGraph::Graph>();
        ASSERT_EQ(graph->Create(nullptr), 0);
        timeX = AddAxis(vngGraph::Axis::TypeTimeX, 0.0, 100.0);
        left1 = AddAxis(vngGraph::Axis::TypeLeftY, 0.0, 100.0);
        left2 = AddAxis(vngGraph::Axis::TypeLeftY, 0.0, 100.0);
        right1 = AddAxis(vngGraph::Axis::TypeRightY, 0.0, 100.0);
    }

    std::shared_ptr<vngGraph::Axis> AddAxis(vngGraph::AxisType type, double minimum,
                                            double maximum)
    {
        auto axis = MakeAxis(type, minimum, maximum, 100);
        graph->GetAxes()->AddAxis(0, axis);
        return axis;
    }

    // A channel over the samples tied to the axes, not yet in the graph.
    static std::shared_ptr<TestChannel> Tied(std::vector<vngGraph::ChSample> samples,
                                             const std::shared_ptr<vngGraph::Axis>& x,
                                             const std::shared_ptr<vngGraph::Axis>& y)
    {
        auto channel = TestChannel::Make(std::move(samples));
        channel->SetAxisX(x);
        channel->SetAxisY(y);
        return channel;
    }

    // A channel tied to the axes and appended to the graph's channels.
    std::shared_ptr<TestChannel> AddChannel(std::vector<vngGraph::ChSample> samples,
                                            const std::shared_ptr<vngGraph::Axis>& x,
                                            const std::shared_ptr<vngGraph::Axis>& y)
    {
        auto channel = Tied(std::move(samples), x, y);
        graph->GetChannels()->Insert(-1, channel);
        return channel;
    }

    const vngGraph::GraphChannels::ChannelList& Channels() const
    {
        return graph->GetChannels()->GetList();
    }

    std::shared_ptr<vngGraph::Graph> graph;
    std::shared_ptr<vngGraph::Axis> timeX;
    std::shared_ptr<vngGraph::Axis> left1;
    std::shared_ptr<vngGraph::Axis> left2;
    std::shared_ptr<vngGraph::Axis> right1;
};

} // namespace vngGraphTest
