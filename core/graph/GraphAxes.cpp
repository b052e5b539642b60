/*
 * Keeps a graph's axes in four vectors by type and gives each axis an id whose tens digit names
 * its list and whose units digit is its index there. Adding, removing and moving axes edit those
 * vectors, keep the owner as parent and observer of every listed axis, and end with NotifyOwner.
 * RestoreMemento rebuilds the lists and tells nobody. The destructor and RestoreMemento detach the
 * owner from the listed axes before they leave. Layout and Draw visit the lists through
 * ForEachInPaintOrder.
 */
#include "core/graph/GraphAxes.h"

#include "core/base/SeriousError.h"
#include "core/graph/edit/GraphAxesMemento.h"

#include <algorithm>
#include <utility>

namespace vngGraph {
namespace {

// Index of the first entry holding the axis; -1 when none does.
int IndexIn(const GraphAxes::AxisList& list, const std::shared_ptr<Axis>& axis)
{
    // Compares shared_ptr values, so a match means the same Axis object.
    const auto it = std::find(list.begin(), list.end(), axis);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

GraphAxes::GraphAxes(Observer* owner)
    : m_owner(owner)
{
}

GraphAxes::~GraphAxes()
{
    ForEachInPaintOrder([this](Axis& axis) { axis.Detach(m_owner); });
}

GraphAxes::AxisList* GraphAxes::ListOf(AxisType type)
{
    // Delegates to the const overload; the cast only removes the const that this delegation added.
    return const_cast<AxisList*>(std::as_const(*this).ListOf(type));
}

const GraphAxes::AxisList* GraphAxes::ListOf(AxisType type) const
{
    switch (type) {
    case Axis::TypeLeftY:
        return &m_leftY;
    case Axis::TypeRightY:
        return &m_rightY;
    case Axis::TypeValueX:
        return &m_valueX;
    case Axis::TypeTimeX:
        return &m_timeX;
    default:
        return nullptr;
    }
}

template <class F>
void GraphAxes::ForEachInPaintOrder(F&& f)
{
    // Left Y, value X, right Y, then time X, each list in index order; the destructor,
    // RestoreMemento, Layout and Draw all use this order.
    for (AxisList* list : {&m_leftY, &m_valueX, &m_rightY, &m_timeX})
        for (const std::shared_ptr<Axis>& axis : *list)
            f(*axis);
}

void GraphAxes::NotifyOwner()
{
    if (m_owner != nullptr)
        m_owner->Update(this, Glyph::FlagRedrawPlot);
}

bool GraphAxes::HasRoomFor(AxisType type) const
{
    const AxisList* list = ListOf(type);
    return list != nullptr && list->size() < MaxAxesPerList;
}

int GraphAxes::GetAxisId(const std::shared_ptr<Axis>& axis) const
{
    if (!axis)
        return 0;
    // The bases match the decades of KindFromId, so an id from here maps back to the same list.
    const std::pair<const AxisList*, int> lists[] = {
        {&m_timeX, 10}, {&m_leftY, 20}, {&m_rightY, 30}, {&m_valueX, 40}};
    for (const auto& [list, base] : lists)
        if (const int index = IndexIn(*list, axis); index >= 0)
            return base + index;
    return 0;
}

AxisType GraphAxes::KindFromId(int id)
{
    if (id < 10)
        throw SeriousError("GraphAxes", 256);
    if (id < 20)
        return Axis::TypeTimeX;
    if (id < 30)
        return Axis::TypeLeftY;
    if (id < 40)
        return Axis::TypeRightY;
    if (id < 50)
        return Axis::TypeValueX;
    throw SeriousError("GraphAxes", 279);
}

std::shared_ptr<Axis> GraphAxes::GetAxisById(int id) const
{
    // Example: with an empty left list, id 0 becomes 30, the innermost right Y axis; if that list
    // is empty too, the index check below throws.
    if (id == 0)
        id = m_leftY.empty() ? 30 : 20;
    if (id < 10)
        throw SeriousError("GraphAxes", 202);
    if (id >= 50)
        throw SeriousError("GraphAxes", 245);

    // Example: id 22 gives index 2 and decade 2, which is m_leftY[2].
    const std::size_t index = static_cast<std::size_t>(id % 10);
    const auto at = [index](const AxisList& list, int line) {
        if (index >= list.size())
            throw SeriousError("GraphAxes", line);
        return list[index];
    };
    // The checks above leave id between 10 and 49, so id / 10 is 1 to 4 and the default case is
    // always decade 4.
    switch (id / 10) {
    case 1:
        return at(m_timeX, 208);
    case 2:
        return at(m_leftY, 218);
    case 3:
        return at(m_rightY, 228);
    default:
        return at(m_valueX, 238);
    }
}

void GraphAxes::AddAxis(int id, const std::shared_ptr<Axis>& axis)
{
    if (!axis)
        throw SeriousError("GraphAxes", 291);
    // A non-zero id means the axis is already in some list, so one axis never sits twice in the
    // collection.
    if (GetAxisId(axis) != 0)
        throw SeriousError("GraphAxes", 297);
    const AxisType type = id != 0 ? KindFromId(id) : axis->GetType();
    AxisList* list = ListOf(type);
    if (list == nullptr)
        throw SeriousError("GraphAxes", 317);
    // Example: a left list of 3 accepts id 23, which appends at index 3, and rejects id 25. id 0
    // always appends.
    const std::size_t index = id != 0 ? static_cast<std::size_t>(id % 10) : list->size();
    if (index > list->size())
        throw SeriousError("GraphAxes", 330);

    // The old parent stops observing before the owner takes over, so two graphs never watch the
    // same axis.
    if (axis->GetParent() != m_owner) {
        if (Observer* old = axis->GetParent())
            axis->Detach(old);
        axis->SetParent(m_owner);
    }
    // Also when the owner already is the parent: an axis taken out by RemoveAxis and added back
    // (undo of a delete) is no longer observed.
    axis->Attach(m_owner);
    axis->SetKind(type);
    // Every axis behind the insertion point moves up by one index, so its id rises by one.
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), axis);
    axis->SetFlags(axis->GetFlags() | Glyph::FlagLayout);
    NotifyOwner();
}

void GraphAxes::RemoveAxis(const std::shared_ptr<Axis>& axis)
{
    // The search ends at the first list that holds the axis; the other lists are not searched.
    for (AxisList* list : {&m_leftY, &m_rightY, &m_timeX, &m_valueX}) {
        const int index = IndexIn(*list, axis);
        if (index < 0)
            continue;
        list->erase(list->begin() + index);
        // Only the observer link is cut. The parent pointer stays, so a later AddAxis can reattach
        // the same axis.
        axis->Detach(m_owner);
        NotifyOwner();
        return;
    }
    throw SeriousError("GraphAxes", 401);
}

void GraphAxes::MoveLeft(const std::shared_ptr<Axis>& axis)
{
    if (const int i = IndexIn(m_rightY, axis); i >= 0) {
        // Example: right [R0, R1] and left [L0]; MoveLeft(R0) gives right [R1] and left [R0, L0],
        // so R1's id goes from 31 to 30 and L0's from 20 to 21.
        if (i == 0) {
            m_rightY.erase(m_rightY.begin());
            axis->SetKind(Axis::TypeLeftY);
            m_leftY.insert(m_leftY.begin(), axis);
        } else {
            std::swap(m_rightY[i], m_rightY[i - 1]);
        }
    } else if (const int j = IndexIn(m_leftY, axis); j >= 0) {
        // The outermost left axis stays in place, yet it still gets FlagLayout and the owner is
        // still told.
        if (static_cast<std::size_t>(j) + 1 < m_leftY.size())
            std::swap(m_leftY[j], m_leftY[j + 1]);
    } else {
        throw SeriousError("GraphAxes", 521);
    }
    axis->SetFlags(axis->GetFlags() | Glyph::FlagLayout);
    NotifyOwner();
}

void GraphAxes::MoveRight(const std::shared_ptr<Axis>& axis)
{
    if (const int i = IndexIn(m_leftY, axis); i >= 0) {
        // The mirror of MoveLeft: left [L0, L1] and right [R0]; MoveRight(L0) gives left [L1] and
        // right [L0, R0].
        if (i == 0) {
            m_leftY.erase(m_leftY.begin());
            axis->SetKind(Axis::TypeRightY);
            m_rightY.insert(m_rightY.begin(), axis);
        } else {
            std::swap(m_leftY[i], m_leftY[i - 1]);
        }
    } else if (const int j = IndexIn(m_rightY, axis); j >= 0) {
        if (static_cast<std::size_t>(j) + 1 < m_rightY.size())
            std::swap(m_rightY[j], m_rightY[j + 1]);
    } else {
        throw SeriousError("GraphAxes", 596);
    }
    axis->SetFlags(axis->GetFlags() | Glyph::FlagLayout);
    NotifyOwner();
}

void GraphAxes::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphAxesMemento*>(&memento);
    if (m == nullptr)
        return;

    // Detach before the lists release their shared_ptrs; axes held elsewhere stay alive, and the
    // owner no longer watches them.
    ForEachInPaintOrder([this](Axis& axis) { axis.Detach(m_owner); });
    m_leftY.clear();
    m_timeX.clear();
    m_rightY.clear();
    m_valueX.clear();

    for (const std::shared_ptr<Memento>& child : m->list) {
        // Built without a parent, so that restoring and laying it out tells the owner nothing.
        auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
        axis->RestoreMemento(*child);
        axis->LayoutIfStale(0);
        AxisList* list = ListOf(axis->GetType());
        // A type without a list, or an axis beyond the ids of its list, is dropped.
        if (list == nullptr || list->size() >= MaxAxesPerList)
            continue;
        axis->SetParent(m_owner);
        axis->Attach(m_owner);
        // Children are appended in memento order. CreateMemento writes each list in index order,
        // so each axis gets its old index, and with it its old id, back.
        list->push_back(std::move(axis));
    }
}

void GraphAxes::SwapLists(GraphAxes& other) noexcept
{
    // Each swap only exchanges vector buffers, so no axis is copied and no observer or parent
    // changes.
    m_leftY.swap(other.m_leftY);
    m_timeX.swap(other.m_timeX);
    m_rightY.swap(other.m_rightY);
    m_valueX.swap(other.m_valueX);
}

std::shared_ptr<Memento> GraphAxes::CreateMemento() const
{
    auto m = std::make_shared<GraphAxesMemento>();
    // Lists are written back to back. RestoreMemento sorts the axes by their restored type, so
    // only the order inside each list decides the ids.
    for (const AxisList* list : {&m_leftY, &m_timeX, &m_rightY, &m_valueX})
        for (const std::shared_ptr<Axis>& axis : *list)
            m->list.push_back(axis->CreateMemento());
    return m;
}

void GraphAxes::Layout(int force)
{
    // A nonzero force lays out every axis, not only the stale ones.
    ForEachInPaintOrder([force](Axis& axis) { axis.LayoutIfStale(force); });
}

void GraphAxes::Draw(CDC* dc)
{
    ForEachInPaintOrder([dc](Axis& axis) { axis.Paint(dc); });
}

} // namespace vngGraph
