// The sub-page base with a small page of the test's own: the layout of grid and preview, the
// preview's floor of eight margins, its rectangle and the clip its drawing gets.

#include "kits/propgrid/PGPNumber.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/DlgPGCPreview.h"
#include "platform/draw/CDC.h"
#include "support/Pictures.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace vndefval;

// A minimal sub-page: three numeric rows, a handler on the first row only, and counters and copies
// that record what the base calls.
class TestPage : public DlgPGCPreview {
public:
    TestPage(int rows, bool preview) : DlgPGCPreview(nullptr)
    {
        // 0 in the layout test, 5 in the handler test.
        m_visibleRows = rows;
        // Stored as the int 1 or 0.
        m_previewOn = preview ? 1 : 0;
    }

    int handled = 0;
    int previews = 0;
    CRect drawnRect{};
    QRegion drawnClip;

protected:
    bool AddProperties() override
    {
        // Each id is both loaded as a label and passed as the row's last constructor argument.
        for (unsigned int label : {129u, 128u, 132u}) {
            auto* item = new vngMFC::PGPNumber(LoadResString(label), 1, QString(), label);
            m_grid->AddProperty(item);
            // Only the row with id 129 (the first row) gets a handler, so changes to rows 1 and 2
            // run none.
            if (label == 129)
                SetHandler(item, [this] { ++handled; });
        }
        return true;
    }
    void UpdatePreview() override { ++previews; }
    void DrawPreview(CDC* dc, CRect rect) override
    {
        // Keeps the rectangle and the clip that the base supplies for drawing.
        drawnRect = rect;
        drawnClip = dc->GetPainter()->clipRegion();
        // Fills the whole page, far beyond rect, so only the clip can keep the green inside the
        // preview; the pixel checks rely on this.
        dc->FillSolidRect(RECT{0, 0, width(), height()}, RGB(0, 128, 0));
    }
};

class PreviewPage : public ::testing::Test {
protected:
    // Runs InitOnce once for the suite, before any page or TheApp is used.
    static void SetUpTestSuite() { InitOnce(); }
};

TEST_F(PreviewPage, GridAbovePreviewWithAFloorOfEightMargins)
{
    TestPage page(0, true);
    ASSERT_TRUE(page.OnInitDialog());
    const int margin = TheApp().PreviewMargin;
    ASSERT_GT(margin, 0);
    const int row = page.Grid().GetRowHeight();

    // Room enough: the grid keeps its items plus one row, the preview takes the rest.
    page.resize(400, 400);
    page.LayoutControls();
    // Three items plus one row give 4 * row. With row 20 and margin 10, for example, the preview
    // is 310 high and the grid 80.
    const int preview = 400 - 4 * row - margin;
    EXPECT_EQ(page.Grid().geometry(), QRect(0, 0, 400, 400 - margin - preview));
    EXPECT_EQ(page.PreviewGroup()->geometry(), QRect(0, 400 - preview, 400, preview));
    EXPECT_TRUE(page.PreviewGroup()->isVisibleTo(&page));
    const QRect box = page.PreviewGroup()->geometry();
    // Inset 8 at the sides and bottom and 24 at the top; the right and bottom edges are exclusive.
    EXPECT_EQ(page.PreviewRect(), (CRect{box.left() + 8, box.top() + 24, box.right() + 1 - 8, box.bottom() + 1 - 8}));

    // Very low: the preview keeps eight margins, the grid what is left.
    page.resize(400, 9 * margin + 2);
    // With margin 10 the height is 92: a preview of 80, a gap of 10, and 2 left for the grid.
    page.LayoutControls();
    EXPECT_EQ(page.PreviewGroup()->height(), 8 * margin);
    EXPECT_EQ(page.Grid().height(), 2);

    // The host draws into the preview only.
    page.resize(400, 400);
    page.show();
    // Grabbing paints the page, which calls DrawPreview.
    const QImage image = page.grab().toImage();
    KeepPictureForReview(image, QStringLiteral("defval_preview_page.png"));
    const CRect rect = page.PreviewRect();
    EXPECT_EQ(page.drawnRect, rect);
    // The clip's bounds match the preview rectangle converted to a QRect.
    EXPECT_EQ(page.drawnClip.boundingRect(), QRect(rect.left, rect.top, RectWidth(rect), RectHeight(rect)));
    const auto green = [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.green() > 100 && c.red() < 60 && c.blue() < 60;
    };
    // Inside the rectangle is green; three pixels outside it on the left, bottom and top is not.
    EXPECT_TRUE(green(rect.left + 2, rect.top + 2));
    EXPECT_TRUE(green(rect.right - 3, rect.bottom - 3));
    EXPECT_FALSE(green(rect.left - 3, rect.top + 2));
    EXPECT_FALSE(green(rect.left + 2, rect.bottom + 2));
    EXPECT_FALSE(green(rect.left + 2, rect.top - 3));
}

TEST_F(PreviewPage, WithoutPreviewTheGridFillsThePageAndChangesRunTheirHandler)
{
    TestPage page(5, false);
    ASSERT_TRUE(page.OnInitDialog());
    page.show();
    page.resize(300, 200);
    // With the preview off, the grid fills the whole page.
    EXPECT_EQ(page.Grid().geometry(), QRect(0, 0, 300, 200));
    EXPECT_FALSE(page.PreviewGroup()->isVisibleTo(&page));

    // Only row 0 has a handler, so handled becomes 1; with the preview off, no update runs.
    page.Grid().OnPropertyChanged(page.Grid().GetProperty(0));
    page.Grid().OnPropertyChanged(page.Grid().GetProperty(1));
    EXPECT_EQ(page.handled, 1);
    EXPECT_EQ(page.previews, 0);

    TestPage previewed(5, true);
    ASSERT_TRUE(previewed.OnInitDialog());
    // Row 2 has no handler; with the preview on, the change calls UpdatePreview once.
    previewed.Grid().OnPropertyChanged(previewed.Grid().GetProperty(2));
    EXPECT_EQ(previewed.previews, 1);
    EXPECT_EQ(previewed.handled, 0);
}

}  // namespace
