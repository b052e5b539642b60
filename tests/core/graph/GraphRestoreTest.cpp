// The whole graph memento on real graphs: a round trip through XML, legacy "GlyGraph" documents,
// and restores that fail part-way and must leave the graph as it was.

#include "GraphDump.h"
#include "GraphScene.h"
#include "LegacyGraphDocument.h"

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/edit/GraphMemento.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace vngGraph;
using vngGraphTest::Dumped;
using vngGraphTest::GraphScene;
using vngGraphTest::SameXml;
using vngGraphTest::ToXml;

namespace {

// Loads the element as a memento (upgrades included) and restores the graph from it.
void Restore(Graph& graph, const XmlElement& element)
{
    graph.RestoreMemento(*MementoFactory::Create(element));
}

// A second scene changed in every part that the memento holds.
void Disarrange(GraphScene& scene)
{
    Graph& graph = *scene.graph;
    graph.SetPadding(4, 3, 2, 1);
    graph.GetLegend()->SetPosition(GraphLegend::PositionBottom);
    graph.GetTitle()->SetText(QStringLiteral("another title"));
    graph.GetTitle()->SetPosition(GraphTitle::PositionBottomLeft);
    graph.GetFrame()->GetFrameDrawer()->SetFrameColor(RGB(1, 2, 3));
    scene.time->SetDisplayRange(GraphScene::T0 + 3600.0, GraphScene::T0 + 7200.0);
    scene.left->SetRange(-100.0, 100.0);
    graph.GetAxes()->AddAxis(0, scene.factory->CreateAxisY2());
    graph.GetScaleLine()->ClearAxis(Axis::TypeTimeX);
    scene.temperature->GetLineGraph()->SetColor(RGB(9, 9, 9));
    graph.GetShapes()->Remove(scene.balloon);
}

TEST(GraphRestore, RoundTripThroughXmlRebuildsTheSamePicture)
{
    GraphScene source;
    const QImage picture = source.Paint();
    const auto element = ToXml(*source.graph);
    const std::string written = Dumped(*element);

    GraphScene target;
    Disarrange(target);
    target.Paint();
    ASSERT_NE(Dumped(*target.graph), written);

    Restore(*target.graph, *element);
    // The restore lays the graph out at once and leaves it to be painted.
    EXPECT_EQ(target.graph->GetFlags() & Glyph::FlagLayout, 0u);
    EXPECT_NE(target.graph->GetFlags() & Glyph::FlagRedraw, 0u);
    EXPECT_EQ(target.graph->GetPadding(), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(target.graph->GetAxes()->GetRightYAxes().size(), 1u);
    EXPECT_EQ(target.graph->GetShapes()->GetShapes().size(), 3u);
    EXPECT_EQ(target.temperature->GetAxisY(), target.graph->GetAxes()->GetLeftYAxes().front());
    EXPECT_EQ(target.graph->GetScaleLine()->GetAxisX(),
              target.graph->GetAxes()->GetTimeXAxes().front());

    const QImage restored = target.Paint();
    EXPECT_TRUE(SameXml(Dumped(*target.graph), written));
    EXPECT_TRUE(restored == picture);
}

using vngGraphTest::kGlyGraph;

TEST(GraphRestore, LegacyGlyGraphDocumentRestoresAWholeGraph)
{
    const auto factory = std::make_shared<GraphFactory>();
    Graph graph;
    graph.SetFactory(factory);
    graph.Create(nullptr);
    graph.SetArea(0, 0, 400, 300);
    graph.GetAxes()->AddAxis(0, factory->CreateAxisTime());
    graph.GetAxes()->AddAxis(0, factory->CreateAxisY1());
    graph.GetAxes()->AddAxis(0, factory->CreateAxisY2());

    Restore(graph, *mementoText::Parse(QString::fromLatin1(kGlyGraph)));

    EXPECT_EQ(graph.GetPadding(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(graph.GetLegend()->GetPadding(), (RECT{2, 2, 2, 2}));
    EXPECT_EQ(graph.GetLegend()->GetPosition(), GraphLegend::PositionBottom);
    // The axes are the document's: one left Y axis, nothing else.
    ASSERT_EQ(graph.GetAxes()->GetLeftYAxes().size(), 1u);
    EXPECT_TRUE(graph.GetAxes()->GetTimeXAxes().empty());
    EXPECT_TRUE(graph.GetAxes()->GetRightYAxes().empty());
    const auto& axis = graph.GetAxes()->GetLeftYAxes().front();
    EXPECT_EQ(axis->GetAxisTitle()->GetText(), QStringLiteral("Temperature"));
    EXPECT_EQ(axis->GetAutoRange(), 0);
    EXPECT_EQ(axis->GetParent(), &graph);
    EXPECT_EQ(graph.GetScaleLine()->GetAxisY(), axis);
    // Documents from before titles existed load with a hidden title.
    EXPECT_FALSE(graph.GetTitle()->IsVisible());
    // Laid out at once: the axis spans the plot.
    EXPECT_EQ(axis->GetLength(),
              graph.GetFrame()->GetArea().bottom - graph.GetFrame()->GetArea().top);
    EXPECT_GT(axis->GetLength(), 200);
}

// Everything that must be the same after a failed restore: what the graph would save, which
// objects it holds and what it paints.
// Taken after a paint, which leaves the flag words settled.
struct GraphState {
    QImage picture;
    std::string written;
    GraphAxes::AxisList axes;
    GraphShapes::ShapeList shapes;
    std::vector<std::shared_ptr<Axis>> channelAxes;

    explicit GraphState(GraphScene& scene)
        : picture(scene.Paint()), written(Dumped(*scene.graph)),
          shapes(scene.graph->GetShapes()->GetShapes())
    {
        const GraphAxes& a = *scene.graph->GetAxes();
        for (const auto* list :
             {&a.GetLeftYAxes(), &a.GetTimeXAxes(), &a.GetRightYAxes(), &a.GetValueXAxes()})
            axes.insert(axes.end(), list->begin(), list->end());
        for (const auto& channel : scene.graph->GetChannels()->GetList()) {
            channelAxes.push_back(channel->GetAxisX());
            channelAxes.push_back(channel->GetAxisY());
        }
        channelAxes.push_back(scene.graph->GetScaleLine()->GetAxisX());
        channelAxes.push_back(scene.graph->GetScaleLine()->GetAxisY());
    }
};

XmlElement& Child(XmlElement& parent, const char* path)
{
    XmlElement* e = &parent;
    for (const QString& name : QString::fromLatin1(path).split(QLatin1Char('/'))) {
        e = e->FindChild(name);
        if (e == nullptr)
            throw std::runtime_error(std::string("fixture has no ") + path);
    }
    return *e;
}

TEST(GraphRestore, FailingRestoreLeavesTheGraphAsItWas)
{
    const struct {
        const char* name;
        std::function<void(XmlElement&)> spoil;
    } cases[] = {
        {"a channel list of the wrong count",
         [](XmlElement& e) {
             XmlElement& channels = Child(e, "GraphChannels");
             channels.TakeChild(channels.children.back());
         }},
        {"a title tied to an X axis but to no Y axis",
         [](XmlElement& e) {
             XmlElement& base = Child(e, "GraphTitle/ShapeTextBox/ShapeBase");
             Child(base, "AssociationAxisX").text = QStringLiteral("10");
             Child(base, "AssociationAxisY").text = QStringLiteral("29");
         }},
        {"a shape tied to an X axis but to no Y axis",
         [](XmlElement& e) {
             XmlElement& shapes = Child(e, "GraphShapes");
             Child(*shapes.children.back(), "ShapeBase/AssociationAxisY").text =
                 QStringLiteral("29");
         }},
        {"an element that no memento kind knows",
         [](XmlElement& e) {
             Child(e, "GraphShapes").AddChild(std::make_unique<XmlElement>(QStringLiteral("Bogus")));
         }},
    };

    GraphScene other;
    Disarrange(other);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto element = ToXml(*other.graph);
        c.spoil(*element);

        GraphScene scene;
        const GraphState before(scene);
        EXPECT_ANY_THROW(Restore(*scene.graph, *element));
        const GraphState after(scene);
        EXPECT_TRUE(SameXml(after.written, before.written));
        EXPECT_EQ(after.axes, before.axes);
        EXPECT_EQ(after.shapes, before.shapes);
        EXPECT_EQ(after.channelAxes, before.channelAxes);
        EXPECT_TRUE(after.picture == before.picture);
        for (const auto& axis : after.axes)
            EXPECT_EQ(axis->GetParent(), scene.graph.get());
    }
}

// A whole graph's document nests its elements far less deep than the depth at which memento
// reads stop (each memento is one element, so element depth bounds memento nesting).
TEST(GraphRestore, DocumentsNestFarBelowTheReadingBound)
{
    GraphScene scene;
    const auto element = ToXml(*scene.graph);
    int deepest = 0;
    std::vector<std::pair<const XmlElement*, int>> pending{{element.get(), 1}};
    while (!pending.empty()) {
        const auto [e, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const XmlElement* child : e->children)
            pending.emplace_back(child, depth + 1);
    }
    EXPECT_GT(deepest, 4);
    EXPECT_LT(deepest, Memento::MaxNesting / 4);
}

} // namespace
