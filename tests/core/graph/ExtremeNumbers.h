#pragma once

// Graph documents with numbers beyond any device: the values a document may hold, a look that
// turns on every part of the drawers, and the editing of a document's elements by name.

#include "core/base/XmlElement.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vngGraphTest {

// 32-bit values as documents hold them: the extremes and a value far beyond any device.
inline const QString kExtremeNumbers[] = {QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
                                          QStringLiteral("1000000")};

// The width, depth, size and count elements of a graph document.
inline const QString kExtremeFields[] = {
    QStringLiteral("frame_width"), QStringLiteral("frame_round"),    QStringLiteral("shadow_depth"),
    QStringLiteral("font_size"),   QStringLiteral("lopn_width_x"),   QStringLiteral("witdh"),
    QStringLiteral("width"),       QStringLiteral("scale_length"),   QStringLiteral("subscale_length"),
    QStringLiteral("decimal_places"), QStringLiteral("symbol_dist"), QStringLiteral("MaxCh"),
    QStringLiteral("Row"),         QStringLiteral("Column"),
};

// The four-sided elements of a graph document: paddings and margins, "left,top,right,bottom".
inline const QStringList kExtremeSideFields{QStringLiteral("Padding"), QStringLiteral("Margin")};

// Element texts: round corners, a gradation and a drop shadow on every box, decorations at both
// ends of every line (their sizes a byte's largest) and markers on the channel lines.
inline const std::pair<QString, QString> kDecoratedLook[] = {
    {QStringLiteral("frame_round"), QStringLiteral("6")},
    {QStringLiteral("back_gradation"), QStringLiteral("1")},
    {QStringLiteral("back_angle"), QStringLiteral("90")},
    {QStringLiteral("back_color1"), QStringLiteral("0x00FFFFFF")},
    {QStringLiteral("back_color2"), QStringLiteral("0x00DBDBDB")},
    {QStringLiteral("shadow_depth"), QStringLiteral("5")},
    {QStringLiteral("start_point_style"), QStringLiteral("0x01")},
    {QStringLiteral("start_point_size"), QStringLiteral("0xFF")},
    {QStringLiteral("end_point_style"), QStringLiteral("0x03")},
    {QStringLiteral("end_point_size"), QStringLiteral("0xFF")},
    {QStringLiteral("symbol"), QStringLiteral("1")},
};

// Every element named `name` at or below the element, in document order.
inline std::vector<XmlElement*> NamedElements(XmlElement& element, const QString& name)
{
    std::vector<XmlElement*> found;
    if (element.name == name)
        found.push_back(&element);
    for (XmlElement* child : element.children) {
        const std::vector<XmlElement*> below = NamedElements(*child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Gives every element named `name` at or below the element the text.
inline void SetEveryText(XmlElement& element, const QString& name, const QString& text)
{
    for (XmlElement* found : NamedElements(element, name))
        found->text = text;
}

// The sides of a four-sided element: 0 left, 1 top, 2 right, 3 bottom, and all four at once.
inline constexpr int kSides[] = {0, 1, 2, 3, -1};

// Gives side `side` (of kSides) of every four-sided element named `name` at or below the element
// the text; the other sides keep theirs.
inline void SetEverySide(XmlElement& element, const QString& name, int side, const QString& text)
{
    for (XmlElement* found : NamedElements(element, name)) {
        QStringList sides = found->text.split(u',');
        if (sides.size() != 4)
            continue;
        for (int i = 0; i < 4; ++i)
            if (side < 0 || side == i)
                sides[i] = text;
        found->text = sides.join(u',');
    }
}

} // namespace vngGraphTest
