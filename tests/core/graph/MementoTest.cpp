/*
 * Exercises the reading and writing path of the Memento base class and the factory that creates
 * kinds by element name. FromXmlElement matches the element's name and version attribute against
 * the kind's list of formats. It then either loads the element in place when it is in the current
 * format, or runs Upgrade on a copy and loads that copy. Failures are thrown as a MementoResult
 * that carries a code, a detail and the slash-joined path of the offending element. The tests
 * observe code 2 for a name of another kind, code 3 for a version that matches no format, and code
 * 5 for a malformed version attribute. Two small kinds drive the tests: ChainMemento, with four
 * formats and one legacy child, and SingleMemento, with one format. The factory tests also cover
 * creation by name, the registry and a first use from many threads at once.
 */
#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/graph/MementoVal.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using vngGraph::GdiDrawStrMemento;
namespace MementoFactory = vngGraph::MementoFactory;

// A kind written in four formats: "GlyTest" 0 and 1, then "Test" 2 and 3. Its second step also
// takes a legacy text-drawer child along; every step is a plain rename otherwise.
class ChainMemento : public Memento {
public:
    // The last format added is the one ToXmlElement writes ("Test", version "3"). Version 0
    // matches an element with no version attribute, so plain "GlyTest" is format 0.
    ChainMemento()
    {
        AddVersionName(QStringLiteral("GlyTest"), 0);
        AddVersionName(QStringLiteral("GlyTest"), 1);
        AddVersionName(QStringLiteral("Test"), 2);
        AddVersionName(QStringLiteral("Test"), 3);
    }

    // The write order fixes the child order: value, drawer, label.
    // ToXmlElementWritesTheCurrentNameAndVersion checks that order. A label that was never set is
    // still unset after a round trip.
    void Save(XmlElement& element) const override
    {
        MementoVal<int>::Save(QStringLiteral("value"), element, value, "%d");
        SaveChild(drawer, element);
        MementoVal<QString>::Save(QStringLiteral("label"), element, label);
    }
    // Records which element was read, so tests can tell a load in place from a load of an upgraded
    // copy. Reading value, then drawer, then label is what lets an error in the drawer leave value
    // set and label unread.
    void Load(const XmlElement& element) override
    {
        loadedFrom = &element;
        MementoVal<int>::Load(value, element, QStringLiteral("value"));
        LoadChild(drawer, element, QStringLiteral("GdiDrawStr"));
        MementoVal<QString>::Load(label, element, QStringLiteral("label"));
    }
    // Each RenameForVersion changes the element only when it is in the step's "from" format, so
    // one call walks any older format up to version 3. For example, "GlyTest" with no version
    // becomes GlyTest 1, then Test 2 (upgrading its draw_str child), then Test 3. The target name
    // is ignored.
    void Upgrade(XmlElement& element, const QString&) override
    {
        ++upgrades;
        RenameForVersion(0, 1, element);
        // The legacy child is converted only on the GlyTest 1 to Test 2 step, so only elements
        // that pass through that step get it.
        if (RenameForVersion(1, 2, element))
            UpgradeChild(element, QStringLiteral("draw_str"), QStringLiteral("GdiDrawStr"));
        RenameForVersion(2, 3, element);
    }

    MementoVal<int> value;
    std::shared_ptr<Memento> drawer;
    MementoVal<QString> label;
    // Not owning; it may dangle once the element it points to, or the upgraded copy, is destroyed.
    // Tests only compare it with addresses.
    const XmlElement* loadedFrom = nullptr;
    int upgrades = 0;
};

// A kind with one format, "Single" version 0. The loaded flag shows whether Load ran at all.
class SingleMemento : public Memento {
public:
    SingleMemento() { AddVersionName(QStringLiteral("Single"), 0); }
    void Save(XmlElement& element) const override
    {
        MementoVal<int>::Save(QStringLiteral("value"), element, value, "%d");
    }
    void Load(const XmlElement& element) override
    {
        loaded = true;
        MementoVal<int>::Load(value, element, QStringLiteral("value"));
    }
    MementoVal<int> value;
    bool loaded = false;
};

// The parent takes ownership of the new element, and the raw pointer returned stays valid while
// the parent lives. Tests keep it to check renames made in place.
XmlElement* AddChild(XmlElement& parent, const QString& name, const QString& text = QString())
{
    return parent.AddChild(std::make_unique<XmlElement>(name, text));
}

// <doc><name version=...><value>7</value></name></doc>; returns the inner element.
XmlElement* MakeElement(XmlElement& doc, const QString& name, const QString* version)
{
    XmlElement* e = AddChild(doc, name);
    // A null version leaves the attribute out, which the kinds read as version 0.
    if (version)
        e->attributes[QStringLiteral("version")] = *version;
    AddChild(*e, QStringLiteral("value"), QStringLiteral("7"));
    return e;
}

// A result is returned only when f throws a MementoResult. If nothing is thrown, a test failure is
// recorded and a default result is returned, so later checks on its code also fail. Other
// exceptions pass through.
template <class F>
MementoResult CatchMementoResult(F&& f)
{
    try {
        f();
    } catch (const MementoResult& r) {
        return r;
    }
    ADD_FAILURE() << "no MementoResult thrown";
    return {};
}

// Returns what() of a thrown SeriousError, or a marker text, so a missing throw shows up as a
// readable mismatch in the comparison.
template <class F>
std::string SeriousErrorMessage(F&& f)
{
    try {
        f();
    } catch (const SeriousError& e) {
        return e.what();
    }
    return "no SeriousError thrown";
}

// In the current format there is no copy and no Upgrade call: Load receives the very element that
// was passed in.
TEST(Memento, CurrentFormatLoadsInPlace)
{
    XmlElement doc(QStringLiteral("doc"));
    const QString v3 = QStringLiteral("3");
    XmlElement* e = MakeElement(doc, QStringLiteral("Test"), &v3);

    ChainMemento m;
    m.FromXmlElement(*e);
    EXPECT_EQ(m.loadedFrom, e);
    EXPECT_EQ(m.upgrades, 0);
    EXPECT_EQ(m.value, 7);
}

// Each older format triggers exactly one Upgrade call, on a copy. The caller's element keeps its
// name and its version attribute, or the lack of one.
TEST(Memento, OlderFormatsLoadThroughAnUpgradedCopy)
{
    const QString v1 = QStringLiteral("1"), v2 = QStringLiteral("2");
    const struct {
        const char* name;
        const QString* version;
    } formats[] = {{"GlyTest", nullptr}, {"GlyTest", &v1}, {"Test", &v2}};

    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        XmlElement doc(QStringLiteral("doc"));
        XmlElement* e = MakeElement(doc, QString::fromLatin1(f.name), f.version);

        ChainMemento m;
        m.FromXmlElement(*e);
        EXPECT_EQ(m.upgrades, 1);
        EXPECT_NE(m.loadedFrom, e);
        EXPECT_EQ(m.value, 7);
        // The given element is left as it was.
        EXPECT_EQ(e->name, QString::fromLatin1(f.name));
        EXPECT_EQ(e->attributes.count(QStringLiteral("version")), f.version ? 1u : 0u);
    }
}

// The draw_str child is renamed inside the upgraded copy, so LoadChild finds it as GdiDrawStr and
// reads its font_size. The caller's child keeps its old name.
TEST(Memento, LegacyChildIsUpgradedWithItsParent)
{
    XmlElement doc(QStringLiteral("doc"));
    XmlElement* e = MakeElement(doc, QStringLiteral("GlyTest"), nullptr);
    XmlElement* legacy = AddChild(*e, QStringLiteral("draw_str"));
    AddChild(*legacy, QStringLiteral("font_size"), QStringLiteral("12"));

    ChainMemento m;
    m.FromXmlElement(*e);
    const auto drawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(m.drawer);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->fontSize, 12);
    EXPECT_EQ(legacy->name, QStringLiteral("draw_str"));
}

// Version 4 is past the last format, so the load is refused before Load runs. The value set
// beforehand, 42, survives, and the path names the given element under its parent.
TEST(Memento, NewerFormatFailsWithCode3AndTheGivenElementsPath)
{
    XmlElement doc(QStringLiteral("doc"));
    const QString v4 = QStringLiteral("4");
    XmlElement* e = MakeElement(doc, QStringLiteral("Test"), &v4);

    ChainMemento m;
    m.value = 42;
    const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*e); });
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.detail, 0);
    EXPECT_EQ(r.path, QStringLiteral("doc/Test"));
    EXPECT_EQ(m.value, 42);
    EXPECT_EQ(m.loadedFrom, nullptr);
}

// With no attribute the element is "Test" at version 0, but version 0 belongs to "GlyTest". No
// format has this pair, so the result is code 3, not code 2.
TEST(Memento, KnownNameWithAVersionOfNoFormatFailsWithCode3)
{
    XmlElement doc(QStringLiteral("doc"));
    XmlElement* e = MakeElement(doc, QStringLiteral("Test"), nullptr);

    ChainMemento m;
    const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*e); });
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.path, QStringLiteral("doc/Test"));
    EXPECT_FALSE(m.value.has_value());
}

// "Graph" is registered to another kind, which yields code 2 and not 3.
TEST(Memento, NameOfAnotherKindFailsWithCode2)
{
    XmlElement doc(QStringLiteral("doc"));
    XmlElement* e = MakeElement(doc, QStringLiteral("Graph"), nullptr);

    ChainMemento m;
    const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*e); });
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.detail, 0);
    EXPECT_EQ(r.path, QStringLiteral("doc/Graph"));
    EXPECT_FALSE(m.value.has_value());
}

TEST(Memento, MalformedVersionFailsWithCode5)
{
    // The version attribute accepts only plain digits with no leading zero. An empty text, a sign,
    // a leading zero, a trailing letter and a leading space are all refused with code 5, while "0"
    // itself is accepted, as the next test shows.
    for (const char* version : {"", "01", "-1", "1a", "+1", " 3"}) {
        SCOPED_TRACE(version);
        XmlElement doc(QStringLiteral("doc"));
        const QString text = QString::fromLatin1(version);
        XmlElement* e = MakeElement(doc, QStringLiteral("Test"), &text);

        ChainMemento m;
        const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*e); });
        EXPECT_EQ(r.code, 5);
        EXPECT_EQ(r.path, QStringLiteral("doc/Test"));
        EXPECT_FALSE(m.value.has_value());
    }
}

TEST(Memento, VersionZeroAndAbsentAreTheSame)
{
    const QString zero = QStringLiteral("0");
    for (const QString* version : {&zero, static_cast<const QString*>(nullptr)}) {
        XmlElement doc(QStringLiteral("doc"));
        XmlElement* e = MakeElement(doc, QStringLiteral("Single"), version);
        SingleMemento m;
        m.FromXmlElement(*e);
        EXPECT_TRUE(m.loaded);
        EXPECT_EQ(m.value, 7);
    }
}

// The drawer child carries the bad version "x", so its path is reported. Loading is not undone:
// value, read before the drawer, stays 7, and label, read after it, stays unset.
TEST(Memento, ErrorInsideLoadKeepsWhatWasReadBefore)
{
    XmlElement doc(QStringLiteral("doc"));
    const QString v3 = QStringLiteral("3");
    XmlElement* e = MakeElement(doc, QStringLiteral("Test"), &v3);
    XmlElement* drawer = AddChild(*e, QStringLiteral("GdiDrawStr"));
    drawer->attributes[QStringLiteral("version")] = QStringLiteral("x");
    AddChild(*e, QStringLiteral("label"), QStringLiteral("after"));

    ChainMemento m;
    const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*e); });
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.path, QStringLiteral("doc/Test/GdiDrawStr"));
    EXPECT_EQ(m.value, 7);
    EXPECT_FALSE(m.label.has_value());
}

// At version 0 no version attribute is written. An unset value writes no child, and the returned
// root has no parent.
TEST(Memento, ToXmlElementWritesTheCurrentNameAndVersion)
{
    SingleMemento single;
    const auto s = single.ToXmlElement();
    EXPECT_EQ(s->name, QStringLiteral("Single"));
    EXPECT_TRUE(s->attributes.empty());
    EXPECT_TRUE(s->children.empty());
    EXPECT_EQ(s->parent, nullptr);

    ChainMemento chain;
    chain.value = -3;
    chain.label = QStringLiteral("x");
    auto drawer = std::make_shared<GdiDrawStrMemento>();
    drawer->fontSize = 9;
    chain.drawer = drawer;
    const auto c = chain.ToXmlElement();
    EXPECT_EQ(c->name, QStringLiteral("Test"));
    EXPECT_EQ(c->attributes,
        (std::map<QString, QString> {{QStringLiteral("version"), QStringLiteral("3")}}));
    ASSERT_EQ(c->children.size(), 3u);
    EXPECT_EQ(c->children[0]->name, QStringLiteral("value"));
    EXPECT_EQ(c->children[0]->text, QStringLiteral("-3"));
    EXPECT_EQ(c->children[1]->name, QStringLiteral("GdiDrawStr"));
    EXPECT_EQ(c->children[1]->parent, c.get());
    EXPECT_EQ(c->children[2]->name, QStringLiteral("label"));
}

// The drawer's unset fontSize comes back unset, so an optional value survives a round trip in both
// states.
TEST(Memento, WrittenAndReadBackHoldsTheSameValues)
{
    ChainMemento original;
    original.value = 5;
    auto drawer = std::make_shared<GdiDrawStrMemento>();
    drawer->fontName = QStringLiteral("Meiryo UI");
    original.drawer = drawer;

    const auto e = original.ToXmlElement();
    ChainMemento back;
    back.FromXmlElement(*e);
    EXPECT_EQ(back.value, 5);
    EXPECT_FALSE(back.label.has_value());
    const auto backDrawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(back.drawer);
    ASSERT_TRUE(backDrawer);
    EXPECT_EQ(backDrawer->fontName, QStringLiteral("Meiryo UI"));
    EXPECT_FALSE(backDrawer->fontSize.has_value());
}

// Names are compared case-sensitively, and an empty name matches no format.
TEST(Memento, HasName)
{
    ChainMemento m;
    EXPECT_TRUE(m.HasName(QStringLiteral("GlyTest")));
    EXPECT_TRUE(m.HasName(QStringLiteral("Test")));
    EXPECT_FALSE(m.HasName(QStringLiteral("test")));
    EXPECT_FALSE(m.HasName(QString()));
}

// A rename happens only when the element's name and version equal the "from" format and both
// indices are in range. Moving down is allowed: from 3 to 0 the attribute is removed, because
// version 0 is written without one. When the rename is refused, the name and attributes are left
// exactly as they were.
TEST(Memento, RenameForVersionChangesOnlyAnElementInTheOlderFormat)
{
    const struct {
        const char* name;
        const char* version;  // null: no attribute
        int from;
        int to;
        bool renamed;
        const char* newName;
        const char* newVersion;
    } cases[] = {
        {"GlyTest", nullptr, 0, 1, true, "GlyTest", "1"},
        {"GlyTest", "1", 1, 2, true, "Test", "2"},
        {"Test", "3", 3, 0, true, "GlyTest", nullptr},
        {"GlyTest", nullptr, -1, 1, false, nullptr, nullptr},
        {"GlyTest", nullptr, 0, 4, false, nullptr, nullptr},
        {"Test", "3", 3, 4, false, nullptr, nullptr},
        {"Test", "2", 1, 2, false, nullptr, nullptr},
        {"GlyTest", "2", 1, 2, false, nullptr, nullptr},
        {"Other", "1", 1, 2, false, nullptr, nullptr},
    };
    const ChainMemento m;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.from << "->" << c.to);
        XmlElement e(QString::fromLatin1(c.name));
        if (c.version)
            e.attributes[QStringLiteral("version")] = QString::fromLatin1(c.version);
        const std::map<QString, QString> before = e.attributes;

        EXPECT_EQ(m.RenameForVersion(c.from, c.to, e), c.renamed);
        if (c.renamed) {
            EXPECT_EQ(e.name, QString::fromLatin1(c.newName));
            const auto version = e.attributes.find(QStringLiteral("version"));
            if (c.newVersion) {
                ASSERT_NE(version, e.attributes.end());
                EXPECT_EQ(version->second, QString::fromLatin1(c.newVersion));
            } else {
                EXPECT_EQ(version, e.attributes.end());
            }
        } else {
            EXPECT_EQ(e.name, QString::fromLatin1(c.name));
            EXPECT_EQ(e.attributes, before);
        }
    }
}

// The malformed version throws before anything is renamed, so the element keeps its name.
TEST(Memento, RenameForVersionRefusesAMalformedVersion)
{
    const ChainMemento m;
    XmlElement e(QStringLiteral("GlyTest"));
    e.attributes[QStringLiteral("version")] = QStringLiteral("01");
    EXPECT_EQ(CatchMementoResult([&] { m.RenameForVersion(0, 1, e); }).code, 5);
    EXPECT_EQ(e.name, QStringLiteral("GlyTest"));
}

// With no child of the given name, LoadChild returns false and leaves the pointer unchanged. A
// legacy name is resolved through the factory, and a name no kind registers ends in a
// SeriousError.
TEST(Memento, LoadChild)
{
    XmlElement parent(QStringLiteral("p"));
    const auto keep = std::make_shared<SingleMemento>();
    std::shared_ptr<Memento> result = keep;
    EXPECT_FALSE(Memento::LoadChild(result, parent, QStringLiteral("GdiDrawStr")));
    EXPECT_EQ(result, keep);

    XmlElement* legacy = AddChild(parent, QStringLiteral("draw_str"));
    AddChild(*legacy, QStringLiteral("font_style"), QStringLiteral("2"));
    EXPECT_TRUE(Memento::LoadChild(result, parent, QStringLiteral("draw_str")));
    const auto drawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(result);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->fontStyle, 2);

    AddChild(parent, QStringLiteral("Unknown"));
    EXPECT_EQ(
        SeriousErrorMessage([&] { Memento::LoadChild(result, parent, QStringLiteral("Unknown")); }),
        "serious error:MementoFactory(189)");
}

// The child is renamed in place: same object, same position among its siblings, and its own
// content kept. Calling again, with the child already renamed or no longer under the old name,
// changes nothing.
TEST(Memento, UpgradeChildOfARegisteredKindRunsItsUpgrade)
{
    XmlElement parent(QStringLiteral("p"));
    AddChild(parent, QStringLiteral("first"));
    XmlElement* child = AddChild(parent, QStringLiteral("draw_str"));
    AddChild(*child, QStringLiteral("font_size"), QStringLiteral("10"));

    Memento::UpgradeChild(parent, QStringLiteral("draw_str"), QStringLiteral("GdiDrawStr"));
    ASSERT_EQ(parent.children.size(), 2u);
    EXPECT_EQ(parent.children[1], child);
    EXPECT_EQ(child->name, QStringLiteral("GdiDrawStr"));
    ASSERT_EQ(child->children.size(), 1u);
    EXPECT_EQ(child->children[0]->text, QStringLiteral("10"));

    // Already there, or no such child: nothing happens.
    Memento::UpgradeChild(parent, QStringLiteral("GdiDrawStr"), QStringLiteral("GdiDrawStr"));
    Memento::UpgradeChild(parent, QStringLiteral("draw_str"), QStringLiteral("GdiDrawStr"));
    EXPECT_EQ(child->name, QStringLiteral("GdiDrawStr"));
}

// A target that is not one of the kind's names, or a step from the current name back to a legacy
// one, gives code 2 with the child's path. The child keeps its name.
TEST(Memento, UpgradeChildTowardsANameTheKindCannotReachFailsWithCode2)
{
    for (const auto& [from, to] :
        {std::pair {"draw_str", "Elsewhere"}, std::pair {"GdiDrawStr", "draw_str"}}) {
        SCOPED_TRACE(from);
        XmlElement parent(QStringLiteral("p"));
        XmlElement* child = AddChild(parent, QString::fromLatin1(from));
        // Structured bindings cannot be captured by a lambda before C++20, so they are copied in
        // through init-captures.
        const MementoResult r = CatchMementoResult([&, from = from, to = to] {
            Memento::UpgradeChild(parent, QString::fromLatin1(from), QString::fromLatin1(to));
        });
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.detail, 0);
        EXPECT_EQ(r.path, QStringLiteral("p/") + QString::fromLatin1(from));
        EXPECT_EQ(child->name, QString::fromLatin1(from));
    }
}

// An unregistered name gets only the rename: its version attribute is dropped, and its other
// attributes and its children stay.
TEST(Memento, UpgradeChildOfAnUnregisteredNameOnlyRenamesIt)
{
    XmlElement parent(QStringLiteral("p"));
    XmlElement* child = AddChild(parent, QStringLiteral("axes"));
    child->attributes[QStringLiteral("version")] = QStringLiteral("2");
    child->attributes[QStringLiteral("other")] = QStringLiteral("x");
    AddChild(*child, QStringLiteral("kept"));

    Memento::UpgradeChild(parent, QStringLiteral("axes"), QStringLiteral("GraphAxes"));
    EXPECT_EQ(child->name, QStringLiteral("GraphAxes"));
    EXPECT_EQ(child->attributes,
        (std::map<QString, QString> {{QStringLiteral("other"), QStringLiteral("x")}}));
    ASSERT_EQ(child->children.size(), 1u);
}

// Lookup is by exact, case-sensitive name. A fresh GdiDrawStr memento has every optional field
// unset.
TEST(MementoFactory, CreateEmptyByExactName)
{
    for (const char* name : {"draw_str", "GdiDrawStr"}) {
        SCOPED_TRACE(name);
        const auto m = MementoFactory::CreateEmpty(QString::fromLatin1(name));
        const auto drawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(m);
        ASSERT_TRUE(drawer);
        EXPECT_FALSE(drawer->textColor || drawer->fontName || drawer->fontStyle || drawer->fontSize
            || drawer->alignment || drawer->rotation);
    }
    EXPECT_FALSE(MementoFactory::CreateEmpty(QStringLiteral("gdidrawstr")));
    EXPECT_FALSE(MementoFactory::CreateEmpty(QStringLiteral("Nothing")));
    EXPECT_FALSE(MementoFactory::CreateEmpty(QString()));
}

// Create chooses the kind by the element's own name and loads it. A name that differs from a
// registered one only by case raises a SeriousError.
TEST(MementoFactory, CreateLoadsTheKindNamedByTheElement)
{
    XmlElement e(QStringLiteral("draw_str"));
    AddChild(e, QStringLiteral("font_name"), QStringLiteral("Arial"));
    const auto drawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(MementoFactory::Create(e));
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->fontName, QStringLiteral("Arial"));

    const XmlElement unknown(QStringLiteral("GdiDrawstr"));
    EXPECT_EQ(SeriousErrorMessage([&] { MementoFactory::Create(unknown); }),
              "serious error:MementoFactory(189)");
}

// Every registered name creates a kind that has it, and every registered name of that kind maps
// to the same kind; a fresh memento writes its current element with no content (but for the
// axis kind's "label_format" wrapper, which is always written, empty here).
TEST(MementoFactory, EveryRegisteredNameAnswersItsKind)
{
    // For each registered name, every format of its kind must map back to the same class and have
    // a registered count of 1. A fresh memento must write only its current name.
    const QStringList names = MementoFactory::RegisteredNames();
    EXPECT_TRUE(names.contains(QStringLiteral("draw_str")));
    EXPECT_TRUE(names.contains(QStringLiteral("GdiDrawStr")));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::shared_ptr<Memento> kind = MementoFactory::CreateEmpty(name);
        ASSERT_TRUE(kind);
        EXPECT_TRUE(kind->HasName(name));
        for (const Memento::VersionName& entry : kind->GetVersionNames()) {
            EXPECT_EQ(entry.registered, 1);
            const auto same = MementoFactory::CreateEmpty(entry.name);
            ASSERT_TRUE(same);
            const Memento& sameKind = *same;
            const Memento& registeredKind = *kind;
            EXPECT_EQ(typeid(sameKind), typeid(registeredKind));
        }
        const auto element = kind->ToXmlElement();
        EXPECT_EQ(element->name, kind->GetCurrentVersionName().name);
        if (element->name == QStringLiteral("Axis")) {
            ASSERT_EQ(element->children.size(), 1u);
            EXPECT_EQ(element->children[0]->name, QStringLiteral("label_format"));
            EXPECT_TRUE(element->children[0]->children.empty());
        } else {
            EXPECT_TRUE(element->children.empty());
        }
        EXPECT_TRUE(element->text.isEmpty());
    }
}

// Eight threads make the factory's first use at once; exits 0 when each got its kind.
[[noreturn]] void CreateFromManyThreadsAndExit()
{
    // An atomic counter is used because the eight workers update it concurrently; each worker
    // copies its own i.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&failures, i] {
            // Odd and even workers ask for the legacy and the current name of one kind, so both
            // lookups race on the first use.
            const QString name = i % 2 ? QStringLiteral("draw_str") : QStringLiteral("GdiDrawStr");
            if (!std::dynamic_pointer_cast<GdiDrawStrMemento>(MementoFactory::CreateEmpty(name)))
                ++failures;
        });
    }
    for (std::thread& t : threads)
        t.join();
    const bool ok = failures == 0 &&
                    MementoFactory::RegisteredNames().contains(QStringLiteral("draw_str"));
    // std::_Exit ends the process at once, with no static destructors or atexit handlers, and its
    // exit code is the outcome EXPECT_EXIT checks.
    std::_Exit(ok ? 0 : 1);
}

// Runs in a new process of its own, where this is the factory's first use.
TEST(MementoFactoryDeathTest, FirstUseFromManyThreads)
{
    // The "threadsafe" style runs the death test in a freshly started copy of the test binary,
    // where no earlier test has used the factory yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateFromManyThreadsAndExit(), testing::ExitedWithCode(0), "");
}

} // namespace
