/*
 * Tests the two axis cursor dialogs through their own pickers and edits. The time dialog's Input
 * holds two cursor times, a zone term, a daylight term and a date format code. The dialog shows
 * each cursor's time plus the daylight term, and on accept it sets resultA and resultB to the
 * shown times minus the zone and daylight terms. The value dialog takes two numbers. In both
 * dialogs a checked keep-distance box makes an edit of one cursor move the other, and an unchecked
 * box lets the distance follow the edits.
 */
#include "AppCoreFixture.h"

#include "app/panes/DlgSpecifyAxisCursor.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

constexpr double kStart = 1'704'067'200;  // 2024-01-01 00:00:00 on the display time line
constexpr double kTokyo = 32400;          // the zone term of Tokyo

class DlgSpecifyAxisCursorTest : public appcoretest::AppCoreFixture {
protected:
    // Joins the cursor's date and time texts with one space, which is the layout every expected
    // string below uses.
    static QString Shown(const DlgSpecifyAxisCursorTime& dialog, int cursor)
    {
        return dialog.GetDate(cursor)->text() + u' ' + dialog.GetTime(cursor)->text();
    }
    // Collects the texts of every message the fixture's box recorded, in the order they were
    // shown.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& shown : box.shown)
            texts << shown.text;
        return texts;
    }
};

TEST_F(DlgSpecifyAxisCursorTest, TimePickersShowTheLabelsTimeAndMoveTogether)
{
    DlgSpecifyAxisCursorTime dialog;
    ASSERT_TRUE(dialog.Init({kStart, kStart + 1800, kTokyo, 0, 4}));
    EXPECT_EQ(Shown(dialog, 0), QStringLiteral("Jan/01/2024 00:00:00"));
    EXPECT_EQ(Shown(dialog, 1), QStringLiteral("Jan/01/2024 00:30:00"));
    EXPECT_TRUE(dialog.GetKeepDistance()->isChecked());
    EXPECT_EQ(dialog.GetKeptDistance(), 1800);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("cursor-time-dialog.png"));

    // Kept: A an hour later takes B along; B earlier takes A back.
    dialog.GetTime(0)->setTime(QTime(1, 0));
    EXPECT_EQ(Shown(dialog, 1), QStringLiteral("Jan/01/2024 01:30:00"));
    // Moving B back one day to Dec/31 01:30 drags A along by the kept 1800 s to Dec/31 01:00.
    dialog.GetDate(1)->setDate(QDate(2023, 12, 31));
    EXPECT_EQ(Shown(dialog, 0), QStringLiteral("Dec/31/2023 01:00:00"));
    // Free: B stays, the distance follows.
    dialog.GetKeepDistance()->setChecked(false);
    dialog.GetTime(0)->setTime(QTime(2, 0));
    EXPECT_EQ(Shown(dialog, 1), QStringLiteral("Dec/31/2023 01:30:00"));
    // Unchecked, A moves alone to 02:00, so the distance becomes B minus A, 01:30 minus 02:00,
    // which is -1800.
    EXPECT_EQ(dialog.GetKeptDistance(), -1800);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A shows Dec/31 02:00, which is kStart - 86400 + 7200 on the display line; resultA is that
    // value minus the zone term.
    EXPECT_EQ(double(dialog.resultA) + kTokyo, kStart - 86400 + 7200);
    EXPECT_EQ(double(dialog.resultB) + kTokyo, kStart - 86400 + 5400);
}

TEST_F(DlgSpecifyAxisCursorTest, DaylightShiftsThePickersAndOkTakesItBack)
{
    struct Case {
        int code;
        const char* shownA;
    };
    // Codes 1 and 2 give the same text only because the day and the month are both 01.
    const Case cases[] = {{0, "2024/01/01 01:00:00"}, {1, "01/01/2024 01:00:00"}, {2, "01/01/2024 01:00:00"},
                          {3, "2024/Jan/01 01:00:00"}, {5, "01/Jan/2024 01:00:00"}};
    for (const Case& c : cases) {
        DlgSpecifyAxisCursorTime dialog;
        // A at kStart + 0.75 plus a daylight term of 3600 shows as 01:00:00 with the fraction
        // dropped, and accept takes the hour back.
        ASSERT_TRUE(dialog.Init({kStart + 0.75, kStart + 60, kTokyo, 3600, c.code}));
        EXPECT_EQ(Shown(dialog, 0), QString::fromLatin1(c.shownA));
        dialog.accept();
        EXPECT_EQ(double(dialog.resultA) + kTokyo, kStart) << c.code;
        EXPECT_EQ(double(dialog.resultB) + kTokyo, kStart + 60) << c.code;
    }
}

TEST_F(DlgSpecifyAxisCursorTest, WhatThePickersCannotShowFails)
{
    struct Case {
        const char* name;
        DlgSpecifyAxisCursorTime::Input input;
        const char* message;
    };
    const Case cases[] = {
        {"date format 6", {kStart, kStart, 0, 0, 6}, "失敗しました。(1, 0)"},
        {"date format -1", {kStart, kStart, 0, 0, -1}, "失敗しました。(1, 0)"},
        {"A in 1979", {315532799, kStart, 0, 0, 0}, "失敗しました。(4, 0)"},
        {"B after 2038 began", {kStart, 2145916801, 0, 0, 0}, "失敗しました。(10, 0)"},
    };
    for (const Case& c : cases) {
        box.shown.clear();
        DlgSpecifyAxisCursorTime dialog;
        EXPECT_FALSE(dialog.Init(c.input)) << c.name;
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    // The ends themselves are shown.
    DlgSpecifyAxisCursorTime ends;
    // With a zone term of 0 these raw values are exactly the first and last times the pickers
    // accept: one second less or one more fails.
    EXPECT_TRUE(ends.Init({315532800, 2145916800, 0, 0, 0}));
}

TEST_F(DlgSpecifyAxisCursorTest, ValueEditsMoveTogetherAndNeedNumbers)
{
    const struct {
        double value;
        const char* text;
    } formats[] = {{25.5, "25.5"}, {30, "30"}, {0.1, "0.1"}, {1e-7, "0"}, {-2.25, "-2.25"}};
    for (const auto& f : formats)
        EXPECT_EQ(DlgSpecifyAxisCursorValue::FormatValue(f.value), QString::fromLatin1(f.text)) << f.value;

    DlgSpecifyAxisCursorValue dialog;
    dialog.Init(25.5, 30);
    EXPECT_EQ(dialog.GetEdit(0)->text(), QStringLiteral("25.5"));
    EXPECT_EQ(dialog.GetEdit(1)->text(), QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(dialog.GetKeptDistance(), 4.5);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("cursor-value-dialog.png"));

    // Typing in A rewrites B only; A keeps what was typed.
    dialog.GetEdit(0)->setText(QStringLiteral("10.50"));
    EXPECT_EQ(dialog.GetEdit(0)->text(), QStringLiteral("10.50"));
    // B becomes the typed 10.5 plus the kept 4.5, which is 15; A keeps its trailing zero because
    // only the other edit is rewritten.
    EXPECT_EQ(dialog.GetEdit(1)->text(), QStringLiteral("15"));
    dialog.GetEdit(1)->setText(QStringLiteral("20"));
    EXPECT_EQ(dialog.GetEdit(0)->text(), QStringLiteral("15.5"));
    dialog.GetKeepDistance()->setChecked(false);
    dialog.GetEdit(1)->setText(QStringLiteral("16"));
    EXPECT_EQ(dialog.GetEdit(0)->text(), QStringLiteral("15.5"));
    // The kept distance now follows the edits: 16 - 15.5 = 0.5.
    EXPECT_DOUBLE_EQ(dialog.GetKeptDistance(), 0.5);

    // OK needs a finite number in both edits.
    for (const char* text : {"", "abc", "1e999", "1,5"}) {
        // An empty text, letters, an overflow to infinity and a decimal comma each fail the number
        // check.
        dialog.GetEdit(1)->setText(QString::fromLatin1(text));
        EXPECT_FALSE(dialog.GetOkButton()->isEnabled()) << text;
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << text;
    }
    dialog.GetEdit(1)->setText(QStringLiteral("-1e2"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.resultA, 15.5);
    EXPECT_DOUBLE_EQ(dialog.resultB, -100);
}

}  // namespace
