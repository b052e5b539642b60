// The channel page: its list of line defaults alone (rows, moves, the document and the changed
// marks), then the page with its buttons, selection and grid.

#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPLineGraphStyle.h"
#include "kits/propgrid/PGPNumber.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/GDVChOverall.h"
#include "libs/defval/GdvXml.h"
#include "support/ItemModelChecks.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QBrush>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vndefval;
using Field = GDVChOverallModel::Field;

std::unique_ptr<XmlElement> Parse(const char* text)
{
    auto element = std::make_unique<XmlElement>();
    EXPECT_EQ(XmlLiteHelper::ReadFromMemory(text, std::strlen(text), *element), 0) << text;
    return element;
}

// The entries as "colour/width/style/symbol/distance".
QStringList Entries(const GDVChOverallModel& model)
{
    QStringList entries;
    for (const auto& entry : model.Entries())
        entries << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(entry->color, 0, 16)
                       .arg(entry->width)
                       .arg(entry->style)
                       .arg(entry->symbol)
                       .arg(entry->symbolDist);
    return entries;
}

// Five entries told apart by their width 1 to 5.
void FillFive(GDVChOverallModel& model)
{
    for (int width = 1; width <= 5; ++width)
        model.SetField({model.Add()}, Field::Width, width);
}

QStringList Numbers(const GDVChOverallModel& model)
{
    QStringList numbers;
    for (int row = 0; row < model.rowCount(); ++row)
        numbers << model.data(model.index(row, 0), Qt::DisplayRole).toString();
    return numbers;
}

TEST(ChannelModel, AddsDeletesAndMovesEntries)
{
    GDVChOverallModel model;
    EXPECT_EQ(model.Add(), 0);
    EXPECT_EQ(Entries(model), QStringList{"0/1/0/0/0"});
    EXPECT_EQ(model.Delete({0}), -1);
    EXPECT_EQ(model.rowCount(), 0);

    FillFive(model);
    // Rows 1 and 3 of five: three rows numbered 1 to 3, the row now at 1 to select.
    EXPECT_EQ(model.Delete({3, 1}), 1);
    EXPECT_EQ(Entries(model), (QStringList{"0/1/0/0/0", "0/3/0/0/0", "0/5/0/0/0"}));
    EXPECT_EQ(Numbers(model), (QStringList{"1", "2", "3"}));
    // The last row deleted: the new last row.
    EXPECT_EQ(model.Delete({2}), 1);

    EXPECT_FALSE(model.Up(0));
    EXPECT_FALSE(model.Down(1));
    EXPECT_TRUE(model.Down(0));
    EXPECT_EQ(Entries(model), (QStringList{"0/3/0/0/0", "0/1/0/0/0"}));
    EXPECT_TRUE(model.Up(1));
    EXPECT_EQ(Entries(model), (QStringList{"0/1/0/0/0", "0/3/0/0/0"}));
}

TEST(ChannelModel, ReadsLineGraphsWithDefaultsAndSolidForUnknownStyles)
{
    GDVChOverallModel model;
    FillFive(model);
    model.SetXml(*Parse("<Overall><LineGraph><Color>0x000000FF</Color></LineGraph><Other/>"
                       "<LineGraph><Width>3</Width><Style>5</Style><Symbol>7</Symbol><SymbolDist>010</SymbolDist>"
                       "</LineGraph><LineGraph><Style>7</Style></LineGraph><LineGraph><Style>4</Style></LineGraph>"
                       "</Overall>"));
    EXPECT_EQ(Entries(model), (QStringList{"ff/1/0/0/0", "0/3/0/7/8", "0/1/0/0/0", "0/1/4/0/0"}));

    // Written back in key order; an empty list is an Overall without children.
    const auto overall = model.BuildXml(QStringLiteral("Overall"));
    QStringList keys;
    for (const XmlElement* key : overall->children[0]->children)
        keys << key->name + u'=' + key->text;
    EXPECT_EQ(keys, (QStringList{"Color=0x000000FF", "Width=1", "Style=0", "Symbol=0", "SymbolDist=0"}));
    model.ClearModified();
    model.SetXml(*Parse("<Overall/>"));
    EXPECT_TRUE(model.BuildXml(QStringLiteral("Overall"))->children.empty());
    EXPECT_TRUE(model.IsModified());
}

TEST(ChannelModel, AStyleOutsideTheDashStylesIsStoredSolid)
{
    GDVChOverallModel model;
    model.Add();
    for (const auto& [value, stored] : {std::pair{3, 3}, {4, 4}, {5, 0}, {-1, 0}}) {
        model.SetField({0}, Field::Style, value);
        EXPECT_EQ(model.Entry(0).style, stored) << value;
    }
}

TEST(ChannelModel, MarksEntriesThatDifferFromTheAppliedOnes)
{
    GDVChOverallModel model;
    FillFive(model);
    const auto red = [&model](int row) {
        return model.data(model.index(row, 0), Qt::ForegroundRole).value<QBrush>().color() == Qt::red;
    };
    // Nothing applied yet: every number black.
    EXPECT_FALSE(red(1));
    model.ClearModified();
    EXPECT_FALSE(model.IsModified());
    model.SetField({1}, Field::Color, 0x0000FF);
    EXPECT_TRUE(red(1));
    EXPECT_FALSE(red(0));
    EXPECT_TRUE(model.IsModified());
    model.SetField({1}, Field::Color, 0);
    EXPECT_FALSE(red(1));
    EXPECT_FALSE(model.IsModified());

    // A row added after the last apply has nothing to compare with.
    model.Add();
    EXPECT_FALSE(red(5));
    EXPECT_TRUE(model.IsModified());
    // Rows that moved up compare against the applied entries at their new places.
    model.Delete({5, 0});
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(red(row)) << row;
}

// Nothing for an index the model does not hold: the invalid one (a view's current index when it
// has none), another model's, and those of rows deleted since, which the applied entries outnumber.
TEST(ChannelModel, AnswersOnlyForItsRows)
{
    GDVChOverallModel model;
    FillFive(model);
    model.ClearModified();
    const QModelIndex last = model.index(4, 0);
    const QModelIndex lastPreview = model.index(4, 5);
    model.Delete({3, 4});
    testsupport::ExpectNoAnswerForIndexesNotHeld(model, {last, lastPreview});
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("3"));
    EXPECT_EQ(model.flags(model.index(2, 0)) & Qt::ItemIsSelectable, Qt::ItemIsSelectable);
}

class ChannelPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitOnce(); }
    void SetUp() override
    {
        page = new GDVChOverall(nullptr);
        ASSERT_TRUE(page->CreateWindow());
        page->resize(560, 420);
        page->show();
    }
    void TearDown() override { delete page; }

    void Select(std::initializer_list<int> rows)
    {
        page->List()->clearSelection();
        for (int row : rows)
            page->List()->selectionModel()->select(page->Model().index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool Enabled(int id) const { return page->Button(id)->isEnabled(); }
    bool GridShown() const { return page->Grid()->GetProperty(0)->IsVisible(); }

    GDVChOverall* page = nullptr;
};

TEST_F(ChannelPage, ButtonsFollowTheSelectionAndTheGridEditsEverySelectedEntry)
{
    EXPECT_EQ(page->Button(GDVChOverall::IdAdd)->toolTip(), QStringLiteral("追加"));
    EXPECT_FALSE(page->Button(GDVChOverall::IdAdd)->icon().isNull());
    EXPECT_FALSE(Enabled(GDVChOverall::IdDelete));
    EXPECT_FALSE(GridShown());

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdAdd)));
    // The new row is the one selected.
    EXPECT_EQ(page->Selection(), std::vector<int>{4});
    EXPECT_TRUE(Enabled(GDVChOverall::IdUp));
    EXPECT_TRUE(GridShown());

    page->Model().SetField({3}, Field::Width, 4);
    Select({3, 1, 4});
    EXPECT_EQ(page->Selection(), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(Enabled(GDVChOverall::IdUp));
    EXPECT_FALSE(Enabled(GDVChOverall::IdDown));
    // The grid shows the first selected entry; a change goes to all three.
    EXPECT_EQ(page->Grid()->width->GetValue().toInt(), 1);
    page->Grid()->width->SetValue(6);
    page->Grid()->OnPropertyChanged(page->Grid()->width);
    EXPECT_EQ(Entries(page->Model()), (QStringList{"0/1/0/0/0", "0/6/0/0/0", "0/1/0/0/0", "0/6/0/0/0", "0/6/0/0/0"}));
    // A style the item could hold beyond the dash styles is stored solid.
    page->Grid()->style->SetValue(5);
    page->Grid()->OnPropertyChanged(page->Grid()->style);
    EXPECT_EQ(page->Model().Entry(1).style, 0);
    EXPECT_EQ(page->Grid()->width->changedValue, COLORREF(0));

    // Up at the first row and down at the last do nothing; the buttons stay on.
    Select({0});
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdUp)));
    EXPECT_EQ(page->Selection(), std::vector<int>{0});
    EXPECT_TRUE(Enabled(GDVChOverall::IdUp));
    Select({4});
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdDown)));
    EXPECT_EQ(page->Selection(), std::vector<int>{4});
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdUp)));
    EXPECT_EQ(page->Selection(), std::vector<int>{3});
    EXPECT_EQ(page->Model().Entry(4).width, 6);

    // Delete rows 1 and 3: the row now at 1 selected.
    Select({1, 3});
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdDelete)));
    EXPECT_EQ(page->Model().rowCount(), 3);
    EXPECT_EQ(page->Selection(), std::vector<int>{1});
}

TEST_F(ChannelPage, DeletingTheOnlyRowHidesTheGridItems)
{
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdAdd)));
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdDelete)));
    EXPECT_EQ(page->Model().rowCount(), 0);
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_FALSE(GridShown());
    EXPECT_FALSE(Enabled(GDVChOverall::IdDelete));
}

TEST_F(ChannelPage, CtrlASelectsEveryRowAndLoadingClearsTheSelection)
{
    page->SetXml(*Parse("<Overall><LineGraph/><LineGraph/><LineGraph/></Overall>"));
    ASSERT_TRUE(testsupport::FocusOn(*page->List()));
    testsupport::PressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(page->Selection(), (std::vector<int>{0, 1, 2}));
    page->SetXml(*Parse("<Overall><LineGraph/><LineGraph/></Overall>"));
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_FALSE(GridShown());

    // Reset: only from a document with Ch > Overall.
    page->ResetFrom(*Parse("<GDV><Ch/></GDV>"));
    EXPECT_EQ(page->Model().rowCount(), 2);
    page->ResetFrom(*Parse("<GDV><Ch><Overall><LineGraph/></Overall></Ch></GDV>"));
    EXPECT_EQ(page->Model().rowCount(), 1);
}

TEST_F(ChannelPage, LayoutKeepsTheButtonsTopRightAndTheGridAtTheBottom)
{
    for (const QSize size : {QSize(560, 420), QSize(700, 520)}) {
        page->resize(size);
        QCoreApplication::processEvents();
        const QRect down = page->Button(GDVChOverall::IdDown)->geometry();
        const QRect add = page->Button(GDVChOverall::IdAdd)->geometry();
        const int gap = down.top();
        EXPECT_EQ(down.right() + 1 + gap, size.width());
        EXPECT_EQ(add.left(), size.width() - 4 * (add.width() + gap));
        const QRect grid = page->Grid()->geometry();
        EXPECT_EQ(grid.bottom() + 1, size.height());
        EXPECT_EQ(grid.width(), size.width());
        EXPECT_EQ(grid.height(), 6 * page->Grid()->GetRowHeight());
        const QRect list = page->List()->geometry();
        EXPECT_EQ(list.top(), down.bottom() + 1 + gap);
        EXPECT_EQ(list.bottom() + 1 + gap, grid.top());
    }
}

}  // namespace
