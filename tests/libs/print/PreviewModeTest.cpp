/*
 * Checks how the two preview layouts place a page of a given device size in a pane. The whole-page
 * layout fits and centres the page with a shadow. The page-width layout stretches it across the
 * pane and reports scroll values. The cases include a pane too small to lay out as it is and a
 * device with no size.
 */
#include "libs/print/PreviewMode.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a RECT as {left,top,right,bottom} when an EXPECT_EQ on rectangles fails, rather
// than as raw bytes.
inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

using namespace vnPrint;

// A4 at 600 dots an inch.
constexpr int A4Width = 4960;
constexpr int A4Height = 7016;

TEST(PreviewMode, WholePageFitsThePane)
{
    struct Case {
        const char* name;
        RECT client;
        int width;
        int height;
        RECT page;
    };
    // For the small pane, the height decides the size: width trunc(4960 / 7016 x 168) = 118, and
    // left (200 - 118) / 2 = 41. With no device, the page collapses to an empty rectangle at the
    // pane's centre.
    const Case cases[] = {
        // Room 768 x 568: the page's height decides, width trunc(4960 / 7016 x 568) = 401.
        {"portrait", {0, 0, 800, 600}, A4Width, A4Height, {199, 16, 600, 584}},
        // The width decides: height trunc(4960 / 7016 x 768) = 542, centred.
        {"landscape", {0, 0, 800, 600}, A4Height, A4Width, {16, 29, 784, 571}},
        // Laid out as if 200 x 200: room 168 x 168.
        {"small pane", {0, 0, 100, 50}, A4Width, A4Height, {41, 16, 159, 184}},
        {"no device", {0, 0, 800, 600}, 0, 0, {400, 300, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewModePageOne mode;
        mode.Place(c.client, c.width, c.height);
        EXPECT_EQ(mode.GetClientRect(), c.client);
        EXPECT_EQ(mode.GetPageRect(), c.page);
        RECT shadow = c.page;
        // The shadow is the page moved 4 pixels right and down.
        OffsetRect(shadow, 4, 4);
        EXPECT_EQ(mode.GetShadowRect(), shadow);
        EXPECT_EQ(mode.GetPageSize(), (SIZE{RectWidth(c.page), RectHeight(c.page)}));
    }
}

TEST(PreviewMode, PageWidthScrollsTheRest)
{
    struct Case {
        const char* name;
        RECT client;
        int width;
        int height;
        RECT page;
        int scrollPage;
    };
    // Small pane: the width is 168, the height is trunc(7016 / 4960 x 168) = 237, so the bottom is
    // 16 + 237 = 253. The scroll page is the pane's height less 32: 600 - 32 = 568, or 200 - 32 =
    // 168.
    const Case cases[] = {
        // trunc(7016 / 4960 x 768) = 1086 high, 568 of it in view.
        {"portrait", {0, 0, 800, 600}, A4Width, A4Height, {16, 16, 784, 1102}, 568},
        {"landscape", {0, 0, 800, 600}, A4Height, A4Width, {16, 16, 784, 558}, 568},
        {"small pane", {0, 0, 120, 90}, A4Width, A4Height, {16, 16, 184, 253}, 168},
        {"no device", {0, 0, 800, 600}, 0, 0, {16, 16, 16, 16}, 568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewModeWidth mode;
        mode.Place(c.client, c.width, c.height);
        EXPECT_EQ(mode.GetPageRect(), c.page);
        // The scroll range is the whole page height, 1086 in portrait, not only the part out of
        // view.
        EXPECT_EQ(mode.GetScrollMaximum(), RectHeight(c.page));
        EXPECT_EQ(mode.GetScrollPage(), c.scrollPage);
    }
}

}  // namespace
