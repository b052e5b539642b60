/*
 * Tests the thinning of a recorded channel into a new channel at a coarser interval, through the
 * callbacks object, the live dialog and the functor that runs the work. TestCondition supplies the
 * settings as plain fields, and RecordingSink collects what EnumChs reports. The fixture loads
 * channels and finds the dialog and its run button by title and text. Each run is checked against
 * the model's channel list, the undo history and the message box. The functor's ComputeTiming is
 * also checked on its own, with a fixed UTC offset.
 */
#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/ThinData.h"
#include "app/core/ThinDataFunctor.h"
#include "core/filelib/GCh.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace appcoretest {
namespace {

// Source and target intervals are in milliseconds: one minute is 60000, so the default target of
// 10 * kMinute is 600000.
constexpr std::int64_t kMinute = 60000;
// 2024-01-01 03:30:20 UTC, 12:30:20 in Tokyo.
constexpr std::int64_t kFirst = 1704079820000;

// Every getter returns its public field, so a test sets only the fields it changes. The defaults
// ask for channel 0 thinned to ten minutes with base 1, and GetPreview is fixed at 0.
class TestCondition : public VnThinDataCondition {
public:
    int GetChIndex() const override { return chIndex; }
    std::int64_t GetInterval() const override { return interval; }
    int GetCalcMethod() const override { return method; }
    int GetBase() const override { return base; }
    int GetResultTime() const override { return resultTime; }
    int GetInvalidMode() const override { return invalidMode; }
    int GetCorrectOffset() const override { return correctOffset; }
    int GetShiftBack() const override { return shiftBack; }
    int GetShowInDataList() const override { return showInDataList; }
    int GetDeleteSource() const override { return deleteSource; }
    int GetPreview() const override { return 0; }

    int chIndex = 0;
    std::int64_t interval = 10 * kMinute;
    int method = 0;
    int base = 1;
    int resultTime = 0;
    int invalidMode = 0;
    int correctOffset = 0;
    int shiftBack = 0;
    int showInDataList = 0;
    int deleteSource = 0;
};

// Keeps the name and interval of each Add call in call order, so a test can compare the exact list
// EnumChs produced.
class RecordingSink : public VnThinDataSrcChannels {
public:
    void Add(const QString& name, std::int64_t interval) override { records.emplace_back(name, interval); }
    std::vector<std::pair<QString, std::int64_t>> records;
};

class ThinDataTest : public CommandFixture {
protected:
    // Two channels of 60 minutes from kFirst, named "a" and "b".
    void LoadTwo()
    {
        Load({MakeMinutes(QStringLiteral("a"), 13, kFirst, 60), MakeMinutes(QStringLiteral("b"), 13, kFirst, 60)});
    }

    // The thinning window that ShowWnd made.
    static QDialog* Window()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->windowTitle() == QStringLiteral("データ抽出"))
                return dialog;
        // Returns nullptr once DeleteWnd has removed the dialog, which the run test checks.
        return nullptr;
    }

    static QPushButton* RunButton(QDialog& dialog)
    {
        // Matched by its visible text; the first button with that text wins.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("実行"))
                return button;
        return nullptr;
    }
};

TEST_F(ThinDataTest, ChannelsAreListedAsNumberAndNameWithTheirInterval)
{
    ThinDataCallbacksImpl callbacks;
    RecordingSink empty;
    // With no model data, EnumChs reports nothing rather than failing.
    callbacks.EnumChs(&empty);
    EXPECT_TRUE(empty.records.empty());

    LoadTwo();
    // Channel c has a 1000 ms interval, so the third record shows that each channel reports its
    // own interval, not the minute of the first two.
    Load({MakeChannel(QStringLiteral("c"), 13, {{kFirst, 1000, {1, 2}}})});
    RecordingSink sink;
    callbacks.EnumChs(&sink);
    const QString a = model->channels[0]->GetName();
    ASSERT_EQ(sink.records.size(), 3u);
    // Names are prefixed with the 1-based position and a space. The name itself is read back from
    // the model and may differ from the loaded "a", so only its ending is checked.
    EXPECT_EQ(sink.records[0], std::make_pair(QStringLiteral("No.1 ") + a, kMinute));
    EXPECT_EQ(sink.records[1], std::make_pair(QStringLiteral("No.2 ") + model->channels[1]->GetName(), kMinute));
    EXPECT_EQ(sink.records[2], std::make_pair(QStringLiteral("No.3 ") + model->channels[2]->GetName(), std::int64_t{1000}));
    EXPECT_TRUE(a.endsWith(QStringLiteral("a"))) << a.toStdString();
}

TEST_F(ThinDataTest, TheTemplatePathIsBuiltOnceInTheDataFolder)
{
    ThinDataCallbacksImpl callbacks;
    const QString first = callbacks.GetFavoritePath();
    EXPECT_EQ(first, panes.dataFolder + QStringLiteral("/ThinData.favorite"));
    // Changing the data folder after the first call leaves the path unchanged, so the path is
    // built on first use and then kept.
    panes.dataFolder = QStringLiteral("/elsewhere");
    EXPECT_EQ(callbacks.GetFavoritePath(), first);
}

TEST_F(ThinDataTest, QuestionsAndFailuresGoToTheMessageBox)
{
    ThinDataCallbacksImpl callbacks;
    // The fixture's message box answers every Confirm with box.answer, which ShowConfirm turns
    // into 1 or 0.
    box.answer = false;
    EXPECT_EQ(callbacks.ShowConfirm(QStringLiteral("c"), QStringLiteral("削除しますか?"), nullptr), 0);
    box.answer = true;
    EXPECT_EQ(callbacks.ShowConfirm(QStringLiteral("c"), QStringLiteral("削除しますか?"), nullptr), 1);
    callbacks.ShowFailed(QStringLiteral("c"), QStringLiteral("保存できません"), nullptr);
    // Both confirms and the failure are logged in order, so the error is the third entry.
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].kind, static_cast<int>(IMessageBox::Confirm));
    EXPECT_EQ(box.shown[2].kind, static_cast<int>(IMessageBox::Error));
    EXPECT_EQ(box.shown[2].text, QStringLiteral("保存できません"));
}

// The real window: its run button thins the chosen channel as one undo step, and the window lists
// the new channel at once.
TEST_F(ThinDataTest, ARunFromTheWindowIsOneUndoStep)
{
    LoadTwo();
    ThinData thin;
    // ShowWnd keeps the window in thin.window, and Window() finds the same dialog among the
    // top-level widgets.
    thin.ShowWnd();
    ASSERT_TRUE(thin.window);
    QDialog* dialog = Window();
    ASSERT_TRUE(dialog);
    const auto combos = dialog->findChildren<QComboBox*>();
    // The first combo lists channels and the second lists intervals. Each interval item's data is
    // its length in milliseconds as qint64, so findData locates ten minutes without relying on the
    // item's text.
    ASSERT_EQ(combos.size(), 2);
    EXPECT_EQ(combos[0]->count(), 2);
    // Index 1 is channel b.
    combos[0]->setCurrentIndex(1);
    const int tenMinutes = combos[1]->findData(QVariant::fromValue<qint64>(10 * kMinute));
    ASSERT_GE(tenMinutes, 0);
    combos[1]->setCurrentIndex(tenMinutes);
    QPushButton* run = RunButton(*dialog);
    ASSERT_TRUE(run);

    const QStringList before = Describe();
    const std::size_t entries = model->history.GetCount();
    // The click drives the dialog's real run path; an empty message box log means the run
    // succeeded.
    ASSERT_TRUE(testsupport::ClickOn(*run));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(model->history.GetCount(), entries + 1);
    // The new channel is appended after the two sources and takes the source's name. Sixty
    // one-minute samples thinned to ten minutes give 60 / 10 = 6 values, starting at the source's
    // first time.
    ASSERT_EQ(model->channels.size(), 3u);
    const std::shared_ptr<AppCh> made = model->channels[2];
    EXPECT_EQ(made->name, model->channels[1]->name);
    EXPECT_EQ(made->GetInterval(), 10 * kMinute);
    EXPECT_EQ(made->GetCount(), 6u);
    EXPECT_EQ(made->GetCh()->GetFirstTime(), kFirst);
    // The channel combo already lists three entries without the window being reopened.
    EXPECT_EQ(combos[0]->count(), 3);
    const QStringList after = Describe();

    // Undo must bring back exactly the earlier description and Redo the later one, which holds
    // only if the whole run is a single history entry.
    model->Undo();
    EXPECT_EQ(Describe(), before);
    model->Redo();
    EXPECT_EQ(Describe(), after);
    thin.DeleteWnd();
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(ThinDataTest, DeletingTheSourceAndShowingInTheDataListGoInTheSameStep)
{
    LoadTwo();
    const std::shared_ptr<AppCh> second = model->channels[1];
    // chIndex stays 0, so channel a is the source and is removed, and b moves to index 0.
    TestCondition condition;
    condition.deleteSource = 1;
    condition.showInDataList = 1;
    condition.method = 4;
    ThinDataCallbacksImpl callbacks;
    const QStringList before = Describe();
    // Execute runs the thinning directly, with no window.
    callbacks.Execute(&condition);
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(model->channels.size(), 2u);
    EXPECT_EQ(model->channels[0], second);
    EXPECT_EQ(model->channels[1]->visibleDataTable, 1);
    // The deletion and the new channel share one history entry, so a single Undo restores both.
    EXPECT_EQ(model->history.GetCount(), 1u);
    model->Undo();
    EXPECT_EQ(Describe(), before);
}

// A condition the thinning refuses shows the error and records nothing: a channel that left the
// list while the window still listed it, an interval below 1 (refused before the arithmetic that
// divides by it), and what the recorded-data library rejects.
TEST_F(ThinDataTest, ARefusedConditionShowsTheErrorAndRecordsNothing)
{
    LoadTwo();
    ThinData thin;
    thin.ShowWnd();
    QDialog* dialog = Window();
    ASSERT_TRUE(dialog);
    const auto combos = dialog->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 2);
    // Channel b is chosen and then deleted by command while the dialog still lists it, so the run
    // refers to a channel the model no longer has.
    combos[0]->setCurrentIndex(1);
    model->ExecuteCmd(true, std::make_shared<CmdAppDeleteCh>(std::vector<int>{1}, true));
    // With the history cleared, any entry the failed run added would show as a nonzero count.
    model->history.Clear();
    const QStringList listed = Describe();
    ASSERT_TRUE(testsupport::ClickOn(*RunButton(*dialog)));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, static_cast<int>(IMessageBox::Error));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(20000)"));
    EXPECT_EQ(Describe(), listed);
    EXPECT_EQ(model->history.GetCount(), 0u);

    struct Case {
        int chIndex;
        std::int64_t interval;
        int base;
        const char* text;
    };
    // Channel -1 is out of range. The intervals 0 and -kMinute are below 1, under bases 2 and 0.
    // 90000 ms is one and a half times the source's 60000 ms.
    const Case cases[] = {
        {-1, kMinute, 1, "失敗しました。(20000)"},
        {0, 0, 2, "失敗しました。(20003)"},
        {0, -kMinute, 0, "失敗しました。(20003)"},
        {0, 90000, 1, "失敗しました。(20004)"},  // not a whole number of source intervals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box.shown.clear();
        TestCondition condition;
        condition.chIndex = c.chIndex;
        condition.interval = c.interval;
        condition.base = c.base;
        // The functor runs through the fixture and bypasses the dialog, so each case checks the
        // functor's own refusal.
        ThinDataFunctor functor(&condition);
        RunFunctor(functor);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(Describe(), listed);
        EXPECT_EQ(model->history.GetCount(), 0u);
    }
}

TEST(ThinDataFunctorTiming, StartAndShiftFollowTheBase)
{
    // The UTC offset passed to ComputeTiming: nine hours, in seconds.
    constexpr std::int64_t kTokyo = 9 * 3600;
    // 2023-12-31 15:00 UTC: midnight of 2024-01-01 in Tokyo.
    constexpr std::int64_t kMidnight = 1704034800000;
    struct Case {
        const char* name;
        int base, method, resultTime, correctOffset, shiftBack;
        std::int64_t interval, first, last;
        std::int64_t start, shift;
    };
    // Expected start and shift are in milliseconds. In the round-time case, kFirst is 12:30:20
    // local time, which is 20 seconds past a ten-minute mark, so the shift is 20000. In the
    // corrected first-data case, 60000 - 600000 - 20000 = -560000. In the average case on last
    // data, -9 minutes is 60000 - 600000.
    const Case cases[] = {
        {"last data, sample", 2, 0, 0, 0, 0, 10 * kMinute, 0, 30 * kMinute, 0, 0},
        {"last data, average: one source interval on, then back", 2, 4, 0, 0, 0, 10 * kMinute, 0, 30 * kMinute,
         -9 * kMinute, 0},
        {"last data, not on the grid", 2, 0, 0, 0, 0, 10 * kMinute, 0, 35 * kMinute, -5 * kMinute, 0},
        {"first data", 1, 0, 0, 0, 0, 10 * kMinute, kFirst, kFirst, kFirst, 0},
        {"first data, oldest time, corrected", 1, 1, 1, 1, 0, 10 * kMinute, kFirst, kFirst, kFirst,
         kMinute - 10 * kMinute - 20000},
        {"first data, sample ignores the result time, shifted back", 1, 0, 1, 0, 1, 10 * kMinute, kFirst, kFirst,
         kFirst, -10 * kMinute},
        {"round time: local midnight, seconds of the day", 0, 0, 0, 0, 0, 10 * kMinute, kFirst, kFirst, kMidnight,
         20000},
        {"round time, corrected: the day boundary moves, not the shift", 0, 0, 0, 1, 0, 10 * kMinute, kFirst, kFirst,
         kMidnight, 0},
        {"unknown base as first data", 7, 0, 0, 0, 0, 10 * kMinute, kFirst, kFirst, kFirst, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCondition condition;
        condition.base = c.base;
        condition.method = c.method;
        condition.resultTime = c.resultTime;
        condition.correctOffset = c.correctOffset;
        condition.shiftBack = c.shiftBack;
        condition.interval = c.interval;
        // kMinute is the source interval and kTokyo the offset; first and last are the source's
        // first and last times.
        const auto timing = ThinDataFunctor::ComputeTiming(condition, c.first, c.last, kMinute, kTokyo);
        EXPECT_EQ(timing.start, c.start);
        EXPECT_EQ(timing.shift, c.shift);
    }
}

}  // namespace
}  // namespace appcoretest
