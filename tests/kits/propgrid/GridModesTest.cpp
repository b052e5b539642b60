#include "PropGridFixture.h"

#include "kits/propgrid/PGPDropDownList.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>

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

    testsupport::ClickOn(*w.after);
    testsupport::TypeText(QStringLiteral("typed"));
    EXPECT_FALSE(row->IsInPlaceEditing());
    EXPECT_EQ(row->GetValue(), QVariant(5));
    EXPECT_EQ(QApplication::focusWidget(), w.after);
    EXPECT_EQ(w.after->text(), QStringLiteral("typed"));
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

// Clicks the row's value cell, or the button at its right end.
void ClickValue(GridWindow& w, CMFCPropertyGridProperty& row)
{
    const CRect value = w.grid->GetValueRect(&row);
    testsupport::ClickAt(*w.grid->viewport(), QPoint(value.left + 10, (value.top + value.bottom) / 2));
}
void ClickButton(GridWindow& w, CMFCPropertyGridProperty& row)
{
    const CRect button = w.grid->GetButtonRect(&row);
    testsupport::ClickAt(*w.grid->viewport(),
                         QPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
}

// Ending the edit of a drop-down row or of a compound editor by a click into another field of the
// window commits the row and leaves the focus in that field: the keys typed next go there. A click
// outside that only closes a drop-down list leaves the row being edited, its button up; the next
// click ends the edit.
TEST(PGCBase, LeavingAnyRowsEditorForAnotherFieldLeavesTheFocusThere)
{
    const struct {
        const char* name;
        std::function<CMFCPropertyGridProperty*(GridWindow&)> edit;
        QVariant value;
    } rows[] = {
        {"a drop-down row, an option chosen from its list",
         [](GridWindow& w) {
             auto* row = w.Add(new vngMFC::PGPBool(QStringLiteral("shown")));
             ClickValue(w, *row);
             ClickButton(w, *row);
             // "True", the first option.
             QAbstractItemView* list = row->GetComboWnd()->view();
             testsupport::ClickAt(*list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
             return row;
         },
         QVariant(1)},
        {"a drop-down row, its list closed by a click outside",
         [](GridWindow& w) {
             auto* row = w.Add(new vngMFC::PGPBool(QStringLiteral("shown")));
             ClickValue(w, *row);
             ClickButton(w, *row);
             EXPECT_TRUE(row->GetComboWnd()->view()->isVisible());
             testsupport::ClickOn(*w.after);
             EXPECT_FALSE(row->GetComboWnd() && row->GetComboWnd()->view()->isVisible());
             EXPECT_FALSE(row->m_bButtonIsDown);
             return row;
         },
         QVariant(0)},
        {"a compound editor",
         [](GridWindow& w) {
             auto* row = w.Add(new CompoundRow(QStringLiteral("place"), QStringLiteral("Cellar")));
             ClickValue(w, *row);
             testsupport::TypeText(QStringLiteral("Attic"));
             return row;
         },
         QVariant(QStringLiteral("Attic"))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        GridWindow w(true);
        CMFCPropertyGridProperty* row = r.edit(w);
        ASSERT_TRUE(row->IsInPlaceEditing());

        testsupport::ClickOn(*w.after);
        testsupport::TypeText(QStringLiteral("typed"));
        EXPECT_FALSE(row->IsInPlaceEditing());
        EXPECT_EQ(row->GetValue(), r.value);
        EXPECT_EQ(QApplication::focusWidget(), w.after);
        EXPECT_EQ(w.after->text(), QStringLiteral("typed"));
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
        ClickValue(w, *row);
        ASSERT_TRUE(row->IsInPlaceEditing());
        testsupport::TypeText(QStringLiteral("Attic"));
        testsupport::PressKey(Qt::Key_Return);
        EXPECT_FALSE(row->IsInPlaceEditing());
        EXPECT_EQ(row->GetValue(), QVariant(QStringLiteral("Attic")));
        EXPECT_EQ(QApplication::focusWidget(), w.grid);
    }
}

}  // namespace
