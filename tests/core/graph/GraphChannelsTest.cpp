// The graph's channel collection: insertion and removal rules, its memento, the parallel layout
// and the concurrent use of the channels' sample views.

#include "ChannelGraphFixture.h"
#include "DrawerCanvas.h"
#include "MementoFixture.h"
#include "TestChannel.h"

#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/PlotGenerateLineGraph3.h"
#include "core/graph/edit/GChMemento.h"
#include "core/graph/edit/GraphChannelsMemento.h"
#include "core/graph/edit/MementoFactory.h"

#include <gtest/gtest.h>

#include <tbb/parallel_for.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using mementoFixture::SeriousErrorMessage;
using vngGraph::Axis;
using vngGraph::ChSample;
using vngGraph::ChSampleRange;
using vngGraph::GCh;
using vngGraph::GraphChannels;
using vngGraph::Glyph;
using vngGraphTest::MakeAxis;
using vngGraphTest::TestChannel;

namespace {

// A collection whose owner records what it is told.
struct ChannelsRig {
    // The recording owner collects the flags and senders of every notification the collection
    // sends.
    RecordingObserver owner;
    GraphChannels channels{&owner};
    // Both axes span 0 to 100. Channels made by Tied use them for both directions, which Insert
    // requires.
    std::shared_ptr<Axis> x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    std::shared_ptr<Axis> y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);

    std::shared_ptr<TestChannel> Tied(const QString& name)
    {
        // One sample at (10, 10) is enough for a channel that Insert will accept.
        auto channel = TestChannel::Make({{10, 10}}, name);
        channel->SetAxisX(x);
        channel->SetAxisY(y);
        return channel;
    }
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        // Reads each channel's name in list order, so tests can compare the whole order at once.
        for (const auto& ch : channels.GetList())
            names.push_back(ch->GetNameText());
        return names;
    }
};

TEST(GraphChannelsInsert, PlacesInsideTheListAndAppendsOtherwise)
{
    ChannelsRig rig;
    // An index of -1 or past the end appends, and an index inside the list inserts before that
    // place. Traced: a, then a,b (7 is past the end), then c,a,b, then c,a,b,d (3 equals the
    // size), then c,e,a,b,d.
    rig.channels.Insert(-1, rig.Tied("a"));
    rig.channels.Insert(7, rig.Tied("b"));
    rig.channels.Insert(0, rig.Tied("c"));
    rig.channels.Insert(3, rig.Tied("d"));
    rig.channels.Insert(1, rig.Tied("e"));
    EXPECT_EQ(rig.Names(), (std::vector<QString>{"c", "e", "a", "b", "d"}));
    // Each insert sends exactly one FlagRedrawPlot to the owner, giving five for five inserts.
    EXPECT_EQ(rig.owner.flags, std::vector<std::uint32_t>(5, Glyph::FlagRedrawPlot));
}

TEST(GraphChannelsInsert, AdoptsTheChannel)
{
    ChannelsRig rig;
    RecordingObserver oldParent;
    auto channel = rig.Tied("a");
    channel->SetParent(&oldParent);
    channel->Attach(&oldParent);
    rig.channels.Insert(0, channel);
    EXPECT_EQ(channel->GetParent(), &rig.owner);
    // Inserting replaces both the parent and the observer list, so the old parent no longer hears
    // from the channel.
    EXPECT_EQ(channel->GetObservers(), (std::vector<vngGraph::Observer*>{&rig.owner}));
}

TEST(GraphChannelsInsert, RefusesBrokenChannelsBeforeChangingAnything)
{
    ChannelsRig rig;
    const auto listed = rig.Tied("a");
    rig.channels.Insert(0, listed);
    rig.owner.Clear();
    auto untied = TestChannel::Make();
    untied->SetAxisX(rig.x);

    // Null, a channel without a Y axis, and a channel already listed each fail with their own
    // message.
    EXPECT_EQ(SeriousErrorMessage([&] { rig.channels.Insert(0, nullptr); }),
              "serious error:GraphChannels(85)");
    EXPECT_EQ(SeriousErrorMessage([&] { rig.channels.Insert(0, untied); }),
              "serious error:GraphChannels(91)");
    EXPECT_EQ(SeriousErrorMessage([&] { rig.channels.Insert(5, listed); }),
              "serious error:GraphChannels(99)");
    const auto fresh = rig.Tied("b");
    const std::vector<std::shared_ptr<GCh>> twice{fresh, fresh};
    // CheckInsertable also rejects a batch that names the same channel twice, with the same
    // message as an already listed one.
    EXPECT_EQ(SeriousErrorMessage([&] { rig.channels.CheckInsertable(twice); }),
              "serious error:GraphChannels(99)");
    // After all the failures the list, the owner's record and the untied channel's parent are as
    // they were.
    EXPECT_EQ(rig.Names(), (std::vector<QString>{"a"}));
    EXPECT_TRUE(rig.owner.flags.empty());
    EXPECT_EQ(untied->GetParent(), nullptr);
}

TEST(GraphChannelsRemove, UntiesAndReleasesTheChannel)
{
    ChannelsRig rig;
    const auto a = rig.Tied("a");
    const auto b = rig.Tied("b");
    const auto c = rig.Tied("c");
    for (const auto& ch : {a, b, c})
        rig.channels.Insert(-1, ch);
    rig.owner.Clear();

    // Removal unties the channel from both axes, clears its parent and observers, and then reports
    // the list change.
    rig.channels.Remove(b);
    EXPECT_EQ(rig.Names(), (std::vector<QString>{"a", "c"}));
    EXPECT_FALSE(b->GetAxisX());
    EXPECT_FALSE(b->GetAxisY());
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_TRUE(b->GetObservers().empty());
    // The untying itself reached the owner (0x44) before the channel left; then the list change.
    ASSERT_FALSE(rig.owner.flags.empty());
    // The last notification, FlagRedrawPlot, comes from the collection, after anything the untying
    // itself caused.
    EXPECT_EQ(rig.owner.flags.back(), Glyph::FlagRedrawPlot);
    EXPECT_EQ(rig.owner.senders.back(), &rig.channels);
}

TEST(GraphChannelsRemove, AChannelNotInTheListChangesNothingAndTellsNobody)
{
    ChannelsRig rig;
    rig.channels.Insert(-1, rig.Tied("a"));
    rig.owner.Clear();
    const auto stranger = rig.Tied("x");
    // A channel not in the list and a null pointer are both ignored without error or notification.
    // The stranger even keeps its axes.
    rig.channels.Remove(stranger);
    rig.channels.Remove(nullptr);
    EXPECT_EQ(rig.Names(), (std::vector<QString>{"a"}));
    EXPECT_TRUE(rig.owner.flags.empty());
    EXPECT_EQ(stranger->GetAxisX(), rig.x);
}

TEST(GraphChannelsLifetime, ChannelsOutlivingTheCollectionForgetTheOwner)
{
    std::shared_ptr<TestChannel> survivor;
    RecordingObserver owner;
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    {
        GraphChannels channels(&owner);
        survivor = TestChannel::Make();
        survivor->SetAxisX(x);
        survivor->SetAxisY(y);
        // When the collection goes out of scope at the closing brace, it must release the channel,
        // since the channel outlives it.
        channels.Insert(0, survivor);
    }
    EXPECT_EQ(survivor->GetParent(), nullptr);
    EXPECT_TRUE(survivor->GetObservers().empty());
}

class GraphChannelsMementoTest : public vngGraphTest::ChannelGraphFixture {};

TEST_F(GraphChannelsMementoTest, RoundTripRestoresEveryChannelInOrder)
{
    const auto a = AddChannel({{10, 10}}, timeX, left1);
    const auto b = AddChannel({{10, 10}}, timeX, right1);
    a->GetLineGraph()->SetColor(0x0000AA);
    b->GetLineGraph()->SetColor(0x00BB00);
    // The memento is taken as XML, with one child per channel, so the restore below also goes
    // through the factory.
    const auto element = graph->GetChannels()->CreateMemento()->ToXmlElement();
    EXPECT_EQ(element->children.size(), 2u);

    // Changes made after saving, to a's Y axis and both colours, must all be undone by the
    // restore.
    a->SetAxisY(left2);
    a->GetLineGraph()->SetColor(0);
    b->GetLineGraph()->SetColor(0);
    graph->GetChannels()->RestoreMemento(*vngGraph::MementoFactory::Create(*element));
    EXPECT_EQ(a->GetAxisY(), left1);
    EXPECT_EQ(b->GetAxisY(), right1);
    EXPECT_EQ(a->GetLineGraph()->GetColor(), 0x0000AAu);
    EXPECT_EQ(b->GetLineGraph()->GetColor(), 0x00BB00u);
}

TEST_F(GraphChannelsMementoTest, ACountMismatchRaisesAndEmptyChildrenAreSkipped)
{
    const auto a = AddChannel({{10, 10}}, timeX, left1);
    const auto b = AddChannel({{10, 10}}, timeX, left1);
    vngGraph::GraphChannelsMemento memento;
    memento.list.push_back(a->CreateMemento());
    // One child for two channels is a count mismatch, which raises an error instead of restoring
    // part of the list.
    EXPECT_EQ(SeriousErrorMessage([&] { graph->GetChannels()->RestoreMemento(memento); }),
              "serious error:GraphChannels(43)");

    auto moved = std::make_shared<vngGraph::GChMemento>();
    // Id 30 is the first right Y axis in the fixture's graph. The null first child is skipped, so
    // a keeps left1 while b is moved to right1.
    moved->axisY = 30;
    memento.list = {nullptr, moved};
    graph->GetChannels()->RestoreMemento(memento);
    EXPECT_EQ(a->GetAxisY(), left1);
    EXPECT_EQ(b->GetAxisY(), right1);
}

// A channel whose data source fails.
class FailingChannel : public TestChannel {
public:
    using TestChannel::TestChannel;
    // Throws on every call, so any layout that reads this channel's data fails.
    ChSampleRange GetDataRange(double, double, int, int) const override
    {
        throw std::runtime_error("no data");
    }
};

std::vector<ChSample> Wave(int count, double phase)
{
    // Spreads count samples evenly over x from 0 up to just below 100, with values 50 ± 45, so
    // they stay inside the axes' 0 to 100 range. For example, with count 50000, sample 25000 lies
    // at x 50.
    std::vector<ChSample> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[std::size_t(i)] = {100.0 * i / count, 50 + 45 * std::sin(phase + i * 0.001)};
    return samples;
}

TEST(GraphChannelsLayout, ParallelLayoutGivesEveryChannelTheSerialPlot)
{
    RecordingObserver owner;
    GraphChannels channels(&owner);
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 800);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 400);
    std::vector<std::shared_ptr<TestChannel>> list;
    for (int i = 0; i < 12; ++i) {
        // Twelve channels of 50000 samples each give the parallel layout enough work to be split
        // across threads.
        auto channel = TestChannel::Make(Wave(50000, i));
        channel->SetAxisX(x);
        channel->SetAxisY(y);
        channels.Insert(-1, channel);
        list.push_back(channel);
    }
    // One laid out already and not stale: left alone.
    list[3]->LayoutIfStale(0);
    list[3]->SetFlags(Glyph::FlagVisible);
    owner.Clear();

    channels.LayoutParallel(0);

    EXPECT_TRUE(owner.flags.empty()); // layout tells nobody
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // One data read per channel: channel 3's came from the earlier layout, and each of the
        // others came from the parallel pass.
        EXPECT_EQ(list[i]->dataRangeCalls.load(), 1);
        EXPECT_EQ(list[i]->GetFlags() & Glyph::FlagLayout, 0u);
        // Every channel laid out by the pass is marked for redraw. Channel 3 was skipped and stays
        // unmarked.
        EXPECT_EQ(list[i]->GetFlags() & Glyph::FlagRedraw, i == 3 ? 0u : Glyph::FlagRedraw);
        vngGraph::PlotGenerateLineGraph3 serial;
        vngGraph::PlotRuns expected;
        // The serial generator run over the same channel gives the runs the parallel layout must
        // match point for point.
        serial.Generate(*list[i], expected);
        ASSERT_EQ(list[i]->GetRuns().size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            ASSERT_EQ(list[i]->GetRuns()[r].size(), expected[r].size());
            for (std::size_t p = 0; p < expected[r].size(); ++p) {
                EXPECT_EQ(list[i]->GetRuns()[r][p].x, expected[r][p].x);
                EXPECT_EQ(list[i]->GetRuns()[r][p].y, expected[r][p].y);
            }
        }
    }

    // A forced layout reaches every channel.
    channels.LayoutParallel(1);
    for (const auto& channel : list)
        EXPECT_GE(channel->dataRangeCalls.load(), 1);
}

TEST(GraphChannelsLayout, AnExceptionOfOneChannelReachesTheCaller)
{
    GraphChannels channels(nullptr);
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    for (int i = 0; i < 6; ++i) {
        // The third channel throws while the others lay out normally.
        std::shared_ptr<TestChannel> channel = i == 2 ? std::make_shared<FailingChannel>()
                                                      : TestChannel::Make(Wave(1000, i));
        channel->SetAxisX(x);
        channel->SetAxisY(y);
        channels.Insert(-1, channel);
    }
    // The failure of one channel inside the parallel pass reaches the caller as the same exception
    // type.
    EXPECT_THROW(channels.LayoutParallel(0), std::runtime_error);

    // A single channel is laid out on the calling thread, and so is its failure.
    GraphChannels one(nullptr);
    auto failing = std::make_shared<FailingChannel>();
    failing->SetAxisX(x);
    failing->SetAxisY(y);
    one.Insert(0, failing);
    EXPECT_THROW(one.LayoutParallel(0), std::runtime_error);
}

TEST(GraphChannelsLayout, SampleViewsServeManyThreadsAtOnce)
{
    const TestChannel channel(Wave(100000, 0.5));
    // Computed once on this thread, this result is what every parallel read must reproduce.
    const ChSampleRange reference = channel.GetDataRange(10, 90, -1, 1);
    double referenceSum = 0;
    reference.ForEach([&](const ChSample& s) { referenceSum += s.value; });

    std::vector<double> sums(64, 0.0);
    tbb::parallel_for(std::size_t(0), sums.size(), [&](std::size_t i) {
        const ChSampleRange range = channel.GetDataRange(10, 90, -1, 1);
        double sum = 0;
        range.ForEach([&](const ChSample& s) { sum += s.value; });
        // A range of the wrong size is recorded as -1, which cannot equal the reference sum, so
        // the check below catches it.
        sums[i] = range.size() == reference.size() ? sum : -1.0;
    });
    for (double sum : sums)
        EXPECT_EQ(sum, referenceSum);
}

TEST(GraphChannelsDraw, PaintsTheVisibleChannelsInOrder)
{
    GraphChannels channels(nullptr);
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    const COLORREF colors[] = {0x0000FF, 0x00FF00, 0xFF0000};
    std::vector<std::shared_ptr<TestChannel>> list;
    for (COLORREF color : colors) {
        // Each channel draws a 3-wide horizontal line at y 30 from x 10 to 50, in its own colour.
        auto channel = TestChannel::Make({{10, 30}, {50, 30}});
        channel->SetAxisX(x);
        channel->SetAxisY(y);
        channel->GetLineGraph()->SetColor(color);
        channel->GetLineGraph()->SetWidth(3);
        channels.Insert(-1, channel);
        list.push_back(channel);
    }
    // Clearing the visible bit hides the third channel, so it must not be painted.
    list[2]->SetFlags(list[2]->GetFlags() & ~Glyph::FlagVisible);
    channels.SetOrigins(POINT{0, 60});
    channels.LayoutParallel(0);
    DrawerCanvas canvas(80, 80);
    channels.Draw(canvas.dc());
    // The first two channels overlap and are drawn in list order, so the second channel's colour
    // is left at (30, 30). The hidden third does not cover it.
    EXPECT_EQ(canvas.Pixel(30, 30), 0x00FF00u); // the second channel lies on the first
    // SetOrigins passes the origin's y of 60 on to each channel.
    EXPECT_EQ(list[0]->GetOriginY(), 60);
}

} // namespace
