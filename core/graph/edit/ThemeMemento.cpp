/*
 * Holds one theme's ten child mementos. They are built once in the constructor and never replaced,
 * so the getters dereference them without a check. Load reads the optional name and then each
 * child from the first element of its version name, and each child upgrades itself through
 * FromXmlElement. The getters forward each child's content, which stays null for a child the theme
 * lacked.
 */
#include "core/graph/edit/ThemeMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/edit/ThemeAxisYMemento.h"
#include "core/graph/edit/ThemeBaseMemento.h"

#include <utility>

namespace vngGraph {

ThemeMemento::ThemeMemento()
    : m_graphBack(std::make_shared<ThemeGraphBackMemento>())
    , m_graphFrame(std::make_shared<ThemeGraphFrameMemento>())
    , m_graphLegend(std::make_shared<ThemeGraphLegendMemento>())
    , m_axisX(std::make_shared<ThemeAxisXMemento>())
    , m_axisY(std::make_shared<ThemeAxisYMemento>())
    , m_shapeRect(std::make_shared<ThemeShapeRectMemento>())
    , m_shapeLine(std::make_shared<ThemeShapeLineMemento>())
    , m_shapeArrow(std::make_shared<ThemeShapeArrowMemento>())
    , m_shapeTextBox(std::make_shared<ThemeShapeTextBoxMemento>())
    , m_shapeBallon(std::make_shared<ThemeShapeBallonMemento>())
{
    AddVersionName(QStringLiteral("theme"), 0);
}

ThemeMemento::~ThemeMemento() = default;

void ThemeMemento::Save(XmlElement&) const {}

void ThemeMemento::Load(const XmlElement& element)
{
    // A missing name attribute leaves the previous name, which is empty for a fresh theme.
    const auto name = element.attributes.find(QStringLiteral("name"));
    if (name != element.attributes.end())
        m_name = name->second;

    // The order in which the children are read; it decides which children stay loaded when a
    // later one fails.
    const std::pair<const char16_t*, Memento*> children[] = {
        {u"default_graph_back", m_graphBack.get()},
        {u"default_graph_frame", m_graphFrame.get()},
        {u"default_graph_legend", m_graphLegend.get()},
        {u"default_shape_rect", m_shapeRect.get()},
        {u"default_shape_line", m_shapeLine.get()},
        {u"default_shape_arrow", m_shapeArrow.get()},
        {u"default_shape_textbox", m_shapeTextBox.get()},
        {u"default_shape_ballon", m_shapeBallon.get()},
        {u"default_axis_x", m_axisX.get()},
        {u"default_axis_y", m_axisY.get()},
    };
    // A child whose element is missing is skipped and keeps whatever content it had. A repeated
    // element name counts only once, since FindChild answers a single element.
    for (const auto& [childName, child] : children) {
        // QString::fromUtf16 builds the name from the null-terminated UTF-16 literal in the table.
        if (const XmlElement* found = element.FindChild(QString::fromUtf16(childName)))
            child->FromXmlElement(*found);
    }
}

// Each getter hands out the child's shared content pointer, so callers share one memento with the
// theme rather than a copy.
std::shared_ptr<Memento> ThemeMemento::GetGraphBack() const
{
    return m_graphBack->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetGraphFrame() const
{
    return m_graphFrame->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetGraphLegend() const
{
    return m_graphLegend->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetAxisX() const
{
    return m_axisX->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetAxisY() const
{
    return m_axisY->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetShapeRect() const
{
    return m_shapeRect->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetShapeLine() const
{
    return m_shapeLine->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetShapeArrow() const
{
    return m_shapeArrow->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetShapeTextBox() const
{
    return m_shapeTextBox->GetContent();
}

std::shared_ptr<Memento> ThemeMemento::GetShapeBallon() const
{
    return m_shapeBallon->GetContent();
}

} // namespace vngGraph
