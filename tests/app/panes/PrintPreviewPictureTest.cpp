/*
 * Renders a two-page sample through the print preview dialog, saves screenshots of it for a person
 * to check, and asserts a few facts the pictures should show. DemoPage supplies the page: Prepare
 * sets the page count and builds two scaled fonts, Draw lays out the frame, title band, date,
 * wrapped body text and page number inside the printable rectangle, and EndDraw releases the
 * fonts. The test installs the page in the preview, sets the margins and shows the dialog, then
 * grabs the view. It then switches to page-width zoom and the next page and grabs again. Dark
 * counts near-black pixels to prove something was drawn.
 */
#include "app/panes/PrintPage.h"
#include "libs/print/DlgPrint.h"
#include "libs/print/ToolBarPrint.h"
#include "libs/print/WndPreview.h"
#include "support/QtPrinters.h"
#include "support/Pictures.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A page as the program's pages draw: a frame inside the margins, a title, the date at the right
// of the title band, lines of text and the page number.
class DemoPage : public PrintPage {
public:
    void OnShow() override {}
    // The fonts are built from the info object so they are scaled for the target, and EndDraw
    // deletes them, so Draw needs Prepare to have run first. A page count of 2 is what makes the
    // page box read "1 / 2" and lets the next-page command reach a second page.
    void Prepare(CDC*, VnPrintPageInfo* info, int) override
    {
        info->SetPageCount(2);
        info->SetTitle(QStringLiteral("見本"));
        CreateScaledFont(&m_title, 160, QStringLiteral("Meiryo UI"), info);
        CreateScaledFont(&m_body, 100, QStringLiteral("Meiryo UI"), info);
    }
    void Draw(CDC* dc, VnPrintPageInfo* info, int preview) override
    {
        RECT page{};
        GetPrintableRect(page, info);
        const int line = info->MmToPixels(0.3, 1);
        // The pen width is held at 1 or more, so a 0.3 mm line that rounds to zero pixels at a
        // small preview scale still draws.
        ScopedSelectObject<CPen> pen(*dc, CPen(PS_SOLID, std::max(line, 1), 0));
        // The whole printable rectangle gets all four sides; the title band below sets only the
        // fourth slot.
        const int all[4] = {1, 1, 1, 1};
        DrawFrameLines(dc, page, all);

        const int band = info->MmToPixels(12.0, 0);
        // The band is inset by a third of its height at left and right, so a band of 120 pixels
        // leaves 40 pixels on each side.
        RECT title{page.left + band / 3, page.top, page.right - band / 3, page.top + band};
        const int sides[4] = {0, 0, 0, 1};
        DrawFrameLines(dc, title, sides);
        // With a transparent background the text does not paint boxes over the frame lines; the
        // old mode is put back at the end of Draw.
        const int previousMode = dc->SetBkMode(TRANSPARENT);
        {
            // The inner block ends the title font's selection before the body font is selected for
            // the date and text.
            ScopedSelectObject<CFont> font(*dc, m_title);
            RECT r = title;
            DrawText(dc, QStringLiteral("印刷プレビューの見本"), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, preview);
        }
        ScopedSelectObject<CFont> font(*dc, m_body);
        DrawDateText(dc, title, QStringLiteral("2024-05-06 07:08:09"), preview);
        // The body starts half a band below the title and stops one band above the bottom, which
        // leaves the last band for the page number.
        RECT text{title.left, title.bottom + band / 2, title.right, page.bottom - band};
        DrawText(dc,
                 QStringLiteral("枠線、表題、日付と本文が、印刷と同じ配置でプレビューに表示されます。"
                                "長い行はプリンタの解像度で折り返されます。\r\n"
                                "Channel 1  23.5 °C   Channel 2  41 %RH"),
                 &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX, preview);
        RECT number{page.left, page.bottom - band, page.right, page.bottom};
        // The current page is counted from zero, so it is shown plus one; on the second page this
        // draws "2 / 2".
        DrawText(dc, QStringLiteral("%1 / %2").arg(info->GetCurrentPage() + 1).arg(info->GetPageCount()), &number,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, preview);
        dc->SetBkMode(previousMode);
    }
    void EndDraw(int) override
    {
        m_title.DeleteObject();
        m_body.DeleteObject();
    }
    // Returns -1 without any page setup, because this test never opens one.
    int PageSetup(DEVMODE*, DEVNAMES*, int*, int*, int*, int*) override { return -1; }

private:
    CFont m_title;
    CFont m_body;
};

// Counts pixels whose gray level is below 96 inside r. The rectangle is clipped to the image, so a
// page partly outside the viewport is counted only where it is visible, and an empty or fully
// outside rectangle gives 0.
int Dark(const QImage& image, const RECT& r)
{
    int n = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, image.height()); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, image.width()); ++x)
            n += qGray(image.pixel(x, y)) < 96;
    return n;
}

// Pictures for a person to look at (kept in /tmp): the demo page in both zoom modes.
TEST(PrintPreviewPicture, DemoPageInBothZoomModes)
{
    DemoPage page;
    vnPrint::DlgPrint window(nullptr);
    window.resize(900, 700);
    vnPrint::WndPreview* preview = window.GetPreview();
    preview->SetPage(&page);
    preview->GetInfo().SetUnit(0);
    window.GetSettings().SetMargin(0, 1500);
    window.GetSettings().SetMargin(1, 1000);
    window.GetSettings().SetMargin(2, 1000);
    window.GetSettings().SetMargin(3, 1000);
    window.ShowOverOwner();

    const QImage whole = window.grab().toImage();
    KeepPictureForReview(whole, QStringLiteral("print-preview-page.png"));
    EXPECT_EQ(window.GetToolBar()->GetPageBox()->GetEdit()->text(), QStringLiteral("1 / 2"));
    // Dark is applied to the viewport's own grab, so the page rectangle must be in viewport
    // coordinates, not window ones.
    RECT pageRect = preview->GetMode().GetPageRect();
    const QImage pane = preview->viewport()->grab().toImage();
    EXPECT_GT(Dark(pane, pageRect), 500);  // frame and texts

    // Page-width zoom makes the page taller than the viewport, so the vertical scroll bar and the
    // height check below depend on it.
    window.OnCommand(vnPrint::DlgPrint::ID_PAGE_WIDTH);
    window.OnCommand(vnPrint::DlgPrint::ID_NEXT_PAGE);
    const QImage width = window.grab().toImage();
    KeepPictureForReview(width, QStringLiteral("print-preview-width.png"));
    EXPECT_TRUE(preview->verticalScrollBar()->isVisible());
    EXPECT_EQ(window.GetToolBar()->GetPageBox()->GetEdit()->text(), QStringLiteral("2 / 2"));
    pageRect = preview->GetMode().GetPageRect();
    EXPECT_EQ(pageRect.left, 16);
    EXPECT_GT(RectHeight(pageRect), preview->viewport()->height());
}

}  // namespace
