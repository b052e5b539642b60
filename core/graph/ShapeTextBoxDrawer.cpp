/*
 * Owns a text glyph and a frame-and-back rectangle drawer for one box shape and wraps their two
 * mementos in one ShapeTextBoxDrawerMemento. Drawing paints the back first and the text on top,
 * with the text clipped to the box area.
 */
#include "core/graph/ShapeTextBoxDrawer.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GlyphText.h"
#include "core/graph/ShapeTextBox.h"
#include "platform/draw/CDC.h"
#include "core/graph/edit/ShapeTextBoxDrawerMemento.h"

namespace vngGraph {

ShapeTextBoxDrawer::ShapeTextBoxDrawer(Observer* shape)
    : m_text(std::make_shared<GlyphText>(shape))
    , m_box(std::make_shared<GdiDrawRect>(shape))
{
}

ShapeTextBoxDrawer::~ShapeTextBoxDrawer() = default;

void ShapeTextBoxDrawer::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const ShapeTextBoxDrawerMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->text)
        m_text->RestoreMemento(*m->text);
    if (m->rect)
        m_box->RestoreMemento(*m->rect);
}

std::shared_ptr<Memento> ShapeTextBoxDrawer::CreateMemento() const
{
    auto m = std::make_shared<ShapeTextBoxDrawerMemento>();
    m->text = m_text->CreateMemento();
    m->rect = m_box->CreateMemento();
    return m;
}

namespace {

// Selects the clip region that was selected at construction again (none when there was none).
class ClipRestorer {
public:
    // GetClipRgn answers 1 only when a clip region is selected; otherwise the destructor selects
    // no clip.
    explicit ClipRestorer(CDC& dc) : m_dc(dc), m_hadClip(dc.GetClipRgn(m_saved) == 1) {}
    ~ClipRestorer() { m_dc.SelectClipRgn(m_hadClip ? &m_saved : nullptr); }
    ClipRestorer(const ClipRestorer&) = delete;
    ClipRestorer& operator=(const ClipRestorer&) = delete;

private:
    CDC& m_dc;
    CRgn m_saved;
    bool m_hadClip;
};

} // namespace

void ShapeTextBoxDrawer::Draw(CDC* dc, const ShapeTextBox& box)
{
    const RECT area = box.GetArea();
    if (box.GetEnableBack() != 0)
        m_box->Draw(dc, area);
    if (box.GetEnableText() != 0) {
        // The restorer is built before the clip is narrowed, so it saves the caller's clip.
        ClipRestorer restorer(*dc);
        CRgn clip;
        clip.CreateRectRgnIndirect(area);
        // RGN_AND intersects with the existing clip, so the text stays inside both the area and
        // any outer clip.
        dc->ExtSelectClipRgn(&clip, RGN_AND);
        m_text->Paint(dc);
    }
}

} // namespace vngGraph
