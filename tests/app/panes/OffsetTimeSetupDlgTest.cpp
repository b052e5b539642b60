/*
 * Tests for the time-offset dialog: which rows it opens checked, the amount field's range, and how
 * button presses build up offsets in the dialog's list. The offsets become one undoable model step
 * only on OK. Each test dialog reads the fixture's three loaded channels, so a new dialog with no
 * rows checked shows the current first times.
 */
#include "ListFixture.h"

#include "app/core/AppModel.h"
#include "app/panes/DigitsUpDown.h"
#include "app/panes/OffsetTimeLc.h"
#include "app/panes/OffsetTimeSetupDlg.h"
#include "platform/widgets/DialogItems.h"
#include "support/Deadline.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Offsets = std::vector<std::pair<int, std::int64_t>>;

class OffsetTimeSetupDlgTest : public panestest::ListFixture {
protected:
    OffsetTimeSetupDlgTest() { LoadChannels(3); }

    // Finds the field by the object name that is the number of its id; the pointer is dereferenced
    // unchecked.
    static QLineEdit& Amount(const OffsetTimeSetupDlg& dialog)
    {
        return *dialog.findChild<QLineEdit*>(QString::number(OffsetTimeSetupDlg::IdAmount));
    }
    // A failed lookup or click ends only this helper, so the test goes on to its next line.
    static void Click(const OffsetTimeSetupDlg& dialog, int id)
    {
        ASSERT_TRUE(testsupport::ClickOn(*dialog.findChild<QPushButton*>(QString::number(id))));
    }
};

TEST_F(OffsetTimeSetupDlgTest, OpensWithTheGivenChannelsCheckedAndOneSecond)
{
    // The argument lists the row indices to check: rows 0 and 2 of three.
    OffsetTimeSetupDlg dialog({0, 2});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("データの時刻補正"));
    const OffsetTimeLc& list = dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_TRUE(list.GetCheck(2));
    EXPECT_EQ(GetDlgItemString(dialog, OffsetTimeSetupDlg::IdAmount), QStringLiteral("1"));
    for (const auto& [id, text] : {std::pair{OffsetTimeSetupDlg::IdAlign, "自動"}, {OffsetTimeSetupDlg::IdBack, "< 戻す"},
                                   {OffsetTimeSetupDlg::IdForward, "進める >"}})
        EXPECT_EQ(GetDlgItemString(dialog, id), QString::fromUtf8(text));

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("OffsetTimeSetupDlg.png"));
}

// The amount: typed and pasted numbers beyond the range are corrected at once, the keys and the
// arrows step within it.
TEST_F(OffsetTimeSetupDlgTest, AmountStaysInRange)
{
    OffsetTimeSetupDlg dialog({0});
    dialog.show();
    QLineEdit& amount = Amount(dialog);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"100000", "86400"}, {"86400", "86400"}, {"90", "90"}, {"", ""}, {"0", "0"}, {"99999999999", "86400"}};
    for (const auto& c : cases) {
        amount.selectAll();
        amount.insert(QString::fromLatin1(c.typed));  // as a paste does
        EXPECT_EQ(amount.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    amount.setText(QStringLiteral("86399"));
    ASSERT_TRUE(testsupport::FocusOn(amount));
    // From 86399 two Up presses stop at 86400: the first reaches it and the second is held at it.
    testsupport::PressKey(Qt::Key_Up);
    testsupport::PressKey(Qt::Key_Up);
    EXPECT_EQ(amount.text(), QStringLiteral("86400"));
    amount.setText(QStringLiteral("1"));
    testsupport::PressKey(Qt::Key_Down);
    testsupport::PressKey(Qt::Key_Down);
    EXPECT_EQ(amount.text(), QStringLiteral("0"));
    testsupport::TypeText(QStringLiteral("x-"));  // digits only
    EXPECT_EQ(amount.text(), QStringLiteral("0"));
}

TEST_F(OffsetTimeSetupDlgTest, MovesAreAppliedOnOkAsOneStep)
{
    // First times before any move, read through a dialog with nothing checked.
    const auto before = OffsetTimeSetupDlg({}).GetList().GetFirstTimes();

    // Forward and back by the same amount leave nothing to do: no step.
    {
        OffsetTimeSetupDlg dialog({0, 1});
        dialog.show();
        Amount(dialog).setText(QStringLiteral("90"));
        // +90 s then −90 s nets 0 on both rows, and a zero offset leaves the list, so OK finds
        // nothing to record.
        Click(dialog, OffsetTimeSetupDlg::IdForward);
        Click(dialog, OffsetTimeSetupDlg::IdBack);
        EXPECT_TRUE(dialog.GetList().GetOffsets().empty());
        dialog.OnOk();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(model->history.GetCount(), 0u);
    }

    // Two presses of one second; a row moved and then unchecked still moves.
    {
        OffsetTimeSetupDlg dialog({0, 1});
        dialog.show();
        Click(dialog, OffsetTimeSetupDlg::IdForward);
        Click(dialog, OffsetTimeSetupDlg::IdForward);
        dialog.GetList().SetCheck(1, false);
        Click(dialog, OffsetTimeSetupDlg::IdBack);
        // Row 0: +1000 +1000 −1000 = 1000 ms; row 1 was unchecked before Back, so it keeps +2000.
        EXPECT_EQ(dialog.GetList().GetOffsets(), (Offsets{{0, 1000}, {1, 2000}}));
        dialog.OnOk();
        EXPECT_EQ(model->history.GetCount(), 1u);
    }
    const auto after = OffsetTimeSetupDlg({}).GetList().GetFirstTimes();
    // Row 2 was never checked and keeps its time.
    EXPECT_EQ(after, (std::vector<std::optional<std::int64_t>>{*before[0] + 1000, *before[1] + 2000, before[2]}));
    // One undo reverses both rows' moves, since OK recorded them as one step.
    model->history.Undo();
    EXPECT_EQ(OffsetTimeSetupDlg({}).GetList().GetFirstTimes(), before);
}

}  // namespace
