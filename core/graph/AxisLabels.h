#pragma once

#include <QString>

#include <vector>

class CDC;

namespace vngGraph {

class Axis;
struct LabelGenerateParam;

// The tick values of an axis turned into pixel positions, label texts and a label extent, with
// the labels thinned so that they do not overlap. Positions are pixel offsets from the axis'
// origin along the axis: to the right on X axes, upwards on Y axes (drawn at y = -position).
//
// The axis drawer reads the main and sub positions (every tick is drawn), the scale lines read
// the labels (grid lines only where a label stays), the axis reads the extent. All of it stays as
// the last Layout left it.
class AxisLabels {
public:
    struct Label {
        int position = 0;
        QString text;
    };

    // Gap in pixels between a label's box and the axis line, beside the axis' label gap.
    static constexpr int LabelInset = 4;

    // axis: the owning axis (not owned); null raises SeriousError ("AxisLabels", 24). Everything
    // empty, extent 0 x 0.
    explicit AxisLabels(Axis* axis);

    AxisLabels(const AxisLabels&) = delete;
    AxisLabels& operator=(const AxisLabels&) = delete;

    // Runs after the axis has its length and scale: asks the axis' label generator for the main
    // and sub values of the scroll bar's ranges, converts them to positions (a last position at or
    // beyond the length becomes length - 1), measures the label extent on the texts of the whole
    // range's minimum and maximum, takes the generator's larger steps while labels of that extent
    // would overlap, builds and thins the labels and sets the label drawer's alignment for the
    // axis type.
    void Layout();
    // Each label's text through the label drawer, anchored beside the axis line at its position
    // by the axis type and the axis' label gap.
    void Draw(CDC* dc) const;

    int GetLabelWidth() const { return m_labelWidth; }
    int GetLabelHeight() const { return m_labelHeight; }
    const std::vector<double>& GetMainValues() const { return m_mainValues; }
    const std::vector<double>& GetSubValues() const { return m_subValues; }
    const std::vector<int>& GetMainPositions() const { return m_mainPositions; }
    const std::vector<int>& GetSubPositions() const { return m_subPositions; }
    // Ordered from the highest position to the lowest.
    const std::vector<Label>& GetLabels() const { return m_labels; }

    // Thins labels ordered from the highest position to the lowest, for a spacing in pixels on an
    // axis of the given length. An axis shorter than twice the spacing keeps only the lowest
    // label; otherwise, while the first two lie closer than the spacing, every other label goes
    // (an odd count keeps the even indices, an even count the odd ones), so the lowest label
    // always stays.
    static void Thin(std::vector<Label>& labels, int spacing, int length);

private:
    // What the axis asks its generator for: its bands and its scroll bar's ranges.
    LabelGenerateParam Request() const;
    void LayoutValues(const LabelGenerateParam& param);
    // While two labels would overlap, the generator's next larger step replaces the values and
    // positions, as long as it has one and it leaves a tick to label.
    void TakeLargerStepsWhileOverlapping(LabelGenerateParam param);
    void LayoutPositions();
    void LayoutExtent();
    void LayoutLabels();
    void LayoutAlignment();

    Axis* m_axis;
    int m_labelWidth = 0;
    int m_labelHeight = 0;
    std::vector<double> m_mainValues;
    std::vector<double> m_subValues;
    std::vector<int> m_mainPositions;
    std::vector<int> m_subPositions;
    std::vector<Label> m_labels;
};

} // namespace vngGraph
