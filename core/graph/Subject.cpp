#include "core/graph/Subject.h"

#include <algorithm>

namespace vngGraph {

Sender::~Sender() = default;

Observer::~Observer() = default;

void Observer::Update(Sender*, std::uint32_t) {}

Subject::Subject(Observer* first)
{
    Attach(first);
}

Subject::~Subject() = default;

void Subject::Attach(Observer* o)
{
    if (o == nullptr || std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
        return;
    m_observers.push_back(o);
}

void Subject::Detach(Observer* o)
{
    const auto found = std::find(m_observers.begin(), m_observers.end(), o);
    if (found != m_observers.end())
        m_observers.erase(found);
}

void Subject::Notify(std::uint32_t flags)
{
    // By index: an observer that changes the list while it is told must not invalidate the walk.
    for (std::size_t i = 0; i < m_observers.size(); ++i)
        m_observers[i]->Update(this, flags);
}

} // namespace vngGraph
