/*
 * Lays out and draws the value labels of an axis. Layout runs in a fixed order: it generates main
 * and sub tick values over the scroll bar's ranges and turns them into pixel positions. It then
 * measures a label extent from the texts of the range ends and takes larger steps while the main
 * ticks sit too close for that extent. Finally it formats one label per main tick, thins labels
 * that still crowd and sets the drawer's alignment for the axis type. Draw writes the kept labels
 * beside the axis line, and the axis drawer reads the same tick positions.
 */
#include "core/graph/AxisLabels.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/LabelGenerate.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vngGraph {
namespace {

// The label drawer's alignment that puts a label beside the axis line; 0 for a type that is not
// laid out.
BYTE LabelAlignment(AxisType type)
{
    switch (type) {
    case Axis::TypeLeftY:
        return 0x42; // right, middle
    case Axis::TypeRightY:
        return 0x12; // left, middle
    case Axis::TypeValueX:
        return 0x24; // centre, bottom
    case Axis::TypeTimeX:
        return 0x21; // centre, top
    default:
        return 0;
    }
}

} // namespace

AxisLabels::AxisLabels(Axis* axis)
    : m_axis(axis)
{
    // Every step dereferences the axis, so a missing axis is refused at once with a serious error.
    if (axis == nullptr)
        throw SeriousError("AxisLabels", 24);
}

void AxisLabels::Layout()
{
    LabelGenerateParam param = Request();
    LayoutValues(param);
    LayoutPositions();
    // The extent must exist before the overlap test, which compares tick distances with it.
    LayoutExtent();
    TakeLargerStepsWhileOverlapping(param);
    // Labels are built only once the steps are final, from the values and positions that remain.
    LayoutLabels();
    LayoutAlignment();
}

LabelGenerateParam AxisLabels::Request() const
{
    const ScrollBar& bar = *m_axis->GetScrollBar();
    LabelGenerateParam param;
    param.scaleBand = m_axis->GetScaleBand();
    param.subscaleBand = m_axis->GetSubscaleBand();
    param.rangeMin = bar.GetRangeMin();
    param.rangeMax = bar.GetRangeMax();
    param.displayMin = bar.GetDisplayMin();
    param.displayMax = bar.GetDisplayMax();
    return param;
}

void AxisLabels::LayoutValues(const LabelGenerateParam& param)
{
    m_mainValues.clear();
    m_subValues.clear();
    m_axis->GetLabelGenerate()->Generate(param, m_mainValues, m_subValues);
}

void AxisLabels::TakeLargerStepsWhileOverlapping(LabelGenerateParam param)
{
    // Labels of the extent's size, centred on their ticks, keep at least the inset apart.
    const int distance = (Axis::IsXType(m_axis->GetType()) ? m_labelWidth : m_labelHeight) + LabelInset;
    // Differences are taken in long long so that far-apart positions cannot overflow; labels 40
    // pixels high on a Y axis need main ticks at least 40 plus the inset apart.
    const auto overlapping = [this, distance] {
        return std::adjacent_find(m_mainPositions.begin(), m_mainPositions.end(), [distance](int a, int b) {
                   return std::abs(static_cast<long long>(b) - a) < distance;
               }) != m_mainPositions.end();
    };
    const LabelGenerate& generator = *m_axis->GetLabelGenerate();
    std::vector<double> mainValues;
    std::vector<double> subValues;
    // param is this method's own copy, and the loop ends once no neighbours overlap or the
    // generator reports no larger step, leaving the last ticks in place.
    while (overlapping() && generator.TakeLargerStep(param)) {
        generator.Generate(param, mainValues, subValues);
        // A step that leaves no tick to label would take the last label away.
        if (mainValues.empty())
            return;
        m_mainValues.swap(mainValues);
        m_subValues.swap(subValues);
        LayoutPositions();
    }
}

void AxisLabels::LayoutPositions()
{
    const double displayMin = m_axis->GetScrollBar()->GetDisplayMin();
    const double scale = m_axis->GetScale();
    const int length = m_axis->GetLength();
    const auto convert = [&](const std::vector<double>& values, std::vector<int>& positions) {
        positions.clear();
        for (const double v : values)
            positions.push_back(PixelMath::ValueToPixel(v, displayMin, scale));
        // Only the last position is clamped, so a tick that rounds to the axis length lands on its
        // last pixel: with length 200, 200 becomes 199.
        if (!positions.empty() && positions.back() >= length)
            positions.back() = length - 1;
    };
    convert(m_mainValues, m_mainPositions);
    convert(m_subValues, m_subPositions);
}

void AxisLabels::LayoutExtent()
{
    // Measured on the texts of the whole range's ends, not on the visible labels, so that the
    // extent stays put while the user scrolls.
    GlyphText scratch(nullptr);
    scratch.SetDrawer(m_axis->GetLabelDrawStr());
    if (Axis::IsXType(m_axis->GetType()))
        scratch.SetPadding(0, LabelInset, 0, LabelInset);
    else
        scratch.SetPadding(LabelInset, 0, LabelInset, 0);

    const ScrollBar& bar = *m_axis->GetScrollBar();
    const LabelFormat& format = *m_axis->GetLabelFormat();
    scratch.SetText(format.Format(bar.GetRangeMax()));
    scratch.LayoutIfStale(0);
    const int maxWidth = scratch.GetWidth();
    const int maxHeight = scratch.GetHeight();
    scratch.SetText(format.Format(bar.GetRangeMin()));
    scratch.LayoutIfStale(0);
    m_labelWidth = std::max(maxWidth, scratch.GetWidth());
    m_labelHeight = std::max(maxHeight, scratch.GetHeight());
}

void AxisLabels::LayoutLabels()
{
    // Each label takes the position at the same index as its value.
    if (m_mainValues.size() != m_mainPositions.size())
        throw SeriousError("AxisLabels", 145);

    m_labels.clear();
    const LabelFormat& format = *m_axis->GetLabelFormat();
    for (std::size_t i = 0; i < m_mainValues.size(); ++i)
        m_labels.push_back(Label{m_mainPositions[i], format.Format(m_mainValues[i])});
    if (m_labels.size() < 2)
        return;
    // Reversed so the labels run from the largest position to the smallest, which Thin relies on
    // when it compares the first two.
    if (m_labels.front().position < m_labels.back().position)
        std::reverse(m_labels.begin(), m_labels.end());

    // Thinning uses the extent less the inset, a looser distance than the extent plus the inset
    // that triggered larger steps.
    const int spacing =
        (Axis::IsXType(m_axis->GetType()) ? m_labelWidth : m_labelHeight) - LabelInset;
    Thin(m_labels, spacing, m_axis->GetLength());
}

void AxisLabels::Thin(std::vector<Label>& labels, int spacing, int length)
{
    if (labels.size() < 2)
        return;
    // An axis shorter than two spacings keeps only the last label, the one at the smallest
    // position.
    if (static_cast<long long>(length) < 2LL * spacing) {
        labels.erase(labels.begin(), labels.end() - 1);
        return;
    }
    // Each pass keeps the last label and drops about half of the others, so the loop ends.
    while (labels.size() >= 2 && labels[0].position - labels[1].position < spacing) {
        // Only the first two labels are compared on each pass. Starting at 0 for an odd count and
        // at 1 for an even one always keeps the last index: 5 labels keep 0, 2 and 4, while 4
        // labels keep 1 and 3.
        const std::size_t first = labels.size() % 2 == 1 ? 0 : 1;
        std::size_t kept = 0;
        for (std::size_t i = first; i < labels.size(); i += 2, ++kept)
            if (i != kept)
                labels[kept] = std::move(labels[i]);
        labels.resize(kept);
    }
}

void AxisLabels::LayoutAlignment()
{
    const BYTE alignment = LabelAlignment(m_axis->GetType());
    if (alignment != 0)
        m_axis->GetLabelDrawStr()->SetAlignment(alignment);
}

void AxisLabels::Draw(CDC* dc) const
{
    GdiDrawStr& drawer = *m_axis->GetLabelDrawStr();
    const int g = m_axis->GetTitleGap();
    const AxisType type = m_axis->GetType();
    for (const Label& label : m_labels) {
        const int p = label.position;
        switch (type) {
        case Axis::TypeLeftY:
            // Positions grow upwards, so y is -p. Labels sit the inset plus the title gap away
            // from the line, on the negative side for left Y and value X axes and on the positive
            // side for the others.
            drawer.DrawAt(dc, label.text, -LabelInset - g, -p);
            break;
        case Axis::TypeRightY:
            drawer.DrawAt(dc, label.text, g + LabelInset, -p);
            break;
        case Axis::TypeValueX:
            drawer.DrawAt(dc, label.text, p, -LabelInset - g);
            break;
        case Axis::TypeTimeX:
            drawer.DrawAt(dc, label.text, p, g + LabelInset);
            break;
        default:
            // Any other axis type draws no labels at all.
            return;
        }
    }
}

} // namespace vngGraph
