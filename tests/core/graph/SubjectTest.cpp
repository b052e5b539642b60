/*
 * Tests for the observer list of Subject. A constructor given a non-null observer attaches it,
 * Attach appends in order and skips null and duplicates, and Detach removes an entry and ignores
 * observers that are absent. Notify calls each observer with the subject as sender and the flag
 * word. An observer may detach itself and attach another during Notify, and an observer added that
 * way is told in the same pass.
 */
#include "GlyphTestSupport.h"

#include "core/graph/Subject.h"

#include <gtest/gtest.h>

using vngGraph::Observer;
using vngGraph::Subject;
using vngGraphTest::CallRecorder;

namespace {

// Builds a vector from a braced list, so expected lists compare directly with GetObservers in
// EXPECT_EQ.
std::vector<Observer*> List(std::initializer_list<Observer*> observers)
{
    return std::vector<Observer*>(observers);
}

} // namespace

TEST(SubjectTest, ConstructorAttachesTheFirstObserverUnlessNull)
{
    CallRecorder a;
    EXPECT_EQ(Subject(&a).GetObservers(), List({&a}));
    EXPECT_TRUE(Subject(nullptr).GetObservers().empty());
    EXPECT_TRUE(Subject().GetObservers().empty());
}

TEST(SubjectTest, AttachKeepsOrderAndIgnoresNullAndDuplicates)
{
    CallRecorder a, b, c;
    Subject subject(&a);
    subject.Attach(&b);
    subject.Attach(nullptr);
    // Re-attaching a and b leaves them where they were, so the order stays a, b, c.
    subject.Attach(&a);
    subject.Attach(&c);
    subject.Attach(&b);
    EXPECT_EQ(subject.GetObservers(), List({&a, &b, &c}));

    // Each observer gets exactly one call, with the subject as sender and 0x4 as the flag.
    subject.Notify(0x4);
    for (CallRecorder* o : {&a, &b, &c}) {
        ASSERT_EQ(o->calls.size(), 1u);
        EXPECT_EQ(o->calls[0].first, &subject);
        EXPECT_EQ(o->calls[0].second, 0x4u);
    }
}

TEST(SubjectTest, DetachRemovesOnceAndIgnoresAbsentObservers)
{
    CallRecorder a, b, c;
    Subject subject(&a);
    subject.Attach(&b);
    subject.Attach(&c);

    subject.Detach(&b);
    EXPECT_EQ(subject.GetObservers(), List({&a, &c}));
    // A second Detach of b and a Detach of null both leave the list as it was.
    subject.Detach(&b);
    subject.Detach(nullptr);
    EXPECT_EQ(subject.GetObservers(), List({&a, &c}));

    // An observer attached again after being detached goes to the end, not back to its old place.
    subject.Attach(&b);
    EXPECT_EQ(subject.GetObservers(), List({&a, &c, &b}));
}

// An observer that detaches itself and attaches another while it is told.
struct SelfDetachingObserver : Observer {
    Subject* subject = nullptr;
    Observer* replacement = nullptr;
    int calls = 0;
    // Runs during Notify: it counts the call, takes itself off the list and attaches its
    // replacement.
    void Update(vngGraph::Sender*, std::uint32_t) override
    {
        ++calls;
        subject->Detach(this);
        subject->Attach(replacement);
    }
};

TEST(SubjectTest, ObserverMayChangeTheListWhileItIsTold)
{
    CallRecorder after, replacement;
    SelfDetachingObserver first;
    Subject subject(&first);
    subject.Attach(&after);
    first.subject = &subject;
    first.replacement = &replacement;

    // During this Notify the first observer replaces itself, and the replacement is still told in
    // the same pass.
    subject.Notify(0x2);

    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(subject.GetObservers(), List({&after, &replacement}));
    EXPECT_EQ(replacement.calls.size(), 1u);
}
