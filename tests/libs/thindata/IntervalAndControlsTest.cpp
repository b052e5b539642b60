#include "libs/thindata/ConditionControls.h"
#include "libs/thindata/IntervalCb.h"
#include "libs/thindata/ThinDataRes.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

using namespace vnthin;

namespace {

// Reads the interval behind each row in display order, so tests compare the offered list as plain
// numbers rather than as texts.
std::vector<std::int64_t> Offered(const IntervalCb& combo)
{
    std::vector<std::int64_t> values;
    for (int i = 0; i < combo.count(); ++i)
        values.push_back(combo.IntervalAt(i));
    return values;
}

// Builds the expected list for a channel: every candidate from `first` upward, in the order
// Candidates() gives, minus those in `except`. For example CandidatesFrom(10000, {15000}) starts
// at 10 s and skips 15 s.
std::vector<std::int64_t> CandidatesFrom(std::int64_t first, std::set<std::int64_t> except = {})
{
    std::vector<std::int64_t> values;
    for (const std::int64_t c : IntervalCb::Candidates())
        if (c >= first && !except.contains(c))
            values.push_back(c);
    return values;
}

TEST(IntervalCb, ChannelIntervalsOfferTheirWholeMultiples)
{
    struct Row {
        std::int64_t channel;
        std::vector<std::int64_t> offered;
    };
    // Each row pairs a channel interval with the whole list the combo should hold. Zero and
    // negative channels offer every candidate, while 420000 (7 minutes) and 172800000 (2 days)
    // leave nothing, which must show as no selection and a selected interval of 0.
    const Row rows[] = {
        {10000, CandidatesFrom(10000, {15000})},  // 15 s is no multiple of 10 s
        {420000, {}},                             // 7 minutes divide no candidate
        {1000, CandidatesFrom(1000)},
        {0, CandidatesFrom(0)},
        {-1, CandidatesFrom(0)},
        {86400000, {86400000}},
        {172800000, {}},
    };
    // One combo serves all rows, so each SetChannelInterval must replace the previous list rather
    // than add to it.
    IntervalCb combo;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        combo.SetChannelInterval(row.channel);
        EXPECT_EQ(Offered(combo), row.offered);
        // After a change the first offered interval is selected, or index -1 when nothing is
        // offered.
        EXPECT_EQ(combo.currentIndex(), row.offered.empty() ? -1 : 0);
        EXPECT_EQ(combo.SelectedInterval(), row.offered.empty() ? 0 : row.offered.front());
    }
}

TEST(IntervalCb, ItemTextsAndFormatting)
{
    IntervalCb combo;
    // Channel 0 offers every candidate, so the joined texts pin the full candidate list and the
    // unit each entry is written in.
    combo.SetChannelInterval(0);
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    EXPECT_EQ(texts.join(QLatin1Char(',')),
              QStringLiteral("2 ミリ秒,5 ミリ秒,10 ミリ秒,20 ミリ秒,50 ミリ秒,100 ミリ秒,200 ミリ秒,500 ミリ秒,"
                             "1 秒,2 秒,5 秒,10 秒,15 秒,20 秒,30 秒,1 分,2 分,5 分,10 分,15 分,20 分,30 分,"
                             "1 時間,2 時間,3 時間,4 時間,6 時間,12 時間,1 日"));

    // Values on either side of a whole unit (86400000 against 172799999, 3600000 against 3600001)
    // pin when the larger unit is used and that the count is truncated rather than rounded: 1999
    // gives 1 second. Zero and negative values stay in milliseconds.
    const std::pair<std::int64_t, QString> rows[] = {
        {86400000, QStringLiteral("1 日")},    {90 * 60000, QStringLiteral("90 分")},
        {36 * 3600000LL, QStringLiteral("36 時間")}, {172800000, QStringLiteral("2 日")},
        {172799999, QStringLiteral("47 時間")}, {259199999, QStringLiteral("2 日")},
        {3600000, QStringLiteral("1 時間")},   {3600001, QStringLiteral("60 分")},
        {1999, QStringLiteral("1 秒")},        {999, QStringLiteral("999 ミリ秒")},
        {0, QStringLiteral("0 ミリ秒")},       {-5, QStringLiteral("-5 ミリ秒")},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(IntervalCb::FormatInterval(value), text) << value;
}

TEST(IntervalCb, SelectIntervalTakesTheFirstNotBelow)
{
    IntervalCb combo;
    // With a 10 s channel the list starts 10 s, 20 s, 30 s, 1 min. Asking for 15 s therefore lands
    // on 20 s, the first offered value not below it.
    combo.SetChannelInterval(10000);
    combo.SelectInterval(15000);
    EXPECT_EQ(combo.SelectedInterval(), 20000);
    combo.SelectInterval(60000);
    EXPECT_EQ(combo.SelectedInterval(), 60000);
    combo.SelectInterval(172800000);  // nothing that large: the choice stays
    EXPECT_EQ(combo.SelectedInterval(), 60000);
    // Zero is below every offered value, so the first entry, 10 s, is chosen.
    combo.SelectInterval(0);
    EXPECT_EQ(combo.SelectedInterval(), 10000);
}

// Builds ConditionControls into the layout of a bare widget from the texts of dialog resource 302.
// The dialog is declared before the layout parented to it, so it exists first. Members are
// destroyed in reverse order, so controls goes before the texts and the dialog.
class ConditionControlsTest : public ::testing::Test {
protected:
    ConditionControlsTest() : layout(new QVBoxLayout(&dialog))
    {
        LoadResModule();
        texts = LoadResDialog(302);
        controls = std::make_unique<ConditionControls>(*layout, *texts);
    }

    // Returns which of the seventeen listed control ids are checked now. An id left out of this
    // list can never show up in any comparison.
    std::set<int> Ticked() const
    {
        std::set<int> ids;
        for (const int id : {514, 516, 515, 525, 508, 506, 509, 507, 511, 510, 512, 513, 518, 519, 521, 520, 524})
            if (controls->IsChecked(id))
                ids.insert(id);
        return ids;
    }

    QWidget dialog;
    QVBoxLayout* layout;
    std::shared_ptr<const DialogResource> texts;
    std::unique_ptr<ConditionControls> controls;
};

TEST_F(ConditionControlsTest, ControlsCarryTheDialogTexts)
{
    // Button texts come straight from dialog resource 302, matched by id.
    EXPECT_EQ(controls->Button(525)->text(), QStringLiteral("抽出オプション"));
    EXPECT_EQ(controls->Button(510)->text(), QStringLiteral("計算範囲で一番新しいデータの時刻にする"));
    EXPECT_EQ(controls->Button(520)->text(), QStringLiteral("実行後に元のチャンネルを削除する"));
    // Visibility only counts once the parent is shown: 524 is expected to stay hidden while 518
    // shows.
    dialog.show();
    EXPECT_FALSE(controls->Button(524)->isVisible());
    EXPECT_TRUE(controls->Button(518)->isVisible());
}

TEST_F(ConditionControlsTest, NothingTickedReadsAsDefaults)
{
    EXPECT_EQ(GetCalcMethodControls(*controls), 0);
    EXPECT_EQ(GetBaseControls(*controls), 0);
    EXPECT_EQ(GetResultTimeControls(*controls), 0);
    // With no invalid-mode button checked, the getter falls back to 1, while the other three
    // groups read 0.
    EXPECT_EQ(GetInvalidModeControls(*controls), 1);
    controls->SetChecked(525, true);
    EXPECT_EQ(GetCalcMethodControls(*controls), 0);  // ticked, but no method chosen
}

// Each setter on its own: the controls it ticks, and what the getter reads back.
TEST_F(ConditionControlsTest, SetAndGetTable)
{
    using Setter = void (*)(const ConditionControls&, int);
    using Getter = int (*)(const ConditionControls&);
    struct Row {
        const char* what;
        Setter set;
        Getter get;
        int code;
        std::set<int> ticked;  // among the controls of this setter
        int read;
    };
    // Out-of-range codes are expected to land on a fixed choice. Method 5 or -1 checks 507 with
    // the option box 525 off and reads back 0. Base 3 and time 2 read back 0, and invalid mode 2
    // checks neither 512 nor 513 and reads back 1. Method 0 checks 508 but leaves 525 off.
    const Row rows[] = {
        {"method", SetCalcMethodControls, GetCalcMethodControls, 0, {508}, 0},
        {"method", SetCalcMethodControls, GetCalcMethodControls, 1, {525, 507}, 1},
        {"method", SetCalcMethodControls, GetCalcMethodControls, 2, {525, 508}, 2},
        {"method", SetCalcMethodControls, GetCalcMethodControls, 3, {525, 506}, 3},
        {"method", SetCalcMethodControls, GetCalcMethodControls, 4, {525, 509}, 4},
        {"method", SetCalcMethodControls, GetCalcMethodControls, 5, {507}, 0},
        {"method", SetCalcMethodControls, GetCalcMethodControls, -1, {507}, 0},
        {"base", SetBaseControls, GetBaseControls, 0, {514}, 0},
        {"base", SetBaseControls, GetBaseControls, 1, {516}, 1},
        {"base", SetBaseControls, GetBaseControls, 2, {515}, 2},
        {"base", SetBaseControls, GetBaseControls, 3, {514}, 0},
        {"time", SetResultTimeControls, GetResultTimeControls, 0, {510}, 0},
        {"time", SetResultTimeControls, GetResultTimeControls, 1, {511}, 1},
        {"time", SetResultTimeControls, GetResultTimeControls, 2, {510}, 0},
        {"invalid", SetInvalidModeControls, GetInvalidModeControls, 1, {512}, 1},
        {"invalid", SetInvalidModeControls, GetInvalidModeControls, 0, {513}, 0},
        {"invalid", SetInvalidModeControls, GetInvalidModeControls, 2, {}, 1},
    };
    // The buttons each setter owns. Only these are compared, so checks left in other groups by
    // earlier rows do not count against a row.
    const std::map<std::string, std::set<int>> ids = {
        {"method", {525, 508, 506, 509, 507}}, {"base", {514, 516, 515}}, {"time", {510, 511}}, {"invalid", {512, 513}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " " + std::to_string(row.code));
        // From a state where every other choice of the set is ticked, so that a stale tick shows.
        for (const int id : ids.at(row.what))
            if (!row.ticked.contains(id))
                controls->SetChecked(id, true);
        row.set(*controls, row.code);
        std::set<int> ticked;
        for (const int id : Ticked())
            if (ids.at(row.what).contains(id))
                ticked.insert(id);
        EXPECT_EQ(ticked, row.ticked);
        EXPECT_EQ(row.get(*controls), row.read);
    }
}

TEST_F(ConditionControlsTest, WholeConditionsAndTheOptionState)
{
    // Any after-run value other than 0 ticks its box.
    const Condition all{.calcMethod = 3, .base = 2, .resultTime = 1, .invalidMode = 0, .correctOffset = 1,
                        .shiftBack = 7, .showInDataList = 1, .deleteSource = 1};
    SetConditionControls(*controls, all);
    // calcMethod 3 checks 506 together with the option box 525, base 2 checks 515, resultTime 1
    // checks 511 and invalidMode 0 checks 513. The four after-run values check 518, 519, 521 and
    // 520.
    EXPECT_EQ(Ticked(), (std::set<int>{525, 506, 515, 511, 513, 518, 519, 521, 520}));
    EXPECT_TRUE(controls->Button(508)->isEnabled());
    Condition read;
    // These controls do not show name and interval, so both must pass through the read untouched.
    read.name = QStringLiteral("untouched");
    read.interval = 5;
    GetConditionControls(*controls, read);
    Condition expected = all;
    expected.name = read.name;
    expected.interval = 5;
    // A checkbox holds no count, so the shiftBack of 7 reads back as 1.
    expected.shiftBack = 1;
    EXPECT_EQ(read, expected);

    // The all-zero condition of a folder.
    SetConditionControls(*controls, Condition{});
    // Condition{} checks 514, 508, 510 and 513 but leaves the option box 525 off. That disables
    // the method, time and invalid-mode buttons, while the base and after-run boxes stay usable.
    EXPECT_EQ(Ticked(), (std::set<int>{514, 508, 510, 513}));
    for (const int id : {508, 506, 509, 507, 510, 511, 512, 513})
        EXPECT_FALSE(controls->Button(id)->isEnabled()) << id;
    EXPECT_TRUE(controls->Button(514)->isEnabled());
    EXPECT_TRUE(controls->Button(518)->isEnabled());

    dialog.show();
    // A real click on 525 enables the buttons again. The method then reads 2 because 508 is still
    // checked.
    ASSERT_TRUE(testsupport::ClickOn(*controls->Button(525)));
    for (const int id : {508, 506, 509, 507, 510, 511, 512, 513})
        EXPECT_TRUE(controls->Button(id)->isEnabled()) << id;
    EXPECT_EQ(GetCalcMethodControls(*controls), 2);
    // A second click turns the option off again and disables the buttons.
    ASSERT_TRUE(testsupport::ClickOn(*controls->Button(525)));
    EXPECT_FALSE(controls->Button(507)->isEnabled());
    // The method's radio buttons are reported as they stand while the calculation is off.
    EXPECT_EQ(GetResultTimeControls(*controls), 0);
    EXPECT_EQ(GetInvalidModeControls(*controls), 0);
}

}  // namespace
