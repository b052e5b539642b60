/*
 * Builds the test fixture. PaneServices is a fake pane layer that keeps memo tabs, the active tab
 * and a log of calls. CommandFixture makes an initialized model and an 800x600 graph with one time
 * X axis, installs the fake services, and offers channel makers, load helpers and Describe, a text
 * snapshot of the model, graph, layout, dates, expressions and memo tabs. Run executes a command,
 * then undoes and redoes it, comparing refresh steps and snapshots, so any state a command fails
 * to restore shows up as a differing line. RunRows applies Run to composite commands and undoes
 * back to the loaded document after each row.
 */
#include "CommandFixture.h"

#include "app/core/AppDateInfo.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppPopupValueInfo.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/Mcr.h"
#include "app/core/PrmScaleExpr.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChFixtures.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GChStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeLine.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace appcoretest {

namespace {

// The time difference every fixture channel gets: nine hours, or 32,400,000 ms.
constexpr std::int64_t kTokyoMs = 9 * 3600 * 1000;

QString Number(double value)
{
    // Uses 12 significant digits rather than QString's default of 6, so small shifts in times and
    // ranges still change the snapshot text.
    return QString::number(value, 'g', 12);
}

}  // namespace

// Linear search for a tab whose label and text both match. Returns -1 when none does.
int PaneServices::FindTabIndex(const QString& label, const QString& text)
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].label == label && tabs[i].text == text)
            return static_cast<int>(i);
    return -1;
}

void PaneServices::AddTab(const QString& label, const QString& text)
{
    tabs.push_back({label, text});
    activeTab = static_cast<int>(tabs.size()) - 1;
}

void PaneServices::RemoveTab(int index)
{
    // Index 0 is never removed, and an index outside the list is ignored.
    if (index > 0 && static_cast<std::size_t>(index) < tabs.size())
        tabs.erase(tabs.begin() + index);
    // Clamps the active tab to the last remaining tab.
    activeTab = std::min(activeTab, static_cast<int>(tabs.size()) - 1);
}

void PaneServices::ShowChannels(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    // Builds a line such as "ShowChannels c0 c1", so tests can compare the calls as text.
    QString call = QStringLiteral("ShowChannels");
    for (const auto& channel : channels)
        call += u' ' + channel->name;
    calls << call;
}

void PaneServices::RemoveExtraTabs()
{
    // Keeps only the first tab. On an empty list, resize adds a default tab.
    tabs.resize(1);
    activeTab = 0;
}

CommandFixture::CommandFixture()
{
    // The fake panes take the folders of the services they replace. The destructor reinstalls
    // those services.
    panes.programFolder = services.programFolder;
    panes.dataFolder = services.dataFolder;
    panes.model = model.get();
    InstallAppServices(&panes);
    WriteInstalledPrm();
    EXPECT_TRUE(model->Initialize());

    graph = std::make_shared<vngGraph::Graph>();
    graph->Create(nullptr);
    graph->SetFactory(std::make_shared<vngGraph::GraphFactory>());
    // The time axis is added at index 0 of the axes.
    graph->GetAxes()->AddAxis(0, graph->GetFactory()->CreateAxisTime());
    graph->SetArea(0, 0, 800, 600);
    // The fake panes share the same graph that the tests inspect.
    panes.graph = graph;
}

void CommandFixture::Restart(const QByteArray& content)
{
    // Writes the new parameter content, then builds a fresh model. panes.model is repointed before
    // Initialize so that it refers to the new model.
    WriteInstalledPrm(content);
    MakeModel();
    panes.model = model.get();
    EXPECT_TRUE(model->Initialize());
}

CommandFixture::~CommandFixture()
{
    InstallAppServices(&services);
}

// Each block becomes one raw data run that starts at block.first and is spaced by block.interval.
// With no blocks, the channel has no data and no interval is set.
std::shared_ptr<AppCh> CommandFixture::MakeChannel(const QString& name, int type, std::vector<Block> blocks)
{
    std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> raw;
    for (const Block& block : blocks) {
        auto data = std::make_shared<VnGraphFileLib::RawDataValidInterval>();
        data->SetFirstTime(block.first);
        data->SetInterval(block.interval);
        for (const double value : block.values)
            data->Append(value);
        raw.push_back(std::move(data));
    }
    auto channel = std::make_shared<VnGraphFileLib::GCh>(GChFixtures::Channel(std::move(raw)));
    channel->SetType(static_cast<std::uint32_t>(type));
    channel->SetLoggerName(QStringLiteral("L"));
    channel->SetChName(name);
    channel->SetTimeDiff(kTokyoMs);
    if (!blocks.empty())
        channel->SetInterval(blocks.front().interval);
    // The channel's interval is taken from its first block only.
    return AppCh::Create(channel);
}

std::shared_ptr<AppCh> CommandFixture::MakeMinutes(const QString& name, int type, std::int64_t first, int count)
{
    // Values count up from 0. For example, count 3 gives 0, 1 and 2 at first, first+1 min and
    // first+2 min.
    Block block{first, 60000, {}};
    for (int i = 0; i < count; ++i)
        block.values.push_back(i);
    return MakeChannel(name, type, {block});
}

void CommandFixture::Load(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    // Load runs the add as a normal command, then clears the history, refresh steps and pane
    // calls, so a test starts counting from the loaded document.
    model->ExecuteCmd(true, std::make_shared<CmdAppAddCh>(channels));
    model->history.Clear();
    refresh.steps.clear();
    panes.calls.clear();
}

void CommandFixture::LoadChannels(int n)
{
    std::vector<std::shared_ptr<AppCh>> channels;
    for (int i = 0; i < n; ++i)
        channels.push_back(MakeMinutes(QStringLiteral("c%1").arg(i), 13, 1700000000000 + i * 60000, 10));
    Load(channels);
}

std::shared_ptr<vngGraph::ShapeBase> CommandFixture::AddLine(const std::shared_ptr<vngGraph::Axis>& axisY)
{
    std::shared_ptr<vngGraph::ShapeLine> line = graph->GetFactory()->CreateShapeLine();
    // Inserting at -1 appends the line to the end of the shape list, before it is bound to the
    // default X axis and the given Y axis.
    graph->GetShapes()->Insert(-1, line);
    line->BindAxes(XAxis(), axisY);
    return line;
}

void CommandFixture::ZoomWithCursors(const std::shared_ptr<vngGraph::Axis>& axis)
{
    const auto bar = axis->GetScrollBar();
    // For example, a range of 0 to 120 shows 30 to 90, with the cursors at 40 and 80.
    const double span = bar->GetRangeMax() - bar->GetRangeMin();
    axis->SetDisplayRange(bar->GetRangeMin() + span / 4, bar->GetRangeMax() - span / 4);
    axis->GetAxisCursor()->SetCursor1(bar->GetRangeMin() + span / 3);
    axis->GetAxisCursor()->SetCursor2(bar->GetRangeMax() - span / 3);
}

std::shared_ptr<vngGraph::Axis> CommandFixture::YAxis(int index) const
{
    const auto axes = vngGraph::GraphStuff::GetYAxes(*graph);
    // Returns null when index is past the last Y axis.
    return index < static_cast<int>(axes.size()) ? axes[static_cast<std::size_t>(index)] : nullptr;
}

std::shared_ptr<vngGraph::Axis> CommandFixture::XAxis() const
{
    return vngGraph::GraphStuff::GetDefaultXAxis(*graph);
}

QStringList CommandFixture::ChannelNames() const
{
    QStringList names;
    for (const auto& channel : model->channels)
        names << channel->name;
    return names;
}

QStringList CommandFixture::GraphChannelNames() const
{
    QStringList names;
    for (const auto& channel : graph->GetChannels()->GetList())
        names << channel->GetNameText();
    return names;
}

int CommandFixture::AxisId(const std::shared_ptr<vngGraph::Axis>& axis) const
{
    // A missing axis is reported as -1, so a snapshot can show an unbound channel or shape.
    return axis ? graph->GetAxes()->GetAxisId(axis) : -1;
}

QStringList CommandFixture::Describe() const
{
    QStringList lines;
    const AppLayoutInfo& layout = *model->layoutInfo;
    // An expression is shown as built-in, by its name, or as none when it is null.
    const auto expressionName = [&](const std::shared_ptr<PrmScaleExpr>& expression) {
        return expression == model->scaleExprInfo.builtIn ? QStringLiteral("built-in")
               : expression                               ? expression->name
                                                          : QStringLiteral("none");
    };
    lines << QStringLiteral("isEmpty %1").arg(model->isEmpty);
    for (const auto& channel : model->channels) {
        const auto& data = channel->GetCh();
        lines << QStringLiteral("ch %1 visible %2 table %3 x %4 y %5 count %6 decimals %7 limits %8 %9 unit %10 "
                                "expr %11 times %12 %13 values %14 %15 line %16")
                     .arg(channel->name)
                     .arg(channel->IsVisible())
                     .arg(channel->visibleDataTable)
                     .arg(AxisId(channel->GetAxisX()))
                     .arg(AxisId(channel->GetAxisY()))
                     .arg(data->GetCount())
                     .arg(data->GetDecimals())
                     .arg(Number(data->GetUpperLimit()), Number(data->GetLowerLimit()))
                     .arg(channel->GetViewUnit())
                     .arg(expressionName(channel->GetScaleExpr()))
                     .arg(Number(channel->GetTimeMin()), Number(channel->GetTimeMax()))
                     .arg(Number(channel->GetValueMin()), Number(channel->GetValueMax()))
                     .arg(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(vngGraph::GChStuff::GetLineColor(channel.get()))
                              .arg(vngGraph::GChStuff::GetLineWidth(channel.get()))
                              .arg(vngGraph::GChStuff::GetLineStyle(channel.get()))
                              .arg(vngGraph::GChStuff::GetSymbol(channel.get()))
                              .arg(vngGraph::GChStuff::GetSymbolDist(channel.get())));
    }
    // The graph's own channel list, so the snapshot catches a graph that drifts from the model.
    lines << QStringLiteral("graph channels ") + GraphChannelNames().join(u',');
    const auto describeAxis = [&](const std::shared_ptr<vngGraph::Axis>& axis) {
        const auto bar = axis->GetScrollBar();
        lines << QStringLiteral("axis %1 visible %2 unit '%3' shown %4 title %5 cursor %6 bar %7 grid %8 auto %9 "
                                "range %10 %11 shows %12 %13 cursors %14 %15")
                     .arg(AxisId(axis))
                     .arg(axis->IsVisible())
                     .arg(vngGraph::AxisStuff::GetUnitText(axis))
                     .arg(axis->GetUnit()->IsVisible())
                     .arg(axis->GetAxisTitle()->IsVisible())
                     .arg(axis->GetAxisCursor()->IsVisible())
                     .arg(bar->GetViewMode())
                     .arg(vngGraph::AxisStuff::IsScaleLineAxis(axis))
                     .arg(axis->GetAutoRange())
                     .arg(Number(bar->GetRangeMin()), Number(bar->GetRangeMax()))
                     .arg(Number(bar->GetDisplayMin()), Number(bar->GetDisplayMax()))
                     .arg(Number(axis->GetAxisCursor()->GetCursor1()), Number(axis->GetAxisCursor()->GetCursor2()));
    };
    // Y axes come first, then X axes, so each snapshot keeps a fixed axis order.
    for (const auto& axis : vngGraph::GraphStuff::GetYAxes(*graph))
        describeAxis(axis);
    for (const auto& axis : vngGraph::GraphStuff::GetXAxes(*graph))
        describeAxis(axis);
    for (const auto& shape : graph->GetShapes()->GetShapes())
        lines << QStringLiteral("shape x %1 y %2")
                     .arg(AxisId(shape->GetAssociationAxisX()))
                     .arg(AxisId(shape->GetAssociationAxisY()));
    lines << QStringLiteral("title %1 %2 legend %3")
                 .arg(graph->GetTitle()->IsVisible())
                 .arg(graph->GetTitle()->GetPosition())
                 .arg(graph->GetLegend()->GetPosition());
    const auto regAxis = [](const AppRegAxis& reg) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(reg.titleVisible)
            .arg(reg.cursorVisible)
            .arg(reg.scaleVisible)
            .arg(reg.scrollbarViewMode);
    };
    lines << QStringLiteral("layout addCh %1 unit %2 theme %3 temp %4 regX %5 regY %6")
                 .arg(layout.addChWithList)
                 .arg(layout.viewTemperatureUnit)
                 .arg(layout.themeIndex)
                 .arg(layout.useTempTheme)
                 .arg(regAxis(layout.axisX), regAxis(layout.axisY));
    const AppDateInfo& date = model->dateInfo;
    lines << QStringLiteral("date %1 '%2' month %3 daylight %4 bias %5")
                 .arg(date.pattern.style)
                 .arg(date.pattern.pattern)
                 .arg(date.pattern.englishMonthNames)
                 .arg(date.daylight)
                 .arg(date.daylightBiasSec);
    lines << QStringLiteral("popup %1 graph %2").arg(model->popupValueInfo.showValue).arg(graph->GetPopupValueSetting());
    QStringList expressions;
    for (const auto& expression : model->scaleExprInfo.list)
        expressions << expression->name + u' ' + Number(expression->expression.slope.value);
    lines << QStringLiteral("expressions ") + expressions.join(u',');
    QStringList tabs;
    for (const auto& tab : panes.tabs)
        tabs << tab.label + u'=' + tab.text;
    // The memo tabs are joined as label=text pairs separated by bars.
    lines << QStringLiteral("memo %1 active %2 tabs %3").arg(panes.mainReadOnly).arg(panes.activeTab).arg(tabs.join(u'|'));
    return lines;
}

void CommandFixture::Run(const std::shared_ptr<Cmd>& command, const Expect& expect, const std::function<void()>& check)
{
    const QStringList before = Describe();
    // The count and position before executing give the expected history size afterwards.
    const std::size_t entries = model->history.GetCount();
    const std::size_t position = model->history.GetPosition();
    refresh.steps.clear();
    model->ExecuteCmd(true, command);
    EXPECT_EQ(refresh.steps, expect.steps) << "execute";
    // A recorded command replaces the redo part.
    EXPECT_EQ(model->history.GetCount(), expect.recorded ? position + 1 : entries);
    // After any command, the model and the graph must list the same channels in the same order.
    EXPECT_EQ(ChannelNames(), GraphChannelNames());
    if (check)
        check();
    // An unrecorded command must leave every snapshot line as it was. It is then not undone or
    // redone.
    if (!expect.recorded) {
        EXPECT_EQ(Describe(), before) << "an ineffective command changed the document";
        return;
    }
    const QStringList after = Describe();
    // When a row gives no separate undo steps, undo and redo are expected to refresh exactly as
    // the execute did.
    const QStringList& again = expect.undoSteps.isEmpty() ? expect.steps : expect.undoSteps;
    refresh.steps.clear();
    model->Undo();
    EXPECT_EQ(refresh.steps, again) << "undo";
    // Undo must restore the snapshot taken before the execute.
    EXPECT_EQ(Describe(), before) << "undo";
    refresh.steps.clear();
    model->Redo();
    EXPECT_EQ(refresh.steps, again) << "redo";
    // Redo must reproduce the snapshot taken right after the execute.
    EXPECT_EQ(Describe(), after) << "redo";
}

void CommandFixture::RunRows(const std::vector<CompositeRow>& rows)
{
    for (const CompositeRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds a fresh composite command, so no row reuses parts from another.
        const std::shared_ptr<Mcr> command = row.make();
        Run(command, row.expect, [&] {
            EXPECT_EQ(PartNames(*command), row.parts);
            if (row.check)
                row.check();
        });
        // Load cleared the history, so undoing everything returns to the loaded document for the
        // next row.
        UndoToStart();
    }
}

void CommandFixture::UndoToStart()
{
    // Undoes until the history reports nothing left to undo.
    while (model->history.CanUndo())
        model->Undo();
}

QStringList CommandFixture::PartNames(const Mcr& composite)
{
    QStringList names;
    // The parts are listed in the composite's own order, which the row compares with its expected
    // names.
    for (const auto& command : composite.GetCmds())
        names << command->GetName();
    return names;
}

}  // namespace appcoretest
