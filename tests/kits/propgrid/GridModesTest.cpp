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

}  // namespace
