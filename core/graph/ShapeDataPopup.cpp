/*
 * Turns the pop-up's entries into measured text rows and a framed box, then hands both to its
 * drawer, which keeps and paints them. Changes to entries or visibility only set the drawer's
 * layout flag and invalidate. The measuring waits for the next Draw because it needs a device
 * context. The area getters therefore answer the box of the last drawn layout, which is a zero box
 * before the first draw.
 */
#include "core/graph/ShapeDataPopup.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/ShapeDataPopupDrawer.h"

#include <algorithm>

namespace vngGraph {

ShapeDataPopup::ShapeDataPopup(Observer* parent)
    : ShapeBase(parent)
    , m_drawer(std::make_shared<ShapeDataPopupDrawer>(this))
{
}

ShapeDataPopup::~ShapeDataPopup()
{
    // Both drawers were created with the pop-up as their observer and can be held elsewhere
    // through GetDrawer. Detaching stops them from reporting to a destroyed pop-up.
    m_drawer->GetTextDrawer()->Detach(this);
    m_drawer->GetBoxDrawer()->Detach(this);
}

RECT ShapeDataPopup::GetArea() const
{
    return m_drawer->GetBox();
}

int ShapeDataPopup::GetLeft() const
{
    return m_drawer->GetBox().left;
}

int ShapeDataPopup::GetRight() const
{
    return m_drawer->GetBox().right;
}

int ShapeDataPopup::GetTop() const
{
    return m_drawer->GetBox().top;
}

int ShapeDataPopup::GetBottom() const
{
    return m_drawer->GetBox().bottom;
}

int ShapeDataPopup::GetWidth() const
{
    return RectWidth(m_drawer->GetBox());
}

int ShapeDataPopup::GetHeight() const
{
    return RectHeight(m_drawer->GetBox());
}

bool ShapeDataPopup::HitTest(const POINT&) const
{
    return false;
}

void ShapeDataPopup::Layout(int)
{
    // The sort is stable, so entries with equal order keys keep the order in which they were
    // added.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    m_drawer->SetLayoutNeeded();
}

void ShapeDataPopup::Draw(CDC* dc)
{
    if (m_drawer->IsLayoutNeeded())
        BuildText(dc);
    m_drawer->Draw(dc);
}

void ShapeDataPopup::ChangeAssociationAxes(const std::shared_ptr<Axis>&,
                                           const std::shared_ptr<Axis>&)
{
}

void ShapeDataPopup::BuildText(CDC* dc)
{
    if (!m_drawer->IsLayoutNeeded())
        return;

    GdiDrawStr& text = *m_drawer->GetTextDrawer();
    std::vector<ShapeDataPopupDrawer::Item> items;
    RECT box{};
    // Rows stack at the height of their value text, and box.right tracks the widest row.
    int y = 0;
    for (const Entry& entry : m_entries) {
        const QString name = entry.name + QLatin1Char(' ');
        const int nameWidth = RectWidth(text.Measure(dc, name, nullptr));
        items.push_back({0, y, name, entry.color});

        QString values;
        if (m_visibleDate != 0)
            values += entry.date + QLatin1Char(' ');
        if (m_visibleTime != 0)
            values += entry.time + QLatin1Char(' ');
        values += entry.value + QLatin1Char(' ') + entry.unit;
        const RECT extent = text.Measure(dc, values, nullptr);
        items.push_back({nameWidth, y, values, text.GetTextColor()});

        box.right = std::max<LONG>(box.right, nameWidth + RectWidth(extent));
        y += RectHeight(extent);
    }
    box.bottom = y;
    // Example: two rows with a name width of 20 and values of 60 x 16 give the box (0, 0, 80, 32).
    // A 1-pixel frame grows it by 5 to (-5, -5, 85, 37), so the text stays at 0 inside the frame.
    const int grow = DeviceExtent(m_drawer->GetBoxDrawer()->GetFrameWidth()) + 4;
    InflateRect(box, grow, grow);
    m_drawer->SetItems(std::move(items), box);
}

void ShapeDataPopup::SetEntries(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    m_drawer->SetLayoutNeeded();
    Invalidate(FlagLayout);
}

void ShapeDataPopup::AddEntry(const Entry& entry)
{
    m_entries.push_back(entry);
    m_drawer->SetLayoutNeeded();
    Invalidate(FlagLayout);
}

void ShapeDataPopup::ClearEntries()
{
    m_entries.clear();
    m_drawer->SetLayoutNeeded();
    Invalidate(FlagLayout);
}

void ShapeDataPopup::SetVisibleDate(int visible)
{
    // An unchanged value neither forces a new measure nor invalidates.
    if (m_visibleDate == visible)
        return;
    m_visibleDate = visible;
    m_drawer->SetLayoutNeeded();
    Invalidate(FlagLayout);
}

void ShapeDataPopup::SetVisibleTime(int visible)
{
    if (m_visibleTime == visible)
        return;
    m_visibleTime = visible;
    m_drawer->SetLayoutNeeded();
    Invalidate(FlagLayout);
}

} // namespace vngGraph
