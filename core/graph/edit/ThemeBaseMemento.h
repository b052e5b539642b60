#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// A child of a theme: the default appearance of one object kind, read from a theme file and never
// written. Its element holds the object's own memento element under a fixed name, usually the
// object kind's oldest one (the factory and Memento::FromXmlElement take it to the current
// format); that memento becomes the content.
class ThemeBaseMemento : public Memento {
public:
    ~ThemeBaseMemento() override;

    // Writes nothing: ToXmlElement gives only the theme child's own element.
    void Save(XmlElement& element) const override;
    // The content is the memento of the first child named as the kind's object element (else, for
    // a kind that has one, as its alternative), created by the factory and upgraded; without such
    // a child the content stays empty.
    void Load(const XmlElement& element) override;

    // The object memento read from the theme; null when the theme child held none.
    std::shared_ptr<Memento> GetContent() const { return m_content; }

protected:
    // `objectElement`: the name of the object element that Load reads; `otherObjectElement`, when
    // not empty, the name it reads when there is no `objectElement`. The derived constructor adds
    // the kind's own element names.
    explicit ThemeBaseMemento(const QString& objectElement,
                              const QString& otherObjectElement = QString());

private:
    QString m_objectElement;
    QString m_otherObjectElement;
    std::shared_ptr<Memento> m_content;
};

// "default_graph_back": the graph back, read from "GlyGraphBack".
class ThemeGraphBackMemento : public ThemeBaseMemento {
public:
    ThemeGraphBackMemento();
};

// "default_graph_frame": the plot-area frame, read from "GlyGraphFrame".
class ThemeGraphFrameMemento : public ThemeBaseMemento {
public:
    ThemeGraphFrameMemento();
};

// "default_graph_legend": the legend, read from "GlyGraphLegend".
class ThemeGraphLegendMemento : public ThemeBaseMemento {
public:
    ThemeGraphLegendMemento();
};

// "default_axis_x": the X axes, read from "GlyAxis".
class ThemeAxisXMemento : public ThemeBaseMemento {
public:
    ThemeAxisXMemento();
};

// "default_shape_rect": the rectangle (a text-box memento), read from "ShapeTextBox" or, when the
// theme has none, from "ShpRect".
class ThemeShapeRectMemento : public ThemeBaseMemento {
public:
    ThemeShapeRectMemento();
};

// "default_shape_line": the line, read from "ShpLine".
class ThemeShapeLineMemento : public ThemeBaseMemento {
public:
    ThemeShapeLineMemento();
};

// "default_shape_arrow": the arrow (a line memento), read from "ShpLine".
class ThemeShapeArrowMemento : public ThemeBaseMemento {
public:
    ThemeShapeArrowMemento();
};

// "default_shape_textbox": the text box, read from "ShpTextBox".
class ThemeShapeTextBoxMemento : public ThemeBaseMemento {
public:
    ThemeShapeTextBoxMemento();
};

// "default_shape_ballon": the balloon, read from "ShpBallon".
class ThemeShapeBallonMemento : public ThemeBaseMemento {
public:
    ThemeShapeBallonMemento();
};

} // namespace vngGraph
