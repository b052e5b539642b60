#pragma once

#include "core/graph/edit/Memento.h"

#include <QString>

#include <memory>

namespace vngGraph {

class ThemeAxisXMemento;
class ThemeAxisYMemento;
class ThemeBaseMemento;
class ThemeGraphBackMemento;
class ThemeGraphFrameMemento;
class ThemeGraphLegendMemento;
class ThemeShapeArrowMemento;
class ThemeShapeBallonMemento;
class ThemeShapeLineMemento;
class ThemeShapeRectMemento;
class ThemeShapeTextBoxMemento;

// One theme: a name and the default appearance of the graph's back, frame, legend and axes and of
// new shapes, each held by a theme child. Element "theme" (no version), read from theme files and
// never written.
class ThemeMemento : public Memento {
public:
    // An empty name and ten children without content; no child pointer is ever null.
    ThemeMemento();
    ~ThemeMemento() override;

    // Writes nothing: themes are never written.
    void Save(XmlElement& element) const override;
    // The "name" attribute, when present, becomes the name. Then each child is loaded from the
    // first child element of its name, where there is one (Memento::FromXmlElement: version check
    // and upgrade included); a child without such an element keeps its content. A failing child
    // throws as FromXmlElement does; the children loaded before it stay loaded.
    void Load(const XmlElement& element) override;

    QString GetName() const { return m_name; }

    // The object mementos read from the theme; null when it had no such child.
    std::shared_ptr<Memento> GetGraphBack() const;
    std::shared_ptr<Memento> GetGraphFrame() const;
    std::shared_ptr<Memento> GetGraphLegend() const;
    std::shared_ptr<Memento> GetAxisX() const;
    std::shared_ptr<Memento> GetAxisY() const;
    std::shared_ptr<Memento> GetShapeRect() const;
    std::shared_ptr<Memento> GetShapeLine() const;
    std::shared_ptr<Memento> GetShapeArrow() const;
    std::shared_ptr<Memento> GetShapeTextBox() const;
    std::shared_ptr<Memento> GetShapeBallon() const;

private:
    QString m_name;
    std::shared_ptr<ThemeGraphBackMemento> m_graphBack;
    std::shared_ptr<ThemeGraphFrameMemento> m_graphFrame;
    std::shared_ptr<ThemeGraphLegendMemento> m_graphLegend;
    std::shared_ptr<ThemeAxisXMemento> m_axisX;
    std::shared_ptr<ThemeAxisYMemento> m_axisY;
    std::shared_ptr<ThemeShapeRectMemento> m_shapeRect;
    std::shared_ptr<ThemeShapeLineMemento> m_shapeLine;
    std::shared_ptr<ThemeShapeArrowMemento> m_shapeArrow;
    std::shared_ptr<ThemeShapeTextBoxMemento> m_shapeTextBox;
    std::shared_ptr<ThemeShapeBallonMemento> m_shapeBallon;
};

} // namespace vngGraph
