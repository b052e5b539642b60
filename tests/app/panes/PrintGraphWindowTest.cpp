/*
 * Checks the graph print page inside the print library's window over a shown main window. The
 * host's picture must appear on the preview page in both whole-page and page-width zoom, printing
 * must give one or two PDF pages, and a picture that cannot be copied must report its message with
 * the print dialog as parent. The fixture loads six channels, sets the axis range and cursors,
 * paints a red diagonal for the stub host to hand out, and fills a 30-line memo before it creates
 * the window and binds the page. Red pixels are counted in preview grabs and in PDF pages turned
 * into pictures.
 */
#include "ListFixture.h"

#include "app/core/AppModel.h"
#include "app/panes/IAppPrintHost.h"
#include "app/panes/PrintPageGraph.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "libs/print/DlgPrint.h"
#include "libs/print/DlgPrintStart.h"
#include "libs/print/VnPrintWndImpl.h"
#include "libs/print/WndPreview.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vnPrint;

// Stub host: both page setups answer 2, the picture is whatever the fixture stores, and each
// functor runs at once on the calling thread.
class PictureHost : public IAppPrintHost {
public:
    int OnPrintSetupGraph(GraphPrintSetting&, int*) override { return 2; }
    int OnPrintSetupDataTable(DataTablePrintSetting&, int*) override { return 2; }
    GraphPicture GetGraphPicture() override { return picture; }
    void OnRunOnUiThread(IFunctor& functor) override { functor.Run(); }
    DataTablePrintView GetDataTableView() override { return {}; }

    GraphPicture picture;
};

// The graph page in the library's print window over a host window, printing to a PDF file.
class PrintGraphWindowTest : public panestest::ListFixture {
protected:
    PrintGraphWindowTest()
    {
        // Six channels, numbered 71 + i so VR-71 to VR-76, of 60 samples each from
        // panestest::kStart.
        std::vector<std::shared_ptr<AppCh>> channels;
        for (int i = 0; i < 6; ++i)
            channels.push_back(MakeMinutes(QStringLiteral("VR-%1 倉庫").arg(71 + i), 13, panestest::kStart, 60));
        Load(channels);
        const double first = model->channels[0]->GetTimeMin();
        const auto cursor = XAxis()->GetAxisCursor();
        // The shown range runs from an hour before the first sample to two hours after it; the
        // cursors sit 10 and 30 minutes in.
        cursor->SetRange(first - 3600, first + 7200);
        cursor->SetCursor1(first + 600);
        cursor->SetCursor2(first + 1800);

        // Only the 3-pixel line in (220, 40, 40) counts as red: the grey grid (200, 200, 210) and
        // the pale background fail RedPixels' green and blue tests.
        QImage graph(800, 450, QImage::Format_ARGB32_Premultiplied);
        graph.fill(QColor(245, 248, 255));
        QPainter p(&graph);
        p.setPen(QPen(QColor(200, 200, 210), 1));
        for (int x = 50; x < 800; x += 50)
            p.drawLine(x, 0, x, 450);
        p.setPen(QPen(QColor(220, 40, 40), 3));
        p.drawLine(0, 380, 800, 60);
        p.end();
        // The client size equals the picture's, so the whole picture is copied; the failure test
        // widens it past the picture.
        host.picture = {graph, {800, 450}};

        QString memo;
        for (int i = 0; i < 30; ++i)
            memo += QStringLiteral("%1. VR-71 の記録を確認しました。倉庫の温度は安定しています。\r\n").arg(i + 1);
        panes.memo = memo;
        page.SetHost(&host);
        page.GetSetting().printMemo = 1;
        page.GetSetting().memoParagraph = 2;

        // The owner is shown before Create so the print window opens over a visible parent.
        owner.resize(1000, 760);
        owner.show();
        window = VnPrintWndImpl::Create(&owner);
        dialog = window->GetDialog();
        window->SetPage(&page);
        window->SetUnit(0);
        window->SetMargins(1000, 1000, 1000, 1000);
        window->SetOrientation(DMORIENT_LANDSCAPE);
        QCoreApplication::processEvents();
    }

    // The pixels of the graph picture's red line inside `r` of the image.
    static int RedPixels(const QImage& image, const QRect& r)
    {
        int n = 0;
        // Clipping to the image keeps a page rectangle that extends past the grabbed viewport from
        // reading outside it.
        const QRect inside = r.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                n += qRed(pixel) > 150 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
            }
        return n;
    }
    // The red line on the preview's page, as the preview shows it now.
    int RedOnPreviewPage() const
    {
        // Runs pending events so a zoom change made just before is painted into the grab.
        QCoreApplication::processEvents();
        WndPreview* preview = dialog->GetPreview();
        const RECT page = preview->GetMode().GetPageRect();
        return RedPixels(preview->viewport()->grab().toImage(),
                         QRect(int(page.left), int(page.top), int(RectWidth(page)), int(RectHeight(page))));
    }

    static int PdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // Counts page objects in the raw file; \b ends the match at "/Page", so "/Pages" tree
        // nodes are not counted. A file that cannot be opened gives -1, which fails any expected
        // count.
        return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

    // Prints every page to the PDF and keeps its pages as pictures when pdftoppm is there.
    void PrintToPdf(const QString& name, int expectedPages)
    {
        const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
        // The third DEVNAMES member holds the output path, so the job writes this PDF.
        dialog->GetSettings().GetDevNames() = DEVNAMES{QString(), QString(), pdf};
        // Print opens the start dialog modally; the second callback clicks its print button so the
        // job runs, and Print must return 0.
        testsupport::RunWithModal<DlgPrintStart>(
            [&] { EXPECT_EQ(dialog->GetSettings().Print(), 0); },
            [](DlgPrintStart& start) { ASSERT_TRUE(testsupport::ClickOn(*start.GetPrintButton())); });
        EXPECT_EQ(PdfPages(pdf), expectedPages);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // Without the converter only the page count is checked.
        if (pdftoppm.isEmpty()) {
            std::cout << "pdftoppm is not installed (scripts/setup installs poppler-utils): the PDF pages are not "
                         "turned into pictures\n";
            return;
        }
        const QString prefix = folder.filePath(name);
        // Writes prefix-1.png, prefix-2.png and so on at 60 dpi, the names the loop below reads.
        EXPECT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, prefix}), 0);
        for (int i = 1; i <= expectedPages; ++i) {
            const QImage picture(QStringLiteral("%1-%2.png").arg(prefix).arg(i));
            EXPECT_FALSE(picture.isNull()) << i;
            KeepPictureForReview(picture, QStringLiteral("print-graph-%1-pdf-%2.png").arg(name).arg(i));
            // The graph is printed on the first page.
            if (i == 1) {
                EXPECT_GT(RedPixels(picture, picture.rect()), 100);
            }
        }
    }

    // Members are destroyed in reverse order, so the window goes before the page and host it
    // refers to, and the folder with its PDFs goes last.
    QTemporaryDir folder;
    PictureHost host;
    PrintPageGraph page;
    QMainWindow owner;
    std::unique_ptr<VnPrintWndImpl> window;
    DlgPrint* dialog = nullptr;
};

TEST_F(PrintGraphWindowTest, PreviewInBothZoomModesAndPrintedToPdf)
{
    window->Show();
    // The host's graph picture shows on the preview's page in both modes.
    dialog->OnCommand(DlgPrint::ID_WHOLE_PAGE);
    QCoreApplication::processEvents();
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("print-graph-window-whole.png"));
    // More than 100 red pixels inside the preview's page rectangle.
    EXPECT_GT(RedOnPreviewPage(), 100);
    dialog->OnCommand(DlgPrint::ID_PAGE_WIDTH);
    QCoreApplication::processEvents();
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("print-graph-window-width.png"));
    EXPECT_GT(RedOnPreviewPage(), 100);
    PrintToPdf(QStringLiteral("one"), 1);

    // With print1Page off the page counts two pages, as PageCountFollowsTheOnePageSetting shows.
    page.GetSetting().print1Page = 0;
    page.GetSetting().emulatePrint = 1;
    PrintToPdf(QStringLiteral("two"), 2);
}

// A picture that cannot be copied onto the page is told above the print window, not behind it.
TEST_F(PrintGraphWindowTest, APictureFailureIsShownOverThePrintWindow)
{
    host.picture.clientSize = QSize(1600, 450);  // beyond the picture: both copies fail
    window->Show();
    // Drops messages raised while showing, so only those from the repaint below count.
    box.shown.clear();
    // Grabbing makes the preview paint, which draws the page and tries the picture copy.
    dialog->GetPreview()->viewport()->grab();
    ASSERT_FALSE(box.shown.empty());
    // Code 3 is also the one DrawModesAndRasterCaps gets for a client beyond the picture.
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("失敗しました。(3 - ")));
    EXPECT_EQ(box.shown[0].parent, dialog);
}

}  // namespace
