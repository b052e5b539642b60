#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/ChStatistics.h"
#include "app/core/DlgLoadFiles.h"
#include "app/core/FileLoader.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrChDeleteOutsideData.h"
#include "app/core/McrChMerge.h"
#include "app/core/McrChSettingCmds.h"
#include "app/core/McrInitApp.h"
#include "app/core/McrLoadFiles.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ThinDataFunctor.h"
#include "app/panes/PrintPageGraphChInfoDetail.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/Cmd.h"

#include "VnGraphThinData.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using appcoretest::CommandFixture;

// Three channels of one logger, Tokyo time, from 07:13:20: "Shelf" every minute to 07:18:20, "Door"
// every ten minutes to 07:53:20, "Shelf later" every minute from 07:19:20 to 07:24:20.
const QString kColdRoom = QStringLiteral(VG_TEST_DATA "/kmx/cold-room.kmx");

// The loader's questions, answered as for a load into an empty application.
class LoadCallbacks : public FileLoader::Callbacks {
public:
    int IsNothingLoaded() override { return 1; }
    int GetViewTemperatureUnit() override { return 13; }
    void OnBeginFile(const QString&) override {}
    void OnEndFiles() override {}
    void OnAddSteps(int) override {}
    void OnStepDone() override {}
    void AskTemperatureUnit(const QString&, int) override {}
};

class Thinning : public VnThinDataCondition {
public:
    Thinning(int channel, int minutes, int deleteSource)
        : m_channel(channel), m_minutes(minutes), m_deleteSource(deleteSource)
    {
    }
    int GetChIndex() const override { return m_channel; }
    std::int64_t GetInterval() const override { return m_minutes * 60000; }
    int GetCalcMethod() const override { return 4; }  // average
    int GetBase() const override { return 0; }        // windows from midnight: the result starts earlier
    int GetResultTime() const override { return 0; }
    int GetInvalidMode() const override { return 0; }
    int GetCorrectOffset() const override { return 0; }
    int GetShiftBack() const override { return 0; }
    int GetShowInDataList() const override { return 0; }
    int GetDeleteSource() const override { return m_deleteSource; }
    int GetPreview() const override { return 0; }

private:
    int m_channel;
    int m_minutes;
    int m_deleteSource;
};

// The fit, the print range and the printed statistics follow the channels: after each command
// that changes a channel's times or samples, its undo and its redo, they are what the same
// document gives once saved and opened again. The axes follow inside the command, so its undo
// gives back the zoom and the cursors of before, and its redo those it made.
class ChannelExtentTest : public CommandFixture {
protected:
    // A new document (File > New) with the file opened into it, as the program's open does.
    void Open(const QString& path, bool withSavedGraph)
    {
        model->ExecuteCmd(true, std::make_shared<McrInitApp>());
        FileLoader loader;
        loader.Load({path}, std::make_shared<LoadCallbacks>());
        ASSERT_EQ(loader.GetPrm().results.size(), 1u);
        ASSERT_EQ(loader.GetPrm().results[0].code, 0) << path.toStdString();
        if (!withSavedGraph)
            loader.GetPrm().graphState.reset();
        model->ExecuteCmd(true, DlgLoadFiles::BuildMcrLoadFiles(loader.GetPrm()));
        model->history.Clear();
    }

    // The graph's axes: the time axis first, then the Y axes.
    std::vector<std::shared_ptr<vngGraph::Axis>> Axes() const
    {
        std::vector<std::shared_ptr<vngGraph::Axis>> axes{XAxis()};
        for (const std::shared_ptr<vngGraph::Axis>& axis : vngGraph::GraphStuff::GetYAxes(*graph))
            axes.push_back(axis);
        return axes;
    }

    // What each axis shows: its whole range, its shown range and its cursors A and B, one line an
    // axis in the order of Axes.
    QStringList View() const
    {
        const auto number = [](double value) { return QString::number(value, 'f', 3); };
        QStringList lines;
        for (const std::shared_ptr<vngGraph::Axis>& axis : Axes()) {
            const auto bar = axis->GetScrollBar();
            const auto cursor = axis->GetAxisCursor();
            lines << QStringLiteral("whole %1 - %2, shown %3 - %4, cursors %5 %6")
                         .arg(number(bar->GetRangeMin()), number(bar->GetRangeMax()), number(bar->GetDisplayMin()),
                              number(bar->GetDisplayMax()), number(cursor->GetCursor1()), number(cursor->GetCursor2()));
        }
        return lines;
    }

    // The range each axis shows after グラフ全体を表示, the time axis first.
    QStringList Fit() const
    {
        const auto number = [](double value) { return QString::number(value, 'f', 3); };
        QStringList lines;
        const std::shared_ptr<Cmd> fit = vngGraph::GraphStuff::CreateCmdFitGraph(graph);
        fit->Do();
        for (const std::shared_ptr<vngGraph::Axis>& axis : Axes()) {
            const auto bar = axis->GetScrollBar();
            lines << QStringLiteral("fit %1 - %2").arg(number(bar->GetDisplayMin()), number(bar->GetDisplayMax()));
        }
        fit->UndoOnce();
        return lines;
    }

    // What the program shows of the extent: the fit, the print range (the time axis' cursors)
    // and, per channel, the printed count, maximum, minimum and average over it.
    QStringList Extent() const
    {
        const auto time = [](double seconds) { return QString::number(seconds, 'f', 3); };
        QStringList lines = Fit();
        double start = 0.0;
        double end = 0.0;
        if (GetCalcRange(&start, &end))
            lines << QStringLiteral("print %1 - %2").arg(time(start), time(end));
        const PrintPageGraphChInfoDetail table;
        for (const std::shared_ptr<AppCh>& channel : model->channels) {
            QString line = channel->name;
            for (const int column : {4, 14, 15, 16})  // count, maximum, minimum, average
                line += u' ' + table.GetColumns()[column].func.text(channel);
            lines << line;
        }
        return lines;
    }

    // The document saved as it stands, then opened again into a new document: with the graph it
    // saved, which brings back every range and cursor, and with its channels alone, laid out
    // anew, whose axes take the automatic ranges: the fit of the document must be that.
    void ExpectExtentOfTheSavedDocument(const QString& where)
    {
        SCOPED_TRACE(where.toStdString());
        const QStringList shown = Extent();
        const QStringList fit = Fit();
        const QString path = folder.filePath(QStringLiteral("saved.kmf"));
        ASSERT_EQ(model->fileManager.SaveKmf(path).code, 0);
        Open(path, true);
        EXPECT_EQ(Extent(), shown) << "reopened with its graph";
        Open(path, false);
        EXPECT_EQ(Fit(), fit) << "its channels laid out anew";
    }

    // The user's zoom of the time axis (seconds after the first sample) with its cursors at
    // 07:19:37 and 07:40:26, the Y axis zoomed to 10 - 25 with its cursors at 15 and 20; then
    // saved, so that the document stands unchanged.
    void ZoomAndSave(double from, double to)
    {
        const double first = Channel(0)->GetTimeMin();
        XAxis()->SetDisplayRange(first + from, first + to);
        XAxis()->GetAxisCursor()->SetCursor1(first + 377);
        XAxis()->GetAxisCursor()->SetCursor2(first + 1626);
        YAxis(0)->SetDisplayRange(10, 25);
        YAxis(0)->GetAxisCursor()->SetCursor1(15);
        YAxis(0)->GetAxisCursor()->SetCursor2(20);
        ASSERT_EQ(model->fileManager.SaveKmf(folder.filePath(QStringLiteral("before.kmf"))).code, 0);
        ASSERT_FALSE(model->IsModified());
    }

    std::shared_ptr<AppCh> Channel(int index) const { return model->channels[std::size_t(index)]; }
    // A display time (ms) that many seconds after the first sample of the channel.
    std::int64_t After(int index, int seconds) const
    {
        return static_cast<std::int64_t>((Channel(index)->GetTimeMin() + seconds) * 1000.0);
    }
    void Execute(const std::shared_ptr<Cmd>& command) { model->ExecuteCmd(true, command); }

    QTemporaryDir folder;
};

TEST_F(ChannelExtentTest, FitPrintRangeAndStatisticsFollowEveryChangeOfTheData)
{
    struct Row {
        const char* name;
        std::function<void()> run;  // one undo step, on the file just opened
        const char* moved;          // the axes whose view the step changes: "X" the time axis, "Y" the Y axis
        // The time axis' zoom before the step, in seconds after the first sample: 07:14 - 07:28.
        std::pair<int, int> zoom{40, 880};
    };
    std::shared_ptr<Thinning> thinning;
    const auto expression = std::make_shared<PrmScaleExpr>();
    expression->name = QStringLiteral("offset");
    expression->inputSlope = QStringLiteral("2");
    expression->inputIntercept = QStringLiteral("-40");
    ASSERT_EQ(expression->Compute(), PrmScaleExpr::kComputed);
    expression->fromRecordedData = 1;  // as the program's list of definitions gives it
    // Where the steps change the data's extent, the axes take their automatic range, keep what
    // they show where it still fits and have their cursors at the new range's ends. An axis whose
    // range stays keeps its zoom and its cursors, also where the step re-ranges it: the first Y
    // axis of a time offset, the scale expression's Y axis (Shelf still spans the values), the
    // axes of a channel added or deleted.
    const std::vector<Row> rows{
        {"time offset of 600 s back",
         [&] { Execute(std::make_shared<McrChSetOffsetTime>(std::vector<McrChSetOffsetTime::Offset>{{0, -600000}})); },
         "X"},
        {"time offset of 3600 s forward",
         [&] { Execute(std::make_shared<McrChSetOffsetTime>(std::vector<McrChSetOffsetTime::Offset>{{0, 3600000}})); },
         "X"},
        {"data deleted after 07:35:00",
         [&] { Execute(std::make_shared<McrChDeleteData>(std::vector{1}, After(1, 1300), 0, 0)); }, "X"},
        {"data deleted before 07:16:00",
         [&] { Execute(std::make_shared<McrChDeleteData>(std::vector{0, 1}, After(0, 160), 0, 1)); }, "XY"},
        // Shelf's smallest value goes, its largest stays, and so do the first and last times.
        {"data of Shelf deleted after 07:16:00",
         [&] { Execute(std::make_shared<McrChDeleteData>(std::vector{0}, After(0, 160), 0, 0)); }, "Y"},
        {"data outside 07:14 - 07:28 deleted", [&] { Execute(std::make_shared<McrChDeleteOutsideData>(graph)); }, "X"},
        // Shelf's largest and smallest values and Door's largest go.
        {"data outside 07:17 - 07:35 deleted", [&] { Execute(std::make_shared<McrChDeleteOutsideData>(graph)); }, "XY",
         {220, 1300}},
        {"thinning",
         [&] {
             thinning = std::make_shared<Thinning>(0, 5, 0);
             ThinDataFunctor(thinning.get()).Run();
         },
         ""},
        {"thinning that deletes its source",
         [&] {
             thinning = std::make_shared<Thinning>(1, 20, 1);
             ThinDataFunctor(thinning.get()).Run();
         },
         ""},
        {"merging", [&] { Execute(std::make_shared<McrChMerge>(std::vector{0, 2}, 0, 0)); }, ""},
        {"merging that deletes its sources", [&] { Execute(std::make_shared<McrChMerge>(std::vector{0, 2}, 1, 0)); },
         ""},
        {"scale expression", [&] { Execute(std::make_shared<McrChSetScaleExpr>(std::vector{Channel(1)}, expression)); },
         ""},
        {"channel deletion", [&] { Execute(std::make_shared<McrChDelete>(std::vector{1})); }, "X"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const int undoRedo : {0, 1, 2}) {
            Open(kColdRoom, false);
            ASSERT_NO_FATAL_FAILURE(ZoomAndSave(row.zoom.first, row.zoom.second));
            const QStringList before = View();
            ASSERT_EQ(before.size(), 2);

            const std::size_t steps = model->history.GetCount();
            row.run();
            ASSERT_EQ(model->history.GetCount(), steps + 1);
            EXPECT_TRUE(model->IsModified());
            const QStringList after = View();
            ASSERT_EQ(after.size(), 2);
            for (const int axis : {0, 1})
                EXPECT_EQ(after[axis] != before[axis], QString::fromLatin1(row.moved).contains(QLatin1Char("XY"[axis])))
                    << before[axis].toStdString() << "\n" << after[axis].toStdString();
            if (undoRedo >= 1) {
                model->Undo();
                EXPECT_EQ(View(), before) << "undone";
                EXPECT_FALSE(model->IsModified()) << "undone";
            }
            if (undoRedo == 2) {
                model->Redo();
                EXPECT_EQ(View(), after) << "redone";
                EXPECT_TRUE(model->IsModified()) << "redone";
            }
            ExpectExtentOfTheSavedDocument(QStringList{"done", "undone", "redone"}[undoRedo]);
        }
    }
}

// Showing or hiding channels from the channel list: an axis whose channels' extent changes takes
// its automatic range, keeps what it showed where that still fits and has its cursors at the new
// range's ends; an axis whose range stays keeps its zoom and its cursors. Undo and redo give back
// the view of before and after with the changed mark; showing and hiding back to where it was,
// both undone, is the saved document again.
TEST_F(ChannelExtentTest, ShowingOrHidingChannelsMovesOnlyTheAxesWhoseRangeChanges)
{
    struct Row {
        const char* name;
        std::vector<int> positions;
        int visible;
        const char* moved;  // "X" the time axis, "Y" the Y axis
        bool doorHiddenFirst = false;
    };
    const std::vector<Row> rows{
        {"Shelf later hidden: Door spans the time, Shelf the values", {2}, 0, ""},
        {"Shelf later shown while shown", {2}, 1, ""},
        {"Door hidden", {1}, 0, "X"},
        {"Shelf hidden", {0}, 0, "Y"},
        {"Shelf and Door hidden", {0, 1}, 0, "XY"},
        {"Door shown again", {1}, 1, "X", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(kColdRoom, false);
        if (row.doorHiddenFirst)
            Execute(std::make_shared<McrChSetVisibleGraph>(std::vector{1}, 0));
        ASSERT_NO_FATAL_FAILURE(ZoomAndSave(40, 600));
        const QStringList before = View();
        const std::size_t steps = model->history.GetCount();

        Execute(std::make_shared<McrChSetVisibleGraph>(row.positions, row.visible));
        ASSERT_EQ(model->history.GetCount(), steps + 1);
        EXPECT_TRUE(model->IsModified());
        const QStringList after = View();
        const std::vector<std::shared_ptr<vngGraph::Axis>> axes = Axes();
        for (const int axis : {0, 1}) {
            const bool moved = QString::fromLatin1(row.moved).contains(QLatin1Char("XY"[axis]));
            if (!moved) {
                EXPECT_EQ(after[axis], before[axis]);
                continue;
            }
            const auto bar = axes[axis]->GetScrollBar();
            const auto cursor = axes[axis]->GetAxisCursor();
            const auto [minimum, maximum] = vngGraph::GraphStuff::CalcAutoRange(axes[axis]);
            EXPECT_EQ(bar->GetRangeMin(), minimum);
            EXPECT_EQ(bar->GetRangeMax(), maximum);
            EXPECT_NE(after[axis], before[axis]);
            EXPECT_EQ(cursor->GetCursor1(), minimum) << after[axis].toStdString();
            EXPECT_EQ(cursor->GetCursor2(), maximum) << after[axis].toStdString();
        }

        model->Undo();
        EXPECT_EQ(View(), before) << "undone";
        EXPECT_FALSE(model->IsModified()) << "undone";
        model->Redo();
        EXPECT_EQ(View(), after) << "redone";
        EXPECT_TRUE(model->IsModified()) << "redone";
    }

    Open(kColdRoom, false);
    ASSERT_NO_FATAL_FAILURE(ZoomAndSave(40, 600));
    const QStringList saved = View();
    for (const int visible : {0, 1}) {
        Execute(std::make_shared<McrChSetVisibleGraph>(std::vector{2}, visible));
        EXPECT_EQ(View(), saved) << visible;
    }
    for (int undo = 0; undo < 2; ++undo) {
        EXPECT_TRUE(model->IsModified()) << undo;
        model->Undo();
        EXPECT_EQ(View(), saved) << undo;
    }
    EXPECT_FALSE(model->IsModified());
}

// A zoom that holds every sample but not the whole range, which the automatic range pads to
// whole minutes (07:13 - 07:54): nothing lies outside, so deleting the data outside it keeps the
// zoom and the cursors, records no step and leaves the document unchanged.
TEST_F(ChannelExtentTest, NothingOutsideTheZoomChangesNothing)
{
    Open(kColdRoom, false);
    const double first = Channel(0)->GetTimeMin();
    const double last = Channel(1)->GetTimeMax();
    ASSERT_LT(XAxis()->GetScrollBar()->GetRangeMin(), first);
    ASSERT_GT(XAxis()->GetScrollBar()->GetRangeMax(), last);
    ASSERT_NO_FATAL_FAILURE(ZoomAndSave(0, last - first));
    const QStringList before = View();

    Execute(std::make_shared<McrChDeleteOutsideData>(graph));
    EXPECT_EQ(View(), before);
    EXPECT_EQ(model->history.GetCount(), 0u);
    EXPECT_FALSE(model->IsModified());
}

// The user's cursors and a range set by hand stay where they are while the data's extent along
// their axis stays.
TEST_F(ChannelExtentTest, OnlyAnAutomaticRangeWhoseDataExtentChangedFollows)
{
    Open(kColdRoom, false);
    const auto bar = XAxis()->GetScrollBar();
    const auto cursor = XAxis()->GetAxisCursor();
    const auto state = [&] {
        QStringList times;
        for (const double time : {bar->GetRangeMin(), bar->GetRangeMax(), cursor->GetCursor1(), cursor->GetCursor2()})
            times << QString::number(time, 'f', 3);
        return times;
    };
    cursor->SetCursor1(Channel(0)->GetTimeMin() + 60);
    cursor->SetCursor2(Channel(0)->GetTimeMin() + 240);
    const QStringList before = state();

    const auto expression = std::make_shared<PrmScaleExpr>();
    expression->inputSlope = QStringLiteral("10");
    expression->inputIntercept = QStringLiteral("0");
    ASSERT_EQ(expression->Compute(), PrmScaleExpr::kComputed);
    expression->fromRecordedData = 1;
    Execute(std::make_shared<McrChSetScaleExpr>(std::vector{Channel(1)}, expression));
    EXPECT_EQ(state(), before) << "new values, the same times";

    XAxis()->SetAutoRange(0);
    Execute(std::make_shared<McrChSetOffsetTime>(std::vector<McrChSetOffsetTime::Offset>{{0, -600000}}));
    EXPECT_EQ(state(), before) << "a range set by hand";
    XAxis()->SetAutoRange(1);
    model->Undo();
    EXPECT_EQ(state(), before) << "the undo gives back the extent the range has";
}

}  // namespace
