/*
 * Tests the MKT calculator dialog, which lists every channel and on each run writes one result per
 * row for the energy typed in, in the chosen unit. Switching the unit reformats the last run's
 * results without reading again. A run must change no axis, no view unit and no history. A channel
 * subclass whose reads throw checks that a failed calculation still leaves the channel's view unit
 * as it was.
 */
#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/McrDisplayCmds.h"
#include "app/panes/DlgMktCalculator.h"
#include "kits/listctrl/PUListCtrl.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Markers.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cfloat>
#include <stdexcept>

namespace {

using appcoretest::Block;

constexpr std::int64_t kStart = 1'704'067'200'000;

// A channel whose reads fail.
class FailingCh : public AppCh {
public:
    using AppCh::AppCh;
    // Throws on every sample read, so CalcChMkt is cut off partway through.
    vngGraph::ChSampleRange GetSamples(double, double, int, int) const override { throw std::runtime_error("read"); }
};

class DlgMktCalculatorTest : public appcoretest::CommandFixture {
protected:
    static std::shared_ptr<AppCh> Channel(const QString& name, int type, std::vector<Block> blocks)
    {
        return MakeChannel(name, type, std::move(blocks));
    }
    static std::shared_ptr<AppCh> Values(const QString& name, std::vector<double> values, int type = 13)
    {
        // Builds one block from kStart at one-minute spacing; DBL_MAX marks a sample with no data.
        return MakeChannel(name, type, {Block{kStart, 60000, std::move(values)}});
    }
    QStringList Results(const DlgMktCalculator& dialog) const
    {
        QStringList texts;
        // Collects column 2, the result text, from every row.
        for (int row = 0; row < dialog.GetList().GetItemCount(); ++row)
            texts << dialog.GetList().GetItemText(row, 2);
        return texts;
    }
    static void Choose(DlgMktCalculator& dialog, int id)
    {
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetUnitGroup()->button(id)));
    }
};

TEST_F(DlgMktCalculatorTest, ListsTheMktOfEveryChannel)
{
    // 25 everywhere; 20 and 30; the same with no data and a gap between them; only no data; a
    // humidity channel, computed all the same; a channel shown in Fahrenheit.
    Load({Values("flat", {25, 25, 25}), Values("two", {20, 30}),
          Channel("gaps", 13, {Block{kStart, 60000, {20, DBL_MAX}}, Block{kStart + 3600000, 60000, {30}}}),
          Values("none", {DBL_MAX, DBL_MAX}), Values("humid", {20, 30}, 208), Values("shownF", {20, 30})});
    // Channel 5 and the layout's temperature unit both use unit 14, which the test's comments call
    // Fahrenheit; this makes the dialog open on Fahrenheit.
    ASSERT_TRUE(model->channels[5]->SetViewUnit(14));
    model->layoutInfo->viewTemperatureUnit = 14;

    DlgMktCalculator dialog;
    dialog.show();
    EXPECT_EQ(dialog.GetEnergyEdit()->text(), QStringLiteral("83.14472"));
    EXPECT_TRUE(dialog.GetRunButton()->isEnabled());
    EXPECT_EQ(dialog.GetUnitGroup()->checkedId(), DlgMktCalculator::kFahrenheitId);
    EXPECT_EQ(dialog.GetList().GetItemText(0, 0), QStringLiteral("No.1"));
    EXPECT_EQ(dialog.GetList().GetItemText(0, 1), QStringLiteral("L flat"));
    EXPECT_EQ(dialog.GetList().GetItemText(4, 3), QStringLiteral("湿度"));
    // The unit before the first run writes nothing.
    Choose(dialog, DlgMktCalculator::kCelsiusId);
    EXPECT_EQ(Results(dialog), QStringList(6, QString()));

    const std::size_t steps = model->history.GetCount();
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetRunButton()));
    // 20 and 30 give 26.26, above their mean of 25. The no-data sample and the gap in gaps change
    // nothing, and none has no usable sample so it shows ----. The humidity and Fahrenheit
    // channels give the same Celsius result.
    EXPECT_EQ(Results(dialog), QStringList({"25.00", "26.26", "26.26", "----", "26.26", "26.26"}));
    Choose(dialog, DlgMktCalculator::kFahrenheitId);
    // These are the same results converted, not rerun: 26.26 × 1.8 + 32 = 79.27 and 26.26 + 273.15
    // = 299.41. The history count and channel 5's view unit must not move.
    EXPECT_EQ(Results(dialog), QStringList({"77.00", "79.27", "79.27", "----", "79.27", "79.27"}));
    Choose(dialog, DlgMktCalculator::kKelvinId);
    EXPECT_EQ(Results(dialog), QStringList({"298.15", "299.41", "299.41", "----", "299.41", "299.41"}));
    EXPECT_EQ(model->history.GetCount(), steps);
    EXPECT_EQ(model->channels[5]->GetViewUnit(), 14);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("mkt-dialog.png"));

    // Other energies; 0 gives no number; a text that is none cannot run.
    const struct {
        const char* energy;
        const char* two;
    } energies[] = {{"100", "26.50"}, {"60", "25.91"}, {"0", "----"}, {"1e999", "----"}};
    Choose(dialog, DlgMktCalculator::kCelsiusId);
    for (const auto& e : energies) {
        dialog.GetEnergyEdit()->setText(QString::fromLatin1(e.energy));
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetRunButton()));
        EXPECT_EQ(Results(dialog)[1], QString::fromLatin1(e.two)) << e.energy;
    }
    // A text that is not a plain decimal disables the run button, including .5 with no leading
    // digit and 1,5 with a comma.
    for (const char* text : {"", "abc", ".5", "1,5"}) {
        dialog.GetEnergyEdit()->setText(QString::fromLatin1(text));
        EXPECT_FALSE(dialog.GetRunButton()->isEnabled()) << text;
    }
}

// The calculation only reads: a channel shown in Fahrenheit, in a zoomed graph with its cursors
// set, is read in Celsius and shown as before, every axis as it stood, nothing recorded.
TEST_F(DlgMktCalculatorTest, ARunMovesNoAxisAndRecordsNothing)
{
    Load({Values("shelf", {20, 30, 25}), Values("door", {-5, 10})});
    // Moves every channel to Fahrenheit through a recorded command, so the run must read in
    // Celsius yet leave this unit in place.
    model->ExecuteCmd(true, std::make_shared<McrViewTemperatureUnit>(14));  // 表示 › 温度の単位 › 華氏
    ASSERT_EQ(model->channels[0]->GetViewUnit(), 14);
    ZoomWithCursors(XAxis());
    ZoomWithCursors(YAxis(0));
    // Taken before the dialog opens and compared after it closes, so any axis or cursor change
    // made by the run would show as a difference.
    const QStringList before = Describe();
    const std::size_t steps = model->history.GetCount();
    const std::size_t position = model->history.GetPosition();

    DlgMktCalculator dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetRunButton()));
    EXPECT_EQ(Results(dialog), QStringList({"78.54", "42.00"}));  // in °F, the unit shown
    // The close button is found by its object name.
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("2"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(testsupport::ClickOn(*close));
    EXPECT_FALSE(dialog.isVisible());

    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(model->history.GetCount(), steps);
    EXPECT_EQ(model->history.GetPosition(), position);
}

TEST_F(DlgMktCalculatorTest, AFahrenheitChannelIsShownSoAgainAfterAFailedRead)
{
    auto data = Values("f", {20, 30})->GetCh();
    const auto failing = std::make_shared<FailingCh>(data, 14);
    ASSERT_EQ(failing->GetViewUnit(), 14);
    // CalcChMkt takes the channel and the energy directly. The read's exception must pass out of
    // it, and the view unit must be 14 again afterwards.
    EXPECT_THROW(DlgMktCalculator::CalcChMkt(*failing, 83.14472), std::runtime_error);
    EXPECT_EQ(failing->GetViewUnit(), 14);
}

TEST_F(DlgMktCalculatorTest, NoChannelsNothingToList)
{
    DlgMktCalculator dialog;
    dialog.show();
    // With no channels a run lists nothing and keeps no results.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetRunButton()));
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
    EXPECT_TRUE(dialog.GetResults().empty());
}

}  // namespace
