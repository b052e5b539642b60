/*
 * Holds the pop-up's two drawing tools and the rows last built for it. It paints the box first and
 * then each run of text in its own colour over the box.
 */
#include "core/graph/ShapeDataPopupDrawer.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"

namespace vngGraph {
namespace {

// Puts the text drawer's colour back when drawing ends, also by an exception.
class TextColorRestorer {
public:
    // Captures the colour on construction and sets it back in the destructor, so the per-item
    // colour changes stay inside Draw.
    explicit TextColorRestorer(GdiDrawStr& text) : m_text(text), m_color(text.GetTextColor()) {}
    ~TextColorRestorer() { m_text.SetTextColor(m_color); }
    TextColorRestorer(const TextColorRestorer&) = delete;
    TextColorRestorer& operator=(const TextColorRestorer&) = delete;

private:
    GdiDrawStr& m_text;
    COLORREF m_color;
};

} // namespace

ShapeDataPopupDrawer::ShapeDataPopupDrawer(Observer* owner)
    : m_text(std::make_shared<GdiDrawStr>(owner))
    , m_boxDrawer(std::make_shared<GdiDrawRect>(owner))
{
    m_text->SetAlignment(0x11);
    const bool renamed = m_text->SetFontName(QStringLiteral("Meiryo UI"));
    const bool resized = m_text->SetFontSize(12);
    // The font is rebuilt once, and only when a setter reports a change.
    if (renamed || resized)
        m_text->RecreateFont();
    m_text->SetTextColor(0xFFFFFF);
    m_boxDrawer->SetFrameColor(0xF0E0D0);
    m_boxDrawer->SetFrameRound(5, 5);
    m_boxDrawer->SetBackColors(0x808080, 0x000000);
    m_boxDrawer->SetBackAngle(270);
    m_boxDrawer->SetShadowDepth(3);
}

ShapeDataPopupDrawer::~ShapeDataPopupDrawer() = default;

void ShapeDataPopupDrawer::Draw(CDC* dc)
{
    m_boxDrawer->Draw(dc, m_box);
    TextColorRestorer restorer(*m_text);
    for (const Item& item : m_items) {
        m_text->SetTextColor(item.color);
        m_text->DrawAt(dc, item.text, item.x, item.y);
    }
}

void ShapeDataPopupDrawer::SetItems(std::vector<Item> items, const RECT& box)
{
    m_items = std::move(items);
    m_box = box;
    // Clearing the flag here makes BuildText do nothing until the owner sets the flag again.
    m_layoutNeeded = false;
}

} // namespace vngGraph
