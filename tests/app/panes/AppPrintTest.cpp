/*
 * Tests the two print windows, graph and data table, that AppPrint makes. The tests cover their
 * first-start defaults for each measurement system, how their settings go to the profile and come
 * back in a new AppPrint, how stored values outside their range are clamped or refused, and how
 * the data-table page setup goes through the host. NoHost answers the frame's calls: the graph
 * setup with 2, and the data-table setup with 2 or, once confirmDataTable is set, with 1 and fixed
 * values. Each test builds an AppPrint and calls Create before it reads or changes anything.
 */
#include "AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/panes/AppPrint.h"
#include "app/panes/IAppPrintHost.h"

#include "VnPrint.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class NoHost : public IAppPrintHost {
public:
    // The graph setup is never confirmed here; only the data-table setup can be.
    int OnPrintSetupGraph(GraphPrintSetting&, int*) override { return 2; }
    // Confirms with 12 channel columns and margins 1, 2, 3, 4 when told to.
    int OnPrintSetupDataTable(DataTablePrintSetting& setting, int* margins) override
    {
        // The count goes up before the confirm flag is read, so a refused setup still shows the
        // dialog was asked for.
        ++dataTableSetups;
        // The page takes 2 as Cancel and leaves its setting and the caller's margins as they were.
        if (!confirmDataTable)
            return 2;
        setting.chColumns = 12;
        // The caller must pass four ints; afterwards margins[0..3] hold 1, 2, 3, 4.
        for (int i = 0; i < 4; ++i)
            margins[i] = i + 1;
        // Taken as OK: the page then copies chColumns and the margins, and its PageSetup returns
        // 0.
        return 1;
    }
    GraphPicture GetGraphPicture() override { return {}; }
    void OnRunOnUiThread(IFunctor&) override {}
    DataTablePrintView GetDataTableView() override { return {}; }

    // Off by default, so the first PageSetup in a test is cancelled.
    bool confirmDataTable = false;
    // Counts every call, OK or Cancel.
    int dataTableSetups = 0;
};

class AppPrintTest : public appcoretest::AppCoreFixture {
protected:
    // The windows made and loaded; the changes they post to themselves handled.
    void Create(AppPrint& print)
    {
        // A return of 1 means both windows exist; GetGraphWnd and GetDataTableWnd return null
        // until then.
        EXPECT_EQ(print.CreatePrintWnds(nullptr, &host), 1);
        // Margins and orientation read right after the call could otherwise still hold their old
        // values.
        QCoreApplication::processEvents();
    }
    static std::vector<int> Margins(VnPrintWnd* w)
    {
        // The order left, top, right, bottom is the order in which SetMargins takes its arguments,
        // so {1, 2, 3, 4} compares directly.
        return {w->GetMarginLeft(), w->GetMarginTop(), w->GetMarginRight(), w->GetMarginBottom()};
    }

    NoHost host;
};

TEST_F(AppPrintTest, FirstStartByMeasurementSystem)
{
    // System 0 gives 1000 on every side and system 1 gives 40; each window's unit equals the
    // system number.
    for (const auto& [system, margin] : {std::pair{0, 1000}, std::pair{1, 40}}) {
        SCOPED_TRACE(system);
        AppPrint print(system);
        // The value list already holds 30 entries before any window exists.
        EXPECT_EQ(print.GetValues().size(), 30u);
        Create(print);
        VnPrintWnd* graph = print.GetGraphWnd();
        ASSERT_NE(graph, nullptr);
        // All four margins are the same at first start.
        EXPECT_EQ(Margins(graph), (std::vector<int>(4, margin)));
        EXPECT_EQ(graph->GetUnit(), system);
        EXPECT_EQ(graph->GetPreviewMode(), 0);
        // Landscape where the printer knows an orientation.
        EXPECT_TRUE(graph->GetOrientation() == DMORIENT_LANDSCAPE || graph->GetOrientation() == 0);
        EXPECT_EQ(graph->GetPage(), &print.GetGraphPage());
        const GraphPrintSetting& s = print.GetGraphPage().GetSetting();
        // The first-start graph setting differs from a default-built one only in its title.
        EXPECT_EQ(s, ([] {
                      GraphPrintSetting defaults;
                      defaults.title = QStringLiteral("Varnel Graph");
                      return defaults;
                  }()));
        VnPrintWnd* table = print.GetDataTableWnd();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Margins(table), (std::vector<int>(4, margin)));
        EXPECT_EQ(table->GetUnit(), system);
        EXPECT_EQ(table->GetPreviewMode(), 0);
        EXPECT_TRUE(table->GetOrientation() == DMORIENT_PORTRAIT || table->GetOrientation() == 0);
        const PrintPageDataTable& page = print.GetDataTablePage();
        EXPECT_EQ(page.GetFontPreset(), DataTablePrintSetting::kMedium);
        // Eight channel columns until the page setup or the profile says otherwise.
        EXPECT_EQ(page.GetChColumnMax(), 8);
        EXPECT_EQ(page.GetTitle(), QStringLiteral("Varnel Graph"));
        // Title, date and channel info are printed; colour and emulation are off.
        EXPECT_EQ((std::vector<int>{page.GetPrintTitle(), page.GetPrintDate(), page.GetPrintChInfo(), page.GetColorPrint(),
                                    page.GetEmulatePrint()}),
                  (std::vector<int>{1, 1, 1, 0, 0}));
        // A second call changes nothing.
        EXPECT_EQ(print.CreatePrintWnds(nullptr, &host), 1);
        // The same pointer as before, so the second call kept the window it had.
        EXPECT_EQ(print.GetGraphWnd(), graph);
    }
}

// Every value changed from its default, and the two windows' orientations, margins and titles apart
// from each other, so that a value not saved or saved under another name shows.
TEST_F(AppPrintTest, SettingsSurviveARestart)
{
    GraphPrintSetting changed;
    changed.printTitle = 0;
    changed.title = QStringLiteral("VR-71 倉庫の記録");
    changed.printDate = 0;
    changed.printChTable = 0;
    changed.printMemo = 1;
    changed.memoParagraph = 2;
    changed.emulatePrint = 1;
    changed.chInfoDetail = QStringLiteral("0 1,1 1");
    changed.print1Page = 0;
    changed.drawMode = 1;
    {
        // The first instance lives only in this block; the one below reads only what Save left in
        // the profile.
        AppPrint print(0);
        Create(print);
        // The setting is written through the reference GetSetting returns, so the page holds it
        // without any setter.
        print.GetGraphPage().GetSetting() = changed;
        print.GetGraphWnd()->SetMargins(1, 2, 3, 4);
        print.GetGraphWnd()->SetOrientation(DMORIENT_PORTRAIT);
        print.GetGraphWnd()->SetPreviewMode(1);
        PrintPageDataTable& page = print.GetDataTablePage();
        page.SetPrintTitle(0);
        page.SetTitle(QStringLiteral("VR-72 冷蔵室"));
        page.SetPrintDate(0);
        page.SetFontPreset(DataTablePrintSetting::kLarge);
        page.SetChColumnMax(12);
        page.SetPrintChInfo(0);
        page.SetColorPrint(1);
        page.SetEmulatePrint(1);
        print.GetDataTableWnd()->SetMargins(5, 6, 7, 8);
        print.GetDataTableWnd()->SetOrientation(DMORIENT_LANDSCAPE);
        print.GetDataTableWnd()->SetPreviewMode(1);
        // Margins and orientation reach the windows through posted events, so these are handled
        // before the asserts and before Save.
        QCoreApplication::processEvents();
        ASSERT_EQ(print.GetGraphWnd()->GetOrientation(), DMORIENT_PORTRAIT);
        ASSERT_EQ(print.GetDataTableWnd()->GetOrientation(), DMORIENT_LANDSCAPE);
        print.Save();
    }
    // A new AppPrint with the same system reads the profile that Save wrote.
    AppPrint print(0);
    Create(print);
    EXPECT_EQ(print.GetGraphPage().GetSetting(), changed);
    EXPECT_EQ(Margins(print.GetGraphWnd()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(print.GetGraphWnd()->GetOrientation(), DMORIENT_PORTRAIT);
    EXPECT_EQ(print.GetGraphWnd()->GetPreviewMode(), 1);
    const PrintPageDataTable& page = print.GetDataTablePage();
    EXPECT_EQ((std::vector<int>{page.GetPrintTitle(), page.GetPrintDate(), page.GetFontPreset(), page.GetChColumnMax(),
                                page.GetPrintChInfo(), page.GetColorPrint(), page.GetEmulatePrint()}),
              (std::vector<int>{0, 0, DataTablePrintSetting::kLarge, 12, 0, 1, 1}));
    EXPECT_EQ(page.GetTitle(), QStringLiteral("VR-72 冷蔵室"));
    EXPECT_EQ(Margins(print.GetDataTableWnd()), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(print.GetDataTableWnd()->GetOrientation(), DMORIENT_LANDSCAPE);
    EXPECT_EQ(print.GetDataTableWnd()->GetPreviewMode(), 1);
    const QString section = QStringLiteral("Settings\\Print");
    // The key name is checked directly, so a value saved under another key fails here even though
    // it round-trips.
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("GRAPH_DrawMode"), -1), 1);
}

TEST_F(AppPrintTest, StoredValuesOutOfRange)
{
    const QString section = QStringLiteral("Settings\\Print");
    // Each value below lies outside what its reader takes.
    vngApp::WriteProfileInt(section, QStringLiteral("GRAPH_DrawMode"), 7);
    vngApp::WriteProfileInt(section, QStringLiteral("GRAPH_Orientation"), 0);
    vngApp::WriteProfileInt(section, QStringLiteral("GRAPH_PreviewMode"), 9);
    vngApp::WriteProfileInt(section, QStringLiteral("DTBL_InfoID"), 7);
    vngApp::WriteProfileInt(section, QStringLiteral("DTBL_ChColumnMax"), 0);
    vngApp::WriteProfileInt(section, QStringLiteral("DTBL_ColorPrint"), 5);
    AppPrint print(0);
    Create(print);
    // A draw mode of 7 falls back to 0.
    EXPECT_EQ(print.GetGraphPage().GetSetting().drawMode, 0);
    // A DTBL_InfoID of 7 gives the kMedium font preset; Save writes it back as 1.
    EXPECT_EQ(print.GetDataTablePage().GetFontPreset(), DataTablePrintSetting::kMedium);
    // A column maximum of 0 is raised to 1, the smallest accepted.
    EXPECT_EQ(print.GetDataTablePage().GetChColumnMax(), 1);
    // Refused by the window: its own setting stays.
    VnPrintWnd* plain = VnPrintCreatePrintWnd(nullptr);
    // A preview mode of 9 is passed to the window, which keeps its own default, the same one a new
    // window has.
    EXPECT_EQ(print.GetGraphWnd()->GetPreviewMode(), plain->GetPreviewMode());
    VnPrintDeletePrintWnd(plain);
    print.Save();
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("GRAPH_DrawMode"), -1), 0);
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("DTBL_InfoID"), -1), 1);
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("DTBL_ChColumnMax"), -1), 1);
    // A colour flag of 5 is written back as 1.
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("DTBL_ColorPrint"), -1), 1);
}

// The data-table window's page setup runs the frame's dialog: OK gives the page and the window what
// it chose, Cancel leaves both.
TEST_F(AppPrintTest, DataTablePageSetupGoesToTheFrame)
{
    AppPrint print(0);
    Create(print);
    PrintPageDataTable& page = print.GetDataTablePage();
    // Start values that the confirmed setup must overwrite and the cancelled one must leave.
    int margins[4] = {1000, 1000, 1000, 1000};
    // Cancel returns 1; the column maximum stays at its default 8 and the margins stay 1000.
    EXPECT_EQ(page.PageSetup(nullptr, nullptr, &margins[0], &margins[1], &margins[2], &margins[3]), 1);
    EXPECT_EQ(host.dataTableSetups, 1);
    EXPECT_EQ(page.GetChColumnMax(), 8);
    EXPECT_EQ(std::vector<int>(margins, margins + 4), std::vector<int>(4, 1000));

    host.confirmDataTable = true;
    // OK returns 0, and chColumns 12 from the host becomes the page's column maximum.
    EXPECT_EQ(page.PageSetup(nullptr, nullptr, &margins[0], &margins[1], &margins[2], &margins[3]), 0);
    EXPECT_EQ(page.GetChColumnMax(), 12);
    EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
