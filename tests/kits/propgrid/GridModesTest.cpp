#include "PropGridFixture.h"

#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPDropDownList.h"
#include "kits/propgrid/PGPLineGraphStyle.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

TEST(PGCBase, ExpandAllReachesNestedGroups)
{
    GridWindow w;
    auto* outer = new CMFCPropertyGridProperty(QStringLiteral("outer"));
    auto* inner = new CMFCPropertyGridProperty(QStringLiteral("inner"));
    auto* row = new vngMFC::PGPNumber(QStringLiteral("n"), 1);
    inner->AddSubItem(row);
    outer->AddSubItem(inner);
    w.Add(outer);
    outer->Expand(false);
    inner->Expand(false);
    const auto shown = [&w](const CMFCPropertyGridProperty* prop) {
        const auto rows = w.grid->GetVisibleRows();
        return std::find(rows.begin(), rows.end(), prop) != rows.end();
    };
    ASSERT_FALSE(shown(row));

    w.grid->ExpandAll();
    EXPECT_TRUE(outer->IsExpanded());
    EXPECT_TRUE(inner->IsExpanded());
    EXPECT_TRUE(shown(row));

    w.grid->ExpandAll(false);
    EXPECT_FALSE(shown(inner));
}

// A click on another field of the window ends the row's edit, which commits the typed value, and
// the focus stays on that field: the keys typed next go there.
TEST(PGCBase, LeavingTheEditForAnotherFieldLeavesTheFocusThere)
{
    GridWindow w(true);
    auto* row = w.Add(new vngMFC::PGPNumber(QStringLiteral("n"), 1));
    QLineEdit* edit = w.Edit(row);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    testsupport::TypeText(QStringLiteral("5"));

    w.ExpectLeftForTheFieldAfter(*row);
    EXPECT_EQ(row->GetValue(), QVariant(5));
}

// A text row whose editor hands its focus to a field inside it, as a compound editor does; the
// field's text is the editor's.
class CompoundRow : public vngMFC::PGPString {
public:
    using PGPString::PGPString;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override
    {
        QLineEdit* edit = PGPString::CreateInPlaceEdit(rect, defaultFormat);
        auto* field = new QLineEdit(edit);
        field->resize(edit->size());
        edit->setFocusProxy(field);
        QObject::connect(field, &QLineEdit::textChanged, edit, &QLineEdit::setText);
        return edit;
    }
};

// Clicks the entry at the index in the row's open drop-down list.
void ClickListEntry(CMFCPropertyGridProperty& row, int index)
{
    QAbstractItemView* list = row.GetComboWnd()->view();
    testsupport::ClickAt(*list->viewport(), list->visualRect(list->model()->index(index, 0)).center());
}

// Ending the edit of a row with a pop-up (a drop-down list, a list of drawn samples, a colour
// palette) or of a compound editor by a click into another field of the window commits the row
// and leaves the focus in that field: the keys typed next go there. A click outside or Escape that
// only closes a pop-up leaves the row being edited, its button up; the next click ends the edit.
TEST(PGCBase, LeavingAnyRowsEditorForAnotherFieldLeavesTheFocusThere)
{
    using Row = CMFCPropertyGridProperty;
    const auto shown = [] { return new vngMFC::PGPBool(QStringLiteral("shown")); };
    const auto line = [] { return new vngMFC::PGPLineGraphStyle(QStringLiteral("line")); };
    const auto colour = [] { return new vngMFC::PGPColor(QStringLiteral("colour"), RGB(1, 2, 3)); };
    const auto clickOutside = [](GridWindow& w, Row&) { EXPECT_TRUE(testsupport::ClickOn(*w.after)); };
    const auto escape = [](GridWindow&, Row&) { testsupport::PressKey(Qt::Key_Escape); };
    const struct {
        const char* name;
        std::function<Row*()> make;
        bool popup;  // the row's button opens one, in which `act` works
        std::function<void(GridWindow&, Row&)> act;
        QVariant value;
    } rows[] = {
        {"a drop-down row, an option chosen from its list", shown, true,
         [](GridWindow&, Row& row) { ClickListEntry(row, 0); },  // "True"
         QVariant(1)},
        {"a drop-down row, its list closed by a click outside", shown, true,
         [](GridWindow& w, Row& row) {
             EXPECT_TRUE(row.GetComboWnd()->view()->isVisible());
             EXPECT_TRUE(testsupport::ClickOn(*w.after));
             EXPECT_FALSE(row.GetComboWnd() && row.GetComboWnd()->view()->isVisible());
         },
         QVariant(0)},
        {"a line-style row, which hides its edit, a style chosen from its list", line, true,
         [](GridWindow&, Row& row) { ClickListEntry(row, 2); }, QVariant(2)},
        {"a line-style row, its list closed by Escape", line, true, escape, QVariant(0)},
        {"a colour row, a colour chosen from its palette", colour, true,
         [](GridWindow&, Row& row) {
             auto* palette = static_cast<vngMFC::PGPColor&>(row).GetPopup();
             EXPECT_TRUE(testsupport::ClickOn(*palette->findChildren<QToolButton*>().at(4)));
         },
         QVariant(int(vngMFC::PGPColor::paletteColors[4]))},
        {"a colour row, its palette closed by a click outside", colour, true, clickOutside, QVariant(int(RGB(1, 2, 3)))},
        {"a colour row, its palette closed by Escape", colour, true, escape, QVariant(int(RGB(1, 2, 3)))},
        {"a compound editor", [] { return new CompoundRow(QStringLiteral("place"), QStringLiteral("Cellar")); }, false,
         [](GridWindow&, Row&) { testsupport::TypeText(QStringLiteral("Attic")); }, QVariant(QStringLiteral("Attic"))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        GridWindow w(true);
        Row* row = w.Add(r.make());
        w.ClickValue(*row);
        if (r.popup)
            w.ClickButton(*row);
        r.act(w, *row);
        EXPECT_FALSE(row->m_bButtonIsDown);
        ASSERT_TRUE(row->IsInPlaceEditing());

        w.ExpectLeftForTheFieldAfter(*row);
        EXPECT_EQ(row->GetValue(), r.value);
    }
}

// Ending the edit by Return in the row's editor, also in a field inside it, gives the focus back
// to the grid.
TEST(PGCBase, ReturnInTheEditorGivesTheFocusBackToTheGrid)
{
    for (const bool compound : {false, true}) {
        SCOPED_TRACE(compound ? "a compound editor" : "a text row");
        GridWindow w(true);
        const QString name = QStringLiteral("place");
        const QString value = QStringLiteral("Cellar");
        CMFCPropertyGridProperty* row =
            compound ? w.Add(new CompoundRow(name, value)) : w.Add(new vngMFC::PGPString(name, value));
        w.ClickValue(*row);
        ASSERT_TRUE(row->IsInPlaceEditing());
        testsupport::TypeText(QStringLiteral("Attic"));
        testsupport::PressKey(Qt::Key_Return);
        EXPECT_FALSE(row->IsInPlaceEditing());
        EXPECT_EQ(row->GetValue(), QVariant(QStringLiteral("Attic")));
        EXPECT_EQ(QApplication::focusWidget(), w.grid);
    }
}

}  // namespace
