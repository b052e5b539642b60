/*
 * Tests the date and time format dialog against a model with a -540 minute bias and daylight off.
 * The dialog reads the time through a lambda over the fixture's now, so the test can move the
 * clock forward. One test clicks the order radios and the month-text box and checks the code and
 * preview after each click. It then checks that cancel leaves the model and history alone, that OK
 * applies order and daylight as one history step, and that reopening shows the settings in force.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/panes/DlgDateTimeFormatSetup.h"
#include "support/Deadline.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr std::int64_t kNow = 1'704'067'200;  // 2024-01-01 00:00:00 UTC

class DlgDateTimeFormatSetupTest : public appcoretest::CommandFixture {
protected:
    DlgDateTimeFormatSetupTest()
    {
        // With this bias the preview runs nine hours ahead of UTC, so kNow, midnight UTC, shows as
        // 09:00:00.
        model->dateInfo.timeZoneBias = -540;  // Tokyo
        model->dateInfo.SetDateTimeFormat(0);
        model->dateInfo.daylight = false;
        model->dateInfo.daylightBiasSec = 3600;
    }
    std::unique_ptr<DlgDateTimeFormatSetup> Dialog()
    {
        // The clock lambda captures this, so a later change to now reaches the dialog on its next
        // timer tick. The dialog is shown so that clicks reach its controls.
        auto dialog = std::make_unique<DlgDateTimeFormatSetup>(nullptr, [this] { return now; });
        dialog->show();
        return dialog;
    }
    static void Click(DlgDateTimeFormatSetup& dialog, int radio)
    {
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetOrderGroup()->button(radio)));
    }

    std::int64_t now = kNow;
};

TEST_F(DlgDateTimeFormatSetupTest, ClicksChooseTheCodeAndThePreviewFollows)
{
    using D = DlgDateTimeFormatSetup;
    auto dialog = Dialog();
    EXPECT_EQ(dialog->GetOrderGroup()->checkedId(), D::kYearFirstId);
    EXPECT_EQ(dialog->GetPreviewText(), QStringLiteral("2024-01-01 09:00:00"));
    EXPECT_EQ(dialog->GetTimer()->interval(), 900);
    EXPECT_TRUE(dialog->GetTimer()->isActive());

    struct Step {
        int radio;        // 0: the month-text check box is clicked instead
        int code;
        const char* preview;
    };
    // Each code is the order (year 0, month 1, day 2) plus 3 when month text is on: day first with
    // text gives 2 + 3 = 5, and year first with it gives 0 + 3 = 3. The steps run in order, each
    // from the state the last one left.
    const Step steps[] = {
        {D::kMonthFirstId, 1, "01-01-2024 09:00:00"},
        {0, 4, "Jan-01-2024 09:00:00"},
        {D::kDayFirstId, 5, "01-Jan-2024 09:00:00"},
        {D::kYearFirstId, 3, "2024-Jan-01 09:00:00"},
        {0, 0, "2024-01-01 09:00:00"},
        {D::kDayFirstId, 2, "01-01-2024 09:00:00"},
    };
    for (const Step& step : steps) {
        if (step.radio)
            Click(*dialog, step.radio);
        else
            ASSERT_TRUE(testsupport::ClickOn(*dialog->GetMonthTextCheck()));
        EXPECT_EQ(dialog->GetCode(), step.code) << step.preview;
        EXPECT_EQ(dialog->GetPreviewText(), QString::fromLatin1(step.preview));
    }
    // The daylight box shifts the preview by the daylight bias at once; the clock by its timer.
    ASSERT_TRUE(testsupport::ClickOn(*dialog->GetDaylightCheck()));
    EXPECT_EQ(dialog->GetPreviewText(), QStringLiteral("01-01-2024 10:00:00"));
    // 61 seconds on from 10:00:00 gives 10:01:01. The preview only catches up when the 900 ms
    // timer fires, so the test waits for it rather than checking at once.
    now += 61;
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->GetPreviewText() == QStringLiteral("01-01-2024 10:01:01"); },
                                kDeadlineMs))
        << dialog->GetPreviewText().toStdString();
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("date-format-dialog.png"));

    // Cancel changes nothing; OK applies both as one step.
    dialog->reject();
    EXPECT_EQ(model->dateInfo.pattern.style, 0);
    EXPECT_FALSE(model->dateInfo.daylight);
    EXPECT_EQ(model->history.GetCount(), 0u);
    // A fresh dialog starts from the model's year-first, no-text, no-daylight settings, so these
    // clicks give code 1 + 3 = 4.
    auto applied = Dialog();
    Click(*applied, D::kMonthFirstId);
    ASSERT_TRUE(testsupport::ClickOn(*applied->GetMonthTextCheck()));
    ASSERT_TRUE(testsupport::ClickOn(*applied->GetDaylightCheck()));
    applied->accept();
    EXPECT_EQ(applied->result(), QDialog::Accepted);
    EXPECT_EQ(model->dateInfo.pattern.style, 4);
    EXPECT_TRUE(model->dateInfo.daylight);
    EXPECT_EQ(model->history.GetCount(), 1u);

    // The dialog opens on the settings in force; OK with them adds no step.
    auto again = Dialog();
    // Style 4 and daylight, as applied above, must reopen as month first with both boxes ticked.
    EXPECT_EQ(again->GetOrderGroup()->checkedId(), D::kMonthFirstId);
    EXPECT_TRUE(again->GetMonthTextCheck()->isChecked());
    EXPECT_TRUE(again->GetDaylightCheck()->isChecked());
    again->accept();
    EXPECT_EQ(model->history.GetCount(), 1u);
}

}  // namespace
