/*
 * Checks the print preview window against the fake page without printing. It covers the starting
 * state and tool bar, showing over the owner and closing, and the blank page shown when no page is
 * set. It also covers navigation through commands and the page box, margins and unit, and
 * orientation and zoom changes that take effect only once events run. Further tests cover the
 * page's setup hooks, page setup margins that leave nothing to print on, file views that must open
 * no file, an owner deleted first and a device that is gone. Grabbing the viewport drives
 * rendering, and the page's call log shows each render.
 */
#include "libs/print/DlgPrint.h"
#include "libs/print/PrinterDC.h"
#include "libs/print/ToolBarPrint.h"
#include "libs/print/VnPrintWndImpl.h"
#include "libs/print/WndPreview.h"
#include "PrintTestSupport.h"
#include "support/FileOpenWatch.h"
#include "support/ModalDialogs.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPageSize>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace vnPrint;

class PrintWindow : public ::testing::Test {
protected:
    // The window is neither shown nor given an output here, so each test starts hidden on the
    // default device.
    void SetUp() override
    {
        host.resize(900, 700);
        host.show();
        window = VnPrintWndImpl::Create(&host);
        ASSERT_TRUE(window);
        dialog = window->GetDialog();
        window->SetPage(&page);
    }

    // Lets the window paint: the preview renders when its layout is needed.
    void Paint() { dialog->GetPreview()->viewport()->grab(); }
    // The box reads "current / count", 1-based.
    QString PageBox() const { return dialog->GetToolBar()->GetPageBox()->GetEdit()->text(); }
    QAction* Button(unsigned int id) const { return dialog->GetToolBar()->FindButton(id); }

    QMainWindow host;
    FakePage page;
    // Declared after host and page, so the window is destroyed before either.
    std::unique_ptr<VnPrintWndImpl> window;
    DlgPrint* dialog = nullptr;
};

TEST_F(PrintWindow, StartsHiddenInWholePageModeOnTheDefaultDevice)
{
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("印刷プレビュー"));
    // Mode 1 is whole page, as the checked button confirms. Every margin reads -1 until one is
    // set.
    EXPECT_EQ(window->GetPreviewMode(), 1);
    EXPECT_EQ(window->GetPage(), &page);
    EXPECT_EQ(window->GetUnit(), 0);
    for (int margin : {window->GetMarginLeft(), window->GetMarginTop(), window->GetMarginRight(), window->GetMarginBottom()})
        EXPECT_EQ(margin, -1);
    EXPECT_EQ(window->GetOrientation(), DMORIENT_PORTRAIT);
    // The tool bar: 13 buttons and 4 separators, labels and tips from the strings.
    ToolBarPrint* toolBar = dialog->GetToolBar();
    EXPECT_EQ(toolBar->actions().size(), 17);
    EXPECT_EQ(Button(DlgPrint::ID_PRINT)->text(), QStringLiteral("印刷..."));
    EXPECT_EQ(Button(DlgPrint::ID_PRINT)->toolTip(), QStringLiteral("印刷"));
    // The first-page button shows only an icon, and the close button only text.
    EXPECT_TRUE(Button(DlgPrint::ID_FIRST_PAGE)->text().isEmpty());
    EXPECT_EQ(Button(DlgPrint::ID_FIRST_PAGE)->toolTip(), QStringLiteral("最初のページへ移動"));
    EXPECT_FALSE(Button(DlgPrint::ID_FIRST_PAGE)->icon().isNull());
    EXPECT_TRUE(Button(DlgPrint::ID_CLOSE)->icon().isNull());
    EXPECT_EQ(Button(DlgPrint::ID_CLOSE)->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(Button(DlgPrint::ID_WHOLE_PAGE)->isChecked());
    EXPECT_TRUE(Button(DlgPrint::ID_PORTRAIT)->isChecked());
}

TEST_F(PrintWindow, ShowCoversTheOwnerAndStartsAtPageOne)
{
    // The current page is moved before Show, to show that Show resets it to page 1.
    dialog->GetPreview()->GetInfo().SetCurrentPage(2);
    window->Show();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->frameGeometry(), host.frameGeometry());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(page.Count("OnShow"), 1);
    // The first paint renders once in preview mode: Prepare, Draw of page 0 and EndDraw, each with
    // preview 1.
    Paint();
    EXPECT_EQ(PageBox(), QStringLiteral("1 / 3"));
    EXPECT_EQ(page.Count("Prepare 1"), 1);
    EXPECT_EQ(page.Count("Draw 1 p0"), 1);
    EXPECT_EQ(page.Count("EndDraw 1"), 1);

    // A repaint without a layout change does not call the page.
    Paint();
    EXPECT_EQ(page.Count("Prepare 1"), 1);

    // Closing hides the window and tells the page; showing again starts at page 1.
    dialog->GetPreview()->GetInfo().SetCurrentPage(1);
    dialog->OnCommand(DlgPrint::ID_CLOSE);
    // The event queue is run before the window is checked, so a queued close has taken effect.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(page.Count("OnClose"), 1);
    // Showing again calls OnShow once more and starts back at page 1, although page 2 was current
    // at close.
    window->Show();
    Paint();
    EXPECT_EQ(page.Count("OnShow"), 2);
    EXPECT_EQ(PageBox(), QStringLiteral("1 / 3"));
}

TEST_F(PrintWindow, NullPageShowsOneWhitePage)
{
    // A null page is replaced by one of the window's own, one blank page long.
    window->SetPage(nullptr);
    EXPECT_NE(window->GetPage(), nullptr);
    EXPECT_NE(window->GetPage(), &page);
    window->Show();
    Paint();
    EXPECT_EQ(PageBox(), QStringLiteral("1 / 1"));
    const QImage image = dialog->GetPreview()->viewport()->grab().toImage();
    const RECT r = dialog->GetPreview()->GetMode().GetPageRect();
    // The page's centre is white and the pane around it grey 0x73. Just past the page's
    // bottom-right corner lies the darker shadow, which is offset 4 pixels.
    EXPECT_EQ(image.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0x73, 0x73, 0x73));
    EXPECT_EQ(image.pixelColor(r.right + 1, r.bottom + 1), QColor(0x60, 0x60, 0x60));
}

TEST_F(PrintWindow, NavigationAndThePageBox)
{
    window->Show();
    Paint();
    struct Step {
        unsigned int command;
        const char* box;  // typed into the page box for ID_PAGE_BOX
        const char* shown;
    };
    // Moves stop at the ends. The page box clamps numbers into 1 to 3 and reads a leading number
    // past spaces and a trailing " / 3". It takes 1 for empty text, non-numbers and the lowest
    // int.
    const Step steps[] = {
        {DlgPrint::ID_NEXT_PAGE, nullptr, "2 / 3"},   {DlgPrint::ID_NEXT_PAGE, nullptr, "3 / 3"},
        {DlgPrint::ID_NEXT_PAGE, nullptr, "3 / 3"},   {DlgPrint::ID_FIRST_PAGE, nullptr, "1 / 3"},
        {DlgPrint::ID_PREVIOUS_PAGE, nullptr, "1 / 3"}, {DlgPrint::ID_LAST_PAGE, nullptr, "3 / 3"},
        {DlgPrint::ID_PAGE_BOX, "2", "2 / 3"},        {DlgPrint::ID_PAGE_BOX, "0", "1 / 3"},
        {DlgPrint::ID_PAGE_BOX, "9", "3 / 3"},        {DlgPrint::ID_PAGE_BOX, "", "1 / 3"},
        {DlgPrint::ID_PAGE_BOX, "abc", "1 / 3"},      {DlgPrint::ID_PAGE_BOX, " 2 / 3", "2 / 3"},
        {DlgPrint::ID_PAGE_BOX, "-2147483648", "1 / 3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        if (step.box)
            dialog->GetToolBar()->GetPageBox()->GetEdit()->setText(QString::fromLatin1(step.box));
        dialog->OnCommand(step.command);
        EXPECT_EQ(PageBox(), QString::fromLatin1(step.shown));
    }
    // A move renders the new page.
    dialog->OnCommand(DlgPrint::ID_LAST_PAGE);
    Paint();
    EXPECT_EQ(page.Count("Draw 1 p2"), 1);
}

TEST_F(PrintWindow, NoPagesEmptiesTheBoxAndDisablesNavigation)
{
    // With no pages, the page box is empty and every navigation command is disabled. The loop
    // takes the ids from first to last page as consecutive.
    page.pageCount = 0;
    window->Show();
    Paint();
    EXPECT_TRUE(PageBox().isEmpty());
    for (unsigned int id = DlgPrint::ID_FIRST_PAGE; id <= DlgPrint::ID_LAST_PAGE; ++id)
        EXPECT_FALSE(Button(id)->isEnabled()) << id;
    EXPECT_TRUE(Button(DlgPrint::ID_PRINT)->isEnabled());
}

TEST_F(PrintWindow, MarginsKeepNegativeArgumentsAndRecomputeOnlyOnChange)
{
    // SetMargins returns 1 when the margins are taken.
    ASSERT_EQ(window->SetMargins(1000, 1000, 1000, 1000), 1);
    window->Show();
    Paint();
    const int renders = page.Count("Prepare 1");
    const PrintPageInfo& info = dialog->GetPreview()->GetInfo();
    const int dpi = dialog->GetPreview()->GetInfo().GetDeviceCaps()[LOGPIXELSX];
    // Unit 0 makes 1000 equal to 10 mm, so the left margin is dpi x 10 / 25.4, truncated.
    EXPECT_EQ(const_cast<PrintPageInfo&>(info).GetMarginLeft(), int(dpi * 1000 / 100 / 25.4));

    // -1 keeps a margin as it was. Changing only the top marks the layout stale, and the next
    // paint prepares the page once more.
    EXPECT_EQ(window->SetMargins(-1, 500, -1, -1), 1);
    EXPECT_EQ(window->GetMarginLeft(), 1000);
    EXPECT_EQ(window->GetMarginTop(), 500);
    EXPECT_EQ(window->GetMarginRight(), 1000);
    EXPECT_EQ(window->GetMarginBottom(), 1000);
    EXPECT_TRUE(dialog->GetPreview()->IsLayoutNeeded());
    Paint();
    EXPECT_EQ(page.Count("Prepare 1"), renders + 1);

    // Setting the values already held, by -1 or by repeating them, leaves nothing to lay out
    // again.
    EXPECT_EQ(window->SetMargins(-1, 500, -1, -1), 1);
    EXPECT_FALSE(dialog->GetPreview()->IsLayoutNeeded());
    EXPECT_EQ(window->SetMargins(1000, 500, 1000, 1000), 1);
    EXPECT_FALSE(dialog->GetPreview()->IsLayoutNeeded());
}

TEST_F(PrintWindow, SettersRefuseUnknownValues)
{
    // Out-of-range values return 0. Events run afterwards, so a change posted anyway would show.
    EXPECT_EQ(window->SetOrientation(3), 0);
    EXPECT_EQ(window->SetPreviewMode(2), 0);
    EXPECT_EQ(window->SetUnit(2), 0);
    EXPECT_EQ(window->SetUnit(-1), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetOrientation(), DMORIENT_PORTRAIT);
    EXPECT_EQ(window->GetPreviewMode(), 1);
    EXPECT_EQ(window->GetUnit(), 0);

    EXPECT_EQ(window->SetUnit(1), 1);
    EXPECT_EQ(window->GetUnit(), 1);
}

TEST_F(PrintWindow, OrientationAndZoomFollowInEventOrder)
{
    window->Show();
    Paint();
    const int portraitWidth = dialog->GetPreview()->GetInfo().GetPhysicalWidth();
    // Orientation 2 is landscape and preview mode 0 is page width. Both setters return 1 at once
    // but only post the change.
    EXPECT_EQ(window->SetOrientation(2), 1);
    EXPECT_EQ(window->SetPreviewMode(0), 1);
    // Posted: nothing changes before the window's events run.
    EXPECT_EQ(window->GetOrientation(), DMORIENT_PORTRAIT);
    EXPECT_EQ(window->GetPreviewMode(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetOrientation(), DMORIENT_LANDSCAPE);
    EXPECT_EQ(window->GetPreviewMode(), 0);
    EXPECT_TRUE(Button(DlgPrint::ID_LANDSCAPE)->isChecked());
    EXPECT_FALSE(Button(DlgPrint::ID_PORTRAIT)->isChecked());
    EXPECT_TRUE(Button(DlgPrint::ID_PAGE_WIDTH)->isChecked());
    // Landscape swaps the paper's sides, so its height now equals the portrait width.
    EXPECT_EQ(dialog->GetPreview()->GetInfo().GetPhysicalHeight(), portraitWidth);

    // Page width: the scroll bar shows; in landscape the page may still fit.
    Paint();
    QScrollBar* bar = dialog->GetPreview()->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    dialog->OnCommand(DlgPrint::ID_PORTRAIT);
    Paint();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_GT(bar->maximum(), 0);
    // The page step is the viewport height less 32, the two 16-pixel borders of the page-width
    // layout.
    EXPECT_EQ(bar->pageStep(), dialog->GetPreview()->viewport()->height() - 32);

    // The wheel moves 10 pixels a notch, only in page-width mode.
    testsupport::WheelAt(*dialog->GetPreview()->viewport(), QPoint(10, 10), QPoint(0, -240));
    EXPECT_EQ(bar->value(), 20);
    const int rendered = page.Count("Prepare 1");
    Paint();
    EXPECT_EQ(page.Count("Prepare 1"), rendered);  // scrolling only paints the stored image

    dialog->OnCommand(DlgPrint::ID_WHOLE_PAGE);
    // Whole-page mode hides the bar and ignores the wheel, so the value stays at 20.
    EXPECT_FALSE(bar->isVisible());
    testsupport::WheelAt(*dialog->GetPreview()->viewport(), QPoint(10, 10), QPoint(0, 120));
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(PrintWindow, DeviceWithoutOrientationIsLeftAlone)
{
    // With the orientation field cleared, the window reports orientation 0 after UpdatePageDisplay
    // and checks neither orientation button.
    dialog->GetSettings().GetDevMode().dmFields &= ~DM_ORIENTATION;
    dialog->UpdatePageDisplay();
    EXPECT_EQ(window->GetOrientation(), 0);
    EXPECT_FALSE(Button(DlgPrint::ID_PORTRAIT)->isChecked());
    EXPECT_FALSE(Button(DlgPrint::ID_LANDSCAPE)->isChecked());
    const short before = dialog->GetSettings().GetDevMode().dmOrientation;
    // The landscape command then neither changes the DEVMODE nor checks its button.
    dialog->OnCommand(DlgPrint::ID_LANDSCAPE);
    EXPECT_EQ(dialog->GetSettings().GetDevMode().dmOrientation, before);
    EXPECT_FALSE(Button(DlgPrint::ID_LANDSCAPE)->isChecked());
}

TEST_F(PrintWindow, HooksAdoptWhatThePageLeaves)
{
    // Hook result 0 makes the window adopt the names the page left. Result 1 keeps the old ones.
    page.printerSetupResult = 0;
    page.printerSetupNames = DEVNAMES{QString(), QString(), QStringLiteral("/nowhere/out.pdf")};
    dialog->OnCommand(DlgPrint::ID_PRINTER_SETUP);
    EXPECT_EQ(dialog->GetSettings().GetDevNames().output, QStringLiteral("/nowhere/out.pdf"));

    page.printerSetupResult = 1;
    page.printerSetupNames = DEVNAMES{};
    dialog->OnCommand(DlgPrint::ID_PRINTER_SETUP);
    EXPECT_EQ(dialog->GetSettings().GetDevNames().output, QStringLiteral("/nowhere/out.pdf"));

    // All four margins are adopted when the hook answers 0. Top becomes 0 because the array starts
    // zeroed.
    page.pageSetupResult = 0;
    page.pageSetupMargins[0] = 700;
    page.pageSetupMargins[3] = 900;
    dialog->OnCommand(DlgPrint::ID_PAGE_SETUP);
    EXPECT_EQ(window->GetMarginLeft(), 700);
    EXPECT_EQ(window->GetMarginTop(), 0);
    EXPECT_EQ(window->GetMarginBottom(), 900);

    // A page that printed by itself (0) or cancelled (1): the window's own run does not start.
    for (int result : {0, 1}) {
        // A Prepare with preview 0 would mark a job of the window's own.
        page.printResult = result;
        dialog->OnCommand(DlgPrint::ID_PRINT);
        EXPECT_EQ(page.Count("Prepare 0"), 0);
    }
}

// The file views of the printer dialog, its output-file completer and its file browser, open no
// file of a folder they list to choose its icon.
TEST_F(PrintWindow, ThePrinterDialogsFileViewsOpenNoFile)
{
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Time,North hall\n") > 0);
    }
    FileOpenWatch watch(plain);
    ASSERT_TRUE(watch.Watching());
    const auto listed = [&](QFileSystemModel* model) {
        return model && QTest::qWaitFor([&] { return model->rowCount(model->index(folder.path())) == 1; }, kDeadlineMs);
    };
    // Three modals come in turn. First the printer dialog opens, the window's own because the hook
    // is left at -1. Then comes the file browser it opens, and then the printer dialog again,
    // which is rejected.
    const bool ran = testsupport::RunWithModals<QDialog>(
        [&] { dialog->OnCommand(DlgPrint::ID_PRINTER_SETUP); },
        {[&](QDialog& printer) {
             auto* name = printer.findChild<QLineEdit*>(QStringLiteral("filename"));
             auto* browse = printer.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
             ASSERT_TRUE(name && browse && name->completer());
             name->clear();
             ASSERT_TRUE(testsupport::FocusOn(*name));
             // Typing the folder with a trailing slash makes the completer list that folder.
             testsupport::TypeText(folder.path() + u'/');
             EXPECT_TRUE(listed(qobject_cast<QFileSystemModel*>(name->completer()->model())));
             name->completer()->popup()->hide();
             // The click goes through the event queue, so this handler returns before the
             // browser's modal dialog opens.
             QMetaObject::invokeMethod(browse, &QToolButton::click, Qt::QueuedConnection);
         },
         [&](QDialog& files) {
             ASSERT_TRUE(qobject_cast<QFileDialog*>(&files));
             // The browser is pointed at the folder holding the watched file.
             static_cast<QFileDialog&>(files).setDirectory(folder.path());
             EXPECT_TRUE(listed(files.findChild<QFileSystemModel*>()));
             files.reject();
         },
         [](QDialog& printer) { printer.reject(); }});
    EXPECT_TRUE(ran);
    // Neither view opened the file while listing it.
    EXPECT_FALSE(watch.Opened());
}

// Margins that leave the paper nothing to print on are refused once, with a message, and the old
// ones stay; margins that leave a strip are taken.
TEST_F(PrintWindow, PageSetupRefusesMarginsThatLeaveNoPrintableArea)
{
    // In unit 0 the margins are hundredths of a millimetre, so 1000 is 10 mm.
    window->SetUnit(0);
    window->SetMargins(1000, 1000, 1000, 1000);
    DEVMODE& devMode = dialog->GetSettings().GetDevMode();
    // A3 is 297 x 420 mm. 300 + 300 mm across exceeds 297, and 210 + 211 mm down exceeds 420,
    // while 140 + 140 mm across leaves a 17 mm strip.
    devMode.dmPaperSize = QPageSize::A3;  // 297 x 420 mm, portrait
    devMode.dmOrientation = DMORIENT_PORTRAIT;
    struct Case {
        const char* name;
        std::array<int, 4> margins;
        bool taken;
    };
    const Case cases[] = {
        {"300 + 300 mm across", {30000, 1000, 30000, 1000}, false},
        {"more than the paper's height", {1000, 21000, 1000, 21100}, false},
        {"a strip of 17 mm", {14000, 1000, 14000, 1000}, true},
    };
    // The hook answers 0 in every case, so the window judges each set of margins it is handed.
    page.pageSetupResult = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(c.margins.begin(), c.margins.end(), page.pageSetupMargins);
        // Taken per case, so a refusal is checked against whatever the earlier case left.
        const std::array<int, 4> before{window->GetMarginLeft(), window->GetMarginTop(), window->GetMarginRight(),
                                        window->GetMarginBottom()};
        MessageCatcher messages(QStringLiteral("print-margins-refused.png"));
        dialog->OnCommand(DlgPrint::ID_PAGE_SETUP);
        Paint();
        const std::array<int, 4> after{window->GetMarginLeft(), window->GetMarginTop(), window->GetMarginRight(),
                                       window->GetMarginBottom()};
        // Taken margins are exactly those handed back; refused ones leave the old set in place.
        EXPECT_EQ(after, c.taken ? c.margins : before);
        EXPECT_EQ(messages.texts, c.taken ? QStringList() : QStringList{QStringLiteral(
                                                               "余白が大きすぎるため、印刷できる範囲がありません。\n"
                                                               "余白を小さくして下さい。")});
        EXPECT_EQ(messages.owners, c.taken ? QList<QWidget*>() : QList<QWidget*>{dialog});
    }
}

TEST_F(PrintWindow, DeletingTheOwnerLeavesADeadHandle)
{
    // The owner is made on the heap so it can be deleted while the window handle lives.
    auto* owner = new QWidget;
    auto orphan = VnPrintWndImpl::Create(owner);
    ASSERT_TRUE(orphan);
    delete owner;
    // The dialog goes with its owner, yet the handle still answers calls: SetOrientation reports 1
    // and GetPage gives null.
    EXPECT_EQ(orphan->GetDialog(), nullptr);
    orphan->Show();
    EXPECT_EQ(orphan->SetOrientation(1), 1);
    EXPECT_EQ(orphan->GetPage(), nullptr);
    // Runs whatever those calls posted, with no dialog left to receive it.
    QCoreApplication::processEvents();
}

TEST_F(PrintWindow, DeviceThatIsGoneHasNoCapabilities)
{
    DEVNAMES names;
    names.device = QStringLiteral("no such queue");
    // PrinterDC::Create gives null for a device name no printer answers to.
    EXPECT_EQ(PrinterDC::Create(DEVMODE{}, names), nullptr);
    dialog->GetSettings().GetDevNames() = names;
    window->Show();
    Paint();
    // With no device context, the page info has no size and the layout collapses to a zero-size
    // page.
    EXPECT_EQ(dialog->GetPreview()->GetInfo().GetPhysicalWidth(), 0);
    EXPECT_EQ(dialog->GetPreview()->GetMode().GetPageSize(), (SIZE{0, 0}));
    EXPECT_EQ(PageBox(), QStringLiteral("1 / 3"));  // the page still counted its pages
}

}  // namespace
