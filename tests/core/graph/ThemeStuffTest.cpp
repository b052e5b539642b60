/*
 * Tests TakeChildElement, which detaches the first direct child of a given name from its parent
 * and hands it to the caller, leaving the other children in their order. Repeated calls take the
 * later matches one by one.
 */
#include "core/base/XmlElement.h"
#include "core/graph/ThemeStuff.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using vngGraph::ThemeStuff::TakeChildElement;

// Name and text are joined, for example B2, so the check covers both which children remain and
// their order.
QStringList ChildNames(const XmlElement& e)
{
    QStringList names;
    for (const XmlElement* child : e.children)
        names.append(child->name + child->text);
    return names;
}

TEST(ThemeStuff, TakeChildElementTakesTheFirstOfThatName)
{
    XmlElement parent(QStringLiteral("p"));
    XmlElement* first
        = parent.AddChild(std::make_unique<XmlElement>(QStringLiteral("A"), QStringLiteral("1")));
    parent.AddChild(std::make_unique<XmlElement>(QStringLiteral("B"), QStringLiteral("2")));
    parent.AddChild(std::make_unique<XmlElement>(QStringLiteral("A"), QStringLiteral("3")));
    first->AddChild(std::make_unique<XmlElement>(QStringLiteral("inner")));

    std::unique_ptr<XmlElement> taken = TakeChildElement(parent, QStringLiteral("A"));
    // The taken element is the same object, detached from its parent and keeping its own children.
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(taken->parent, nullptr);
    EXPECT_EQ(taken->children.size(), 1u);
    EXPECT_EQ(ChildNames(parent), (QStringList{QStringLiteral("B2"), QStringLiteral("A3")}));

    taken = TakeChildElement(parent, QStringLiteral("A"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->text, QStringLiteral("3"));
    EXPECT_EQ(ChildNames(parent), QStringList{QStringLiteral("B2")});
}

TEST(ThemeStuff, TakeChildElementWithoutSuchChildGivesNull)
{
    XmlElement parent(QStringLiteral("p"));
    XmlElement* child = parent.AddChild(std::make_unique<XmlElement>(QStringLiteral("Axis")));
    child->AddChild(std::make_unique<XmlElement>(QStringLiteral("GlyAxis")));

    // Names match case-sensitively and only direct children are searched. A failed take changes
    // nothing.
    EXPECT_FALSE(TakeChildElement(parent, QStringLiteral("axis")));
    EXPECT_FALSE(TakeChildElement(parent, QStringLiteral("GlyAxis")));  // grandchildren stay
    EXPECT_EQ(parent.children.size(), 1u);
    EXPECT_EQ(child->children.size(), 1u);
}

} // namespace
