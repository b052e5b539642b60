#include "CommandFixture.h"

#include "app/core/AppFileManager.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/FileOpenUI.h"
#include "app/core/McrDisplayCmds.h"
#include "app/core/McrLoadFiles.h"
#include "app/core/RecentFileList.h"
#include "app/core/ResourceDll.h"
#include "app/core/VnException.h"
#include "core/filelib/FileKind.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/edit/Cmd.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using appcoretest::CommandFixture;
using VnGraphFileLib::Result;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TestCmd : public Cmd {
public:
    TestCmd() : Cmd(QStringLiteral("TestCmd")) {}
};

// A save dialog that answers the path (cancelled when it is empty) and the separator, and counts
// how often it was shown.
class ScriptedDialog : public FileOpenUI {
public:
    ScriptedDialog(QString path, int separator, int& shows)
        : FileOpenUI(QStringLiteral("Settings"), QStringLiteral("Scripted")), m_path(std::move(path)),
          m_separator(separator), m_shows(shows)
    {
    }
    int Show(FileUIResult& result) override
    {
        ++m_shows;
        if (m_path.isEmpty())
            return 0;
        result.paths = {m_path};
        result.separator = m_separator;
        return 1;
    }

private:
    QString m_path;
    int m_separator;
    int& m_shows;
};

class AppFileManagerTest : public CommandFixture {
protected:
    AppFileManagerTest()
    {
        files.makeSaveDialog = [this] { return std::make_unique<ScriptedDialog>(answer, separator, shows); };
        files.makeCsvDialog = files.makeSaveDialog;
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    // What the user sees after the failure: one error box with the result's text and the path.
    void ExpectFailureShown(const Result& result, const QString& path)
    {
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, FormatResultMessage(result) + QLatin1Char('\n') + path);
        box.shown.clear();
    }

    QTemporaryDir dir;
    AppFileManager& files = model->fileManager;
    QString answer;  // the dialogs' path; empty: cancelled
    int separator = 0;
    int shows = 0;
};

TEST_F(AppFileManagerTest, SaveAsThenSaveWritesOnlyWhatChanged)
{
    LoadChannels(2);
    const QString path = Path(QStringLiteral("plan.kmf"));
    answer = path;

    // Channels without a document: saving asks for a path.
    const Result first = files.Save();
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(files.docPath, path);
    EXPECT_EQ(files.docKind, AppFileManager::kGraphDocument);
    EXPECT_EQ(files.saved, 1);
    EXPECT_EQ(RecentFileList().GetPaths().value(0), path);
    EXPECT_FALSE(model->IsModified());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("plan.kmf - Varnel Graph"));
    EXPECT_TRUE(panes.calls.contains(QStringLiteral("MergeMemoTabs ") + path));
    EXPECT_EQ(panes.calls.last(), QStringLiteral("RefreshFrame"));
    EXPECT_TRUE(box.shown.empty());

    // Without changes nothing is written.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(files.Save().code, 0);
    EXPECT_FALSE(QFile::exists(path));

    // A change is saved in place, without a dialog.
    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    ASSERT_TRUE(model->IsModified());
    EXPECT_EQ(files.Save().code, 0);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(model->IsModified());
}

TEST_F(AppFileManagerTest, ARecordedDataDocumentIsSavedAs)
{
    LoadChannels(1);
    files.docPath = QStringLiteral("/data/logger.kmp");
    files.docKind = int(VnGraphFileLib::FileKindKmp);
    answer = Path(QStringLiteral("copy.kmf"));
    EXPECT_EQ(files.Save().code, 0);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(files.docPath, answer);
    EXPECT_EQ(files.docKind, AppFileManager::kGraphDocument);
}

TEST_F(AppFileManagerTest, CancelledDialogsChangeNothing)
{
    LoadChannels(1);
    files.docPath = QStringLiteral("/data/logger.kmp");
    files.docKind = int(VnGraphFileLib::FileKindKmp);
    EXPECT_EQ(files.SaveAs().code, AppFileManager::kCancelled);
    EXPECT_EQ(files.Save().code, AppFileManager::kCancelled);
    EXPECT_EQ(files.ExportCsvWithDialog().code, AppFileManager::kCancelled);
    EXPECT_EQ(shows, 3);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(files.docPath, QStringLiteral("/data/logger.kmp"));
    EXPECT_TRUE(RecentFileList().GetPaths().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A save that fails leaves the previous file, the document and the history as they were, and
// says why and where.
TEST_F(AppFileManagerTest, FailedSavesLoseNothing)
{
    LoadChannels(2);
    const QString kept = Path(QStringLiteral("kept.kmf"));
    ASSERT_EQ(files.SaveKmf(kept).code, 0);
    const QByteArray previous = ReadAll(kept);
    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    const auto cleanMark = model->history.GetCleanMark();

    // A folder that cannot be written: a plain file stands where the folder should be.
    QFile blocker(Path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    answer = Path(QStringLiteral("blocker/new.kmf"));
    const Result saveAs = files.SaveAs();
    EXPECT_EQ(saveAs.code, 50);
    ExpectFailureShown(saveAs, answer);

    // The document itself cannot be written: a memo too long for the document.
    panes.memo = QString(40000, u'あ');
    const Result save = files.Save();
    EXPECT_EQ(save.code, 51);
    ExpectFailureShown(save, kept);

    EXPECT_EQ(ReadAll(kept), previous);
    EXPECT_EQ(files.docPath, kept);
    EXPECT_TRUE(model->IsModified());
    EXPECT_EQ(model->history.GetCleanMark(), cleanMark);
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList{kept});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"blocker", "kept.kmf"}));
}

// A graph document opened into an empty application showing Celsius. Saved while Fahrenheit was
// shown: kept in Celsius its temperature axis reads the unit kept; switched, the document comes as
// saved. Saved in Celsius, it comes as saved without a question, also with a unit text the user
// typed on the temperature axis that reads as the other unit.
TEST_F(AppFileManagerTest, ADocumentOfTheOtherUnitOpensInTheUnitChosen)
{
    // Y axes are numbered from 20 (left) and 30 (right).
    const auto yAxes = [this] { return Describe().filter(QRegularExpression("^axis [23]\\d ")); };
    struct Row {
        const char* name;
        int savedUnit;      // shown at the save
        QString typedUnit;  // the temperature axis's unit text the user typed; empty: none typed
        bool switchUnit;    // the answer to the question, which only the other unit asks
        int unit;
        QString axisUnit;
    };
    const Row rows[] = {{"kept", 14, {}, false, 13, "°C"},
                        {"switched", 14, {}, true, 14, "°F"},
                        {"saved in the unit shown, labelled as the other", 13, "°F", false, 13, "°F"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto empty = [this] {
            model->Reset();
            graph->Clear();
            model->layoutInfo->viewTemperatureUnit = 13;
        };
        empty();
        Load({MakeMinutes("t", 13, 0, 10), MakeMinutes("h", 208, 0, 10)});
        if (row.savedUnit != 13)
            model->ExecuteCmd(true, std::make_shared<McrViewTemperatureUnit>(row.savedUnit));
        const std::shared_ptr<vngGraph::Axis> temperature = model->channels[0]->GetAxisY();
        if (!row.typedUnit.isEmpty())
            model->ExecuteCmd(true, vngGraph::AxisStuff::CreateAxisCmdSetUnitText(row.typedUnit, temperature));
        ZoomWithCursors(temperature);
        const QStringList saved = yAxes();
        answer = Path(QStringLiteral("saved.kmf"));
        ASSERT_EQ(files.Save().code, 0);

        empty();
        box.shown.clear();
        box.answer = row.switchUnit;
        ASSERT_EQ(files.LoadFiles({answer}).at(0).result.code, 0);
        if (row.savedUnit != 13) {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text, answer + QLatin1Char('\n') + LoadResString(2395));
        } else {
            EXPECT_TRUE(box.shown.empty());
        }
        ASSERT_EQ(model->channels.size(), 2u);
        EXPECT_EQ(model->channels[0]->GetViewUnit(), row.unit);
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(model->channels[0]->GetAxisY()), row.axisUnit);
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(model->channels[1]->GetAxisY()), "%");
        EXPECT_EQ(model->history.GetCount(), 1u);  // the load alone
        if (row.unit == row.savedUnit) {
            EXPECT_EQ(yAxes(), saved);
        }
    }
}

TEST_F(AppFileManagerTest, CsvExportFollowsTheDataTableAndTheChosenSeparator)
{
    LoadChannels(1);
    model->dataTable.newestFirst = true;
    answer = Path(QStringLiteral("out.csv"));
    separator = 1;
    ASSERT_EQ(files.ExportCsvWithDialog().code, 0);
    const QList<QByteArray> lines = ReadAll(answer).split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].contains("\"\t\""));
    // Newest first: the data lines' values run down from the last sample.
    EXPECT_TRUE(lines[3].endsWith("\"9.0\"\r")) << lines[3].constData();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(files.docPath.isEmpty());  // an export is no document

    answer = Path(QStringLiteral("missing/out.csv"));
    const Result failed = files.ExportCsvWithDialog();
    EXPECT_EQ(failed.code, 50);
    ExpectFailureShown(failed, answer);
}

TEST_F(AppFileManagerTest, RecentFileListKeepsEightNewestOnTop)
{
    RecentFileList recent;
    for (int i = 0; i < 10; ++i)
        recent.Add(QStringLiteral("/d/f%1.kmx").arg(i));
    recent.Add(QStringLiteral("/d/f5.kmx"));  // listed already: moves to the top
    recent.Add(QString());
    EXPECT_EQ(RecentFileList().GetPaths(),
              QStringList({"/d/f5.kmx", "/d/f9.kmx", "/d/f8.kmx", "/d/f7.kmx", "/d/f6.kmx", "/d/f4.kmx",
                           "/d/f3.kmx", "/d/f2.kmx"}));
}

// The load dialog as the file manager sees it: busy for a few pump passes, then the scripted
// outcome. `onBusy` runs while the load is busy.
class FakeLoadDialog : public ILoadFilesDialog {
public:
    void Start(const std::vector<QString>& paths) override { started = paths; }
    bool IsBusy() const override
    {
        if (onBusy)
            onBusy();
        return --busyPasses >= 0;
    }
    std::shared_ptr<McrLoadFiles> GetMcrLoadFiles() const override { return command; }
    std::vector<FileLoadResult> GetResults() const override { return results; }

    std::vector<QString> started;
    mutable int busyPasses = 3;
    std::function<void()> onBusy;
    std::shared_ptr<McrLoadFiles> command;
    std::vector<FileLoadResult> results;
};

class LoadFilesTest : public AppFileManagerTest {
protected:
    LoadFilesTest()
    {
        files.makeLoadDialog = [this] {
            ++made;
            auto dialog = std::make_unique<FakeLoadDialog>();
            dialog->command = command;
            dialog->results = results;
            dialog->onBusy = onBusy;
            return dialog;
        };
    }

    // The results of the paths; those in `failed` failed.
    void Outcome(const QStringList& paths, const QStringList& failed = {})
    {
        results.clear();
        for (const QString& path : paths)
            results.push_back({path, failed.contains(path) ? Result(52, 1, "x") : Result()});
    }

    int made = 0;
    std::shared_ptr<McrLoadFiles> command;
    std::vector<FileLoadResult> results;
    std::function<void()> onBusy;
};

TEST_F(LoadFilesTest, FiveFilesTheSecondDamaged)
{
    RecentFileList().Add(QStringLiteral("/old/older.kmx"));
    McrLoadFiles::Prm prm;
    prm.firstFileChannels = {MakeMinutes("a", 13, 0, 10)};
    command = std::make_shared<McrLoadFiles>(prm);
    const QStringList paths{"/d/1.kmx", "/d/2.kmx", "/d/3.kmp", "/d/4.kmx", "/d/5.kmf"};
    Outcome(paths, {"/d/2.kmx"});
    const std::size_t before = model->history.GetCount();

    const auto got = files.LoadFiles({paths.begin(), paths.end()});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1].result.code, 52);
    EXPECT_EQ(model->history.GetCount(), before + 1);  // one undo step
    EXPECT_EQ(ChannelNames(), QStringList{"L a"});
    EXPECT_EQ(RecentFileList().GetPaths(),
              QStringList({"/d/5.kmf", "/d/4.kmx", "/d/3.kmp", "/d/1.kmx", "/old/older.kmx"}));
    EXPECT_EQ(files.docPath, QStringLiteral("/d/1.kmx"));
    EXPECT_EQ(files.docKind, int(VnGraphFileLib::FileKindKmx));
    EXPECT_FALSE(files.IsLoading());

    // A later load keeps the document.
    command.reset();
    Outcome({"/d/6.kmf"});
    files.LoadFiles({QStringLiteral("/d/6.kmf")});
    EXPECT_EQ(files.docPath, QStringLiteral("/d/1.kmx"));
    EXPECT_EQ(RecentFileList().GetPaths().value(0), QStringLiteral("/d/6.kmf"));
}

TEST_F(LoadFilesTest, RecentOrderOfTwoAndOfMoreThanTheListHolds)
{
    Outcome({"/d/a.kmx", "/d/b.kmx"});
    files.LoadFiles({"/d/a.kmx", "/d/b.kmx"});
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList({"/d/a.kmx", "/d/b.kmx"}));

    QStringList many;
    for (int i = 0; i < 10; ++i)
        many << QStringLiteral("/m/%1.kmx").arg(i);
    Outcome(many, {"/m/9.kmx"});
    files.LoadFiles({many.begin(), many.end()});
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList({"/m/8.kmx", "/m/7.kmx", "/m/6.kmx", "/m/5.kmx", "/m/4.kmx",
                                                        "/m/3.kmx", "/m/2.kmx", "/m/1.kmx"}));
}

TEST_F(LoadFilesTest, NothingLoadedChangesNothing)
{
    Outcome({"/d/bad.kmx"}, {"/d/bad.kmx"});
    const auto got = files.LoadFiles({QStringLiteral("/d/bad.kmx")});
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(files.docPath.isEmpty());
    EXPECT_TRUE(RecentFileList().GetPaths().isEmpty());
    EXPECT_EQ(model->history.GetCount(), 0u);
}

TEST_F(LoadFilesTest, AnOpenWhileALoadRunsIsRefused)
{
    Outcome({"/d/a.kmx"});
    std::vector<FileLoadResult> nested{{"not called", Result()}};
    bool loadingSeen = false;
    onBusy = [&] {
        loadingSeen = files.IsLoading();
        nested = files.LoadFiles({QStringLiteral("/d/other.kmx")});
    };
    EXPECT_EQ(files.LoadFiles({QStringLiteral("/d/a.kmx")}).size(), 1u);
    EXPECT_TRUE(loadingSeen);
    EXPECT_TRUE(nested.empty());
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(files.IsLoading());
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList{"/d/a.kmx"});
}

TEST_F(LoadFilesTest, WithoutALoadDialogTheLoadIsASeriousError)
{
    files.makeLoadDialog = [] { return std::unique_ptr<ILoadFilesDialog>(); };
    try {
        files.LoadFiles({QStringLiteral("/d/a.kmx")});
        FAIL() << "no error";
    } catch (const VnSeriousError& error) {
        EXPECT_EQ(error.code, 999);
    }
    EXPECT_FALSE(files.IsLoading());
}

}  // namespace
