#include "core/graph/ShapeTextBoxDrawer.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GlyphText.h"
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

} // namespace vngGraph
