#pragma once

// Change notification of the graph engine: every object that can change is a Sender, the objects
// that want to hear of it are Observers, and a Subject keeps the list of its observers.

#include <cstdint>
#include <vector>

namespace vngGraph {

// Root of every notifying object; only identifies the sender of a notification.
class Sender {
public:
    virtual ~Sender();

protected:
    Sender() = default;
    Sender(const Sender&) = default;
    Sender& operator=(const Sender&) = default;
};

class Observer {
public:
    virtual ~Observer();
    // flags: the glyph flag bits that describe what went stale (Glyph::FlagRedraw and friends).
    // Empty here.
    virtual void Update(Sender* sender, std::uint32_t flags);

protected:
    Observer() = default;
    Observer(const Observer&) = default;
    Observer& operator=(const Observer&) = default;
};

// An ordered list of observers in order of attachment: never null, never the same observer twice.
// The observers are not owned (as a rule they are the parents, which outlive the subject) and are
// never told of the subject's destruction. Not copyable: a copy would report to observers that never
// attached to it.
class Subject : public Sender {
public:
    // Attaches first when it is not null.
    explicit Subject(Observer* first = nullptr);
    ~Subject() override;

    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Appends o; nothing when o is null or already attached.
    void Attach(Observer* o);
    // Removes o; nothing when it is not attached.
    void Detach(Observer* o);

    const std::vector<Observer*>& GetObservers() const { return m_observers; }

    // Calls Update (this, flags) on every observer, front to back. An observer may attach or detach
    // observers while it is told: the walk goes on by position in the changed list, so it never
    // calls an observer after its detachment (an observer moved forward by it may be passed over).
    void Notify(std::uint32_t flags);

private:
    std::vector<Observer*> m_observers;
};

} // namespace vngGraph
