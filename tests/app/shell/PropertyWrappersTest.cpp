// The property-window wrappers on a fake default-value library: the text each kind sends, one
// edit as one undo step, the creation failures and a text the command builder refuses.

#include "CommandFixture.h"
#include "FakePropertyLibrary.h"

#include "app/core/AppStuff.h"
#include "app/shell/WndProperty_Base.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"

#include <QWidget>

#include <functional>

namespace {

using namespace proppanetest;

class PropertyWrappersTest : public appcoretest::CommandFixture {
protected:
    // One channel is enough, since these tests edit the title, the legend and shapes.
    PropertyWrappersTest() { LoadChannels(1); }

    // Creates the window with no font and then targets it, so on return the library's window has
    // already been sent one text.
    template <class Wrapper, class Target>
    std::unique_ptr<Wrapper> Made(const std::shared_ptr<Target>& target)
    {
        auto wrapper = std::make_unique<Wrapper>(library.Exports());
        wrapper->Create(&parent, nullptr);
        wrapper->SetTarget(target);
        return wrapper;
    }

    // Appends the shape at the end of the current graph's shapes and returns the same pointer, so
    // it can be passed straight to Made.
    template <class Shape>
    std::shared_ptr<Shape> Inserted(std::shared_ptr<Shape> shape)
    {
        graph->GetShapes()->Insert(-1, shape);
        return shape;
    }

    // The texts of the recorded message boxes, in the order they were shown.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& shown : box.shown)
            texts << shown.text;
        return texts;
    }

    FakePropertyLibrary library;
    QWidget parent;
};

TEST_F(PropertyWrappersTest, EachKindSendsItsObjectAndRecordsOneEditAsOneStep)
{
    struct Row {
        const char* kind;
        // Each row builds a fresh wrapper, so one row's window and history do not reach the next.
        std::function<std::unique_ptr<WndProperty_Base>()> make;
        QByteArray change;    // the window's text of one edit
        QByteArray newValue;  // as the object's text holds it
    };
    auto* factory = graph->GetFactory().get();
    const std::vector<Row> rows = {
        {"GraphTitle", [&] { return Made<WndProperty_GraphTitle>(graph->GetTitle()); },
         "<GDV><GraphTitle><Overall><Text>Kyoto Hall</Text></Overall></GraphTitle></GDV>", "<Text>Kyoto Hall</Text>"},
        {"Legend", [&] { return Made<WndProperty_Legend>(graph->GetLegend()); },
         "<GDV><Legend><Overall><MaxCh>3</MaxCh></Overall></Legend></GDV>", "<MaxCh>3</MaxCh>"},
        {"ShapeLine", [&] { return Made<WndProperty_ShapeLine>(Inserted(factory->CreateShapeArrow())); },
         "<GDV><ShapeLine><View><LineWidth>5</LineWidth></View></ShapeLine></GDV>", "<LineWidth>5</LineWidth>"},
        {"ShapeTextBox", [&] { return Made<WndProperty_ShapeTextBox>(Inserted(factory->CreateShapeTextBox())); },
         "<GDV><ShapeTextBox><Overall><Text>Gate B \xe6\x9d\xb1</Text></Overall></ShapeTextBox></GDV>",
         "<Text>Gate B \xe6\x9d\xb1</Text>"},
        {"ShapeBallon", [&] { return Made<WndProperty_ShapeBallon>(Inserted(factory->CreateShapeBallon())); },
         "<GDV><ShapeBallon><Overall><Text>Pump 2</Text></Overall></ShapeBallon></GDV>", "<Text>Pump 2</Text>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const std::unique_ptr<WndProperty_Base> wrapper = row.make();
        FakePropertyWindow* window = library.Window(QLatin1String(row.kind));
        ASSERT_NE(window, nullptr);
        // The window exists under the parent but is not shown by creation or targeting.
        EXPECT_FALSE(window->widget->isVisibleTo(&parent));
        EXPECT_EQ(wrapper->GetWindowTitle(), QLatin1String(row.kind));
        ASSERT_EQ(window->texts.size(), 1u);
        const QByteArray before = window->texts.back();
        EXPECT_TRUE(before.startsWith(R"(<?xml version="1.0" encoding="UTF-8")")) << before.left(60).constData();
        // The root element is written without a version attribute.
        EXPECT_TRUE(before.contains("<GDV>\n")) << "the root has no version";
        EXPECT_TRUE(before.contains("<" + QByteArray(row.kind) + ">"));
        // The value must be absent before the edit, or the later contains check would prove
        // nothing.
        EXPECT_FALSE(before.contains(row.newValue));

        // One edit, one undo step; the window is not sent the value it shows already.
        refresh.steps.clear();
        // Plays the window sending its edited text, as the library's callback would.
        window->Change(row.change);
        EXPECT_EQ(model->history.GetCount(), 1u);
        EXPECT_TRUE(model->history.CanUndo());
        // The edit's own step asks for no property refresh and sends no text back, so the window
        // is not sent the value it already shows.
        EXPECT_FALSE(refresh.steps.contains("property"));
        EXPECT_EQ(window->texts.size(), 1u);
        // Sent again for the same target: the object holds the new value.
        wrapper->ExportValues();
        ASSERT_EQ(window->texts.size(), 2u);
        EXPECT_TRUE(window->texts.back().contains(row.newValue));

        refresh.steps.clear();
        model->Undo();
        // Undo changes the object behind the window's back, so a property refresh is requested.
        EXPECT_TRUE(refresh.steps.contains("property"));
        wrapper->ExportValues();
        EXPECT_EQ(window->texts.back(), before);
        EXPECT_TRUE(box.shown.empty());
        // Clears the history so that the next row's count starts again from one.
        model->history.Clear();
    }
}

TEST_F(PropertyWrappersTest, RetargetingSendsTheNewObjectsValues)
{
    auto* factory = graph->GetFactory().get();
    const auto first = Inserted(factory->CreateShapeTextBox());
    const auto second = Inserted(factory->CreateShapeTextBox());
    first->SetText(QStringLiteral("Dock 1"));
    second->SetText(QStringLiteral("Dock 2"));
    const auto wrapper = Made<WndProperty_ShapeTextBox>(first);
    // Retargeting sends the second object's text at once: two texts in all, each with its own
    // shape's text.
    wrapper->SetTarget(second);
    FakePropertyWindow* window = library.Window(QStringLiteral("ShapeTextBox"));
    ASSERT_EQ(window->texts.size(), 2u);
    EXPECT_TRUE(window->texts[0].contains("Dock 1"));
    EXPECT_TRUE(window->texts[1].contains("Dock 2"));
    EXPECT_EQ(wrapper->GetTarget(), second);
}

TEST_F(PropertyWrappersTest, AShapeHasATargetOnlyWhileInTheCurrentGraph)
{
    const auto line = Inserted(graph->GetFactory()->CreateShapeLine());
    const auto wrapper = Made<WndProperty_ShapeLine>(line);
    EXPECT_TRUE(wrapper->HasTarget());
    graph->GetShapes()->Remove(line);
    // Removing the shape from the graph is enough to lose the target; the wrapper still holds the
    // pointer.
    EXPECT_FALSE(wrapper->HasTarget());
    graph->GetShapes()->Insert(-1, line);
    // The shape is back in the graph, but with no graph shown it is not in the current graph.
    panes.graph.reset();
    EXPECT_FALSE(wrapper->HasTarget()) << "no graph shown";

    WndProperty_GraphTitle title(library.Exports());
    title.Create(&parent, nullptr);
    // Before SetTarget there is nothing to hold.
    EXPECT_FALSE(title.HasTarget());
    title.SetTarget(graph->GetTitle());
    EXPECT_TRUE(title.HasTarget());
}

TEST_F(PropertyWrappersTest, FailuresShowTheirCodes)
{
    // The codes of a second Create and of a missing window, as the message boxes show them.
    const QString twice = QStringLiteral("失敗しました。(2000, 0)");
    const QString none = QStringLiteral("失敗しました。(2001, 0)");

    WndProperty_Legend legend(library.Exports());
    LOGFONTW font;
    font.lfFaceName = QStringLiteral("Noto Sans CJK JP");
    legend.Create(&parent, &font);
    EXPECT_EQ(library.Window(QStringLiteral("Legend"))->fontFace, font.lfFaceName);
    // A second Create on a window that already exists throws after its message, and the library is
    // not asked to create again.
    EXPECT_THROW(legend.Create(&parent, nullptr), UserAbort);
    EXPECT_EQ(Messages(), QStringList{twice});
    EXPECT_EQ(library.calls, QStringList{"create Legend"}) << "no second window";

    box.shown.clear();
    // From here on the library refuses to create windows.
    library.refuse = true;
    WndProperty_GraphTitle title(library.Exports());
    title.Create(&parent, nullptr);
    EXPECT_TRUE(box.shown.empty()) << "a missing window reports when it is used";
    EXPECT_FALSE(title.HasWindow());
    // Each use of the missing window shows its own message and throws, so two uses give two
    // messages.
    EXPECT_THROW(title.SetTarget(graph->GetTitle()), UserAbort);
    EXPECT_THROW(title.GetWindowTitle(), UserAbort);
    EXPECT_EQ(Messages(), (QStringList{none, none}));
    // The failed SetTarget leaves no target behind.
    EXPECT_FALSE(title.HasTarget());
}

TEST_F(PropertyWrappersTest, AMalformedTextShowsItsMessageAndRecordsNothing)
{
    const auto wrapper = Made<WndProperty_GraphTitle>(graph->GetTitle());
    const QStringList before = Describe();
    const std::size_t entries = model->history.GetCount();
    // The Text element is not closed, so the command builder refuses the text.
    library.Window(QStringLiteral("GraphTitle"))->Change("<GDV><GraphTitle><Overall><Text>x</Overall>");
    EXPECT_EQ(model->history.GetCount(), entries);
    // Describe lists the model's state; it is unchanged, as is the history count above.
    EXPECT_EQ(Describe().join(u'\n'), before.join(u'\n'));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("失敗しました。(100, 0)")});
}

TEST_F(PropertyWrappersTest, TheWindowsAreDeletedOnceThroughTheLibrary)
{
    {
        WndProperty_ShapeBallon balloon(library.Exports());
        balloon.Create(&parent, nullptr);
        // Deletes through the library and clears the handle, so the destructor does not delete a
        // second time.
        balloon.DeleteWindow();
        EXPECT_EQ(balloon.GetHwnd(), nullptr);
    }
    {
        WndProperty_ShapeLine line(library.Exports());
        // This one is left to the destructor, which still deletes it through the library.
        line.Create(&parent, nullptr);
    }
    EXPECT_EQ(library.calls,
              (QStringList{"create ShapeBallon", "delete ShapeBallon", "create ShapeLine", "delete ShapeLine"}));
    // The library holds no window once both wrappers are gone.
    EXPECT_TRUE(library.windows.empty());
}

}  // namespace
