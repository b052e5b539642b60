/*
 * Tests that the item models behind the list and property-grid widgets answer nothing for indexes
 * they do not hold, and that the copy keys leave the clipboard alone in a list with no current
 * row. The list cases take indexes first, then shrink the rows or columns so those indexes go
 * stale, and pass them to ExpectNoAnswerForIndexesNotHeld. Owner-data lists get their cell text
 * from OnGetItemText rather than from stored rows.
 */
#include "platform/widgets/CMFCListCtrl.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"
#include "platform/widgets/CMFCPropertyGridProperty.h"
#include "support/ItemModelChecks.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

// An owner-data list whose rows are their numbers; a cell outside the rows and columns fails.
class NumberedRows : public CMFCListCtrl {
public:
    NumberedRows() : CMFCListCtrl(nullptr, true) {}

protected:
    QString OnGetItemText(int item, int subItem) const override
    {
        // Fails the running test if the model asks for a cell outside the list, such as row 4
        // after SetItemCount(3). That would show a stale index reached the callback.
        EXPECT_TRUE(item >= 0 && item < GetItemCount() && subItem >= 0 && subItem < model()->columnCount())
            << "cell " << item << ", " << subItem;
        // Every column of a row reads the row's number, so cell (2, 1) reads "2".
        return QString::number(item);
    }
};

void AddColumns(CMFCListCtrl& list, int count)
{
    for (int c = 0; c < count; ++c)
        list.InsertColumn(c, QStringLiteral("C%1").arg(c));
}

// The lists' model answers nothing for an index it does not hold: the invalid index (a view's
// current index when it has none), another model's, and indexes of rows and columns gone since.
TEST(ItemModels, ListsAnswerOnlyForTheirCells)
{
    {
        SCOPED_TRACE("rows kept, empty");
        CMFCListCtrl list;
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_INFOTIP | LVS_EX_SUBITEMIMAGES);
        testsupport::ExpectNoAnswerForIndexesNotHeld(*list.model());
    }
    {
        SCOPED_TRACE("rows kept");
        CMFCListCtrl list;
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_INFOTIP | LVS_EX_SUBITEMIMAGES);
        AddColumns(list, 3);
        for (int r = 0; r < 3; ++r)
            list.InsertItem(r, QStringLiteral("R%1").arg(r));
        QAbstractItemModel& model = *list.model();
        // Taken while three rows and three columns exist. After the deletions below only rows 0–1
        // and columns 0–1 remain, so both indexes are stale.
        const QModelIndex lastRow = model.index(2, 0);
        const QModelIndex lastColumn = model.index(0, 2);
        list.DeleteItem(2);
        list.DeleteColumn(2);
        testsupport::ExpectNoAnswerForIndexesNotHeld(model, {lastRow, lastColumn});
        // The surviving cells must still answer: row 1 keeps its text, and checking it through the
        // model sets the list's check box.
        EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("R1"));
        EXPECT_TRUE(model.setData(model.index(1, 0), int(Qt::Checked), Qt::CheckStateRole));
        EXPECT_TRUE(list.GetCheck(1));
    }
    {
        SCOPED_TRACE("owner data");
        NumberedRows list;
        list.SetExtendedStyle(LVS_EX_INFOTIP);
        AddColumns(list, 2);
        list.SetItemCount(5);
        QAbstractItemModel& model = *list.model();
        // Row 4 exists among five rows here; shrinking to three leaves this index pointing past
        // the end.
        const QModelIndex lastRow = model.index(4, 1);
        list.SetItemCount(3);
        testsupport::ExpectNoAnswerForIndexesNotHeld(model, {lastRow});
        EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("2"));
    }
}

TEST(ItemModels, PropertyGridAnswersOnlyForItsRows)
{
    CMFCPropertyGridCtrl grid;
    auto* group = new CMFCPropertyGridProperty(QStringLiteral("Line"));
    group->AddSubItem(new CMFCPropertyGridProperty(QStringLiteral("Width"), 3));
    grid.AddProperty(group);
    grid.AddProperty(new CMFCPropertyGridProperty(QStringLiteral("Name"), QStringLiteral("VR-1")));
    QAbstractItemModel& model = *grid.model();
    testsupport::ExpectNoAnswerForIndexesNotHeld(model);
    // A row's value column has no rows under it.
    EXPECT_FALSE(model.index(0, 0, model.index(0, 1)).isValid());
    // "Width" is the first sub-item of the group at row 0, so it sits at (0, 0) under that group's
    // first column, and its parent is that row.
    const QModelIndex width = model.index(0, 0, model.index(0, 0));
    EXPECT_EQ(model.data(width, Qt::DisplayRole).toString(), QStringLiteral("Width"));
    EXPECT_EQ(model.parent(width), model.index(0, 0));
}

// Ctrl+Insert and Ctrl+C in a list without a current row copy nothing.
TEST(ItemModels, CopyKeysInAListWithoutACurrentRowCopyNothing)
{
    CMFCListCtrl kept;
    NumberedRows owner;
    // Neither list has rows, so neither can have a current index.
    for (CMFCListCtrl* list : {&kept, static_cast<CMFCListCtrl*>(&owner)}) {
        SCOPED_TRACE(list->IsOwnerData() ? "owner data" : "rows kept");
        AddColumns(*list, 2);
        list->show();
        // The keys are sent without naming a widget, so the list must hold focus or nothing would
        // be tested.
        ASSERT_TRUE(testsupport::FocusOn(*list));
        ASSERT_FALSE(list->currentIndex().isValid());
        for (const QKeyCombination key : {Qt::ControlModifier | Qt::Key_Insert, Qt::ControlModifier | Qt::Key_C}) {
            // A known text before each key, so any copy, even of empty text, would change it.
            QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
            testsupport::PressKey(key.key(), key.keyboardModifiers());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept")) << key.toCombined();
        }
    }
}

}  // namespace
