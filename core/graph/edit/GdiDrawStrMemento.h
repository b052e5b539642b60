#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of a text drawer (GdiDrawStr). Element "GdiDrawStr" (no version); older files wrote
// "draw_str" with the same content. Values are written in the order of the fields.
class GdiDrawStrMemento : public Memento {
public:
    GdiDrawStrMemento();
    ~GdiDrawStrMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<COLORREF> textColor;  // "text_color", "0x%06X" (0x00BBGGRR)
    MementoVal<QString> fontName;    // "font_name": the face name as stored
    MementoVal<int> fontStyle;       // "font_style": 0 regular, 1 italic, 2 bold, 3 bold italic
    MementoVal<int> fontSize;        // "font_size": minus the font height
    MementoVal<Alignment> alignment; // "alignment", "0x%02x"
    MementoVal<LOGFONT> rotation;    // "rotation", "%d": quarter turns counter-clockwise, 0 to 3
};

} // namespace vngGraph
