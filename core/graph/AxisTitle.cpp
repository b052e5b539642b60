/*
 * Saves and restores an axis title by wrapping its GlyphText state in an AxisTitleMemento.
 */
#include "core/graph/AxisTitle.h"

#include "core/graph/edit/AxisTitleMemento.h"

namespace vngGraph {

AxisTitle::AxisTitle(Observer* parent)
    : GlyphText(parent)
{
}

AxisTitle::~AxisTitle() = default;

void AxisTitle::RestoreMemento(const Memento& memento)
{
    // The dynamic_cast makes a memento of another type, or one without its text child, a silent
    // no-op.
    const auto* m = dynamic_cast<const AxisTitleMemento*>(&memento);
    if (m == nullptr || !m->text)
        return;
    GlyphText::RestoreMemento(*m->text);
}

std::shared_ptr<Memento> AxisTitle::CreateMemento() const
{
    auto m = std::make_shared<AxisTitleMemento>();
    m->text = GlyphText::CreateMemento();
    return m;
}

} // namespace vngGraph
