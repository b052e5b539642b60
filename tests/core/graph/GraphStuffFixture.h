#pragma once

// An empty made graph without a window (no axes, no channels), with helpers that add axes and
// test channels to it.

#include "core/graph/Axis.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "tests/core/graph/TestChannel.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vngGraphTest {

class GraphStuffFixture : public ::testing::Test {
protected:
    GraphStuffFixture() { graph->Create(nullptr); }

    // A new axis of the type with the unit text, appended to its list.
    std::shared_ptr<vngGraph::Axis> AddAxis(vngGraph::AxisType type, const QString& unit = {})
    {
        auto axis = std::make_shared<vngGraph::Axis>(type);
        axis->GetUnit()->SetText(unit);
        graph->GetAxes()->AddAxis(0, axis);
        return axis;
    }

    // A new visible test channel tied to x and y, appended to the channel list.
    std::shared_ptr<TestChannel> AddChannel(const std::shared_ptr<vngGraph::Axis>& x,
                                            const std::shared_ptr<vngGraph::Axis>& y,
                                            std::vector<vngGraph::ChSample> samples = {},
                                            const QString& name = QStringLiteral("ch"))
    {
        auto ch = TestChannel::Make(std::move(samples), name);
        ch->SetAxisX(x);
        ch->SetAxisY(y);
        graph->GetChannels()->Insert(-1, ch);
        return ch;
    }

    // Clears the visible bit without telling anybody.
    static void Hide(vngGraph::Glyph& glyph)
    {
        glyph.SetFlags(glyph.GetFlags() & ~vngGraph::Glyph::FlagVisible);
    }

    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
};

} // namespace vngGraphTest
