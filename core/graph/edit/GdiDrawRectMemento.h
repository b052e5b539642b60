#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of a frame-and-back drawer (GdiDrawRect). Element "GdiDrawRect" (no version); older
// files wrote "draw_rect" with the same content. The gradation flag is written before the angle.
class GdiDrawRectMemento : public Memento {
public:
    GdiDrawRectMemento();
    ~GdiDrawRectMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<COLORREF> frameColor; // "frame_color", "0x%08X"; CLR_NONE = no frame
    MementoVal<int> frameWidth;      // "frame_width": pixels
    MementoVal<int> frameRound;      // "frame_round": corner ellipse width and height alike
    MementoVal<COLORREF> backColor1; // "back_color1", "0x%08X"; CLR_NONE = no back
    MementoVal<COLORREF> backColor2; // "back_color2", "0x%08X"
    MementoVal<int> backAngle;       // "back_angle": degrees
    MementoVal<int> backGradation;   // "back_gradation": nonzero = two-colour gradation
    MementoVal<int> shadowDepth;     // "shadow_depth": pixels
};

} // namespace vngGraph
