/*
 * Starts the whole program over a generated recording and drives three tool dialogs through their
 * menu commands: the dew point maker, the MKT calculator and the delete-data dialog. SetUp clears
 * the saved profile and points the data and runtime folders at temporary directories. It then
 * copies the built program's data files beside a temporary program path, writes a two-channel kmx
 * file there and starts the instance on it. TearDown exits the instance and puts the environment
 * back. Run triggers a command as its menu item would, and RunWithDialog runs the test body inside
 * the modal dialog that command opens, which is then rejected. Each test checks the model's
 * channels and undo history afterwards.
 */
#include "app/core/AppCh.h"
#include "app/core/AppCoreFixture.h"
#include "app/core/AppFileManager.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/panes/DewPointMakerDlg.h"
#include "app/panes/DlgDeleteChData.h"
#include "app/panes/DlgMktCalculator.h"
#include "kits/listctrl/PUListCtrl.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CVarnelGraphApp.h"
#include "app/panes/LCChTable.h"
#include "app/shell/WndChannel.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/KmxFixtures.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <cfloat>
#include <optional>
#include <utility>

namespace {

// Start time, in seconds, of both channels; they sample once every 60 s from here.
constexpr std::int64_t kStart = 1'704'067'200;  // 2024-01-01 00:00:00 UTC

// The program started with its main window over a recording of a temperature and a humidity
// channel at equal times, in a fresh profile and its own folders; the tool dialogs are driven once
// their command has opened them.
class ToolDialogsStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings profile(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
        // Clearing and syncing means every test starts from an empty profile.
        profile.clear();
        profile.sync();
        // Both update-receiving values are written before InitInstance reads the profile:
        // confirmed set to 1, automatic receiving to 0.
        vngApp::WriteProfileInt(QString::fromUtf16(AppRecvUpdateInfo::kSection),
                                QString::fromUtf16(AppRecvUpdateInfo::kConfirmedAutoRecv), 1);
        vngApp::WriteProfileInt(QString::fromUtf16(AppRecvUpdateInfo::kSection),
                                QString::fromUtf16(AppRecvUpdateInfo::kAutoRecv), 0);
        // Each variable's old value, or the fact that it was unset, goes into savedEnv so TearDown
        // can restore or unset it.
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", xdg.path()}, std::pair{"XDG_RUNTIME_DIR", runtime.path()}}) {
            savedEnv.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qputenv(name, value.toLocal8Bit());
        }
        // The data files are copied from the built program's folder into programDir, because
        // programFile below points there.
        for (const char* name : {"VarnelGraph.prm", "VarnelGraph.gdv"}) {
            const QString built = QFileInfo(QStringLiteral(VG_PROGRAM_FILE)).dir().filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(built, programDir.filePath(QString::fromLatin1(name))));
        }
        app.programFile = programDir.filePath(QStringLiteral("VarnelGraph"));
        app.messageBox = &box;
        app.frameFactory = &CMainFrame::Make;
        // The load dialog factory is taken from a fresh AppFileManager, so loading goes through
        // the program's own load dialog.
        app.GetState().fileManager.makeLoadDialog = AppFileManager().makeLoadDialog;  // the program's own

        KmxFixtures::Doc doc;
        // Same logger, channels 1 and 2, four samples each at the same times; the Recorded checks
        // below read them back as 20, 21, 25, 30 and 40, 50, 60, 55, that is (raw − 1000) / 10.
        doc.chs = {KmxFixtures::CelsiusCh("5A2C0001", 1, kStart, 60, {1200, 1210, 1250, 1300}),
                   KmxFixtures::CelsiusCh("5A2C0001", 2, kStart, 60, {1400, 1500, 1600, 1550})};
        // Both channels are named Lab and differ by tag; the dew point channel's name, DTP(Lab
        // Temp-Lab Humid), joins each channel's name and tag.
        doc.chs[0].Set("name", "Lab").Attrs("name", " tag=\"Temp\"");
        doc.chs[1].Set("name", "Lab").Attrs("name", " tag=\"Humid\"").Set("type", "208");
        const QString path = programDir.filePath(QStringLiteral("lab.kmx"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(doc.Xml()));
        file.close();

        // The recording's path is the command-line argument, so the frame opens with the two
        // channels already loaded.
        ASSERT_TRUE(app.InitInstance({path}));
        frame = dynamic_cast<CMainFrame*>(app.GetMainWindow());
        ASSERT_TRUE(frame);
        ASSERT_EQ(state.channels.size(), 2u);
    }
    void TearDown() override
    {
        // The instance exits first, while messageBox and frameFactory still point at live objects.
        app.ExitInstance();
        app.messageBox = nullptr;
        app.frameFactory = nullptr;
        for (const auto& [name, value] : savedEnv) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    // A command as its menu item runs it; `whileOpen` runs in the dialog the command opens, which
    // is then closed.
    template <typename Dialog>
    void RunWithDialog(unsigned int id, const std::function<void(Dialog&)>& whileOpen)
    {
        SCOPED_TRACE(id);
        // The dialog is always rejected after whileOpen, so any change a test sees comes from the
        // dialog's own buttons, not from accepting it.
        testsupport::RunWithModal<Dialog>([&] { Run(id); }, [&](Dialog& dialog) {
            whileOpen(dialog);
            dialog.reject();
        });
    }
    void Run(unsigned int id)
    {
        // Emits aboutToShow for every top-level menu, as opening them would, before the action's
        // enabled state is checked.
        for (QAction* top : frame->menuBar()->actions())
            Q_EMIT top->menu()->aboutToShow();
        QAction* action = frame->FindAction(id);
        ASSERT_TRUE(action) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    // The channel's recorded values.
    static std::vector<double> Recorded(const AppCh& channel)
    {
        std::vector<double> values;
        // The values of all raw blocks, joined in block order.
        for (const auto& block : channel.GetCh()->GetRawData())
            for (int i = 0; i < int(block->GetCount()); ++i)
                values.push_back(block->GetValue(i));
        return values;
    }
    void SelectChannel(int row)
    {
        auto* pane = dynamic_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel));
        ASSERT_TRUE(pane);
        // The selection is cleared before row is selected, so exactly one channel is selected when
        // a dialog opens.
        pane->GetList().SetItemState(-1, 0, LVIS_SELECTED);
        pane->GetList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    CVarnelGraphApp& app = *CVarnelGraphApp::Instance();
    const AppModel& state = app.GetState();
    QTemporaryDir programDir;
    QTemporaryDir xdg;
    QTemporaryDir runtime;  // the user's alone, as a runtime folder must be
    std::vector<std::pair<const char*, std::optional<QByteArray>>> savedEnv;
    appcoretest::RecordingMessageBox box;
    CMainFrame* frame = nullptr;
};

TEST_F(ToolDialogsStartupTest, DewPointAddsOneUndoableChannel)
{
    // Taken before the dialog; the dew point channel must add exactly one step after it.
    const std::size_t steps = state.history.GetPosition();
    RunWithDialog<DewPointMakerDlg>(MainCmd::kDewPoint, [](DewPointMakerDlg& dialog) {
        // The combos start on the first channel for temperature and the second for humidity,
        // matching the recording's order.
        EXPECT_EQ(dialog.GetTemperatureCombo()->currentIndex(), 0);
        EXPECT_EQ(dialog.GetHumidityCombo()->currentIndex(), 1);
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetCalculateButton()));
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("startup-dew-point.png"));
    });
    ASSERT_EQ(state.channels.size(), 3u);
    EXPECT_EQ(state.history.GetPosition(), steps + 1);
    const AppCh& made = *state.channels[2];
    EXPECT_EQ(made.GetName(), QStringLiteral("DTP(Lab Temp-Lab Humid)"));
    const std::vector<double> t = Recorded(*state.channels[0]);
    const std::vector<double> h = Recorded(*state.channels[1]);
    const std::vector<double> d = Recorded(made);
    ASSERT_EQ(t, (std::vector<double>{20, 21, 25, 30}));
    ASSERT_EQ(d.size(), 4u);
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_DOUBLE_EQ(d[i], DewPointMakerDlg::ComputeDewPoint(t[i], h[i])) << i;
    // One undo removes the whole made channel.
    Run(MainCmd::kUndo);
    EXPECT_EQ(state.channels.size(), 2u);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ToolDialogsStartupTest, MktListsEveryChannelAndChangesNothing)
{
    // The temperature shown in Fahrenheit: the dialog starts on °F and the channel stays so.
    Run(MainCmd::kFahrenheit);
    // The view unit the Fahrenheit command sets; the same value is checked again after the dialog.
    ASSERT_EQ(state.channels[0]->GetViewUnit(), 14);
    // GetCount here, not GetPosition: the history must not grow at all.
    const std::size_t steps = state.history.GetCount();
    // At 83.14472 kJ/mol, worked out apart from the program: the MKT of 20, 21, 25 and 30 °C is
    // 24.8587 °C (76.7457 °F), that of the humidity's 40, 50, 60 and 55 is 53.3723 (128.0701 as if
    // it were °C shown in °F).
    ASSERT_EQ(Recorded(*state.channels[1]), (std::vector<double>{40, 50, 60, 55}));
    RunWithDialog<DlgMktCalculator>(MainCmd::kMktCalculator, [&](DlgMktCalculator& dialog) {
        // The dialog opens on °F because the temperature channel is shown in Fahrenheit.
        EXPECT_EQ(dialog.GetUnitGroup()->checkedId(), DlgMktCalculator::kFahrenheitId);
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetRunButton()));
        // Column 2 shows the MKT to two decimals: 76.7457 becomes 76.75 and 128.0701 becomes
        // 128.07.
        EXPECT_EQ(dialog.GetList().GetItemText(0, 2), QStringLiteral("76.75"));
        EXPECT_EQ(dialog.GetList().GetItemText(1, 2), QStringLiteral("128.07"));
        // Switching to °C reformats the same results: 24.8587 becomes 24.86 and 53.3723 becomes
        // 53.37.
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetUnitGroup()->button(DlgMktCalculator::kCelsiusId)));
        EXPECT_EQ(dialog.GetList().GetItemText(0, 2), QStringLiteral("24.86"));
        EXPECT_EQ(dialog.GetList().GetItemText(1, 2), QStringLiteral("53.37"));
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("startup-mkt.png"));
    });
    EXPECT_EQ(state.channels[0]->GetViewUnit(), 14);
    EXPECT_EQ(state.history.GetCount(), steps);
}

TEST_F(ToolDialogsStartupTest, DeleteDataOnTheTablesSelection)
{
    SelectChannel(0);
    const std::uint32_t count = state.channels[0]->GetCount();
    ASSERT_EQ(count, 4u);
    // A typed time (the labels show Tokyo time): 元に戻す inside, the Edit menu's undo outside.
    RunWithDialog<DlgDeleteChData>(MainCmd::kChannelDeleteData, [&](DlgDeleteChData& dialog) {
        // The check boxes follow the table's selection made before opening: only row 0 is checked.
        EXPECT_TRUE(dialog.GetList().GetCheck(0));
        EXPECT_FALSE(dialog.GetList().GetCheck(1));
        // The four samples fall one a minute from 09:00 displayed time, so with the default source
        // and method, 09:02 removes two of them.
        dialog.GetTimePicker()->setTime(QTime(9, 2));
        EXPECT_TRUE(dialog.GetSourceGroup()->button(DlgDeleteChData::kSpecifiedId)->isChecked());
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
        EXPECT_EQ(state.channels[0]->GetCount(), 2u);
        // The dialog's own undo restores all four samples, then disables itself: it undoes one
        // delete only.
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetUndoButton()));
        EXPECT_EQ(state.channels[0]->GetCount(), count);
        EXPECT_FALSE(dialog.GetUndoButton()->isEnabled());
        // This delete is kept when the dialog closes, so the Edit menu's undo below has something
        // to restore.
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("startup-delete-data.png"));
    });
    EXPECT_EQ(state.channels[0]->GetCount(), 2u);
    // The unchecked humidity channel is never touched.
    EXPECT_EQ(state.channels[1]->GetCount(), count);
    Run(MainCmd::kUndo);
    EXPECT_EQ(state.channels[0]->GetCount(), count);

    // With the daylight display, the last data time and "after" delete nothing.
    Run(MainCmd::kDaylightSaving);
    ASSERT_TRUE(state.dateInfo.daylight);
    SelectChannel(0);
    RunWithDialog<DlgDeleteChData>(MainCmd::kChannelDeleteData, [](DlgDeleteChData& dialog) {
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetSourceGroup()->button(DlgDeleteChData::kLastDataId)));
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetMethodGroup()->button(DlgDeleteChData::kAfterId)));
        ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
    });
    EXPECT_EQ(state.channels[0]->GetCount(), count);
    // None of these steps opened a message box.
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
