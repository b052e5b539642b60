/*
 * Checks how VisualManagerOffice2007Modify::ApplyLook treats its look numbers. 204 and 219 are
 * refused and leave the application palette as it was. 215 to 218 each choose a scheme with its
 * own window colour, readable text and white bases. 211 to 214 are accepted but keep the current
 * scheme, and 205 gives back the style's standard palette. The test changes the global qApp
 * palette, so it restores the default look and the saved palette at the end.
 */
#include "app/shell/VisualManagerOffice2007Modify.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

#include <cstdlib>
#include <vector>

namespace {

TEST(VisualManagerOffice2007Modify, LooksChooseTheSchemes)
{
    auto& app = *qApp;
    const QPalette before = app.palette();
    EXPECT_FALSE(VisualManagerOffice2007Modify::ApplyLook(app, 204));
    EXPECT_FALSE(VisualManagerOffice2007Modify::ApplyLook(app, 219));
    EXPECT_EQ(app.palette(), before);

    EXPECT_TRUE(VisualManagerOffice2007Modify::ApplyLook(app, 216));
    EXPECT_EQ(VisualManagerOffice2007Modify::GetStyle(), VisualManagerOffice2007Modify::Black);
    EXPECT_EQ(app.palette().color(QPalette::Window), VisualManagerOffice2007Modify::MakePalette(VisualManagerOffice2007Modify::Black).color(QPalette::Window));
    // In the Black scheme the window is darker than its text.
    EXPECT_LT(app.palette().color(QPalette::Window).lightness(), app.palette().color(QPalette::WindowText).lightness());
    // 211-214 keep the scheme.
    EXPECT_TRUE(VisualManagerOffice2007Modify::ApplyLook(app, 212));
    EXPECT_EQ(VisualManagerOffice2007Modify::GetStyle(), VisualManagerOffice2007Modify::Black);
    // The four schemes differ; text stays readable on each.
    std::vector<QColor> frames;
    for (int look = 215; look <= 218; ++look) {
        ASSERT_TRUE(VisualManagerOffice2007Modify::ApplyLook(app, look));
        const QPalette p = app.palette();
        frames.push_back(p.color(QPalette::Window));
        // On each scheme, window and text lightness differ by more than 120 of 255.
        EXPECT_GT(std::abs(p.color(QPalette::Window).lightness() - p.color(QPalette::WindowText).lightness()), 120) << look;
        EXPECT_EQ(p.color(QPalette::Base), QColor(Qt::white));
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_NE(frames[i], frames[j]);
    EXPECT_TRUE(VisualManagerOffice2007Modify::ApplyLook(app, 205));
    EXPECT_EQ(app.palette(), app.style()->standardPalette());
    // The default look and then the saved palette are restored, so later tests see the palette
    // they started with.
    VisualManagerOffice2007Modify::ApplyLook(app, VisualManagerOffice2007Modify::kDefaultLook);
    app.setPalette(before);
}

}  // namespace
