#pragma once

#include "core/graph/ChSampleRange.h"
#include "core/graph/GlyphInt.h"
#include "core/graph/PlotPoint.h"

#include <QString>

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class Axis;
class GdiDrawLineGraphGDIP;
class PlotGenerateLineGraph3;

// The glyph of one data channel in a graph: tied to one X axis and one Y axis, it turns the
// channel's samples into runs of pixel points through its plot generator and paints them through
// its line drawer. The glyph holds no samples: the data operations are pure, and the application's
// channel supplies them.
//
// The channel observes its axes (every range, scroll or scale change marks its plot stale with
// FlagRedrawPlot), its line drawer (0x42 on every change) and its plot generator. It holds its
// axes: a channel keeps the axes it is tied to, whoever else lets them go. The runs are rebuilt
// only by a Layout while the flag word holds FlagRedrawPlot; every paint in between reuses them.
//
// Threads: the graph lays its channels out in parallel, and the plot generator plots the parts of
// a long range in parallel. Layout writes only this channel's runs, generator and flag word, and
// the data operations it calls (GetDataRange, and ReadSamples of the range's source) must be safe
// to run on several threads at once.
class GCh : public GlyphInt {
public:
    // A position among a channel's samples, handed out by channel classes in pairs (the first
    // sample and the end) for callers that walk a channel one sample at a time. Owned through
    // std::shared_ptr.
    class DataIteratorImpl {
    public:
        virtual ~DataIteratorImpl();
        // Whether `other` stands at the same position; false for an iterator of another class.
        virtual bool Equals(const std::shared_ptr<DataIteratorImpl>& other) const = 0;
        // The sample at the current position.
        virtual ChSample& Get() = 0;
        virtual const ChSample& Get() const = 0;
        virtual std::shared_ptr<DataIteratorImpl> Clone() const = 0;
        // One position forward or back; std::out_of_range past either end.
        virtual void Next() = 0;
        virtual void Prev() = 0;

    protected:
        DataIteratorImpl() = default;
        DataIteratorImpl(const DataIteratorImpl&) = default;
        DataIteratorImpl& operator=(const DataIteratorImpl&) = default;
    };

    // No parent (the channel collection adopts the channel), no axes, a new line drawer and plot
    // generator that report to this channel, no runs.
    GCh();
    // Stops observing its axes, drawer and generator (they may outlive the channel).
    ~GCh() override;

    // From a GChMemento only, each part when present: the glyph part, then the axes named by
    // axis_x and axis_y in the parent graph's axis collection (an id that names no axis, 0 among
    // them, unties that side), then the line drawer. Throws std::logic_error, before anything
    // changes, when axis ids are present and the channel's parent is not a graph.
    void RestoreMemento(const Memento& memento) override;
    // A GChMemento with the glyph part, the axis ids in the parent graph (0 for a missing axis or
    // without a graph) and the line drawer's memento.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Rebuilds the runs through the plot generator when the flag word holds FlagRedrawPlot;
    // otherwise nothing. mode is not used.
    void Layout(int mode) override;
    // The line drawer paints the runs.
    void Draw(CDC* dc) override;

    // The channel's data, supplied by the channel class. Times are seconds since 1970-01-01
    // 00:00 UTC. The four range getters answer NoValue when the channel has no data.
    virtual double GetTimeMin() const = 0;
    virtual double GetTimeMax() const = 0;
    virtual double GetValueMin() const = 0;
    virtual double GetValueMax() const = 0;
    // Mean of the valid values; NoValue without any.
    virtual double GetValueAverage() const = 0;
    // The samples whose times lie from `from` to `to`, the start moved by `before` and the end by
    // `after` samples (negative = towards the front), clamped to the data, in time order
    // (ChSampleRange::Find gives these positions). A view, not a copy. Called by the plot
    // generator with (display min, display max, -1, 1) on layout threads, several channels at
    // once: it must change nothing.
    virtual ChSampleRange GetDataRange(double from, double to, int before, int after) const = 0;
    // "No.%d" of the channel's place in the application's list, or empty: the legend label of
    // label type 0.
    virtual QString GetNumberText() const = 0;
    // The channel's name: the legend label of the other label types.
    virtual QString GetNameText() const = 0;
    // The value as text with the channel's decimal places.
    virtual QString FormatValue(double value) const = 0;
    // The unit as the channel lists show it.
    virtual QString GetUnitLabel() const = 0;
    // The samples of a time range as GetDataRange gives them; the automatic axis range asks for
    // (0, DBL_MAX, 0, 0) and leaves out a channel whose range is empty.
    virtual ChSampleRange GetSamples(double from, double to, int before, int after) const = 0;

    std::shared_ptr<Axis> GetAxisX() const { return m_axisX; }
    std::shared_ptr<Axis> GetAxisY() const { return m_axisY; }
    // Nothing when the axis is the one held. Otherwise stops observing the old axis, keeps the new
    // one (empty unties the side), observes it and Invalidate (FlagLayout | FlagRedrawPlot).
    void SetAxisX(const std::shared_ptr<Axis>& axis);
    void SetAxisY(const std::shared_ptr<Axis>& axis);

    std::shared_ptr<GdiDrawLineGraphGDIP> GetLineGraph() const { return m_lineGraph; }
    std::shared_ptr<PlotGenerateLineGraph3> GetPlotGenerate() const { return m_plotGenerate; }
    // The runs of the last Layout.
    const PlotRuns& GetRuns() const { return m_runs; }

    // What lies under the point (channel coordinates) on a visible channel, over the runs whose x
    // extent reaches within 5 pixels of it: 2 a plot point within 3 pixels in x and y, 1 a point
    // within 3 pixels in x only (the first such point), 3 a segment of 5 pixels or longer within
    // 5 pixels (IsPointNearSegment), 0 nothing. hit (may be null) is cleared, then receives the
    // point for answers 2 and 1.
    int HitTestLine(const POINT& point, PlotPoint* hit) const;

private:
    void SetAxis(std::shared_ptr<Axis>& held, const std::shared_ptr<Axis>& axis);

    std::shared_ptr<Axis> m_axisX;
    std::shared_ptr<Axis> m_axisY;
    std::shared_ptr<GdiDrawLineGraphGDIP> m_lineGraph;
    std::shared_ptr<PlotGenerateLineGraph3> m_plotGenerate;
    PlotRuns m_runs;
};

} // namespace vngGraph
