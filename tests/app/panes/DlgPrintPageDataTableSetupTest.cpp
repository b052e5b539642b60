/*
 * Tests the data-table page setup dialog. The fixture sets its margins, in hundredths, and its
 * print setting before OnInitDialog reads them, then shows it. The tests cover the margin parser
 * on its own, how the controls show the setting and the unit, and OK refusing an out-of-range
 * margin by staying open with the focus on that field. They also cover clamping of the column
 * count, OK writing every control back, reset restoring first-start values per measurement system,
 * and the frame's runner copying results back only on OK.
 */
#include "app/panes/DlgPrintPageDataTableSetup.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Dlg = DlgPrintPageDataTableSetup;

class PageSetupDialogTest : public ::testing::Test {
protected:
    void Open(int measureSystem = 0)
    {
        dialog = std::make_unique<Dlg>(nullptr, measureSystem);
        // The margins run left, top, right, bottom in hundredths, and they must be set before
        // OnInitDialog fills the edits from them.
        dialog->margins = {1500, 1000, 1000, 2000};
        dialog->setting = setting;
        dialog->OnInitDialog();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kDeadlineMs));
    }
    // Each control is looked up by its dialog id and cast to the type that id is expected to have.
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(dialog->GetControl(id)); }
    QCheckBox* Check(int id) const { return qobject_cast<QCheckBox*>(dialog->GetControl(id)); }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(dialog->GetControl(id)); }
    CbDataTableFontSize* FontSize() const { return qobject_cast<CbDataTableFontSize*>(dialog->GetControl(Dlg::kFontSize)); }
    // The column count sits in a spin box, and the test types into its line edit.
    QLineEdit* Columns() const { return static_cast<ChColumnSpinBox*>(dialog->GetControl(Dlg::kChColumns))->GetEdit(); }
    // Types over the whole text as a user does, in the field given the focus; an empty text
    // deletes it.
    static void Type(QLineEdit* edit, const QString& text)
    {
        ASSERT_TRUE(testsupport::FocusOn(*edit));
        // Selecting everything first makes the typed text replace the old text rather than being
        // inserted into it.
        edit->selectAll();
        if (text.isEmpty())
            testsupport::PressKey(Qt::Key_Delete);
        else
            testsupport::TypeText(text);
    }
    void Click(int button) const { ASSERT_TRUE(testsupport::ClickOn(*Button(button))); }

    DataTablePrintSetting setting;
    std::unique_ptr<Dlg> dialog;
};

TEST(PageSetupDialog, MarginTexts)
{
    struct Case {
        const char* text;
        bool read;
        int hundredths;
    };
    // Text is cut, not rounded, to hundredths. 12.345 gives 1234, and -0.005 gives 0, which
    // passes, while -0.02 stays negative and is refused. 2e7 gives 2000000000, which fits an int;
    // 3e7 would need 3000000000 and is refused. On refusal the output keeps its -7.
    const Case cases[] = {
        {"12.345", true, 1234}, {"0.004", true, 0},    {"-0.005", true, 0},       {"10", true, 1000},
        {"2e7", true, 2000000000}, {"-0.02", false, 0}, {"3e7", false, 0},       {"9e9999", false, 0},
        {"abc", false, 0},      {"1.", false, 0},      {"", false, 0},
    };
    for (const Case& c : cases) {
        int value = -7;
        EXPECT_EQ(Dlg::ParseMargin(QString::fromLatin1(c.text), &value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.hundredths : -7) << c.text;
    }
}

TEST_F(PageSetupDialogTest, ShowsTheSettingsAndTheUnit)
{
    setting.SetLargeFonts();
    setting.chColumns = 12;
    setting.printTitle = 0;
    setting.title = QStringLiteral("VR-71 北倉庫");
    setting.colorPrint = 1;
    Open(1);
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("print-setup-datatable.png"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ページ設定"));
    EXPECT_EQ(static_cast<QGroupBox*>(dialog->GetControl(Dlg::kMarginGroup))->title(), QStringLiteral("余白（インチ）"));
    // Margin texts show hundredths divided by 100 with two decimals in either unit, so 1500 shows
    // 15.00; only the group title names the unit.
    EXPECT_EQ(Edit(Dlg::kMarginLeft)->text(), QStringLiteral("15.00"));
    EXPECT_EQ(Edit(Dlg::kMarginBottom)->text(), QStringLiteral("20.00"));
    EXPECT_EQ(Edit(Dlg::kMarginTop)->maxLength(), 6);
    EXPECT_EQ(FontSize()->currentText(), QStringLiteral("大"));
    EXPECT_EQ(Columns()->text(), QStringLiteral("12"));
    EXPECT_FALSE(Check(Dlg::kPrintTitle)->isChecked());
    // printTitle 0 leaves the title box unticked and its edit disabled until the box is clicked.
    EXPECT_FALSE(Edit(Dlg::kTitle)->isEnabled());
    // The monochrome box shows the inverse of colorPrint, so it is unticked for colorPrint 1.
    EXPECT_FALSE(Check(Dlg::kMonochrome)->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*Check(Dlg::kPrintTitle)));
    EXPECT_TRUE(Edit(Dlg::kTitle)->isEnabled());
}

TEST_F(PageSetupDialogTest, MarginsRefusedOnOk)
{
    Open();
    Type(Edit(Dlg::kMarginTop), QStringLiteral("abc"));
    // A text that is not a number disables OK at once, while a number out of range only fails when
    // OK is pressed.
    EXPECT_FALSE(Button(Dlg::kOk)->isEnabled());
    Type(Edit(Dlg::kMarginTop), QStringLiteral("12.345"));
    EXPECT_TRUE(Button(Dlg::kOk)->isEnabled());
    for (const char* refused : {"-0.02", "9e9999"}) {
        Type(Edit(Dlg::kMarginRight), QString::fromLatin1(refused));
        EXPECT_TRUE(Button(Dlg::kOk)->isEnabled()) << refused;
        Click(Dlg::kOk);
        EXPECT_TRUE(dialog->isVisible()) << refused;
        EXPECT_EQ(QApplication::focusWidget(), Edit(Dlg::kMarginRight)) << refused;
        // Index 2 is the right margin, which keeps its stored 1000 after the refused text.
        EXPECT_EQ(dialog->margins[2], 1000);
    }
    Type(Edit(Dlg::kMarginRight), QStringLiteral("0.004"));
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Top 12.345 gave 1234 and right 0.004 gave 0; left and bottom keep what Open set.
    EXPECT_EQ(dialog->margins, (std::array<int, 4>{1500, 1234, 0, 2000}));
}

TEST_F(PageSetupDialogTest, ColumnCountHeldWithinRange)
{
    Open();
    // Typed counts clamp to the range 1 to 20: 0 and an empty field show 1, and 25 shows 20.
    for (const auto& [typed, shown] : {std::pair{"0", "1"}, {"25", "20"}, {"", "1"}, {"7", "7"}}) {
        Type(Columns(), QString::fromLatin1(typed));
        EXPECT_EQ(Columns()->text(), QString::fromLatin1(shown)) << typed;
    }
    Type(Columns(), QStringLiteral("25"));
    Click(Dlg::kOk);
    EXPECT_EQ(dialog->setting.chColumns, 20);
}

TEST_F(PageSetupDialogTest, OkTakesTheControls)
{
    setting.title = QStringLiteral("VR-71");
    Open();
    FontSize()->setCurrentIndex(0);  // "大"
    ASSERT_TRUE(testsupport::ClickOn(*Check(Dlg::kMonochrome)));
    ASSERT_TRUE(testsupport::ClickOn(*Check(Dlg::kExactPreview)));
    ASSERT_TRUE(testsupport::ClickOn(*Check(Dlg::kPrintChInfo)));
    Edit(Dlg::kTitle)->setText(QStringLiteral("倉庫 A"));
    Click(Dlg::kOk);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // Ticking monochrome stores colorPrint 1, so it must have been ticked for the default. Exact
    // preview sets emulatePrint, and the channel-info box clears printChInfo.
    DataTablePrintSetting expected;
    expected.SetLargeFonts();
    expected.title = QStringLiteral("倉庫 A");
    expected.colorPrint = 1;
    expected.emulatePrint = 1;
    expected.printChInfo = 0;
    EXPECT_EQ(dialog->setting, expected);

    setting = dialog->setting;
    // Reopening on the stored setting shows it: colorPrint 1 leaves monochrome clear, and ticking
    // it stores 0.
    Open();
    EXPECT_EQ(FontSize()->currentText(), QStringLiteral("大"));
    EXPECT_FALSE(Check(Dlg::kMonochrome)->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*Check(Dlg::kMonochrome)));
    Click(Dlg::kOk);
    EXPECT_EQ(dialog->setting.colorPrint, 0);
}

TEST_F(PageSetupDialogTest, ResetShowsTheFirstStartSettings)
{
    // Reset margins are 1000 hundredths (10.00) for system 0 and 40 (0.40) for system 1.
    for (const auto& [system, margin] : {std::pair{0, "10.00"}, {1, "0.40"}}) {
        setting.SetSmallFonts();
        setting.chColumns = 3;
        setting.printTitle = 0;
        setting.printDate = 0;
        Open(system);
        Click(Dlg::kReset);
        for (int id : {Dlg::kMarginLeft, Dlg::kMarginTop, Dlg::kMarginRight, Dlg::kMarginBottom})
            EXPECT_EQ(Edit(id)->text(), QString::fromLatin1(margin)) << id;
        EXPECT_EQ(FontSize()->currentText(), QStringLiteral("中"));
        EXPECT_EQ(Columns()->text(), QStringLiteral("8"));
        EXPECT_TRUE(Check(Dlg::kPrintTitle)->isChecked());
        EXPECT_TRUE(Edit(Dlg::kTitle)->isEnabled());
        EXPECT_EQ(Edit(Dlg::kTitle)->text(), QStringLiteral("Varnel Graph"));
        EXPECT_TRUE(Check(Dlg::kPrintDate)->isChecked());
        EXPECT_TRUE(Check(Dlg::kMonochrome)->isChecked());
    }
}

// The frame's handler copies back on OK only.
TEST(PageSetupDialog, RunCopiesBackOnOkOnly)
{
    for (const bool ok : {false, true}) {
        DataTablePrintSetting setting;
        int margins[4] = {100, 200, 300, 400};
        // RunDataTablePageSetup returns 1 after OK and 2 after cancel. The second lambda drives
        // the modal dialog while it is open.
        testsupport::RunWithModal<Dlg>([&] { EXPECT_EQ(RunDataTablePageSetup(setting, margins, nullptr, 0), ok ? 1 : 2); },
                                       [ok](Dlg& dialog) {
                                           ASSERT_TRUE(testsupport::ClickOn(*dialog.GetControl(Dlg::kPrintDate)));
                                           static_cast<QLineEdit*>(dialog.GetControl(Dlg::kMarginLeft))
                                               ->setText(QStringLiteral("7.5"));
                                           ASSERT_TRUE(testsupport::ActivateWindowOf(dialog));
                                           testsupport::PressKey(ok ? Qt::Key_Return : Qt::Key_Escape);
                                       });
        // 7.5 becomes 750 hundredths only on OK. The bottom margin is never touched, and clicking
        // print date clears its default of 1 only when OK is pressed.
        EXPECT_EQ(margins[0], ok ? 750 : 100);
        EXPECT_EQ(margins[3], 400);
        EXPECT_EQ(setting.printDate, ok ? 0 : 1);
    }
}

}  // namespace
