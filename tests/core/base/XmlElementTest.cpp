/*
 * Checks XmlElement, a node that takes ownership of children handed to it as unique_ptr and holds
 * a name, text, namespace URI and attributes. It also checks the free functions that clone,
 * compare and path trees and that read or write a version attribute. Most tests build the tree
 * from MakeSample and compare DumpXmlTree strings: the name, then [attributes], {text} and
 * (children separated by spaces). The last test builds a 200000-deep chain and checks that
 * cloning, comparing, destroying and clearing it complete.
 */
#include "core/base/XmlElement.h"

#include "core/base/XmlTreeDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// a(b[k=v]{t}(c) d)
std::unique_ptr<XmlElement> MakeSample()
{
    auto a = std::make_unique<XmlElement>("a");
    // AddChild takes ownership of the new element and returns a raw pointer to it, through which b
    // gets its attribute and its own child. The two-argument constructor sets the name and the
    // text.
    XmlElement* b = a->AddChild(std::make_unique<XmlElement>("b", "t"));
    b->attributes["k"] = "v";
    b->AddChild(std::make_unique<XmlElement>("c"));
    a->AddChild(std::make_unique<XmlElement>("d"));
    return a;
}

// Clear must empty every field, including the namespace, attributes and children, not only the
// name and text.
TEST(XmlElement, ConstructionAndClear)
{
    XmlElement empty;
    EXPECT_TRUE(empty.name.isEmpty() && empty.text.isEmpty() && empty.namespaceUri.isEmpty());
    EXPECT_EQ(empty.parent, nullptr);

    auto tree = MakeSample();
    EXPECT_EQ(DumpXmlTree(*tree), "a(b[k=v]{t}(c) d)");
    tree->namespaceUri = "urn:x";
    tree->attributes["z"] = "1";
    tree->Clear();
    EXPECT_TRUE(tree->name.isEmpty() && tree->text.isEmpty() && tree->namespaceUri.isEmpty());
    EXPECT_TRUE(tree->children.empty() && tree->attributes.empty());
}

// A cloned subtree gets a null parent. The clone keeps the namespace and shares nothing with the
// source: renaming c in the source afterwards leaves the copy's dump unchanged.
TEST(XmlElement, CloneIsDeepAndIndependent)
{
    auto source = MakeSample();
    source->namespaceUri = "urn:x";
    XmlElement* b = source->children[0];
    auto copy = CloneXmlElementTree(*b);
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(DumpXmlTree(*copy), "b[k=v]{t}(c)");

    auto whole = CloneXmlElementTree(*source);
    EXPECT_EQ(whole->namespaceUri, "urn:x");
    source->children[0]->children[0]->name = "changed";
    EXPECT_EQ(DumpXmlTree(*whole), "a(b[k=v]{t}(c) d)");
}

// Two trees are the same only when every element agrees in name, namespace, attributes, text and
// children, wherever it lies; a root's parent does not count.
TEST(XmlElement, SameTreesAgreeInEveryElement)
{
    const auto sample = MakeSample();
    EXPECT_TRUE(SameXmlElementTree(*sample, *CloneXmlElementTree(*sample)));
    EXPECT_TRUE(SameXmlElementTree(*sample->children[0], *CloneXmlElementTree(*sample->children[0])));
    // Each change goes to a fresh clone and must be detected with the trees in both argument
    // orders.
    const struct {
        const char* name;
        void (*change)(XmlElement& root);
    } changes[] = {
        {"a name deep down", [](XmlElement& a) { a.children[0]->children[0]->name = "e"; }},
        {"a namespace", [](XmlElement& a) { a.children[1]->namespaceUri = "urn:x"; }},
        {"an attribute's value", [](XmlElement& a) { a.children[0]->attributes["k"] = "w"; }},
        {"one attribute more", [](XmlElement& a) { a.attributes["k"] = "v"; }},
        {"a text", [](XmlElement& a) { a.children[1]->text = "t"; }},
        {"one child more", [](XmlElement& a) { a.children[0]->AddChild(std::make_unique<XmlElement>("c")); }},
        {"the children's order", [](XmlElement& a) { a.InsertChild(0, a.TakeChild("d")); }},
    };
    for (const auto& c : changes) {
        const auto changed = CloneXmlElementTree(*sample);
        c.change(*changed);
        EXPECT_FALSE(SameXmlElementTree(*sample, *changed)) << c.name;
        EXPECT_FALSE(SameXmlElementTree(*changed, *sample)) << c.name;
    }
}

TEST(XmlElement, PathFromRoot)
{
    auto tree = MakeSample();
    // A root's path is its own name; deeper elements join the names from the root down with '/'.
    EXPECT_EQ(XmlElementPath(*tree), "a");
    EXPECT_EQ(XmlElementPath(*tree->children[0]->children[0]), "a/b/c");
}

// FindChild returns the first exact match and FindChildren all matches in order. TakeChild removes
// the first match, clears its parent and returns ownership, or gives null for an unknown name or
// an element that is not a child. InsertChild takes indexes from 0 up to the child count (3
// appends after three children), and 5 with four children throws.
TEST(XmlElement, FindTakeInsertAndSortChildren)
{
    XmlElement parent("p");
    XmlElement* firstA = parent.AddChild(std::make_unique<XmlElement>("A", "1"));
    parent.AddChild(std::make_unique<XmlElement>("B"));
    XmlElement* secondA = parent.AddChild(std::make_unique<XmlElement>("A", "2"));

    EXPECT_EQ(parent.FindChild("A"), firstA);
    EXPECT_EQ(parent.FindChild("a"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(parent.FindChildren("A"), (std::vector<XmlElement*>{firstA, secondA}));

    std::unique_ptr<XmlElement> taken = parent.TakeChild("A");
    EXPECT_EQ(taken.get(), firstA);
    EXPECT_EQ(taken->parent, nullptr);
    EXPECT_EQ(DumpXmlTree(parent), "p(B A{2})");
    EXPECT_EQ(parent.TakeChild("missing"), nullptr);
    XmlElement stranger;
    EXPECT_EQ(parent.TakeChild(&stranger), nullptr);

    parent.InsertChild(0, std::move(taken));
    parent.InsertChild(3, std::make_unique<XmlElement>("C"));
    EXPECT_EQ(DumpXmlTree(parent), "p(A{1} B A{2} C)");
    EXPECT_THROW(parent.InsertChild(5, std::make_unique<XmlElement>("x")), std::out_of_range);

    // Stable: the two A elements keep their order.
    parent.SortChildren([](const XmlElement& l, const XmlElement& r) { return l.name > r.name; });
    // The comparator sorts names in descending order: C, B, then the two A elements in their
    // original order.
    EXPECT_EQ(DumpXmlTree(parent), "p(C B A{1} A{2})");
}

// The text is read with 0x as hex and a leading 0 as octal; leading space is skipped and trailing
// junk ignored. 089 stops at the 8 and gives 0, a minus wraps (-1 gives 0xFFFFFFFF), and values
// beyond 32 bits give 4294967295. Of these cases only the empty text returns false.
TEST(XmlElement, GetValueUInt)
{
    const struct {
        const char* text;
        std::optional<unsigned> expected;  // none: false and the output untouched
    } cases[] = {
        {"0x1F", 31u}, {"0X1f", 31u}, {"017", 15u}, {"42", 42u}, {"  \t42", 42u},
        {"12abc", 12u}, {"abc", 0u}, {"0x", 0u}, {"089", 0u}, {"-1", 0xFFFFFFFFu},
        {"+7", 7u}, {"4294967295", 4294967295u}, {"99999999999", 4294967295u},
        {"0x1FFFFFFFF", 4294967295u}, {"-4294967296", 4294967295u}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        XmlElement e("n", c.text);
        // 12345 marks an output the call did not touch.
        unsigned value = 12345;
        EXPECT_EQ(e.GetValueUInt(value), c.expected.has_value()) << c.text;
        EXPECT_EQ(value, c.expected.value_or(12345)) << c.text;
    }
}

// Only plain decimal digits are accepted, with no sign, space, full-width digit or leading zero
// other than "0" itself, and a missing attribute reads as 0. Any other value throws MementoResult
// with code 5, detail 0 and the element's path from the root.
TEST(XmlElement, ReadVersionAttribute)
{
    const struct {
        const char* value;  // null: no attribute
        int expected;       // -1: throws code 5
    } cases[] = {
        {nullptr, 0}, {"0", 0}, {"7", 7}, {"12", 12}, {"", -1}, {"007", -1}, {"00", -1},
        {"1a", -1}, {"+1", -1}, {"-1", -1}, {" 1", -1}, {"１", -1},
    };
    XmlElement root("GDV");
    XmlElement* e = root.AddChild(std::make_unique<XmlElement>("GraphTitle"));
    for (const auto& c : cases) {
        // The same element is reused, so its attributes are cleared before each case.
        e->attributes.clear();
        if (c.value)
            e->attributes["version"] = QString::fromUtf8(c.value);
        if (c.expected >= 0) {
            EXPECT_EQ(ReadVersionAttribute(*e), c.expected) << c.value;
            continue;
        }
        try {
            ReadVersionAttribute(*e);
            ADD_FAILURE() << "no throw for " << c.value;
        } catch (const MementoResult& r) {
            EXPECT_EQ(r.code, 5);
            EXPECT_EQ(r.detail, 0);
            EXPECT_EQ(r.path, "GDV/GraphTitle");
        }
    }
}

// Positive versions are written as decimal text; 0 or a negative version removes an existing
// attribute instead of writing one.
TEST(XmlElement, WriteVersionAttribute)
{
    XmlElement e("x");
    WriteVersionAttribute(e, 3);
    EXPECT_EQ(e.attributes.at("version"), "3");
    WriteVersionAttribute(e, 12);
    EXPECT_EQ(e.attributes.at("version"), "12");
    for (int removing : {0, -3}) {
        e.attributes["version"] = "5";
        WriteVersionAttribute(e, removing);
        EXPECT_EQ(e.attributes.count("version"), 0u) << removing;
    }
}

// The original is freed by resetting root and the copy by Clear, so both teardown paths face the
// full depth.
TEST(XmlElement, VeryDeepTreeIsClonedComparedAndFreedWithoutRecursion)
{
    auto root = std::make_unique<XmlElement>("d");
    XmlElement* leaf = root.get();
    for (int i = 0; i < 200000; ++i)
        leaf = leaf->AddChild(std::make_unique<XmlElement>("d"));
    auto copy = CloneXmlElementTree(*root);
    int depth = 0;
    // Counts links down the first-child chain, so the 200001 elements give 200000.
    for (const XmlElement* e = copy.get(); !e->children.empty(); e = e->children[0])
        ++depth;
    EXPECT_EQ(depth, 200000);
    EXPECT_TRUE(SameXmlElementTree(*root, *copy));
    root.reset();
    copy->Clear();
    EXPECT_TRUE(copy->children.empty());
}

}  // namespace
