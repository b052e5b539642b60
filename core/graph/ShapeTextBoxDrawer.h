#pragma once

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class GdiDrawRect;
class GlyphText;
class Observer;
class ShapeTextBox;

// The drawer of a text box, rectangle, title or balloon box: the text glyph (text and text
// drawer) and the frame-and-back drawer, both reporting their changes to the shape.
class ShapeTextBoxDrawer {
public:
    // shape: the parent of the text glyph and the observer of the frame drawer (not owned, may be
    // null).
    explicit ShapeTextBoxDrawer(Observer* shape);
    ~ShapeTextBoxDrawer();

    ShapeTextBoxDrawer(const ShapeTextBoxDrawer&) = delete;
    ShapeTextBoxDrawer& operator=(const ShapeTextBoxDrawer&) = delete;

    // From a ShapeTextBoxDrawerMemento: its text child goes to the text glyph's RestoreMemento, its
    // rectangle child to GdiDrawRect::RestoreMemento. Any other memento is ignored.
    void RestoreMemento(const Memento& memento);
    // A ShapeTextBoxDrawerMemento holding the text glyph's and the rectangle drawer's mementos.
    std::shared_ptr<Memento> CreateMemento() const;
    // With the box's enable_back: the frame and back over the box's area. With its enable_text:
    // the text glyph painted with the DC's clip narrowed to the area, the previous clip (or none)
    // selected again afterwards, also when painting throws.
    void Draw(CDC* dc, const ShapeTextBox& box);

    const std::shared_ptr<GlyphText>& GetText() const { return m_text; }
    const std::shared_ptr<GdiDrawRect>& GetBox() const { return m_box; }

private:
    std::shared_ptr<GlyphText> m_text;
    std::shared_ptr<GdiDrawRect> m_box;
};

} // namespace vngGraph
