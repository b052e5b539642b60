/*
 * Saves and loads a rectangle drawer's settings as an XML element: the frame colour, width and
 * corner rounding, two background colours with a gradation and an angle, and the shadow depth.
 * Colours are written as eight hex digits and the rest in decimal. Load looks up each value by the
 * name it was saved under. Like the line drawer's memento, it registers an older and a current
 * element name, and Upgrade renames between them.
 */
#include "core/graph/edit/GdiDrawRectMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GdiDrawRectMemento::GdiDrawRectMemento()
{
    AddVersionName(QStringLiteral("draw_rect"), 0);
    AddVersionName(QStringLiteral("GdiDrawRect"), 0);
}

GdiDrawRectMemento::~GdiDrawRectMemento() = default;

void GdiDrawRectMemento::Save(XmlElement& element) const
{
    MementoVal<COLORREF>::Save(QStringLiteral("frame_color"), element, frameColor, "0x%08X");
    MementoVal<int>::Save(QStringLiteral("frame_width"), element, frameWidth, "%d");
    MementoVal<int>::Save(QStringLiteral("frame_round"), element, frameRound, "%d");
    MementoVal<COLORREF>::Save(QStringLiteral("back_color1"), element, backColor1, "0x%08X");
    MementoVal<COLORREF>::Save(QStringLiteral("back_color2"), element, backColor2, "0x%08X");
    MementoVal<int>::Save(QStringLiteral("back_gradation"), element, backGradation, "%d");
    MementoVal<int>::Save(QStringLiteral("back_angle"), element, backAngle, "%d");
    MementoVal<int>::Save(QStringLiteral("shadow_depth"), element, shadowDepth, "%d");
}

void GdiDrawRectMemento::Load(const XmlElement& element)
{
    MementoVal<COLORREF>::Load(frameColor, element, QStringLiteral("frame_color"));
    MementoVal<int>::Load(frameWidth, element, QStringLiteral("frame_width"));
    MementoVal<int>::Load(frameRound, element, QStringLiteral("frame_round"));
    MementoVal<COLORREF>::Load(backColor1, element, QStringLiteral("back_color1"));
    MementoVal<COLORREF>::Load(backColor2, element, QStringLiteral("back_color2"));
    MementoVal<int>::Load(backAngle, element, QStringLiteral("back_angle"));
    MementoVal<int>::Load(backGradation, element, QStringLiteral("back_gradation"));
    MementoVal<int>::Load(shadowDepth, element, QStringLiteral("shadow_depth"));
}

void GdiDrawRectMemento::Upgrade(XmlElement& element, const QString&)
{
    // This goes from the first registered name to the second, as in GdiDrawLineMemento.
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
