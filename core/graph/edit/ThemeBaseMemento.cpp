/*
 * Defines the shared reading of a theme child and each kind's fixed element names. Every
 * constructor passes the object element that Load looks for and registers the version name the
 * theme child is known by. Load fills the content from that child or, failing it, from the
 * alternative. Save writes nothing, since themes are only read.
 */
#include "core/graph/edit/ThemeBaseMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

ThemeBaseMemento::ThemeBaseMemento(const QString& objectElement,
                                   const QString& otherObjectElement)
    : m_objectElement(objectElement), m_otherObjectElement(otherObjectElement)
{
}

ThemeBaseMemento::~ThemeBaseMemento() = default;

void ThemeBaseMemento::Save(XmlElement&) const {}

void ThemeBaseMemento::Load(const XmlElement& element)
{
    // The alternative is tried only when the first name was not loaded and the kind has one; an
    // empty alternative means none.
    if (!LoadChild(m_content, element, m_objectElement) && !m_otherObjectElement.isEmpty())
        LoadChild(m_content, element, m_otherObjectElement);
}

ThemeGraphBackMemento::ThemeGraphBackMemento() : ThemeBaseMemento(QStringLiteral("GlyGraphBack"))
{
    AddVersionName(QStringLiteral("default_graph_back"), 0);
}

ThemeGraphFrameMemento::ThemeGraphFrameMemento()
    : ThemeBaseMemento(QStringLiteral("GlyGraphFrame"))
{
    AddVersionName(QStringLiteral("default_graph_frame"), 0);
}

ThemeGraphLegendMemento::ThemeGraphLegendMemento()
    : ThemeBaseMemento(QStringLiteral("GlyGraphLegend"))
{
    AddVersionName(QStringLiteral("default_graph_legend"), 0);
}

ThemeAxisXMemento::ThemeAxisXMemento() : ThemeBaseMemento(QStringLiteral("GlyAxis"))
{
    AddVersionName(QStringLiteral("default_axis_x"), 0);
}

// The rectangle prefers a text-box element and falls back to "ShpRect", so a theme with either
// name still gives a rectangle default.
ThemeShapeRectMemento::ThemeShapeRectMemento()
    : ThemeBaseMemento(QStringLiteral("ShapeTextBox"), QStringLiteral("ShpRect"))
{
    AddVersionName(QStringLiteral("default_shape_rect"), 0);
}

ThemeShapeLineMemento::ThemeShapeLineMemento() : ThemeBaseMemento(QStringLiteral("ShpLine"))
{
    AddVersionName(QStringLiteral("default_shape_line"), 0);
}

// The arrow reads "ShpLine" like the line: its default is a line memento under its own version
// name.
ThemeShapeArrowMemento::ThemeShapeArrowMemento() : ThemeBaseMemento(QStringLiteral("ShpLine"))
{
    AddVersionName(QStringLiteral("default_shape_arrow"), 0);
}

ThemeShapeTextBoxMemento::ThemeShapeTextBoxMemento()
    : ThemeBaseMemento(QStringLiteral("ShpTextBox"))
{
    AddVersionName(QStringLiteral("default_shape_textbox"), 0);
}

ThemeShapeBallonMemento::ThemeShapeBallonMemento() : ThemeBaseMemento(QStringLiteral("ShpBallon"))
{
    AddVersionName(QStringLiteral("default_shape_ballon"), 0);
}

} // namespace vngGraph
