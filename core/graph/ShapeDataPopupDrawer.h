#pragma once

#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CDC;

namespace vngGraph {

class GdiDrawRect;
class GdiDrawStr;
class Observer;

// The drawer of the data pop-up: the text drawer of its rows ("Meiryo UI", 12 pixels, white), the
// box drawer (frame 0xF0E0D0 rounded 5 x 5, a back gradation from 0x808080 to black at 270
// degrees, shadow 3), and the rows and the box that ShapeDataPopup::BuildText last built.
class ShapeDataPopupDrawer {
public:
    // One run of text of a row.
    struct Item {
        int x = 0;       // in the pop-up's coordinates
        int y = 0;
        QString text;
        COLORREF color = 0;
    };

    // owner: the first observer of both drawers (not owned, may be null). No items, a zero box,
    // the layout flag clear; then the defaults above through the drawers' setters (each notifies
    // the owner).
    explicit ShapeDataPopupDrawer(Observer* owner);
    ~ShapeDataPopupDrawer();

    ShapeDataPopupDrawer(const ShapeDataPopupDrawer&) = delete;
    ShapeDataPopupDrawer& operator=(const ShapeDataPopupDrawer&) = delete;

    // The box through the box drawer, then every item at (x, y) in its own colour through the text
    // drawer; the text drawer's colour is put back afterwards, also when drawing throws.
    void Draw(CDC* dc);

    // Set by the owner when its rows or fonts change; cleared by SetItems.
    bool IsLayoutNeeded() const { return m_layoutNeeded; }
    void SetLayoutNeeded() { m_layoutNeeded = true; }
    // Stores the rows and the box that the owner built and clears the layout flag.
    void SetItems(std::vector<Item> items, const RECT& box);

    const std::vector<Item>& GetItems() const { return m_items; }
    // The pop-up's pixel rectangle in its own coordinates.
    const RECT& GetBox() const { return m_box; }

    const std::shared_ptr<GdiDrawStr>& GetTextDrawer() const { return m_text; }
    const std::shared_ptr<GdiDrawRect>& GetBoxDrawer() const { return m_boxDrawer; }

private:
    std::shared_ptr<GdiDrawStr> m_text;
    std::shared_ptr<GdiDrawRect> m_boxDrawer;
    bool m_layoutNeeded = false;
    std::vector<Item> m_items;
    RECT m_box{};
};

} // namespace vngGraph
