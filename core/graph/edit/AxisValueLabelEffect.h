#pragma once

#include "core/graph/edit/Effect.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>

class CDC;

namespace vngGraph {

class GdiDrawRect;
class GlyphText;
class LabelFormat;

// The value labels that stand beside an axis' cursor strip or scroll bar while the pointer is on
// it: two texts in white on a grey-to-black box, placed by the concrete effect's layout at two
// anchors in graph coordinates. One text glyph draws both labels in turn, the second over the
// first.
class AxisValueLabelEffect : public Effect {
public:
    ~AxisValueLabelEffect() override;

    // Turns the values into the label texts; empty: no text.
    void SetLabelFormat(const std::shared_ptr<LabelFormat>& format) { m_format = format; }
    const std::shared_ptr<LabelFormat>& GetLabelFormat() const { return m_format; }
    // 0: the labels of an upright target stand to its left; other: to its right. A flat target
    // ignores it.
    void SetSide(BYTE side) { m_side = side; }
    BYTE GetSide() const { return m_side; }

    const QString& GetFirstText() const { return m_firstText; }
    const QString& GetSecondText() const { return m_secondText; }
    POINT GetFirstAnchor() const { return m_firstAnchor; }
    POINT GetSecondAnchor() const { return m_secondAnchor; }
    int GetShowFirst() const { return m_showFirst; }
    int GetShowSecond() const { return m_showSecond; }
    const std::shared_ptr<GlyphText>& GetTextGlyph() const { return m_text; }
    const std::shared_ptr<GdiDrawRect>& GetBox() const { return m_box; }

    // Each shown label: the text glyph at the anchor with the label's text, laid out when stale,
    // its box drawn, then the glyph painted.
    void Draw(CDC* dc) override;

protected:
    // The text glyph's font 14 pixels high in white; the box a grey-to-black gradation at 270
    // degrees with a white frame of width 1.
    AxisValueLabelEffect();

    // Called with a new target: when its parent is an axis, the label font becomes that of the
    // axis' tick labels, in white.
    void TakeFontOf(const Glyph& target);
    // The format's text for the value; empty without a format.
    QString Text(double value) const;
    // Padding and alignment of labels beside an upright target by the side; answers the anchors'
    // x (6 pixels left of the area, or right of it).
    int PlaceBesideUpright(const RECT& area);
    // Padding and alignment of labels centred under a flat target; answers the anchors' y.
    int PlaceUnderFlat(const RECT& area);
    // Stores the texts and the anchors, moved from the target's coordinates into the graph's.
    void SetLabels(const Glyph& target, const QString& first, POINT firstAnchor,
                   const QString& second, POINT secondAnchor);

    int m_showFirst = 1;
    int m_showSecond = 1;

private:
    void DrawLabel(CDC* dc, const QString& text, POINT anchor);

    std::shared_ptr<LabelFormat> m_format;
    BYTE m_side = 0;
    QString m_firstText;
    POINT m_firstAnchor{};
    QString m_secondText;
    POINT m_secondAnchor{};
    std::shared_ptr<GlyphText> m_text;
    std::shared_ptr<GdiDrawRect> m_box;
};

} // namespace vngGraph
