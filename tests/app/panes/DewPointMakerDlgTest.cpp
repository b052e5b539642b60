/*
 * Checks DewPointMakerDlg against a reference dew point. A free test compares ComputeDewPoint on a
 * temperature and humidity grid with a bisection on Sonntag's saturation pressure. Fixture tests
 * load channels, pick the combo entries and either press Calculate or call MakeDewPointCh. They
 * then check the made channel's name, serial, interval, type and samples, the undo history, and
 * the messages recorded in box.shown when the two channels do not pair.
 */
#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/panes/DewPointMakerDlg.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <cfloat>
#include <cmath>

namespace {

using appcoretest::Block;

constexpr std::int64_t kStart = 1'704'067'200'000;  // 2024-01-01 00:00:00 UTC

// Sonntag's saturation vapour pressure over water (Pa) at T kelvin.
double Es(double T)
{
    // T must already be in kelvin, so callers add 273.15 to a Celsius value.
    return std::exp(-6096.9385 / T + 21.2409642 - 0.02711193 * T + 1.673952e-5 * T * T + 2.433502 * std::log(T));
}

// The temperature (°C) at which the vapour of air at t °C and h % saturates, by bisection.
double ReferenceDewPoint(double t, double h)
{
    // The actual vapour pressure is h percent of saturation at t, and the dew point is where Es
    // falls to that pressure.
    const double vapour = h / 100.0 * Es(t + 273.15);
    double low = -120.0;
    // Es rises with temperature and vapour never exceeds Es(t) for h up to 100, so the root lies
    // between -120 and t + 1.
    double high = t + 1.0;
    // The 200 halvings shrink the bracket far past double precision, so the midpoint is as exact
    // as doubles allow.
    for (int i = 0; i < 200; ++i) {
        // A saturation pressure below the vapour pressure means the dew point lies above middle,
        // so low moves up; otherwise high moves down.
        const double middle = (low + high) / 2;
        (Es(middle + 273.15) < vapour ? low : high) = middle;
    }
    return (low + high) / 2;
}

TEST(DewPointFormula, FollowsSonntagsSaturationPressure)
{
    // Covers 25 pairs, from -20 to 50 °C and 1 to 100 %, within 0.02 °C of the reference.
    for (double t : {-20.0, 0.0, 20.0, 35.0, 50.0})
        for (double h : {1.0, 10.0, 50.0, 90.0, 100.0})
            EXPECT_NEAR(DewPointMakerDlg::ComputeDewPoint(t, h), ReferenceDewPoint(t, h), 0.02) << t << " °C " << h << " %";
    // Worked value: air at 20 °C and 50 % condenses at about 9.26 °C.
    EXPECT_NEAR(DewPointMakerDlg::ComputeDewPoint(20, 50), 9.26, 0.005);
    // A humidity of 0 has no dew point, so the result must not be finite.
    EXPECT_FALSE(std::isfinite(DewPointMakerDlg::ComputeDewPoint(20, 0)));
}

class DewPointMakerDlgTest : public appcoretest::CommandFixture {
protected:
    // A channel of the type a minute apart from kStart + shift.
    static std::shared_ptr<AppCh> Minutes(const QString& name, int type, std::vector<double> values,
                                          std::int64_t shift = 0, std::int64_t interval = 60000)
    {
        // Builds one block whose samples are interval milliseconds apart, starting shift
        // milliseconds after kStart.
        return MakeChannel(name, type, {Block{kStart + shift, interval, std::move(values)}});
    }
    // The dialog over the loaded channels with the two entries chosen.
    std::unique_ptr<DewPointMakerDlg> Dialog(int temperature, int humidity)
    {
        auto dialog = std::make_unique<DewPointMakerDlg>();
        dialog->GetTemperatureCombo()->setCurrentIndex(temperature);
        dialog->GetHumidityCombo()->setCurrentIndex(humidity);
        dialog->show();
        return dialog;
    }
    // The made channel's recorded samples, block by block.
    static std::vector<std::vector<std::pair<std::int64_t, double>>> Samples(const AppCh& channel)
    {
        std::vector<std::vector<std::pair<std::int64_t, double>>> blocks;
        // Keeps one inner vector per raw data block, in block order, so gaps between blocks stay
        // visible.
        for (const auto& block : channel.GetCh()->GetRawData()) {
            blocks.emplace_back();
            for (int i = 0; i < int(block->GetCount()); ++i)
                blocks.back().emplace_back(block->GetTime(i), block->GetValue(i));
        }
        return blocks;
    }
    QStringList Messages() const
    {
        QStringList texts;
        // Collects, in order, the text of each message the fixture's box recorded.
        for (const auto& shown : box.shown)
            texts << shown.text;
        return texts;
    }
};

TEST_F(DewPointMakerDlgTest, AddsTheChannelAsOneStep)
{
    // A voltage channel first: the defaults are the first temperature and the first humidity.
    Load({Minutes("V", 11, {1, 2, 3}), Minutes("T", 13, {20, DBL_MAX, 30}), Minutes("H", 208, {50, 60, 0})});
    // Both picked channels share a serial, and the made channel is expected to take it.
    model->channels[1]->GetCh()->SetSerial(0x5A2C0001);
    model->channels[2]->GetCh()->SetSerial(0x5A2C0001);
    DewPointMakerDlg dialog;
    dialog.show();
    // The combo lists all three loaded channels, but the defaults skip the first one and land on T
    // and H.
    EXPECT_EQ(dialog.GetTemperatureCombo()->count(), 3);
    EXPECT_EQ(dialog.GetTemperatureCombo()->itemText(1), QStringLiteral("No.2 L T"));
    EXPECT_EQ(dialog.GetTemperatureCombo()->currentIndex(), 1);
    EXPECT_EQ(dialog.GetHumidityCombo()->currentIndex(), 2);
    EXPECT_TRUE(dialog.GetCalculateButton()->isEnabled());
    // Saves a picture of the open dialog for review.
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("dew-point-dialog.png"));

    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetCalculateButton()));
    ASSERT_EQ(model->channels.size(), 4u);
    // The new channel is added as one undoable step.
    EXPECT_EQ(model->history.GetCount(), 1u);
    const AppCh& made = *model->channels[3];
    EXPECT_EQ(made.GetName(), QStringLiteral("DTP(L T-L H)"));
    EXPECT_EQ(made.GetSerial(), 0x5A2C0001u);
    EXPECT_EQ(made.GetDecimalPlaces(), 1);
    EXPECT_EQ(made.GetCh()->GetType(), 13u);
    EXPECT_EQ(made.GetInterval(), 60000);
    // The made channel takes its time difference from the temperature channel.
    EXPECT_EQ(made.GetTimeDiff(), model->channels[1]->GetTimeDiff());
    // A missing temperature and a humidity of 0 give no data, never a number that is not one.
    const auto samples = Samples(made);
    ASSERT_EQ(samples.size(), 1u);
    ASSERT_EQ(samples[0].size(), 3u);
    EXPECT_EQ(samples[0][0].first, kStart);
    EXPECT_DOUBLE_EQ(samples[0][0].second, DewPointMakerDlg::ComputeDewPoint(20, 50));
    // DBL_MAX marks a missing sample: a missing temperature and a humidity of 0 both store it.
    EXPECT_EQ(samples[0][1].second, DBL_MAX);
    EXPECT_EQ(samples[0][2].second, DBL_MAX);
    EXPECT_TRUE(box.shown.empty());

    // Each press adds one more; the combo boxes keep the channels of the opening.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetCalculateButton()));
    EXPECT_EQ(model->channels.size(), 5u);
    // The combo keeps its three entries after the press, so its list is filled once when the
    // dialog opens.
    EXPECT_EQ(dialog.GetTemperatureCombo()->count(), 3);
    // Two undos remove both added channels, one step per press.
    model->Undo();
    model->Undo();
    EXPECT_EQ(model->channels.size(), 3u);
}

TEST_F(DewPointMakerDlgTest, RefusesChannelsThatDoNotPair)
{
    // Pairs by index: 0 and 1 have 3 and 2 values, H1 at index 3 starts 1 ms after T1 at index 2,
    // and 4 and 5 are empty.
    Load({Minutes("T", 13, {20, 21, 22}), Minutes("H", 208, {50, 60}), Minutes("T1", 13, {20, 21}),
          Minutes("H1", 208, {50, 60}, 1), MakeChannel("T0", 13, {}), MakeChannel("H0", 208, {})});
    struct Case {
        const char* name;
        int temperature;
        int humidity;
        QString message;
    };
    const Case cases[] = {
        {"counts differ", 0, 1, "温度と湿度のデータ数が異なります。"},
        {"one time 1 ms later", 2, 3, "温度と湿度のデータの時刻が異なります。"},
        {"no data", 4, 5, "温度と湿度のデータがありません。"},
    };
    for (const Case& c : cases) {
        // Clearing first lets each case see only its own message.
        box.shown.clear();
        auto dialog = Dialog(c.temperature, c.humidity);
        ASSERT_TRUE(testsupport::ClickOn(*dialog->GetCalculateButton()));
        EXPECT_EQ(Messages(), QStringList{c.message}) << c.name;
        // A refused pair adds no channel, so the count stays at the six loaded.
        EXPECT_EQ(model->channels.size(), 6u) << c.name;
        EXPECT_FALSE(dialog->GetLastChannel()) << c.name;
    }
}

TEST_F(DewPointMakerDlgTest, MakesTheChannelOfTheSamples)
{
    // Two blocks with a gap in both; intervals 60 s and 120 s over the same times; one channel
    // as both; serials that differ; a temperature recorded in Fahrenheit.
    const Block first{kStart, 60000, {20, 21}};
    const Block second{kStart + 3600000, 60000, {22}};
    Load({MakeChannel("T", 13, {first, second}), MakeChannel("H", 208, {Block{kStart, 60000, {40, 50}}, Block{kStart + 3600000, 60000, {60}}}),
          Minutes("T2", 13, {20, 30}), Minutes("H2", 208, {50, 50}, 0, 60000), Minutes("F", 14, {68, 86})});
    // The serials differ, so the made channel's serial is expected to be 0.
    model->channels[2]->GetCh()->SetSerial(1);
    model->channels[3]->GetCh()->SetSerial(2);
    // H2's samples sit at T2's times, but its stated interval is now 120 s, so the made channel's
    // interval is -1.
    model->channels[3]->GetCh()->SetInterval(120000);

    auto gaps = Dialog(0, 1);
    const auto twoBlocks = Samples(*gaps->MakeDewPointCh());
    ASSERT_EQ(twoBlocks.size(), 2u);
    EXPECT_EQ(twoBlocks[0].size(), 2u);
    ASSERT_EQ(twoBlocks[1].size(), 1u);
    EXPECT_EQ(twoBlocks[1][0].first, kStart + 3600000);
    EXPECT_DOUBLE_EQ(twoBlocks[1][0].second, DewPointMakerDlg::ComputeDewPoint(22, 60));

    auto intervals = Dialog(2, 3);
    const auto irregular = intervals->MakeDewPointCh();
    EXPECT_EQ(irregular->GetInterval(), -1);
    EXPECT_EQ(irregular->GetSerial(), 0u);

    // T2 serves as both, so its second value 30 is used as 30 °C and as 30 %.
    auto same = Dialog(2, 2);
    const auto both = Samples(*same->MakeDewPointCh());
    EXPECT_DOUBLE_EQ(both[0][1].second, DewPointMakerDlg::ComputeDewPoint(30, 30));
    EXPECT_EQ(same->GetLastChannel()->GetName(), QStringLiteral("DTP(L T2-L T2)"));

    // 68 °F and 86 °F are 20 °C and 30 °C; the channel made is in Celsius.
    auto fahrenheit = Dialog(4, 3);
    const auto celsius = Samples(*fahrenheit->MakeDewPointCh());
    EXPECT_NEAR(celsius[0][0].second, DewPointMakerDlg::ComputeDewPoint(20, 50), 1e-9);
    EXPECT_NEAR(celsius[0][1].second, DewPointMakerDlg::ComputeDewPoint(30, 50), 1e-9);
    EXPECT_EQ(fahrenheit->GetLastChannel()->GetCh()->GetType(), 13u);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(DewPointMakerDlgTest, OneChannelCannotBeComputed)
{
    Load({Minutes("T", 13, {20})});
    DewPointMakerDlg dialog;
    // With only one channel loaded there is no pair to compute, so Calculate starts disabled.
    EXPECT_FALSE(dialog.GetCalculateButton()->isEnabled());
}

}  // namespace
