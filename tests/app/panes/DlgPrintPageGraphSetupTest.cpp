/*
 * Tests the graph page setup dialog and the channel-information column dialog it opens. The column
 * dialog reads and writes a text of 24 comma-separated id and flag pairs, and moves selected rows
 * up or down as a block. It falls back to id order with default ticks when the text lacks an id,
 * repeats one or holds one past 23. The setup dialog parses margins in hundredths, enables the
 * draw-mode and memo combos from their boxes, and restores defaults by measurement system. It
 * takes the column dialog's OK into its setting at once.
 */
#include "app/core/VngListCtrl.h"
#include "app/panes/DlgPrintPageGraphChInfoDetail.h"
#include "app/panes/DlgPrintPageGraphSetup.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString DefaultText()
{
    QStringList items;
    // The expected default text is ids 0 to 23 in order, each flagged 1 where IsDefaultColumn
    // marks it ticked.
    for (int id = 0; id < 24; ++id)
        items << QStringLiteral("%1 %2").arg(id).arg(PrintPageGraphChInfoDetail::IsDefaultColumn(id) ? 1 : 0);
    return items.join(u',');
}

std::vector<int> ItemIds(const DlgPrintPageGraphChInfoDetail& dialog)
{
    std::vector<int> ids;
    // Reads column ids in order from the dialog's items rather than from the list rows.
    for (const auto& item : dialog.GetItems())
        ids.push_back(item.id);
    return ids;
}

template <typename T>
T* Child(QWidget& dialog, int id)
{
    // Controls carry their numeric id as object name, so a child is found by that number written
    // as text.
    return dialog.findChild<T*>(QString::number(id));
}

void Select(CMFCListCtrl& list, std::initializer_list<int> rows)
{
    // Row -1 clears the selection on every row first, so only the given rows end up selected.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

TEST(DlgPrintPageGraphChInfoDetail, SettingTextsRoundTrip)
{
    QStringList reversed;
    // Ids 23 down to 0 with the odd ones ticked form a full, valid order that must round-trip
    // unchanged.
    for (int id = 23; id >= 0; --id)
        reversed << QStringLiteral("%1 %2").arg(id).arg(id % 2);
    QStringList sevens = reversed;
    sevens[0] = QStringLiteral("23 7");
    QStringList expectedSevens = reversed;
    expectedSevens[0] = QStringLiteral("23 1");
    struct Case {
        const char* name;
        QString text;
        QString built;
    };
    // A missing, duplicated or out-of-range id turns the whole text into the defaults, and a flag
    // of 7 is read as ticked and written back as 1. In each case the list ends with 24 rows whose
    // first tick matches its item.
    const Case cases[] = {
        {"empty: id order, default ticks", QString(), DefaultText()},
        {"23 items", QStringList(reversed.mid(1)).join(u','), DefaultText()},
        {"a duplicated id", QString(reversed.join(u',')).replace(QStringLiteral("0 0"), QStringLiteral("1 0")), DefaultText()},
        {"id 24", QString(reversed.join(u',')).replace(QStringLiteral("23 1"), QStringLiteral("24 1")), DefaultText()},
        {"reversed", reversed.join(u','), reversed.join(u',')},
        {"a flag other than 0 and 1 ticks", sevens.join(u','), expectedSevens.join(u',')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgPrintPageGraphChInfoDetail dialog;
        dialog.ApplySettings(c.text);
        EXPECT_EQ(dialog.BuildSettings(), c.built);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 24);
        EXPECT_EQ(dialog.GetList()->GetCheck(0), dialog.GetItems()[0].checked != 0);
    }
}

TEST(DlgPrintPageGraphChInfoDetail, MoveRowsAndRestoreDefaults)
{
    DlgPrintPageGraphChInfoDetail dialog;
    dialog.ApplySettings(QString());
    dialog.show();
    VngListCtrl& list = *dialog.GetList();
    EXPECT_EQ(list.GetItemText(4, 0), QStringLiteral("データ数"));
    EXPECT_EQ(list.GetItemText(4, 1), QStringLiteral("計算範囲の値"));
    EXPECT_FALSE(dialog.GetMoveUpButton()->isEnabled());

    // Rows 2 and 5 moved up twice stand at 0 and 3, still selected; their ticks went with them.
    list.SetCheck(5, false);
    Select(list, {2, 5});
    EXPECT_TRUE(dialog.GetMoveUpButton()->isEnabled());
    // Each move shifts the block by one row: [0,1,2,3,4,5] becomes [0,2,1,3,5,4] and then
    // [2,0,1,5,3,4]. Id 5's cleared tick moves with it to row 3.
    dialog.OnMoveUp();
    dialog.OnMoveUp();
    EXPECT_EQ(GetSelectedItems(list), (std::vector<int>{0, 3}));
    EXPECT_EQ(ItemIds(dialog), (std::vector<int>{2, 0, 1, 5, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                 19, 20, 21, 22, 23}));
    EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("単位"));
    EXPECT_FALSE(list.GetCheck(3));
    EXPECT_FALSE(dialog.GetMoveUpButton()->isEnabled());
    dialog.OnMoveUp();  // row 0 selected: nothing moves
    EXPECT_EQ(ItemIds(dialog)[0], 2);

    // Down as a block from the last row: nothing; one row down from 22.
    Select(list, {23});
    EXPECT_FALSE(dialog.GetMoveDownButton()->isEnabled());
    // Row 23 cannot go down, so the block stays put, and row 22 alone swaps with row 23.
    dialog.OnMoveDown();
    EXPECT_EQ(ItemIds(dialog)[23], 23);
    Select(list, {22});
    dialog.OnMoveDown();
    EXPECT_EQ(ItemIds(dialog)[23], 22);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("print-graph-columns-dialog.png"));

    // Restore defaults keeps the ids selected: the rows at 0 (id 2) and 23 (id 22).
    Select(list, {0, 23});
    // After the defaults the ids stand in order, so ids 2 and 22 are reselected at rows 2 and 22,
    // and id 5's tick, cleared above, is back.
    dialog.OnDefaults();
    EXPECT_EQ(GetSelectedItems(list), (std::vector<int>{2, 22}));
    EXPECT_EQ(ItemIds(dialog)[0], 0);
    EXPECT_TRUE(list.GetCheck(5));
    // Object name 1 is the OK button, and the text built afterwards equals the default text.
    ASSERT_TRUE(testsupport::ClickOn(*Child<QPushButton>(dialog, 1)));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.BuildSettings(), DefaultText());
}

// A setup dialog shown over the given margins and setting.
struct SetupRun {
    explicit SetupRun(int measureSystem = 0, GraphPrintSetting setting = {}) : dialog(nullptr, measureSystem)
    {
        // Margins and setting must be set before Init fills the controls from them. Waiting for
        // the window to become active lets the clicks and focus checks work.
        dialog.margins = {1000, 1000, 1000, 1000};
        dialog.setting = setting;
        dialog.Init();
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, kDeadlineMs));
    }
    void Ok() { ASSERT_TRUE(testsupport::ClickOn(*dialog.GetOkButton())); }

    DlgPrintPageGraphSetup dialog;
};

TEST(DlgPrintPageGraphSetup, MarginTexts)
{
    struct Case {
        const char* name;
        QString text;
        bool okEnabled;
        int stored;  // -1: refused, the dialog stays open
    };
    // Hundredths are cut, not rounded. A negative, infinite or beyond-int value keeps OK enabled
    // but is refused on click, leaving the dialog open with the focus on the edit. A text that is
    // not a number disables OK.
    const Case cases[] = {
        {"hundredths cut", QStringLiteral("12.345"), true, 1234},
        {"an integer", QStringLiteral("7"), true, 700},
        {"an exponent", QStringLiteral("1.5e1"), true, 1500},
        {"negative", QStringLiteral("-0.02"), true, -1},
        {"infinite", QStringLiteral("9e9999"), true, -1},
        {"beyond an int", QStringLiteral("3e9"), true, -1},
        {"not a number", QStringLiteral("1,5"), false, -1},
        {"empty", QString(), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupRun run;
        QLineEdit* top = run.dialog.GetMarginEdit(1);
        top->setText(c.text);
        EXPECT_EQ(run.dialog.GetOkButton()->isEnabled(), c.okEnabled);
        // ClickOn reports false on a disabled button, so its result follows whether OK is enabled.
        EXPECT_EQ(testsupport::ClickOn(*run.dialog.GetOkButton()), c.okEnabled);
        if (c.stored >= 0) {
            EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
            EXPECT_EQ(run.dialog.margins[1], c.stored);
        } else {
            EXPECT_TRUE(run.dialog.isVisible());
            EXPECT_EQ(run.dialog.margins[1], 1000);
            if (c.okEnabled) {
                EXPECT_EQ(QApplication::focusWidget(), top);
            }
        }
    }
    // Shown again as the program stores it.
    DlgPrintPageGraphSetup dialog;
    dialog.margins = {1234, 0, 5, 100000};
    dialog.Init();
    // Stored hundredths show divided by 100 with two decimals: 1234 as 12.34 and 5 as 0.05.
    EXPECT_EQ(dialog.GetMarginEdit(0)->text(), QStringLiteral("12.34"));
    EXPECT_EQ(dialog.GetMarginEdit(2)->text(), QStringLiteral("0.05"));
    EXPECT_EQ(dialog.GetMarginEdit(3)->maxLength(), 6);
}

TEST(DlgPrintPageGraphSetup, SettingsThroughTheControls)
{
    GraphPrintSetting stored;
    stored.drawMode = 2;
    stored.printTitle = 0;
    stored.title = QStringLiteral("VR-71 倉庫");
    SetupRun run(0, stored);
    DlgPrintPageGraphSetup& d = run.dialog;
    // drawMode 2 ticks the specify box and selects StretchDIBits. printTitle 0 disables the title
    // edit, and the memo combo stays disabled while memo printing is off.
    EXPECT_TRUE(Child<QCheckBox>(d, DlgPrintPageGraphSetup::IdSpecifyDrawMode)->isChecked());
    EXPECT_EQ(Child<QComboBox>(d, DlgPrintPageGraphSetup::IdDrawMode)->currentText(), QStringLiteral("StretchDIBits"));
    EXPECT_FALSE(Child<QLineEdit>(d, DlgPrintPageGraphSetup::IdTitle)->isEnabled());
    auto* memo = Child<QComboBox>(d, DlgPrintPageGraphSetup::IdMemoParagraph);
    EXPECT_EQ(memo->currentText(), QStringLiteral("1段"));
    EXPECT_FALSE(memo->isEnabled());
    // The margin group is found by its object name; for measurement system 0 its title names
    // millimetres.
    EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("628"))->title(), QStringLiteral("余白（ミリ）"));
    KeepPictureForReview(d.grab().toImage(), QStringLiteral("print-graph-setup-dialog.png"));

    ASSERT_TRUE(testsupport::ClickOn(*Child<QCheckBox>(d, DlgPrintPageGraphSetup::IdSpecifyDrawMode)));
    EXPECT_FALSE(Child<QComboBox>(d, DlgPrintPageGraphSetup::IdDrawMode)->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*Child<QCheckBox>(d, DlgPrintPageGraphSetup::IdPrintMemo)));
    EXPECT_TRUE(memo->isEnabled());
    memo->setCurrentIndex(1);
    ASSERT_TRUE(testsupport::ClickOn(*Child<QCheckBox>(d, DlgPrintPageGraphSetup::IdPrintTitle)));
    run.Ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Unticking specify stores drawMode 0, and memo index 1 stores memoParagraph 2. The title text
    // survives while its box is toggled.
    EXPECT_EQ(d.setting.drawMode, 0);
    EXPECT_EQ(d.setting.memoParagraph, 2);
    EXPECT_EQ(d.setting.printMemo, 1);
    EXPECT_EQ(d.setting.printTitle, 1);
    EXPECT_EQ(d.setting.title, QStringLiteral("VR-71 倉庫"));

    // The other modes.
    for (const auto& [mode, specified, text] :
         {std::tuple{1, true, "StretchBlt"}, std::tuple{5, false, "StretchDIBits"}}) {
        GraphPrintSetting s;
        s.drawMode = mode;
        SetupRun again(0, s);
        EXPECT_EQ(Child<QCheckBox>(again.dialog, DlgPrintPageGraphSetup::IdSpecifyDrawMode)->isChecked(), specified);
        EXPECT_EQ(Child<QComboBox>(again.dialog, DlgPrintPageGraphSetup::IdDrawMode)->currentText(), QString::fromUtf8(text));
        again.Ok();
        EXPECT_EQ(again.dialog.setting.drawMode, specified ? mode : 0);
    }
}

TEST(DlgPrintPageGraphSetup, RestoreDefaultsByMeasurementSystem)
{
    for (const auto& [system, margin, text, group] :
         {std::tuple{0, 1000, "10.00", "余白（ミリ）"}, std::tuple{1, 40, "0.40", "余白（インチ）"}}) {
        SCOPED_TRACE(system);
        GraphPrintSetting stored;
        stored.print1Page = 0;
        stored.chInfoDetail = QStringLiteral("kept");
        stored.printDate = 0;
        stored.drawMode = 1;
        stored.title = QStringLiteral("mine");
        SetupRun run(system, stored);
        DlgPrintPageGraphSetup& d = run.dialog;
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("628"))->title(), QString::fromUtf8(group));
        d.GetMarginEdit(0)->setText(QStringLiteral("3"));
        // OnDefaults resets the margins, print date, draw mode and title, while print1Page and
        // chInfoDetail keep their stored values through OK.
        d.OnDefaults();
        EXPECT_EQ(d.GetMarginEdit(0)->text(), QString::fromUtf8(text));
        EXPECT_EQ(d.GetMarginEdit(3)->text(), QString::fromUtf8(text));
        EXPECT_TRUE(Child<QCheckBox>(d, DlgPrintPageGraphSetup::IdPrintDate)->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(d, DlgPrintPageGraphSetup::IdSpecifyDrawMode)->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, DlgPrintPageGraphSetup::IdTitle)->text(), QStringLiteral("Varnel Graph"));
        run.Ok();
        EXPECT_EQ(d.margins, (std::array<int, 4>{margin, margin, margin, margin}));
        EXPECT_EQ(d.setting.print1Page, 0);
        EXPECT_EQ(d.setting.chInfoDetail, QStringLiteral("kept"));
    }
}

TEST(DlgPrintPageGraphSetup, ColumnsChosenStayAfterCancel)
{
    SetupRun run;
    QString reversed;
    testsupport::RunWithModal<DlgPrintPageGraphChInfoDetail>(
        [&] {
            // The detail button opens the column dialog modally, and the second lambda runs while
            // it is open.
            ASSERT_TRUE(testsupport::ClickOn(*Child<QPushButton>(run.dialog, DlgPrintPageGraphSetup::IdChInfoDetail)));
        },
        [&](DlgPrintPageGraphChInfoDetail& columns) {
            Select(*columns.GetList(), {23});
            // 23 single moves up carry id 23 from the last row to the top.
            for (int i = 0; i < 23; ++i)
                columns.OnMoveUp();
            KeepPictureForReview(columns.grab().toImage(), QStringLiteral("print-graph-columns-moved.png"));
            ASSERT_TRUE(testsupport::ClickOn(*Child<QPushButton>(columns, 1)));
        });
    // The column dialog's OK has already written its text and raised the flag before the setup
    // dialog closes. Id 23 comes first and unticked, then ids 0, 1 and 2 with their default ticks.
    EXPECT_EQ(run.dialog.columnSettingChanged, 1);
    EXPECT_TRUE(run.dialog.setting.chInfoDetail.startsWith(QStringLiteral("23 0,0 1,1 0,2 1")));
    // Object name 2 is cancel, so the setup dialog ends rejected, after the column text was
    // already taken in.
    ASSERT_TRUE(testsupport::ClickOn(*Child<QPushButton>(run.dialog, 2)));
    EXPECT_EQ(run.dialog.result(), QDialog::Rejected);
}

}  // namespace
