/*
 * Saves and restores an axis unit caption by wrapping its GlyphText state in an AxisUnitMemento.
 */
#include "core/graph/AxisUnit.h"

#include "core/graph/edit/AxisUnitMemento.h"

namespace vngGraph {

AxisUnit::AxisUnit(Observer* parent)
    : GlyphText(parent)
{
}

AxisUnit::~AxisUnit() = default;

void AxisUnit::RestoreMemento(const Memento& memento)
{
    // A memento of another type, or one without its text child, leaves the caption unchanged.
    const auto* m = dynamic_cast<const AxisUnitMemento*>(&memento);
    if (m == nullptr || !m->text)
        return;
    GlyphText::RestoreMemento(*m->text);
}

std::shared_ptr<Memento> AxisUnit::CreateMemento() const
{
    auto m = std::make_shared<AxisUnitMemento>();
    m->text = GlyphText::CreateMemento();
    return m;
}

} // namespace vngGraph
