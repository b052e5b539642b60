#include "AppCoreFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/AppTheme.h"
#include "app/core/EncodedXmlFile.h"
#include "app/core/PrmScaleExpr.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawStr.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using appcoretest::AppCoreFixture;

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const QByteArray kUpdateInfo =
    "<update_info><server><server_name>updates.example</server_name><port>8080</port>"
    "<api>/api/v1</api><app_id>VG-1</app_id></server></update_info>";

// A theme whose X axis default shows its labels in `color`.
QByteArray Theme(const char* name, const char* color, const char* extra = "")
{
    return QByteArray("<theme name=\"") + name + "\"" + extra + "><default_axis_x><GlyAxis><GdiDrawStr><text_color>"
        + color + "</text_color><font_name>Arial</font_name><font_size>9</font_size></GdiDrawStr></GlyAxis>"
                  "</default_axis_x></theme>";
}

// Scale expressions: complete, with a misnamed third child, and with children out of order.
const QByteArray kComplete =
    "<prm_scale_expr><name>A</name><unit>V</unit>"
    "<scale_expr><scientific_notation>0</scientific_notation><significant_figures>4</significant_figures>"
    "</scale_expr><intput_expr_mode>1</intput_expr_mode><input_slope>2</input_slope>"
    "<input_intercept>1</input_intercept><input_x1/><input_y1/><input_x2/><input_y2/>"
    "<deletable>1</deletable><editable>0</editable></prm_scale_expr>";
const QByteArray kNoNumbers =
    "<prm_scale_expr><name>B</name><unit/><numbers/><intput_expr_mode>1</intput_expr_mode>"
    "<input_slope>3</input_slope><input_intercept>0</input_intercept><input_x1/><input_y1/><input_x2/>"
    "<input_y2/><deletable>0</deletable><editable>1</editable></prm_scale_expr>";
const QByteArray kOutOfOrder =
    "<prm_scale_expr><name>C</name><unit>mA</unit><scale_expr/><input_slope>5</input_slope>"
    "<intput_expr_mode>1</intput_expr_mode></prm_scale_expr>";
const QByteArray kOffset =
    "<prm_scale_expr><name>offset</name><unit>kPa</unit>"
    "<scale_expr><scientific_notation>0</scientific_notation><significant_figures>3</significant_figures>"
    "</scale_expr><intput_expr_mode>1</intput_expr_mode><input_slope>0.5</input_slope>"
    "<input_intercept>-3</input_intercept><input_x1/><input_y1/><input_x2/><input_y2/>"
    "<deletable>1</deletable><editable>1</editable></prm_scale_expr>";

QByteArray ScaleExprFile(const QByteArray& expressions)
{
    return kDeclaration + "<scale_expr_info version=\"0.10\">" + expressions + "</scale_expr_info>\n";
}

class StartupFilesTest : public AppCoreFixture {
protected:
    QString InstalledPath() const { return programDir.filePath(QStringLiteral("VarnelGraph.prm")); }
    QString UserPath() const { return dataDir.filePath(QStringLiteral("VarnelGraph.prm")); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Prm(const QByteArray& content, const QByteArray& root = "<prm version=\"0.1\">")
    {
        return kDeclaration + root + content + "</prm>";
    }

    QString ScaleFile() const { return dataDir.filePath(QStringLiteral("ScaleExprInfo.dat")); }
};

TEST_F(StartupFilesTest, ResultsOfOneFile)
{
    const struct {
        const char* name;
        QByteArray bytes;  // empty with `missing`
        bool missing;
        bool overlay;
        int result;
    } cases[] = {
        {"missing", {}, true, false, -1},
        {"empty", {}, false, false, -16},
        {"not well-formed", kDeclaration + "<prm version=\"1\"><update_info>", false, false, 4800},
        {"other root", kDeclaration + "<parameters version=\"1\"/>", false, false, -1},
        {"no version", Prm(kUpdateInfo, "<prm>"), false, false, -2},
        {"no update_info beside the program", Prm(""), false, false, -4},
        {"no update_info in the data folder", Prm(""), false, true, 0},
        {"complete", Prm(kUpdateInfo), false, false, 0},
        // Taken as plain XML (the codec would answer -16), whose declaration is then misplaced.
        {"plain after a line break", "\n" + Prm(kUpdateInfo), false, false, 4800},
        {"a theme its kinds refuse", Prm(kUpdateInfo + Theme("bad", "0", " version=\"x\"")), false, false, -5},
        {"a theme with a broken axis", Prm(kUpdateInfo + "<theme name=\"u\"><default_axis_x><GlyAxis version=\"1x\"/>"
                                                         "</default_axis_x></theme>"), false, false, -5},
    };
    const QString path = dataDir.filePath(QStringLiteral("one.prm"));
    for (const auto& c : cases) {
        QFile::remove(path);
        if (!c.missing)
            Write(path, c.bytes);
        EXPECT_EQ(model->ReadStartupParamFile(path, c.overlay), c.result) << c.name;
    }
    EXPECT_FALSE(model->layoutInfo->themes.contains(QStringLiteral("bad")));
}

TEST_F(StartupFilesTest, AMissingFileEndsTheStartUpWithItsCode)
{
    EXPECT_FALSE(model->Initialize());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("ファイルの読み込みが失敗しました。\r\n") + InstalledPath()
                                     + QStringLiteral("\r\nerror code = 0xFFFFFFFF(-1)"));
    // Nothing after the start-up files ran.
    EXPECT_TRUE(model->title->appTitle.isEmpty());
    EXPECT_FALSE(model->scaleExprInfo.builtIn);

    Write(InstalledPath(), Prm(""));
    box.shown.clear();
    EXPECT_FALSE(model->ReadStartupParamFiles());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.endsWith(QStringLiteral("error code = 0xFFFFFFFC(-4)")));

    // A failing data-folder file names its own path.
    Write(InstalledPath(), Prm(kUpdateInfo));
    Write(UserPath(), QByteArray());
    box.shown.clear();
    EXPECT_FALSE(model->ReadStartupParamFiles());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.contains(UserPath()));
    EXPECT_TRUE(box.shown[0].text.endsWith(QStringLiteral("0xFFFFFFF0(-16)")));
}

TEST_F(StartupFilesTest, TheDataFolderFileOverlaysTheInstallation)
{
    // The installation's file encoded with the application's keys.
    ASSERT_EQ(WriteEncodedXmlFile(Prm(kUpdateInfo + Theme("default", "0x000000FF") + Theme("b", "0x0000FF00")),
                                  InstalledPath()),
              0);
    Write(UserPath(), Prm("<debug_info><debug_mode>0x10</debug_mode></debug_info>"
                          "<update_info><server><server_name>local.example</server_name><api>/x</api></server>"
                          "</update_info>"
                          + Theme("b", "0x00FF0000") + Theme("a", "0x00123456", " default=\"1\"")));
    ASSERT_TRUE(model->ReadStartupParamFiles());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(model->debugMode, 1);
    // The server's fields stop at the first one missing: no port, so path and identifier stay.
    EXPECT_EQ(model->updateInfo->serverName, QStringLiteral("local.example"));
    EXPECT_EQ(model->updateInfo->port, 8080);
    EXPECT_EQ(model->updateInfo->apiPath, QStringLiteral("/api/v1"));
    EXPECT_EQ(model->updateInfo->applicationId, QStringLiteral("VG-1"));
    // Same-name themes reload, new names add.
    const auto& themes = model->layoutInfo->themes;
    EXPECT_EQ(themes.size(), 3u);
    EXPECT_EQ(model->layoutInfo->fallbackThemeName, QStringLiteral("a"));
    ASSERT_TRUE(themes.at(QStringLiteral("b"))->axisX);
    vngGraph::Axis axis(vngGraph::Axis::TypeTimeX);
    axis.RestoreMemento(*themes.at(QStringLiteral("b"))->axisX);
    EXPECT_EQ(axis.GetLabelDrawStr()->GetTextColor(), 0xFF0000u);
}

TEST_F(StartupFilesTest, DebugModeTexts)
{
    const struct {
        const char* text;
        int mode;
    } cases[] = {{"0x10", 1}, {"abc", 0}, {"1", 1}, {"0", 0}, {"0x", 0}};
    const QString path = dataDir.filePath(QStringLiteral("debug.prm"));
    for (const auto& c : cases) {
        model->debugMode = 1 - c.mode;
        Write(path, Prm(QByteArray("<debug_info><debug_mode>") + c.text + "</debug_mode></debug_info>"));
        ASSERT_EQ(model->ReadStartupParamFile(path, true), 0) << c.text;
        EXPECT_EQ(model->debugMode, c.mode) << c.text;
    }
    // Only debug_info changes nothing else.
    EXPECT_EQ(model->updateInfo->serverName, QString());
    EXPECT_EQ(model->updateInfo->port, 80);
    EXPECT_TRUE(model->layoutInfo->themes.empty());
}

TEST_F(StartupFilesTest, EncodedFilesWithOtherKeysAreRefused)
{
    EncodedXmlFile file;
    file.firstKey = "second test key";  // the application's keys swapped
    file.secondKey = "first test key";
    file.input = Prm(kUpdateInfo);
    ASSERT_EQ(file.Encode(), 0);
    ASSERT_EQ(file.Save(InstalledPath()), 0);
    EXPECT_EQ(model->ReadStartupParamFile(InstalledPath(), false), -13);
}

TEST_F(StartupFilesTest, ScaleExpressionsRoundTripAndTheBuiltInOne)
{
    WriteInstalledPrm();
    ASSERT_TRUE(model->Initialize());
    EXPECT_EQ(model->scaleExprInfo.path, ScaleFile());
    EXPECT_TRUE(model->scaleExprInfo.list.empty());  // no file
    const std::shared_ptr<PrmScaleExpr>& builtIn = model->scaleExprInfo.builtIn;
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->name, QStringLiteral("変換しない"));
    EXPECT_EQ(builtIn->inputSlope, QStringLiteral("1.0"));
    EXPECT_EQ(builtIn->inputIntercept, QStringLiteral("0.0"));
    EXPECT_EQ(builtIn->deletable, 0);
    EXPECT_EQ(builtIn->editable, 0);
    EXPECT_EQ(builtIn->fromRecordedData, 0);
    EXPECT_EQ(builtIn->expression.ToText(), QStringLiteral("y=x"));

    auto byValues = std::make_shared<PrmScaleExpr>();
    byValues->name = QStringLiteral("電圧→温度");
    byValues->unit = QStringLiteral("°C");
    byValues->inputSlope = QStringLiteral("2.5");
    byValues->inputIntercept = QStringLiteral("-10");
    byValues->expression.notation = 1;
    byValues->expression.significantFigures = 6;
    auto byPoints = std::make_shared<PrmScaleExpr>();
    byPoints->name = QStringLiteral("points");
    byPoints->inputMode = 0;
    byPoints->inputX1 = QStringLiteral("4");
    byPoints->inputY1 = QStringLiteral("0");
    byPoints->inputX2 = QStringLiteral("20");
    byPoints->inputY2 = QStringLiteral("100");
    byPoints->deletable = 0;
    for (const auto& e : {byValues, byPoints}) {
        e->fromRecordedData = 1;
        ASSERT_EQ(e->Compute(), 0);
    }
    model->scaleExprInfo.list = {byValues, byPoints};
    ASSERT_EQ(model->SaveScaleExprInfo(), 0);
    model->scaleExprInfo.list.clear();
    EXPECT_EQ(model->ReadScaleExprInfo(), 1);
    ASSERT_EQ(model->scaleExprInfo.list.size(), 2u);
    EXPECT_EQ(*model->scaleExprInfo.list[0], *byValues);
    EXPECT_EQ(*model->scaleExprInfo.list[1], *byPoints);

    // An empty list is a root with its version alone.
    model->scaleExprInfo.list.clear();
    ASSERT_EQ(model->SaveScaleExprInfo(), 0);
    QFile file(ScaleFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<scale_expr_info version=\"0.10\"></scale_expr_info>"));

    // A file that cannot be written answers 1.
    model->scaleExprInfo.path = dataDir.filePath(QStringLiteral("missing/ScaleExprInfo.dat"));
    EXPECT_EQ(model->SaveScaleExprInfo(), 1);
}

TEST_F(StartupFilesTest, ScaleExpressionsAreReadByPosition)
{
    const struct {
        const char* name;
        QByteArray file;
        int count;
    } cases[] = {
        {"three", "<scale_expr_info version=\"0.10\">" + kComplete + kNoNumbers + kOutOfOrder + "</scale_expr_info>", 3},
        {"a third child of another name", "<scale_expr_info version=\"9\">" + kComplete + kNoNumbers + "<other/>"
                                              + kComplete + "</scale_expr_info>", 2},
    };
    model->scaleExprInfo.path = ScaleFile();
    for (const auto& c : cases) {
        Write(ScaleFile(), c.file);
        model->scaleExprInfo.list.assign(5, std::make_shared<PrmScaleExpr>());
        EXPECT_EQ(model->ReadScaleExprInfo(), 1);
        EXPECT_EQ(model->scaleExprInfo.list.size(), std::size_t(c.count)) << c.name;
    }

    Write(ScaleFile(), cases[0].file);
    model->ReadScaleExprInfo();
    const auto& list = model->scaleExprInfo.list;
    EXPECT_EQ(list[0]->fromRecordedData, 1);
    EXPECT_EQ(list[0]->expression.ToText(), QStringLiteral("y=2x+1"));
    EXPECT_EQ(list[0]->expression.significantFigures, 4);
    EXPECT_EQ(list[0]->editable, 0);
    // A misnamed third child is passed over; the rest still reads.
    EXPECT_EQ(list[1]->fromRecordedData, 1);
    EXPECT_EQ(list[1]->expression.ToText(), QStringLiteral("y=3x"));
    EXPECT_EQ(list[1]->expression.significantFigures, 9);
    // Out of order: the fields before the misplaced child, not computed.
    EXPECT_EQ(list[2]->name, QStringLiteral("C"));
    EXPECT_EQ(list[2]->unit, QStringLiteral("mA"));
    EXPECT_EQ(list[2]->inputSlope, QString());
    EXPECT_EQ(list[2]->fromRecordedData, 0);
    EXPECT_EQ(list[2]->expression.ToText(), QStringLiteral("y=x"));

    // A missing file leaves the list.
    QFile::remove(ScaleFile());
    EXPECT_EQ(model->ReadScaleExprInfo(), 1);
    EXPECT_EQ(list.size(), 3u);
}

// A scale-expression file that does not read cleanly gives no expression at all (half a list
// would convert channels with the wrong ones): it is copied beside itself and the user is told,
// once: the empty list replaces it at exit.
TEST_F(StartupFilesTest, ADamagedScaleExpressionFileIsSetAsideAndReportedOnce)
{
    const QByteArray good = ScaleExprFile(kComplete + kOffset);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* code;
    } cases[] = {
        {"cut inside an expression", good.left(good.indexOf("<input_intercept>-3")), "0x000012C0(4800)"},
        {"garbage", QByteArray("\x89\x01\xff garbage <<"), "0x000012C0(4800)"},
        {"empty", QByteArray(), "0xFFFFFFFF(-1)"},
        {"another root", kDeclaration + "<scale_exprs version=\"1\">" + kComplete + "</scale_exprs>", "0xFFFFFFFF(-1)"},
        {"no version", kDeclaration + "<scale_expr_info>" + kComplete + "</scale_expr_info>", "0xFFFFFFFE(-2)"},
        // Well-formed, but larger than any list: not even read.
        {"too large", good + QByteArray(4 << 20, ' '), "0xFFFFFFFD(-3)"},
    };
    WriteInstalledPrm();
    QDir data(dataDir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(ScaleFile(), c.bytes);
        MakeModel();
        box.shown.clear();
        ASSERT_TRUE(model->Initialize());
        EXPECT_TRUE(model->scaleExprInfo.list.empty());
        const QStringList copies = data.entryList({QStringLiteral("ScaleExprInfo.dat.*")}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = data.filePath(copies[0]);
        QFile kept(copy);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == c.bytes);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
        EXPECT_EQ(box.shown[0].text, QStringLiteral("ファイルの読み込みが失敗しました。\r\n") + ScaleFile()
                                         + QStringLiteral("\r\nerror code = ") + QLatin1String(c.code)
                                         + QStringLiteral("\r\n読み込めなかったファイルを '") + copy
                                         + QStringLiteral("' として保存しました。"));

        model->Finalize();
        MakeModel();
        box.shown.clear();
        ASSERT_TRUE(model->Initialize());
        EXPECT_TRUE(box.shown.empty());
        EXPECT_TRUE(model->scaleExprInfo.list.empty());
        QFile::remove(copy);
    }
}

// An instance that changed nothing leaves the file alone: neither its bytes nor its time change.
// A changed list is written at exit.
TEST_F(StartupFilesTest, AScaleExpressionFileIsWrittenAtExitOnlyWhenTheListChanged)
{
    const QByteArray good = ScaleExprFile(kComplete + kOutOfOrder + kOffset);
    Write(ScaleFile(), good);
    const QDateTime written = QDateTime::fromSecsSinceEpoch(1600000000);
    {
        QFile file(ScaleFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    WriteInstalledPrm();
    ASSERT_TRUE(model->Initialize());
    ASSERT_EQ(model->scaleExprInfo.list.size(), 3u);
    EXPECT_EQ(model->scaleExprInfo.list[2]->expression.ToText(), QStringLiteral("y=0.5x-3"));
    model->Finalize();
    QFile file(ScaleFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == good);
    EXPECT_EQ(QFileInfo(ScaleFile()).lastModified(), written);
    file.close();

    MakeModel();
    ASSERT_TRUE(model->Initialize());
    model->scaleExprInfo.list.erase(model->scaleExprInfo.list.begin());
    model->Finalize();
    MakeModel();
    ASSERT_TRUE(model->Initialize());
    ASSERT_EQ(model->scaleExprInfo.list.size(), 2u);
    EXPECT_EQ(model->scaleExprInfo.list[0]->name, QStringLiteral("C"));
    EXPECT_TRUE(box.shown.empty());
}

// Two instances over one data folder: the one that changed nothing exits last and the other's
// deletion stays.
TEST_F(StartupFilesTest, TwoInstancesKeepTheScaleExpressionsOneOfThemChanged)
{
    Write(ScaleFile(), ScaleExprFile(kComplete + kOffset));
    WriteInstalledPrm();
    ASSERT_TRUE(model->Initialize());
    AppModel other;
    ASSERT_TRUE(other.Initialize());

    // The first deletes an expression as the setup dialog does: the list, then the file.
    model->scaleExprInfo.list.pop_back();
    ASSERT_EQ(model->SaveScaleExprInfo(), 0);
    model->Finalize();
    other.Finalize();

    MakeModel();
    ASSERT_TRUE(model->Initialize());
    ASSERT_EQ(model->scaleExprInfo.list.size(), 1u);
    EXPECT_EQ(model->scaleExprInfo.list[0]->name, QStringLiteral("A"));
}

}  // namespace
