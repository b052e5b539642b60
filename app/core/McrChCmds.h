#pragma once

#include "app/core/Mcr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AppCh;

namespace vngGraph {
class Axis;
class GCh;
class Graph;
}

// The composites of the channel list: which channels exist, in which order, on which Y axis, shown
// in the graph or the data table, and which samples they keep.

// Deletes the channels at the positions; the axes that lose channels take their automatic range.
class McrChDelete : public Mcr {
public:
    // positions: any order (kept ascending).
    explicit McrChDelete(std::vector<int> positions);
    ~McrChDelete() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<int> m_positions;
};

// Moves the channel at `from` in front of the channel now at `to` (`to` at or beyond the length:
// to the end), in the application's list and in the graph's.
class McrChReplace : public Mcr {
public:
    McrChReplace(int from, int to);
    ~McrChReplace() override;

    // False when the channel would stay where it is (`to` is `from` or `from` + 1), when `from` is
    // negative or not a position of the list at the first Do, or `to` is negative: such a move is
    // never done nor recorded. Once done, a move stays effective whatever the list becomes.
    bool IsEffective() const override;
    void Prepare() override;
    void OnAfterChange() override;

private:
    // The place the moved channel takes in a list of `length` entries.
    int Destination(int length) const;

    int m_from;
    int m_to;
};

// Ties channels to another Y axis: a new one that the first function makes (it is added to the
// graph and named with the first channel's unit), else the one the second function names. Every
// automatic-range axis that loses or gains a channel then takes its automatic range.
class McrChSetAxisY : public Mcr {
public:
    using GraphAxis = std::pair<std::shared_ptr<vngGraph::Graph>, std::shared_ptr<vngGraph::Axis>>;
    using AxisFunction = std::function<GraphAxis()>;

    // newAxis: (graph, a new Y axis) or a pair of empty references. existingAxis: called only when
    // newAxis gives no axis; (graph, an axis of the graph).
    McrChSetAxisY(std::vector<std::shared_ptr<AppCh>> channels, AxisFunction newAxis, AxisFunction existingAxis);
    ~McrChSetAxisY() override;

    // SeriousError ("Cmd\McrChSetAxisY", 40) when neither function gives an axis.
    void Prepare() override;
    void OnAfterChange() override;

private:
    AxisFunction m_newAxis;
    AxisFunction m_existingAxis;
    std::vector<std::shared_ptr<AppCh>> m_channels;
};

// Shows (1) or hides (0) the channels at positions of the graph's list, keeping what the axes
// show; a hidden Y axis of one of them is shown first.
class McrChSetVisibleGraph : public Mcr {
public:
    McrChSetVisibleGraph(std::vector<int> positions, int visible);
    ~McrChSetVisibleGraph() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<int> m_positions;
    int m_visible;
};

// Deletes the samples of the channels at the positions before or after one time (see
// CmdAppDeleteChData); the automatic-range axes whose channels' extent changed take their
// automatic range (Mcr::FollowDataExtent).
class McrChDeleteData : public Mcr {
public:
    // SeriousError ("Cmd\McrChDeleteData", 29) for an empty position list.
    McrChDeleteData(std::vector<int> positions, std::int64_t cutTime, int daylight, int before);
    ~McrChDeleteData() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<int> m_positions;
    std::int64_t m_cutTime;
    int m_daylight;
    int m_before;
};

// Moves channels in time, each by its own offset; the automatic-range axes whose channels' extent
// changed take their automatic range (Mcr::FollowDataExtent), and then the first Y axis takes its
// automatic range when it has automatic range and another range, in the same undo step; with its
// automatic range already it keeps what it shows and its cursors.
class McrChSetOffsetTime : public Mcr {
public:
    struct Offset {
        int index;            // position in the channel list
        std::int64_t offset;  // milliseconds
    };

    explicit McrChSetOffsetTime(std::vector<Offset> offsets);
    ~McrChSetOffsetTime() override;

    void Prepare() override;
    void Finish() override;
    void OnAfterChange() override;

private:
    std::vector<Offset> m_offsets;
};

// Shows the whole range of the channel's X and Y axes.
class McrFitCh : public Mcr {
public:
    explicit McrFitCh(std::shared_ptr<vngGraph::GCh> channel);
    ~McrFitCh() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::GCh> m_channel;
};

// Shows (nonzero) or hides (0) the channels at the positions in the data table; the undo gives
// every channel of the list its former flag back.
class McrChSetVisibleDataTable : public Mcr {
public:
    McrChSetVisibleDataTable(std::vector<int> positions, int visible);
    ~McrChSetVisibleDataTable() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<int> m_positions;
    std::vector<int> m_savedFlags;  // by position in the channel list
    int m_visible;
};
