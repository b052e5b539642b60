#include "PropGridFixture.h"

#include "kits/propgrid/PGPNumber.h"

#include <gtest/gtest.h>

#include <algorithm>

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

    ASSERT_TRUE(testsupport::ClickOn(*w.after));
    testsupport::TypeText(QStringLiteral("typed"));
    EXPECT_FALSE(row->IsInPlaceEditing());
    EXPECT_EQ(row->GetValue(), QVariant(5));
    EXPECT_EQ(QApplication::focusWidget(), w.after);
    EXPECT_EQ(w.after->text(), QStringLiteral("typed"));
}

}  // namespace
