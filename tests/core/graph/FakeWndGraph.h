#pragma once

// A graph window for the tests: it records what the graph, its states and its events ask of it
// (cursors, capture, repaints, posted commands, hooks, events, timers), lets a test set the cursor
// position, Shift, the client rectangle and the clock, and fires timers by hand. Its command sink
// runs a command posted with execute set (Cmd::Do) and records every command.

#include "core/graph/Graph.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/WndGraphEventImpl.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vngGraphTest {

class FakeWndGraph : public vngGraph::IWndGraph {
public:
    struct Posted {
        std::shared_ptr<Cmd> command;
        bool execute = false;
    };
    struct Hook {
        std::string name;
        std::shared_ptr<void> object; // empty for hooks without an object
    };
    struct Timer {
        int period = 0;
        std::function<void()> onTimer;
        bool running = false;
    };

    std::shared_ptr<vngGraph::Graph> graph;

    std::vector<int> cursors;
    int captures = 0;
    int releases = 0;
    int invalidates = 0;
    int focuses = 0;
    std::vector<Posted> posted;
    std::vector<Hook> hooks;
    std::vector<std::pair<std::shared_ptr<vngGraph::WndGraphEventImpl>, bool>> events;
    std::map<UINT, Timer> timers;

    POINT cursor{};
    bool shift = false;
    RECT client{0, 0, 800, 500};
    std::int64_t clock = 0;
    QWidget* editorParent = nullptr;
    // SetEvent with start set runs the event (opening an editor needs editorParent).
    bool runEvents = false;

    ~FakeWndGraph() override
    {
        if (graph)
            LeaveGraph(*graph);
    }

    std::shared_ptr<vngGraph::Graph> GetGraph() const override { return graph; }
    void SetCursorKind(int kind) override { cursors.push_back(kind); }
    void SetCapture() override { ++captures; }
    void ReleaseCapture() override { ++releases; }
    void Invalidate() override { ++invalidates; }
    void SetFocus() override { ++focuses; }
    void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) override
    {
        if (execute)
            command->Do();
        posted.push_back({std::move(command), execute});
    }
    void OnShowPopupMenuLegend(std::shared_ptr<vngGraph::GraphLegend> o) override { Note("PopupMenuLegend", o); }
    void OnShowPopupMenuShape(std::shared_ptr<vngGraph::ShapeBase> o) override { Note("PopupMenuShape", o); }
    void OnShowPopupMenuAxisCursor(std::shared_ptr<vngGraph::AxisCursor> o) override { Note("PopupMenuAxisCursor", o); }
    void OnShowPopupMenuAxis(std::shared_ptr<vngGraph::Axis> o) override { Note("PopupMenuAxis", o); }
    void OnShowPopupMenuCh(std::shared_ptr<vngGraph::GCh> o) override { Note("PopupMenuCh", o); }
    void OnShowPopupMenuGraph() override { Note("PopupMenuGraph", nullptr); }
    void OnShowPropertyTitle(std::shared_ptr<vngGraph::GraphTitle> o) override { Note("PropertyTitle", o); }
    void OnShowPropertyLegend(std::shared_ptr<vngGraph::GraphLegend> o) override { Note("PropertyLegend", o); }
    void OnShowPropertyShape(std::shared_ptr<vngGraph::ShapeBase> o) override { Note("PropertyShape", o); }
    void OnShowPropertyAxis(std::shared_ptr<vngGraph::Axis> o) override { Note("PropertyAxis", o); }
    void OnShowPropertyCh(std::shared_ptr<vngGraph::GCh> o) override { Note("PropertyCh", o); }
    void OnShowProperty() override { Note("Property", nullptr); }
    void SetEvent(const std::shared_ptr<vngGraph::WndGraphEventImpl>& event, bool start) override
    {
        events.emplace_back(event, start);
        if (start && event && runEvents)
            event->Run();
    }
    POINT GetCursorPos() const override { return cursor; }
    POINT ScreenToClient(const POINT& p) const override { return POINT{p.x - 1000, p.y - 2000}; }
    RECT GetClientRect() const override { return client; }
    bool IsShiftDown() const override { return shift; }
    void SetTimer(UINT id, int periodMs, std::function<void()> onTimer) override
    {
        timers[id] = Timer{periodMs, std::move(onTimer), true};
    }
    void KillTimer(UINT id) override
    {
        if (const auto it = timers.find(id); it != timers.end())
            it->second.running = false;
    }
    std::int64_t GetClock() const override { return clock; }
    QWidget* GetEditorParent() override { return editorParent; }

    // Screen coordinates of a client point (ScreenToClient's inverse).
    static POINT ToScreen(const POINT& p) { return POINT{p.x + 1000, p.y + 2000}; }

    // Fires a running timer once; false when it does not run.
    bool FireTimer(UINT id)
    {
        const auto it = timers.find(id);
        if (it == timers.end() || !it->second.running)
            return false;
        const std::function<void()> onTimer = it->second.onTimer;
        onTimer();
        return true;
    }

    // Input as the window gives it, the cursor position following the mouse.
    void Move(POINT p) { cursor = p; OnMouseMove(p); }
    void Press(POINT p) { cursor = p; OnLButtonDown(p); }
    void Release(POINT p) { cursor = p; OnLButtonUp(p); }
    void Drag(POINT from, POINT to)
    {
        Press(from);
        Move(to);
        Release(to);
    }
    void RightClick(POINT p)
    {
        cursor = p;
        OnRButtonDown(p);
        OnRButtonUp(p);
    }
    void Wheel(POINT p, short delta) { cursor = p; OnMouseWheel(0, delta, ToScreen(p)); }

    // The names of the hooks called, in order.
    std::vector<std::string> HookNames() const
    {
        std::vector<std::string> names;
        for (const Hook& h : hooks)
            names.push_back(h.name);
        return names;
    }
    void ClearRecords()
    {
        cursors.clear();
        posted.clear();
        hooks.clear();
        events.clear();
        captures = releases = invalidates = focuses = 0;
    }

private:
    void Note(const char* name, std::shared_ptr<void> object) { hooks.push_back({name, std::move(object)}); }
};

} // namespace vngGraphTest
