/*
 * Builds the application's axes, shapes and in-place editor on top of the engine's factory. Each
 * creator first lets GraphFactory make the object, then styles it through engine commands that
 * DoNow runs at once, so none of them enters the undo history. Axes take the theme memento and the
 * saved layout from AppLayoutInfo, plus a free default title. Shapes take the commands
 * ApplyDefaults builds from the installation's and then the user's default documents, and SetKind
 * sets a text box's kind last.
 */
#include "app/shell/WndVarnelGraph_Factory.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppTheme.h"
#include "app/core/DateLabelFormat.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/defval/GdvShapeBallon.h"
#include "app/defval/GdvShapeLine.h"
#include "app/defval/GdvShapeTextBox.h"
#include "app/shell/EditSimplePopupMenu.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Glyph.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/Cmd.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/PlainTextField.h"

#include <QStringList>

#include <functional>

namespace {

// Runs a command at once, outside the command history.
void DoNow(const std::shared_ptr<Cmd>& command)
{
    command->Do();
}

// The commands that a builder makes from each of the application's default-value documents, the
// installation's first and then the user's (an empty document adds none), run at once.
template <class Shape>
void ApplyDefaults(const std::shared_ptr<Shape>& shape,
                   std::initializer_list<vngGraph::GdvCmdList (*)(const QByteArray&, const std::shared_ptr<Shape>&)> builders)
{
    // Without the services no defaults are read, and the shape keeps the engine's own values.
    IAppServices* services = GetAppServices();
    if (!services)
        return;
    vngGraph::GdvCmdList commands;
    // Commands are gathered before any of them runs, in document order and, within a document, in
    // builder order. An arrow with both documents gets the installation's line and arrow commands,
    // then the user's line and arrow commands.
    for (const QByteArray& document : {services->GetInstallationDefaults(), services->GetUserDefaults()}) {
        if (document.isEmpty())
            continue;
        for (const auto builder : builders) {
            vngGraph::GdvCmdList made = builder(document, shape);
            commands.insert(commands.end(), made.begin(), made.end());
        }
    }
    Cmd::DoAllByValue(commands);
}

// The kind fields of a text box; each changed field invalidates the box. A change of the size lock
// keeps the box's area.
void SetKind(vngGraph::ShapeTextBox& box, int enableText, int enableBack, int sizeLock)
{
    if (box.GetEnableText() != enableText)
        box.SetEnableText(enableText);
    if (box.GetEnableBack() != enableBack)
        box.SetEnableBack(enableBack);
    if (box.GetSizeLock() != sizeLock) {
        // The area is read before the lock changes and written back after it; the layout is then
        // invalidated once.
        const RECT area = box.GetArea();
        box.SetSizeLock(sizeLock);
        box.SetArea(area);
        box.Invalidate(vngGraph::Glyph::FlagLayout);
    }
}

} // namespace

WndVarnelGraph_Factory::WndVarnelGraph_Factory() = default;

WndVarnelGraph_Factory::~WndVarnelGraph_Factory() = default;

std::shared_ptr<vngGraph::Axis> WndVarnelGraph_Factory::CreateAxisY1()
{
    auto axis = GraphFactory::CreateAxisY1();
    // Here the title comes before the settings, the reverse of CreateAxisY2 and CreateAxisTime.
    ApplyDefaultTitle(axis);
    ApplyAxisSettings(axis);
    return axis;
}

std::shared_ptr<vngGraph::Axis> WndVarnelGraph_Factory::CreateAxisY2()
{
    auto axis = GraphFactory::CreateAxisY2();
    ApplyAxisSettings(axis);
    ApplyDefaultTitle(axis);
    return axis;
}

std::shared_ptr<vngGraph::Axis> WndVarnelGraph_Factory::CreateAxisTime()
{
    auto axis = GraphFactory::CreateAxisTime();
    ApplyAxisSettings(axis);
    ApplyDefaultTitle(axis);
    axis->SetLabelFormat(std::make_shared<DateLabelFormat>());
    // 0.005 s is 5 ms; the span is set and the layout invalidated only when the engine's default
    // differs.
    if (axis->GetMinimumSpan() != MinimumTimeSpan) {
        axis->SetMinimumSpan(MinimumTimeSpan);
        axis->Invalidate(vngGraph::Glyph::FlagLayout);
    }
    return axis;
}

std::unique_ptr<PlainTextField> WndVarnelGraph_Factory::CreateEdit()
{
    auto edit = GraphFactory::CreateEdit();
    // The context menu is attached to the editor before the editor is returned.
    new EditSimplePopupMenu(edit.get());
    return edit;
}

QString WndVarnelGraph_Factory::DefaultTitle(const vngGraph::Axis& axis) const
{
    // X axes share one fixed title from resource string 2558, with no search for a free number.
    if (vngGraph::Axis::IsXType(axis.GetType()))
        return LoadResString(2558);
    QStringList taken;
    // A factory not bound to a graph finds no taken titles, so n = 1 is chosen.
    if (const vngGraph::Graph* graph = GetGraph())
        for (const auto& y : vngGraph::GraphStuff::GetYAxes(*graph))
            taken << vngGraph::AxisStuff::GetTitleText(y);
    const QString format = LoadResString(2559);
    // Among taken.size() + 1 numbers one is free; the bound also ends the search for a text
    // without a number (a satellite's string), which then stays the title.
    QString title;
    // Example: with Y titles for n = 1 and n = 2 taken, n runs 1, 2 and then 3, which is the bound
    // (2 + 1) and is free. With titles for 1 and 3, n = 2 is free and the loop stops early.
    for (qsizetype n = 1; n <= taken.size() + 1; ++n) {
        title = FormatText(format, int(n));
        if (!taken.contains(title, Qt::CaseSensitive))
            break;
    }
    return title;
}

void WndVarnelGraph_Factory::ApplyDefaultTitle(const std::shared_ptr<vngGraph::Axis>& axis) const
{
    DoNow(vngGraph::AxisStuff::CreateAxisCmdSetTitleText(DefaultTitle(*axis), axis));
}

void WndVarnelGraph_Factory::ApplyAxisSettings(const std::shared_ptr<vngGraph::Axis>& axis) const
{
    const bool isX = vngGraph::Axis::IsXType(axis->GetType());
    // Only Y axes get the fixed range 0 to 100; an X axis keeps the engine's range.
    if (!isX)
        DoNow(vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(axis, 0.0, 100.0));
    AppLayoutInfo& layout = *GetAppModel().layoutInfo;
    // A theme without a memento for this direction leaves the axis look as it was created.
    if (const auto& theme = layout.GetCurrentTheme()) {
        const std::shared_ptr<Memento>& look = isX ? theme->axisX : theme->axisY;
        if (look)
            axis->RestoreMemento(*look);
    }
    const AppRegAxis& settings = layout.GetAppRegAxis(*axis);
    DoNow(vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible(settings.titleVisible != 0, axis));
    DoNow(vngGraph::AxisStuff::CreateAxisCmdSetAxisCursorVisible(settings.cursorVisible != 0, axis));
    // Saved view modes outside 0 to 2 fall back to 0: 3 and -1 both give 0, while 2 stays 2.
    const int mode = settings.scrollbarViewMode < 0 || settings.scrollbarViewMode > 2 ? 0 : settings.scrollbarViewMode;
    DoNow(vngGraph::AxisStuff::CreateScrollBarCmdSetViewMode(mode, axis));
}

std::shared_ptr<vngGraph::ShapeLine> WndVarnelGraph_Factory::CreateShapeLine()
{
    auto shape = std::make_shared<vngGraph::ShapeLine>(nullptr);
    ApplyDefaults<vngGraph::ShapeLine>(shape, {vngGraph::MakeGdvShapeLineCmds});
    return shape;
}

std::shared_ptr<vngGraph::ShapeLine> WndVarnelGraph_Factory::CreateShapeArrow()
{
    auto shape = std::make_shared<vngGraph::ShapeLine>(nullptr);
    // The arrow builder reads the "ShapeArrow" keys only; an arrow is a line first.
    ApplyDefaults<vngGraph::ShapeLine>(shape, {vngGraph::MakeGdvShapeLineCmds, vngGraph::MakeGdvShapeArrowCmds});
    return shape;
}

std::shared_ptr<vngGraph::ShapeTextBox> WndVarnelGraph_Factory::CreateShapeRect()
{
    auto shape = std::make_shared<vngGraph::ShapeTextBox>(nullptr);
    ApplyDefaults<vngGraph::ShapeTextBox>(shape, {vngGraph::MakeGdvShapeTextBoxCmds, vngGraph::MakeGdvShapeRectCmds});
    // Rectangle: text off, back on, size lock off. The text box and the balloon below use 1, 1, 1.
    SetKind(*shape, 0, 1, 0);
    return shape;
}

std::shared_ptr<vngGraph::ShapeTextBox> WndVarnelGraph_Factory::CreateShapeTextBox()
{
    auto shape = std::make_shared<vngGraph::ShapeTextBox>(nullptr);
    ApplyDefaults<vngGraph::ShapeTextBox>(shape, {vngGraph::MakeGdvShapeTextBoxCmds});
    SetKind(*shape, 1, 1, 1);
    return shape;
}

std::shared_ptr<vngGraph::ShapeBallon> WndVarnelGraph_Factory::CreateShapeBallon()
{
    auto shape = std::make_shared<vngGraph::ShapeBallon>(nullptr);
    ApplyDefaults<vngGraph::ShapeBallon>(shape, {vngGraph::MakeGdvShapeBallonCmds});
    // The balloon's kind is set on its inner text box, after the balloon's defaults have run.
    SetKind(*shape->GetTextBox(), 1, 1, 1);
    return shape;
}
