#pragma once

#include "core/graph/ShapeBase.h"

#include <QString>

#include <memory>
#include <vector>

namespace vngGraph {

class ShapeDataPopupDrawer;

// The box that shows, next to the mouse, the values of the graph's channels at one instant: one
// row per entry, the channel name in the channel's colour followed by the date, the time, the value
// and the unit in the drawer's text colour. The pop-up state fills the entries and places the box
// (its origin, in pixels: the pop-up is tied to no axis); the pop-up only orders and shows them.
// It is never hit by the mouse and never saved beyond its shape base part.
//
// The area getters answer the drawer's box (as built by the last BuildText); the area setters keep
// the base's SeriousError.
class ShapeDataPopup : public ShapeBase {
public:
    struct Entry {
        int order = 0;      // rows are shown by ascending order key
        QString name;       // channel name
        QString date;
        QString time;
        QString value;
        QString unit;
        COLORREF color = 0; // the channel's colour
    };

    // parent: the first observer (not owned; null for the process-wide pop-up). Dates and times
    // hidden, no entries, a new drawer with the pop-up as its owner.
    explicit ShapeDataPopup(Observer* parent);
    // Detaches the pop-up from its drawers.
    ~ShapeDataPopup() override;

    RECT GetArea() const override;
    int GetLeft() const override;
    int GetRight() const override;
    int GetTop() const override;
    int GetBottom() const override;
    int GetWidth() const override;
    int GetHeight() const override;

    // Always false.
    bool HitTest(const POINT& point) const override;
    // Sorts the entries by ascending order key, then has the drawer measure its rows again.
    void Layout(int mode) override;
    // BuildText when the drawer asks for it, then the drawer's box and rows.
    void Draw(CDC* dc) override;
    // Nothing: the pop-up is placed in pixels.
    void ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                               const std::shared_ptr<Axis>& axisY) override;

    // Only while the drawer's layout flag is set: the rows of the entries in order (name and a
    // blank in the entry's colour at x 0; then, at the name's width and in the text colour, date
    // and a blank when dates are shown, time and a blank when times are shown, value, a blank and
    // unit), one below the other, measured on dc; the box encloses them, grown by the frame width
    // + 4 on every side. Clears the flag.
    void BuildText(CDC* dc);

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // Replace or empty the entries, or add one; each marks the pop-up for a new layout
    // (Invalidate (FlagLayout)).
    void SetEntries(std::vector<Entry> entries);
    void AddEntry(const Entry& entry);
    void ClearEntries();

    // Nonzero: the rows show the date (time). Each setter stores a change and Invalidate
    // (FlagLayout).
    int GetVisibleDate() const { return m_visibleDate; }
    void SetVisibleDate(int visible);
    int GetVisibleTime() const { return m_visibleTime; }
    void SetVisibleTime(int visible);

    const std::shared_ptr<ShapeDataPopupDrawer>& GetDrawer() const { return m_drawer; }

private:
    int m_visibleDate = 0;
    int m_visibleTime = 0;
    std::vector<Entry> m_entries;
    std::shared_ptr<ShapeDataPopupDrawer> m_drawer;
};

} // namespace vngGraph
