#pragma once

// The application as the commands see it: an initialised application state with a graph in memory
// (a time X axis, no Y axis), channels built in code, the memo and property panes and the pane
// refreshes recorded, and a harness that runs a command with ExecuteCmd and checks it after do,
// undo and redo.

#include "AppCoreFixture.h"
#include "RecordingRefresh.h"

#include "app/core/AppCh.h"
#include "app/core/IMemoEditor.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class Cmd;
class Mcr;

namespace vngGraph {
class Axis;
class ShapeBase;
}

namespace appcoretest {

// The recording services with a memo pane (main memo read-only while nothing is loaded, further
// tabs), the property pane's operations and the date labels recorded in `calls`.
class PaneServices : public RecordingServices {
public:
    struct Tab {
        QString label;
        QString text;
    };

    bool HasMemoPane() override { return memoPane; }
    bool HasTab(const QString& label, const QString& text) override { return FindTabIndex(label, text) >= 0; }
    int FindTabIndex(const QString& label, const QString& text) override;
    void AddTab(const QString& label, const QString& text) override;
    void RemoveTab(int index) override;
    void RemoveExtraTabs() override;
    void MergeMemoTabs(const QString& docName) override { calls << "MergeMemoTabs " + docName; }
    int GetActiveTab() override { return activeTab; }
    void SetActiveTab(int index) override { activeTab = index; }
    QString GetMainMemoLabel() override { return tabs[0].label; }
    void SetMainMemoLabel(const QString& label) override { tabs[0].label = label; }
    QString GetMainMemoText() override { return tabs[0].text; }
    void SetMainMemoText(const QString& text) override { tabs[0].text = text; }
    bool IsMainMemoReadOnly() override { return mainReadOnly; }
    void SetMainMemoReadOnly(bool readOnly) override { mainReadOnly = readOnly; }
    void CloseObjectWindow() override { calls << "CloseObjectWindow"; }
    void ShowGrid() override { calls << "ShowGrid"; }
    // "ShowChannels" and the channels' names.
    void ShowChannels(const std::vector<std::shared_ptr<AppCh>>& channels) override;
    void ShowPane(bool show, bool, bool activate) override
    {
        calls << QStringLiteral("ShowPane %1 %2").arg(show).arg(activate);
    }
    void NotifyDateFormatChanged() override { calls << "NotifyDateFormatChanged"; }
    void RefreshFrame() override { calls << "RefreshFrame"; }

    bool memoPane = true;
    std::vector<Tab> tabs{Tab{}};  // [0] the main memo
    int activeTab = 0;
    bool mainReadOnly = true;
    QStringList calls;
};

// A memo editor that keeps its text and caret.
class MemoEditor : public IMemoEditor {
public:
    void SetText(const QString& value) override { text = value; }
    void SetCaret(int position) override { caret = position; }
    void ScrollCaretIntoView() override { ++scrolls; }

    QString text;
    int caret = 0;
    int scrolls = 0;
};

// One sample block: first time (ms UTC), interval (ms), values.
struct Block {
    std::int64_t first;
    std::int64_t interval;
    std::vector<double> values;
};

class CommandFixture : public AppCoreFixture {
protected:
    CommandFixture();
    ~CommandFixture() override;

    // A new application state initialised from a start-up parameter file with `content` (themes).
    void Restart(const QByteArray& content);

    // A channel of logger "L" and channel name `name`, of the device type, recorded in Tokyo time
    // (time difference +9 h) over the blocks; made as the loader makes it, not yet listed.
    static std::shared_ptr<AppCh> MakeChannel(const QString& name, int type, std::vector<Block> blocks);
    // MakeChannel with one block of `count` samples 0, 1, 2 ... a minute apart from `first`.
    static std::shared_ptr<AppCh> MakeMinutes(const QString& name, int type, std::int64_t first, int count);
    // Adds the channels to the application as a load does (one command) and clears the history.
    void Load(const std::vector<std::shared_ptr<AppCh>>& channels);
    // Loads n channels "c0" .. "c(n-1)" of temperature (type 13) a minute apart each.
    void LoadChannels(int n);
    std::shared_ptr<vngGraph::ShapeBase> AddLine(const std::shared_ptr<vngGraph::Axis>& axisY);

    // Shows the middle half of the axis' whole range and puts its cursors A and B at a third from
    // either end, as a user's zoom and cursor drags leave them (nothing recorded).
    static void ZoomWithCursors(const std::shared_ptr<vngGraph::Axis>& axis);
    std::shared_ptr<vngGraph::Axis> YAxis(int index) const;  // left Y first, then right Y
    std::shared_ptr<vngGraph::Axis> XAxis() const;
    QStringList ChannelNames() const;       // the application's list
    QStringList GraphChannelNames() const;  // the graph's list
    int AxisId(const std::shared_ptr<vngGraph::Axis>& axis) const;

    // Everything a command may change: channels (with their ties, flags, data and conversions),
    // axes (with their ranges and cursors), shapes, title and legend, the settings records and the
    // memo pane.
    QStringList Describe() const;

    // What a command must show.
    struct Expect {
        Expect(QStringList steps = {}, bool recorded = true, QStringList undoSteps = {})
            : steps(std::move(steps)), recorded(recorded), undoSteps(std::move(undoSteps))
        {
        }

        QStringList steps;      // refresh steps of the first execute
        bool recorded;          // one more history entry
        QStringList undoSteps;  // of the undo and the redo; empty: the same as `steps`
    };
    // Runs the command with ExecuteCmd (doIt true), then undo and redo: checks the steps, that the
    // history grew by one exactly when `recorded`, that the undo gives back the state from before
    // and the redo the state after the first execute. `check` runs after the first execute.
    void Run(const std::shared_ptr<Cmd>& command, const Expect& expect,
             const std::function<void()>& check = {});

    // A composite command to Run: what it must show, the names of its parts, a further check after
    // the first execute (may be empty).
    struct CompositeRow {
        const char* name;
        std::function<std::shared_ptr<Mcr>()> make;
        Expect expect;
        QStringList parts;
        std::function<void()> check;
    };
    // Runs each row's command and undoes back to the start before the next row.
    void RunRows(const std::vector<CompositeRow>& rows);
    // Undoes every step of the history.
    void UndoToStart();
    // The names of a composite command's parts, in order.
    static QStringList PartNames(const Mcr& composite);

    std::shared_ptr<vngGraph::Graph> graph;
    PaneServices panes;
    RecordingRefresh refresh;
};

}  // namespace appcoretest
