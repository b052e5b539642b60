#include "PropGridFixture.h"

#include "kits/propgrid/PGPBase.h"
#include "kits/propgrid/PGPColor.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vngMFC;

namespace {

// Colours that differ between the selected objects: the row shows the mixed text without a
// swatch, and any colour chosen then is a change, the hidden one included.
TEST(PGPColor, MixedStateShowsTheTextAndReportsAnyChoice)
{
    GridWindow w;
    std::vector<COLORREF> reported;
    w.grid->changeHandler = [&](CMFCPropertyGridProperty* prop) {
        reported.push_back(static_cast<PGPColor*>(prop)->GetColor());
    };
    auto* color = w.Add(new PGPColor(QStringLiteral("c"), RGB(255, 0, 0)));
    color->valueState = 2;
    EXPECT_EQ(color->FormatProperty(), mixedText);
    EXPECT_TRUE(DrawsNoSwatch(*color));

    QLineEdit* edit = w.Edit(color);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), mixedText);
    color->OnUpdateValue();
    EXPECT_TRUE(reported.empty());

    color->OnClickButton(QPoint());
    color->ChooseFromPopup(RGB(255, 0, 0));
    EXPECT_EQ(reported, std::vector<COLORREF>{RGB(255, 0, 0)});
    EXPECT_FALSE(color->IsMixed());
    EXPECT_EQ(edit->text(), QStringLiteral("ff0000"));
    w.grid->EndEditItem(true);
    EXPECT_EQ(reported.size(), 1u);

    // Setting a colour ends the mixed state.
    color->valueState = 2;
    color->SetColor(RGB(0, 0, 255));
    EXPECT_FALSE(color->IsMixed());
    EXPECT_EQ(color->FormatProperty(), QStringLiteral("0000ff"));
}

}  // namespace
