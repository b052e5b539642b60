#pragma once

#include "core/graph/GlyphInt.h"

#include <cstdint>
#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class AxisCursor;
class AxisDrawer;
class AxisLabels;
class AxisTitle;
class AxisUnit;
class GdiDrawStr;
class LabelFormat;
class LabelFormatValue;
class LabelGenerate;
class ScrollBar;

// Axis type byte, as the axis stores it and its memento writes it.
using AxisType = std::uint8_t;

// The glyph of one axis of a graph: a value axis left (type 1) or right (type 2) of the plot, a
// value X axis above it (type 4) or a time X axis below it (type 8). It owns its title and unit
// captions, its cursor pair, its scroll bar (which holds the whole range and the displayed range),
// its tick drawer, its tick labels with their generator, format and text drawer, and lays them out
// around its own origin.
//
// The axis line runs from the origin: a vertical axis covers y = 1 - length .. 0, a horizontal one
// x = 0 .. length - 1. A value v lies at pixel offset floor((v - display min) / scale + 1e-6) along
// the axis (upwards on vertical axes), computed through PixelMath::ValueToPixel; positions have no
// start or end margin.
//
// The axis is the first observer of every part it owns and detaches itself from them when it is
// destroyed.
class Axis : public GlyphInt {
public:
    static constexpr AxisType TypeLeftY = 1;
    static constexpr AxisType TypeRightY = 2;
    static constexpr AxisType TypeValueX = 4;
    static constexpr AxisType TypeTimeX = 8;

    // Thickness in pixels of the scroll bar and of the cursor strip.
    static constexpr int StripThickness = 16;

    // Cursor and scroll bar of a type without any of the bits 0x1C stand upright.
    static constexpr bool HasVerticalParts(AxisType type) { return (type & 0x1C) == 0; }
    // A type with one of the bits 0x1C (time or value X) is an X axis; any other a Y axis.
    static constexpr bool IsXType(AxisType type) { return (type & 0x1C) != 0; }
    // A type with one of the bits 0x23 is laid out and drawn as a vertical axis.
    static constexpr bool IsVerticalType(AxisType type) { return (type & 0x23) != 0; }

    // type: any byte; only 1, 2, 4 and 8 are laid out. parent: the first observer (not owned; null
    // until a collection adopts the axis). Builds the parts with the axis as their first observer:
    // hidden title, cursor and scroll bar upright for Y types, scroll bar in view mode 2, whole and
    // displayed range -50 .. 100, a value label generator, a value label format with 1 decimal
    // place, white label text.
    explicit Axis(AxisType type, Observer* parent = nullptr);
    ~Axis() override;

    // When the sender is the scroll bar and its flag word holds FlagRedrawPlot, the cursor's
    // displayed range follows the scroll bar's; then Invalidate (flags) in every case.
    void Update(Sender* sender, std::uint32_t flags) override;

    // From an AxisMemento only, each part when present (see the memento); becoming a time axis
    // (type bit 0x8) from another type installs a time generator and a date-time format. The axis
    // itself issues no Invalidate: its parts notify as their setters do. Any other memento changes
    // nothing.
    void RestoreMemento(const Memento& memento) override;
    // A new AxisMemento: glyph part, type, title, label drawer, scroll bar, cursor, auto_range,
    // label format (absent for a format without memento), drawer, scale_band, subscale_band, unit.
    std::shared_ptr<Memento> CreateMemento() const override;

    // mode is not used. Updates the scale; a hidden axis gets the area (0, 0, 0, 0); otherwise
    // lays out and places title, scroll bar, cursor, labels and unit and stores the area that
    // encloses them, setting FlagRedrawPlot when the area changed.
    void Layout(int mode) override;
    // Paints title, ticks, cursor, scroll bar, tick labels and unit, in this order.
    void Draw(CDC* dc) override;

    // The title's text alignment and rotation by type, then its stale-layout step.
    virtual void LayoutTitle();
    // The tick labels for the present range; copies their extent into labels width and height.
    virtual void LayoutLabels();
    // Orientation and area (0, 0, 16, length) or (0, 0, length, 16) of the scroll bar and of the
    // cursor strip, then their stale-layout steps.
    virtual void LayoutScrollBar();
    virtual void LayoutAxisCursor();
    // scale = (display max - display min of the scroll bar) / length. Length 0 gives an infinite or
    // NaN scale, which the pixel conversions saturate.
    virtual void UpdateScale();

    AxisType GetType() const { return m_type; }
    // Nothing when unchanged. Otherwise stores the type, turns the cursor (Invalidate (0x4) on a
    // change) and the scroll bar (Invalidate (0x44) on a change) upright or flat for it, sets all
    // four margins to 0 and Invalidate (FlagLayout). Collections call it when they adopt or move
    // an axis.
    void SetType(AxisType type);
    // The same operation under the name the axis collection uses.
    void SetKind(AxisType type) { SetType(type); }

    // Whole range and displayed range of scroll bar and cursor become (min(a, b), max(a, b));
    // cursor A goes to a and cursor B to b (clamped into the range); then UpdateScale.
    void SetRange(double a, double b);
    // Shows [lo, hi], kept at least the minimum span wide and inside the whole range, on the
    // scroll bar and the cursor; then UpdateScale.
    void SetDisplayRange(double lo, double hi);

    // generator / format: not null (SeriousError "Axis" 437 / 460, the axis unchanged). The held
    // object changes nothing. Otherwise the axis stops observing the old one, observes the new one
    // and Invalidate (FlagLayout).
    void SetLabelGenerate(const std::shared_ptr<LabelGenerate>& generator);
    void SetLabelFormat(const std::shared_ptr<LabelFormat>& format);

    // point: in the axis' coordinates (the axis' own origin already subtracted). 2 scroll bar
    // (when visible), 1 cursor strip (when visible), 3 the axis' area, 0 nothing.
    int HitTestPart(const POINT& point) const;

    std::shared_ptr<AxisTitle> GetAxisTitle() const { return m_title; }
    std::shared_ptr<AxisCursor> GetAxisCursor() const { return m_cursor; }
    std::shared_ptr<ScrollBar> GetScrollBar() const { return m_scrollBar; }
    std::shared_ptr<AxisUnit> GetUnit() const { return m_unit; }
    std::shared_ptr<LabelGenerate> GetLabelGenerate() const { return m_labelGenerate; }
    std::shared_ptr<LabelFormat> GetLabelFormat() const { return m_labelFormat; }
    // The label format when it is a LabelFormatValue; empty otherwise (time axes).
    std::shared_ptr<LabelFormatValue> GetLabelFormatValue() const;
    std::shared_ptr<GdiDrawStr> GetLabelDrawStr() const { return m_labelFont; }
    std::shared_ptr<AxisLabels> GetAxisLabels() const { return m_labels; }
    std::shared_ptr<AxisDrawer> GetAxisDrawer() const { return m_drawer; }

    // Fixed main and sub tick steps; 0 = automatic (on time axes a time-step level as a double).
    double GetScaleBand() const { return m_scaleBand; }
    // Stores a different band and Invalidate (0x44).
    void SetScaleBand(double band);
    double GetSubscaleBand() const { return m_subscaleBand; }
    // Stores a different band and Invalidate (FlagLayout).
    void SetSubscaleBand(double band);

    // Nonzero: the range follows the data.
    int GetAutoRange() const { return m_autoRange; }
    // Stores a different flag and Invalidate (FlagLayout).
    void SetAutoRange(int autoRange);

    // Pixels between the tick labels and the title (and between the axis line and the labels).
    int GetTitleGap() const { return m_titleGap; }
    // Pixels along the axis line.
    int GetLength() const { return m_length; }
    // Nothing unless the length differs and is greater than 0; then stores it, UpdateScale and
    // Invalidate (0x44).
    void SetLength(int length);
    // Smallest displayed span.
    double GetMinimumSpan() const { return m_minimumSpan; }
    // Stores the span only; the caller invalidates the axis.
    void SetMinimumSpan(double span) { m_minimumSpan = span; }
    // Value units per pixel, from the last UpdateScale.
    double GetScale() const { return m_scale; }
    // Extent of the tick labels from the last LayoutLabels.
    int GetLabelsWidth() const { return m_labelsWidth; }
    int GetLabelsHeight() const { return m_labelsHeight; }

private:
    // Replaces the generator or format without the null check.
    template <class T>
    void ReplacePart(std::shared_ptr<T>& held, const std::shared_ptr<T>& next);
    // Turns the scroll bar and the cursor upright or flat; each notifies on a change only.
    void OrientScrollBar(bool vertical);
    void OrientCursor(bool vertical);

    AxisType m_type;
    std::shared_ptr<AxisTitle> m_title;
    std::shared_ptr<AxisCursor> m_cursor;
    std::shared_ptr<ScrollBar> m_scrollBar;
    std::shared_ptr<AxisUnit> m_unit;
    std::shared_ptr<LabelGenerate> m_labelGenerate;
    std::shared_ptr<LabelFormat> m_labelFormat;
    std::shared_ptr<GdiDrawStr> m_labelFont;
    std::shared_ptr<AxisLabels> m_labels;
    std::shared_ptr<AxisDrawer> m_drawer;
    double m_scaleBand = 0.0;
    double m_subscaleBand = 0.0;
    int m_titleGap = 5;
    int m_length = 33;
    int m_autoRange = 1;
    double m_minimumSpan = 1e-9;
    double m_scale = 0.0;
    int m_labelsWidth = 0;
    int m_labelsHeight = 0;
};

} // namespace vngGraph
