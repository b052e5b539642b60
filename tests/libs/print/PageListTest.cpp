/*
 * Tests the print range dialog and the settings behind it. They parse page lists, work out the
 * page order for copies and collation, and drive DlgPrintStart over a DlgPrint window whose
 * preview holds a FakePage with a set number of pages. The dialog measures that page when it
 * opens, takes typed input through its boxes, and stores the chosen pages, copies and collation in
 * the window's PrintSettings when Print is clicked.
 */
#include "libs/print/DlgPrint.h"
#include "libs/print/DlgPrintStart.h"
#include "libs/print/PrintSettings.h"
#include "libs/print/WndPreview.h"
#include "PrintTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace vnPrint;

TEST(PageList, Parsing)
{
    struct Case {
        const char* text;
        int pageCount;
        bool valid;
        std::vector<int> pages;
    };
    // A valid list comes back sorted with duplicates dropped: "3,1-2,2" gives 1, 2, 3. For refused
    // lists the pages hold the values up to the failure. A number too large to hold stops at
    // INT_MAX, and a range past the page count is refused before its pages are listed, so
    // "1-999999999" never builds a large vector.
    const Case cases[] = {
        {"3,1-2,2", 3, true, {1, 2, 3}},
        {"1-3,5,7,9-10", 10, true, {1, 2, 3, 5, 7, 9, 10}},
        {"2", 3, true, {2}},
        {"2-2", 3, true, {2}},
        {"2-1", 3, false, {}},
        {"1-2-3", 3, false, {}},
        {"0", 3, false, {0}},
        {",5", 5, false, {0, 5}},   // an empty token counts as 0
        {"5,", 5, false, {0, 5}},
        {"-3", 3, false, {}},       // a range 0 to 3
        {"4", 3, false, {4}},
        {"", 3, false, {}},
        // A range beyond the page count is refused before it is spelt out; numbers stop at INT_MAX.
        {"1-999999999", 3, false, {}},
        {"1-99999999999999999999", 3, false, {}},
        {"99999999999999999999", 3, false, {INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from {42} shows that the parser replaces the vector rather than appending to
        // it.
        std::vector<int> pages{42};
        EXPECT_EQ(DlgPrintStart::ParsePageList(false, QString::fromLatin1(c.text), c.pageCount, pages), c.valid);
        // Refused cases with no expected pages leave the vector unchecked.
        if (c.valid || !c.pages.empty()) {
            EXPECT_EQ(pages, c.pages);
        }
    }

    std::vector<int> pages;
    // With the first argument true, the text is ignored and every page from 1 to the count is
    // taken.
    EXPECT_TRUE(DlgPrintStart::ParsePageList(true, QStringLiteral("x"), 3, pages));
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
    // With no pages, even "all pages" is refused, and the vector comes back empty.
    EXPECT_FALSE(DlgPrintStart::ParsePageList(true, QString(), 0, pages));
    EXPECT_TRUE(pages.empty());
}

// A print window whose device collates or not, holding copies and collation as the range dialog
// stores them.
struct CopiesCase {
    const char* name;
    bool deviceCollates;
    int copies;
    bool collate;
    // The pages in the order the program sends them for the list {1, 2, 3}.
    std::vector<int> order;
};

TEST(PageList, PrintOrderForCopies)
{
    // When the program collates, three copies repeat the whole list three times. Otherwise each
    // page is repeated three times in a row. When the device collates, the program sends each page
    // once and leaves the copies to the device.
    const CopiesCase cases[] = {
        {"collated by the program", false, 3, true, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"each page in a row", false, 3, false, {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"one copy", false, 1, true, {1, 2, 3}},
        {"the device collates", true, 3, true, {1, 2, 3}},
        {"the device copies", true, 3, false, {1, 2, 3}},
    };
    for (const CopiesCase& c : cases) {
        SCOPED_TRACE(c.name);
        DlgPrint window(nullptr);
        PrintSettings& settings = window.GetSettings();
        DEVMODE& devMode = settings.GetDevMode();
        // Only the DM_COLLATE bit of dmFields is set or cleared, so the other fields of the device
        // mode are kept.
        devMode.dmFields = c.deviceCollates ? (devMode.dmFields | DM_COLLATE) : (devMode.dmFields & ~DM_COLLATE);
        settings.StoreCopies(c.copies, c.collate);
        EXPECT_EQ(settings.PrintOrder({1, 2, 3}), c.order);
        EXPECT_EQ(settings.GetCopies(), c.copies);
        EXPECT_EQ(settings.GetCollate(), c.collate);
        // Where the copies are kept.
        if (c.deviceCollates) {
            EXPECT_EQ(devMode.dmCopies, c.copies);
            EXPECT_EQ(devMode.dmCollate, c.collate ? 1 : 0);
            EXPECT_FALSE(settings.GetFlags() & PrintSettings::PD_COLLATE);
        } else {
            // Without device collation the device is told one copy, and collation lives only in
            // the PD_COLLATE flag.
            EXPECT_EQ(devMode.dmCopies, 1);
            EXPECT_EQ(devMode.dmCollate, 0);
            EXPECT_EQ(bool(settings.GetFlags() & PrintSettings::PD_COLLATE), c.collate);
        }
    }
}

class PrintStartDialog : public ::testing::Test {
protected:
    // The dialog reads its page count from this page through the window's preview.
    void SetUp() override { window.GetPreview()->SetPage(&page); }

    // Declared before the window, the page is destroyed after the window whose preview points to
    // it.
    FakePage page;
    DlgPrint window{nullptr};
};

TEST_F(PrintStartDialog, StartsWithAllPagesMeasured)
{
    DlgPrintStart dialog(window.GetSettings(), &window);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("print-range-dialog.png"));
    EXPECT_EQ(dialog.GetPageCount(), 3);
    EXPECT_EQ(dialog.GetPages()->text(), QStringLiteral("1-3"));
    EXPECT_TRUE(dialog.GetAllPages()->isChecked());
    EXPECT_FALSE(dialog.GetPages()->isEnabled());
    // The page was measured for the printer.
    EXPECT_EQ(page.Count("Prepare 0"), 1);
    EXPECT_EQ(page.Count("EndDraw 0"), 1);
    EXPECT_EQ(dialog.GetCopies()->value(), 1);
    // Collation stays off while there is only one copy.
    EXPECT_FALSE(dialog.GetCollate()->isEnabled());

    page.pageCount = 1;
    DlgPrintStart single(window.GetSettings(), &window);
    // With a single page the list reads "1", not "1-1".
    EXPECT_EQ(single.GetPages()->text(), QStringLiteral("1"));
}

// The output as the user chose it, and nothing where the output has nothing to tell: never the
// template's placeholder.
TEST_F(PrintStartDialog, ShowsTheOutputAsChosen)
{
    struct Case {
        const char* name;
        DEVNAMES names;
        QString shownName;
    };
    const QString report = QStringLiteral("/home/sato/記録/report.pdf");
    const Case cases[] = {
        {"a PDF file", DEVNAMES{QString(), QString(), report}, report},
        {"the PDF output before its file is chosen", DEVNAMES{}, QString()},
        {"a print queue that is gone", DEVNAMES{QStringLiteral("VR-Office"), QString(), QString()},
         QStringLiteral("VR-Office")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.GetSettings().GetDevNames() = c.names;
        DlgPrintStart dialog(window.GetSettings(), &window);
        // A picture is kept only for the PDF case.
        if (c.names.output == report)
            KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("print-start-dialog-pdf.png"));
        EXPECT_EQ(dialog.GetPrinterText(DlgPrintStart::IDC_PRINTER_NAME)->text(), c.shownName);
        // The driver, port and comment labels stay empty in every case, and only the printer name
        // label shows anything.
        for (const int id : {DlgPrintStart::IDC_DRIVER_NAME, DlgPrintStart::IDC_PORT_NAME, DlgPrintStart::IDC_COMMENT})
            EXPECT_EQ(dialog.GetPrinterText(id)->text(), QString()) << id;
    }
}

TEST_F(PrintStartDialog, PageListBoxKeepsOnlyDigitsCommasAndDashes)
{
    DlgPrintStart dialog(window.GetSettings(), &window);
    dialog.open();
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetPageListButton()));
    QLineEdit* pages = dialog.GetPages();
    EXPECT_TRUE(pages->isEnabled());
    ASSERT_TRUE(testsupport::FocusOn(*pages));
    pages->setText(QStringLiteral("1-2"));
    pages->setCursorPosition(1);
    // Letters and spaces are refused, and the text and cursor stay unchanged.
    testsupport::TypeText(QStringLiteral("a b"));
    EXPECT_EQ(pages->text(), QStringLiteral("1-2"));
    EXPECT_EQ(pages->cursorPosition(), 1);
    testsupport::TypeText(QStringLiteral("0,"));
    // Digits and commas are accepted at the cursor: "0," goes in after the "1", so the text
    // becomes "10,-2" and the cursor ends at 3.
    EXPECT_EQ(pages->text(), QStringLiteral("10,-2"));
    EXPECT_EQ(pages->cursorPosition(), 3);
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetAllPages()));
    EXPECT_FALSE(pages->isEnabled());
}

TEST_F(PrintStartDialog, CopiesBoxEnablesCollateAndPrint)
{
    DlgPrintStart dialog(window.GetSettings(), &window);
    dialog.open();
    QSpinBox* copies = dialog.GetCopies();
    EXPECT_EQ(copies->minimum(), 1);
    EXPECT_EQ(copies->maximum(), DlgPrintStart::MaxCopies);
    copies->setValue(2);
    EXPECT_TRUE(dialog.GetCollate()->isEnabled());
    ASSERT_TRUE(testsupport::FocusOn(*copies));
    copies->selectAll();
    testsupport::PressKey(Qt::Key_Backspace);
    EXPECT_TRUE(copies->text().isEmpty());
    // An empty copies box turns off Print, so the dialog cannot accept without a copy count.
    EXPECT_FALSE(dialog.GetPrintButton()->isEnabled());
    copies->setValue(1);
    EXPECT_TRUE(dialog.GetPrintButton()->isEnabled());
    // Going back to one copy turns collation off again.
    EXPECT_FALSE(dialog.GetCollate()->isEnabled());
}

TEST_F(PrintStartDialog, InvalidListWarnsAndStaysOpen)
{
    // With zero pages, any list lies outside the valid range, so clicking Print must warn.
    page.pageCount = 0;
    DlgPrintStart dialog(window.GetSettings(), &window);
    QString warning;
    testsupport::RunWithModal<QMessageBox>(
        [&] {
            dialog.open();
            ASSERT_TRUE(testsupport::ClickOn(*dialog.GetPrintButton()));
        },
        [&warning](QMessageBox& box) {
            warning = box.text();
            box.accept();
        });
    EXPECT_EQ(warning, QStringLiteral("この値は有効なページの範囲を超えています。\n1から0の数字を入力して下さい。"));
    EXPECT_TRUE(dialog.isVisible());
    // After the warning the dialog is still open and has not been accepted, so the user can
    // correct the list.
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(PrintStartDialog, OkStoresTheCopies)
{
    DlgPrintStart dialog(window.GetSettings(), &window);
    dialog.open();
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetPageListButton()));
    dialog.GetPages()->setText(QStringLiteral("3,1"));
    dialog.GetCopies()->setValue(2);
    dialog.GetCollate()->setChecked(true);
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetPrintButton()));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The list "3,1" is stored sorted as 1, 3, and the copies and collation reach the window's
    // settings.
    EXPECT_EQ(dialog.GetPageList(), (std::vector<int>{1, 3}));
    EXPECT_EQ(window.GetSettings().GetCopies(), 2);
    EXPECT_TRUE(window.GetSettings().GetCollate());
}

}  // namespace
