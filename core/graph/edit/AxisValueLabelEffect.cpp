/*
 * Draws up to two value labels beside a target glyph, each as white text in a filled, framed box.
 * The text glyph and the box drawer are built once with a fixed style, and TakeFontOf can copy the
 * font of the owning axis' tick labels. Callers pick a side with the placement helpers, which set
 * padding and alignment and return the coordinate to anchor at. They then store texts and anchors
 * with SetLabels before Draw.
 */
#include "core/graph/edit/AxisValueLabelEffect.h"

#include "core/graph/Axis.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kFontHeight = 14;
constexpr int kGap = 6; // pixels between the target and its labels

} // namespace

AxisValueLabelEffect::AxisValueLabelEffect()
    : m_text(std::make_shared<GlyphText>(nullptr))
    , m_box(std::make_shared<GdiDrawRect>(nullptr))
{
    GdiDrawStr& font = *m_text->GetDrawer();
    // SetFontSize reports whether the size changed, and the font is rebuilt only in that case.
    if (font.SetFontSize(kFontHeight))
        font.RecreateFont();
    font.SetTextColor(kWhite);
    m_box->SetBackColors(0x808080, 0x000000);
    m_box->SetBackAngle(270);
    m_box->SetFrameColor(kWhite);
}

AxisValueLabelEffect::~AxisValueLabelEffect() = default;

void AxisValueLabelEffect::TakeFontOf(const Glyph& target)
{
    const auto* axis = dynamic_cast<const Axis*>(target.GetParent());
    // A target not owned by an axis, or an axis without a label drawer, keeps the current font.
    if (axis == nullptr || !axis->GetLabelDrawStr())
        return;
    GdiDrawStr& font = *m_text->GetDrawer();
    font.RestoreFromMemento(*axis->GetLabelDrawStr()->CreateMemento());
    // The memento also copies the label drawer's colour, so white is set again afterwards.
    font.SetTextColor(kWhite);
}

QString AxisValueLabelEffect::Text(double value) const
{
    // Without a label format the text is empty.
    return m_format ? m_format->Format(value) : QString();
}

int AxisValueLabelEffect::PlaceBesideUpright(const RECT& area)
{
    // Side 0 puts the label kGap to the left of the area, right-aligned: with area.left 100 the
    // anchor x is 94. Any other side starts at area.right + 6.
    if (m_side == 0) {
        m_text->SetPadding(2, 2, 6, 2);
        m_text->GetDrawer()->SetAlignment(0x42); // right, middle
        return area.left - kGap;
    }
    m_text->SetPadding(6, 2, 2, 2);
    m_text->GetDrawer()->SetAlignment(0x12); // left, middle
    return area.right + kGap;
}

int AxisValueLabelEffect::PlaceUnderFlat(const RECT& area)
{
    m_text->SetPadding(4, 4, 4, 4);
    m_text->GetDrawer()->SetAlignment(0x21); // centre, top
    // With area.bottom 200, the label's top centre sits at y 206.
    return area.bottom + kGap;
}

void AxisValueLabelEffect::SetLabels(const Glyph& target, const QString& first, POINT firstAnchor,
                                     const QString& second, POINT secondAnchor)
{
    // Anchors are shifted by minus the point ToLocal gives for (0, 0): if that point is (-30,
    // -10), an anchor (5, 5) is stored as (35, 15).
    POINT origin{0, 0};
    target.ToLocal(origin);
    m_firstText = first;
    m_firstAnchor = POINT{firstAnchor.x - origin.x, firstAnchor.y - origin.y};
    m_secondText = second;
    m_secondAnchor = POINT{secondAnchor.x - origin.x, secondAnchor.y - origin.y};
}

void AxisValueLabelEffect::Draw(CDC* dc)
{
    if (m_showFirst != 0)
        DrawLabel(dc, m_firstText, m_firstAnchor);
    if (m_showSecond != 0)
        DrawLabel(dc, m_secondText, m_secondAnchor);
}

void AxisValueLabelEffect::DrawLabel(CDC* dc, const QString& text, POINT anchor)
{
    m_text->SetOrigin(anchor);
    m_text->SetText(text);
    // Layout runs before GetArea so that the box fits the new text. The area is then offset by the
    // anchor, and the box is drawn before the text so the text stays on top.
    m_text->LayoutIfStale(0);
    RECT box = m_text->GetArea();
    OffsetRect(box, anchor.x, anchor.y);
    m_box->Draw(dc, box);
    m_text->Paint(dc);
}

} // namespace vngGraph
