#include "MementoFixture.h"

#include "core/graph/edit/GdiDrawRectMemento.h"
#include "core/graph/edit/GraphAxesMemento.h"
#include "core/graph/edit/GraphChannelsMemento.h"
#include "core/graph/edit/GraphShapesMemento.h"
#include "core/graph/edit/MarginMemento.h"

#include <gtest/gtest.h>

namespace {

using namespace mementoFixture;
using namespace vngGraph;

// The three list kinds behave alike; their entries may be of any kind.
class ListMemento : public testing::TestWithParam<const char*> {
protected:
    QString ListName() const { return QString::fromLatin1(GetParam()); }
    std::shared_ptr<GraphListMemento> MakeList() const
    {
        return std::dynamic_pointer_cast<GraphListMemento>(MementoFactory::CreateEmpty(ListName()));
    }
    std::unique_ptr<XmlElement> Element(const char* content) const
    {
        const QByteArray name = ListName().toLatin1();
        return ParseXml(QByteArray("<" + name + ">" + content + "</" + name + ">").constData());
    }
};

TEST_P(ListMemento, EntriesKeepTheirOrderAndKinds)
{
    const auto element =
        Element("<Margin>1,1,1,1</Margin><GdiDrawRect/><Margin>2,2,2,2</Margin><draw_rect/>");
    const auto list = MakeList();
    ASSERT_TRUE(list);
    list->FromXmlElement(*element);
    ASSERT_EQ(list->list.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MarginMemento>(list->list[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<GdiDrawRectMemento>(list->list[1]));
    EXPECT_EQ(std::dynamic_pointer_cast<MarginMemento>(list->list[2])->margin, (RECT{2, 2, 2, 2}));
    // A legacy entry is upgraded on reading and written in the current form.
    EXPECT_TRUE(std::dynamic_pointer_cast<GdiDrawRectMemento>(list->list[3]));
    EXPECT_EQ(Written(*list), Dump(*Element("<Margin>1,1,1,1</Margin><GdiDrawRect/>"
                                                   "<Margin>2,2,2,2</Margin><GdiDrawRect/>")));

    const auto written = list->ToXmlElement();
    const auto again = MakeList();
    again->FromXmlElement(*written);
    EXPECT_EQ(Written(*again), Dump(*written));
}

TEST_P(ListMemento, NullEntriesAreSkippedAndAnEmptyListHasNoChildren)
{
    const auto list = MakeList();
    ASSERT_TRUE(list);
    EXPECT_EQ(Written(*list), ListName().toStdString());
    list->list = {nullptr, std::make_shared<MarginMemento>(), nullptr};
    EXPECT_EQ(Written(*list), ListName().toStdString() + "(Margin)");

    // Reading empties the list first; an empty element gives an empty list.
    list->FromXmlElement(*Element(""));
    EXPECT_TRUE(list->list.empty());
}

TEST_P(ListMemento, AnEntryOfNoKindAbandonsTheLoad)
{
    const auto element = Element("<Margin/><axes/>");
    const auto list = MakeList();
    ASSERT_TRUE(list);
    EXPECT_EQ(SeriousErrorMessage([&] { list->FromXmlElement(*element); }),
              "serious error:MementoFactory(189)");
}

TEST_P(ListMemento, HasOneFormat)
{
    const auto list = MakeList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetVersionNames().size(), 1u);
    EXPECT_EQ(list->GetCurrentVersionName().name, ListName());
    EXPECT_EQ(list->GetCurrentVersionName().version, 0);
    const QByteArray xml = "<" + ListName().toLatin1() + " version='1'/>";
    const auto versioned = ParseXml(xml.constData());
    EXPECT_EQ(CatchMementoResult([&] { list->FromXmlElement(*versioned); }).code, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListMemento,
                         testing::Values("GraphAxes", "GraphChannels", "GraphShapes"));

TEST(ListMementoKinds, EachNameIsItsOwnKind)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphAxesMemento>(
        MementoFactory::CreateEmpty(QStringLiteral("GraphAxes"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphChannelsMemento>(
        MementoFactory::CreateEmpty(QStringLiteral("GraphChannels"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphShapesMemento>(
        MementoFactory::CreateEmpty(QStringLiteral("GraphShapes"))));
}

// Lists hold entries of any kind, lists and axes (whose label format may be any kind) included,
// so a document can nest mementos without end. Reading stops at a fixed depth with code 6 and the
// path of the first element too deep, whatever the document's depth: 30,000 nested lists once
// ended the program with a stack overflow.
TEST(MementoNesting, ReadsStopAtTheNestingBound)
{
    const struct {
        const char* kind; // the element of each level
        const char* open;
        const char* close;
    } chains[] = {
        {"GraphShapes", "<GraphShapes>", "</GraphShapes>"},
        {"Axis", "<Axis version='1'><label_format>", "</label_format></Axis>"},
    };
    const auto nested = [](const auto& chain, int levels) {
        QByteArray xml;
        for (int i = 0; i < levels; ++i)
            xml += chain.open;
        for (int i = 0; i < levels; ++i)
            xml += chain.close;
        return ParseXml(xml.constData());
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.kind);
        for (const int levels : {Memento::MaxNesting + 1, 30000}) {
            const auto element = nested(chain, levels);
            const MementoResult r = CatchMementoResult([&] { MementoFactory::Create(*element); });
            EXPECT_EQ(r.code, 6);
            EXPECT_EQ(r.detail, 0);
            EXPECT_EQ(r.path.count(QLatin1String(chain.kind)), Memento::MaxNesting + 1);
        }
        // The count unwinds with the error: the deepest allowed document reads in whole.
        const auto deepest = nested(chain, Memento::MaxNesting);
        std::shared_ptr<Memento> memento = MementoFactory::Create(*deepest);
        EXPECT_EQ(Dump(*memento->ToXmlElement()), Dump(*deepest));
    }
}

} // namespace
