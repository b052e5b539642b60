#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of the Glyph part of any glyph: its flag word, written as the element's own text
// ("0x%08X"; empty when absent). Element "Glyph" (no version); older files wrote "GlyGlyph".
class GlyphMemento : public Memento {
public:
    GlyphMemento();
    ~GlyphMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<DWORD> flags;
};

} // namespace vngGraph
