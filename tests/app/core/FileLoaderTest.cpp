#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppDefValCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/DlgLoadFiles.h"
#include "app/core/FileKmf.h"
#include "app/core/FileLoader.h"
#include "app/core/McrLoadFiles.h"
#include "app/core/ResourceDll.h"
#include "core/base/XmlElement.h"
#include "core/filelib/KmxFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <mutex>
#include <stdexcept>

namespace appcoretest {
namespace {

// Records every call; may cancel the load when a file begins, or throw when a file announces
// its channels.
class FakeCallbacks : public FileLoader::Callbacks {
public:
    int IsNothingLoaded() override { return nothingLoaded; }
    int GetViewTemperatureUnit() override { return 13; }
    void OnBeginFile(const QString& path) override
    {
        Log(QStringLiteral("begin ") + QFileInfo(path).fileName());
        if (loader != nullptr && ++begun == cancelAt)
            loader->GetPrm().cancel.store(1);
    }
    void OnEndFiles() override { Log(QStringLiteral("end")); }
    void OnAddSteps(int count) override
    {
        if (count == throwAtSteps)
            throw std::runtime_error("reader failed");
        Log(QStringLiteral("steps %1").arg(count));
    }
    void OnStepDone() override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ++stepsDone;
    }
    void AskTemperatureUnit(const QString& path, int celsius) override
    {
        Log(QStringLiteral("ask %1 %2").arg(QFileInfo(path).fileName()).arg(celsius));
    }

    void Log(const QString& line)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        calls << line;
    }

    int nothingLoaded = 1;
    FileLoader* loader = nullptr;
    int cancelAt = 0;  // 1-based file that cancels when it begins; 0 never
    int throwAtSteps = -1;
    int begun = 0;
    std::mutex mutex;
    QStringList calls;
    int stepsDone = 0;
};

// Hands the channel to a shared log with its index in the style list.
class LoggingStyle : public AppDefValCh {
public:
    LoggingStyle(int index, std::shared_ptr<std::vector<std::pair<int, const vngGraph::GCh*>>> log)
        : m_index(index), m_log(std::move(log))
    {
    }
    void ApplyTo(vngGraph::GCh& channel) const override { m_log->push_back({m_index, &channel}); }

private:
    int m_index;
    std::shared_ptr<std::vector<std::pair<int, const vngGraph::GCh*>>> m_log;
};

class FileLoaderTest : public CommandFixture {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // A .kmx file of `channels` Celsius channels named "<name>-<j>".
    QString WriteKmx(const QString& name, int channels)
    {
        KmxFixtures::Doc doc;
        doc.chs.clear();
        for (int j = 0; j < channels; ++j)
            doc.chs.push_back(KmxFixtures::Ch()
                                  .Set("num", std::to_string(j + 1))
                                  .Set("name", QStringLiteral("%1-%2").arg(name).arg(j).toStdString()));
        return WriteBytes(name + QStringLiteral(".kmx"), QByteArray::fromStdString(doc.Xml()));
    }

    QString WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A graph document of `channels` channels "<name>-<j>", with the unit byte and the memo;
    // `refusedState` names the graph-state tree so that the graph refuses it. The application is
    // empty again afterwards.
    QString WriteKmf(const QString& name, int channels, std::uint8_t unit, const QString& memo = QString(),
                     bool refusedState = false)
    {
        std::vector<std::shared_ptr<AppCh>> made;
        for (int j = 0; j < channels; ++j)
            made.push_back(MakeMinutes(QStringLiteral("%1-%2").arg(name).arg(j), 13, 1600000000000, 5));
        if (!made.empty())
            Load(made);
        FileKmf kmf;
        EXPECT_EQ(BuildFileKmfFromApp(kmf).code, 0);
        kmf.header.SetTemperatureUnit(unit);
        kmf.memo.text = memo;
        if (refusedState)
            kmf.graphState.tree->name = QStringLiteral("NoGraph");
        const QString path = Path(name + QStringLiteral(".kmf"));
        EXPECT_EQ(kmf.SaveFile(path).code, 0);
        model->Reset();
        return path;
    }

    // Channel names of the loader's sorted infos (the word written by WriteKmx or WriteKmf).
    static QStringList Names(const FileLoader::Prm& prm)
    {
        QStringList names;
        for (const auto& info : prm.channelInfos)
            names << info->channel->GetName().split(QLatin1Char(' ')).filter(QStringLiteral("-")).join(QLatin1Char(' '));
        return names;
    }

    static std::vector<int> Codes(const FileLoader::Prm& prm)
    {
        std::vector<int> codes;
        for (const auto& result : prm.results)
            codes.push_back(result.code);
        return codes;
    }

    QTemporaryDir dir;
};

// Every kind of file in one load, some failing: results in file order, the failed files give
// nothing, channels sorted by (file, channel), styles handed out in that order, one command.
TEST_F(FileLoaderTest, MixedLoadKeepsFileOrderAndDropsWhatFailedFilesGave)
{
    auto styleLog = std::make_shared<std::vector<std::pair<int, const vngGraph::GCh*>>>();
    model->chStyles.clear();
    for (int i = 0; i < 3; ++i)
        model->chStyles.push_back(std::make_shared<LoggingStyle>(i, styleLog));
    model->nextChStyle = 0;

    // The first document's graph state is refused; it fails after its channels were scheduled.
    const std::vector<QString> files{
        WriteKmf(QStringLiteral("refused"), 2, FileKmfFileHeader::kNoUnit, QStringLiteral("lost"), true),
        WriteKmx(QStringLiteral("a"), 4),
        WriteBytes(QStringLiteral("damaged.kmx"), "<?xml version=\"1.0\"?><file format=\"recorded"),
        WriteKmf(QStringLiteral("doc"), 3, FileKmfFileHeader::kFahrenheit, QStringLiteral("メモ")),
        WriteBytes(QStringLiteral("unknown.xyz"), "data"),
        WriteKmx(QStringLiteral("thrower"), 5),
        WriteBytes(QStringLiteral("cut.kmf"), QByteArray("KMF\x06", 4)),
        WriteKmx(QStringLiteral("b"), 2),
    };
    ASSERT_EQ(model->isEmpty, 1);

    FileLoader loader;
    auto callbacks = std::make_shared<FakeCallbacks>();
    callbacks->throwAtSteps = 5;  // "thrower": its reading ends in an exception
    loader.Load(files, callbacks);
    const FileLoader::Prm& prm = loader.GetPrm();

    const std::vector<int> codes = Codes(prm);
    ASSERT_EQ(codes.size(), files.size());
    for (const std::size_t failed : {0u, 2u, 4u, 5u, 6u})
        EXPECT_NE(codes[failed], 0) << failed;
    for (const std::size_t loaded : {1u, 3u, 7u})
        EXPECT_EQ(codes[loaded], 0) << loaded;
    EXPECT_EQ(prm.results[5].where, "FileLoader::LoadRecordedFile");

    EXPECT_EQ(Names(prm), (QStringList{"a-0", "a-1", "a-2", "a-3", "doc-0", "doc-1", "doc-2", "b-0", "b-1"}));
    ASSERT_EQ(styleLog->size(), 9u);
    for (std::size_t i = 0; i < styleLog->size(); ++i) {
        EXPECT_EQ((*styleLog)[i].first, int(i % 3));
        EXPECT_EQ((*styleLog)[i].second, prm.channelInfos[i]->channel.get());
    }
    // The data file came first: the document asks nothing and gives no graph state.
    EXPECT_FALSE(prm.documentUnit);
    EXPECT_FALSE(prm.graphState);
    ASSERT_EQ(prm.memos.size(), 1u);
    EXPECT_EQ(prm.memos[0].first, files[3]);
    EXPECT_EQ(prm.memos[0].second, QStringLiteral("メモ"));
    EXPECT_FALSE(callbacks->calls.join(' ').contains(QStringLiteral("ask")));
    EXPECT_EQ(callbacks->calls.count(QStringLiteral("end")), 1);
    EXPECT_EQ(callbacks->calls.last(), QStringLiteral("end"));
    // Steps of the refused document's two channels are counted too.
    EXPECT_EQ(callbacks->stepsDone, 2 + 4 + 3 + 2);

    const auto command = DlgLoadFiles::BuildMcrLoadFiles(prm);
    ASSERT_TRUE(command);
    const McrLoadFiles::Prm& record = command->GetPrm();
    // The first file that loaded is the first file: "a".
    EXPECT_EQ(record.firstFileChannels.size(), 4u);
    EXPECT_EQ(record.otherChannels.size(), 5u);
    EXPECT_EQ(record.loadedFileCount, 3);
    EXPECT_EQ(record.memos.size(), 1u);
    EXPECT_EQ(record.addToDataTable, model->layoutInfo->addChWithList);
}

// Which graph document of a load gives the unit question, the document unit and the graph state.
TEST_F(FileLoaderTest, OnlyTheFirstLoadedDocumentIntoAnEmptyApplicationGivesUnitAndGraph)
{
    struct Case {
        const char* name;
        std::vector<QString> files;
        int nothingLoaded;
        QString ask;    // the question asked, empty for none
        int unit;       // -1 no document unit
        bool graph;
    };
    const QString fahrenheit = WriteKmf(QStringLiteral("f"), 1, FileKmfFileHeader::kFahrenheit);
    const QString celsius = WriteKmf(QStringLiteral("c"), 1, FileKmfFileHeader::kCelsius);
    const QString noUnit = WriteKmf(QStringLiteral("n"), 1, FileKmfFileHeader::kNoUnit);
    const QString data = WriteKmx(QStringLiteral("d"), 1);
    const QString broken = WriteBytes(QStringLiteral("x.kmf"), "KMF");
    const std::vector<Case> cases{
        {"first document", {fahrenheit, celsius}, 1, "ask f.kmf 0", 0, true},
        {"celsius", {celsius}, 1, "ask c.kmf 1", 1, true},
        {"after a data file", {data, fahrenheit}, 1, "", -1, false},
        {"after a failed document", {broken, celsius}, 1, "ask c.kmf 1", 1, true},
        {"unit byte 0", {noUnit}, 1, "", -1, true},
        {"application not empty", {fahrenheit}, 0, "", -1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FileLoader loader;
        auto callbacks = std::make_shared<FakeCallbacks>();
        callbacks->nothingLoaded = test.nothingLoaded;
        loader.Load(test.files, callbacks);
        const FileLoader::Prm& prm = loader.GetPrm();
        QStringList asks = callbacks->calls.filter(QStringLiteral("ask"));
        EXPECT_EQ(asks, test.ask.isEmpty() ? QStringList() : QStringList{test.ask});
        EXPECT_EQ(prm.documentUnit ? *prm.documentUnit : -1, test.unit);
        EXPECT_EQ(bool(prm.graphState), test.graph);
        EXPECT_EQ(prm.channelInfos.size(), test.files.size() - (test.files.front() == broken ? 1 : 0));
    }
}

// The document whose graph state is refused keeps nothing, not even its unit.
TEST_F(FileLoaderTest, RefusedGraphStateFailsTheDocumentWithItsUnit)
{
    const QString refused = WriteKmf(QStringLiteral("r"), 2, FileKmfFileHeader::kFahrenheit, QStringLiteral("m"), true);
    FileLoader loader;
    auto callbacks = std::make_shared<FakeCallbacks>();
    loader.Load({refused}, callbacks);
    const FileLoader::Prm& prm = loader.GetPrm();
    ASSERT_EQ(Codes(prm), std::vector<int>{52});
    EXPECT_EQ(prm.results[0].where, "FileLoader::LoadKmf");
    EXPECT_TRUE(prm.channelInfos.empty());
    EXPECT_TRUE(prm.memos.empty());
    EXPECT_FALSE(prm.documentUnit);
    EXPECT_FALSE(prm.graphState);
    EXPECT_FALSE(DlgLoadFiles::BuildMcrLoadFiles(prm));
}

TEST_F(FileLoaderTest, CancelKeepsTheFilesProcessed)
{
    std::vector<QString> files;
    for (int i = 0; i < 5; ++i)
        files.push_back(WriteKmx(QStringLiteral("f%1").arg(i), 2));
    FileLoader loader;
    auto callbacks = std::make_shared<FakeCallbacks>();
    callbacks->loader = &loader;
    callbacks->cancelAt = 2;
    loader.Load(files, callbacks);
    const FileLoader::Prm& prm = loader.GetPrm();
    EXPECT_EQ(Codes(prm), (std::vector<int>{0, 0}));
    EXPECT_EQ(Names(prm), (QStringList{"f0-0", "f0-1", "f1-0", "f1-1"}));
    EXPECT_EQ(callbacks->calls, (QStringList{"begin f0.kmx", "steps 2", "begin f1.kmx", "steps 2", "end"}));
    const auto command = DlgLoadFiles::BuildMcrLoadFiles(prm);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetPrm().loadedFileCount, 2);
}

// Loads without channels: an empty list, a file without channels and the empty graph document,
// which alone still makes a command, and only into an empty application.
TEST_F(FileLoaderTest, LoadsWithoutChannels)
{
    const QString emptyDocument = WriteKmf(QStringLiteral("empty"), 0, FileKmfFileHeader::kCelsius);
    const QString noChannels = WriteKmx(QStringLiteral("none"), 0);
    const QString broken = WriteBytes(QStringLiteral("broken.kmf"), "KMF");
    struct Case {
        const char* name;
        std::vector<QString> files;
        int isEmpty;
        std::vector<int> codes;
        bool command;
    };
    const std::vector<Case> cases{
        {"empty list", {}, 1, {}, false},
        {"empty document", {emptyDocument}, 1, {0}, true},
        {"empty document, application not empty", {emptyDocument}, 0, {0}, false},
        {"two empty documents", {emptyDocument, emptyDocument}, 1, {0, 0}, false},
        {"damaged document", {broken}, 1, {52}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        model->isEmpty = test.isEmpty;
        FileLoader loader;
        auto callbacks = std::make_shared<FakeCallbacks>();
        callbacks->nothingLoaded = test.isEmpty;
        loader.Load(test.files, callbacks);
        EXPECT_EQ(Codes(loader.GetPrm()), test.codes);
        EXPECT_EQ(callbacks->calls.count(QStringLiteral("end")), 1);
        EXPECT_TRUE(callbacks->calls.filter(QStringLiteral("steps")).isEmpty());
        const auto command = DlgLoadFiles::BuildMcrLoadFiles(loader.GetPrm());
        EXPECT_EQ(bool(command), test.command);
        if (command) {
            EXPECT_TRUE(command->GetPrm().graphState);
            ASSERT_TRUE(command->GetPrm().documentUnit);
            EXPECT_EQ(*command->GetPrm().documentUnit, 1);
        }
    }

    FileLoader loader;
    auto callbacks = std::make_shared<FakeCallbacks>();
    loader.Load({noChannels}, callbacks);
    EXPECT_EQ(Codes(loader.GetPrm()), std::vector<int>{0});
    EXPECT_EQ(callbacks->stepsDone, 0);
}

}  // namespace
}  // namespace appcoretest

#include "app/core/AppFileManager.h"
#include "app/core/AppFormat.h"
#include "app/core/DlgLoadFiles.h"
#include "app/core/RecentFileList.h"
#include "core/filelib/FileKind.h"
#include "core/io/WaitWithMessagePump.h"
#include "support/Deadline.h"
#include "support/Pictures.h"
#include "support/UserInput.h"
#include "support/Watchdog.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <oneapi/tbb/global_control.h>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <optional>

namespace appcoretest {
namespace {

// A FIFO named like a data file or a graph document is refused as a file of no known kind without
// an open, which would wait for a writer for good; the file after it loads.
TEST_F(FileLoaderTest, AFifoIsRefusedWithoutAnOpen)
{
    std::vector<QString> files;
    for (const QString& name : {QStringLiteral("pipe.kmx"), QStringLiteral("pipe.kmf")}) {
        files.push_back(Path(name));
        ASSERT_EQ(mkfifo(QFile::encodeName(files.back()).constData(), 0600), 0);
    }
    files.push_back(WriteKmx(QStringLiteral("a"), 1));
    const Watchdog watchdog("a load of FIFOs");
    FileLoader loader;
    loader.Load(files, std::make_shared<FakeCallbacks>());
    const FileLoader::Prm& prm = loader.GetPrm();
    EXPECT_EQ(Codes(prm), (std::vector<int>{53, 53, 0}));
    for (std::size_t i = 0; i < 2 && i < prm.results.size(); ++i)
        EXPECT_EQ(FormatResultMessage(prm.results[i]), QStringLiteral("未対応のファイルです。(0)"));
    EXPECT_EQ(Names(prm), QStringList{QStringLiteral("a-0")});
}

// The real dialog over a main window, its loader waiting at the start of one file (after the
// dialog has been told of it) until Release: a file that takes as long to read as the test wants.
// The wait ends by the deadline, so a test stopped by a failed assertion still ends.
class HeldLoadDialog : public DlgLoadFiles {
public:
    HeldLoadDialog(QWidget* parent, ErrorList showErrors, QString held)
        : DlgLoadFiles(parent, std::move(showErrors)), m_hold(std::make_shared<Hold>())
    {
        m_hold->path = std::move(held);
    }
    // Lets the load go on before the dialog waits for its end.
    ~HeldLoadDialog() override { Release(); }

    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_hold->mutex);
            m_hold->released = true;
        }
        m_hold->wake.notify_all();
    }

protected:
    std::shared_ptr<Callbacks> MakeCallbacks() override { return std::make_shared<HeldCallbacks>(this, m_hold); }

private:
    // Shared with the loader's thread, which may still leave its wait while the dialog goes.
    struct Hold {
        QString path;
        std::mutex mutex;
        std::condition_variable wake;
        bool released = false;
    };
    class HeldCallbacks : public Callbacks {
    public:
        HeldCallbacks(DlgLoadFiles* dialog, std::shared_ptr<Hold> hold) : Callbacks(dialog), m_hold(std::move(hold)) {}
        void OnBeginFile(const QString& path) override
        {
            Callbacks::OnBeginFile(path);
            if (path != m_hold->path)
                return;
            std::unique_lock<std::mutex> lock(m_hold->mutex);
            m_hold->wake.wait_for(lock, std::chrono::milliseconds(kDeadlineMs), [this] { return m_hold->released; });
        }

    private:
        std::shared_ptr<Hold> m_hold;
    };
    std::shared_ptr<Hold> m_hold;
};

// The real dialog and loader offscreen over a main window. Tests that hold a file take their
// dialog from MakeDialog, so that one stopped by a failed assertion still ends its load.
class DlgLoadFilesTest : public FileLoaderTest {
protected:
    DlgLoadFilesTest() { model->layoutInfo->viewTemperatureUnit = 13; }
    ~DlgLoadFilesTest() override
    {
        if (dialog && dialog->IsBusy())
            dialog->GetCancel().click();
        if (dialog)
            dialog->Release();
        EXPECT_TRUE(PumpUntil([this] { return !dialog || !dialog->IsBusy(); })) << "the load still runs";
    }

    // The dialog, its loader held at the file `held`.
    HeldLoadDialog& MakeDialog(const QString& held)
    {
        dialog.emplace(&mainWindow, recordErrors, held);
        return *dialog;
    }
    // Pumps as the program does until `done`; false at the deadline.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(kDeadlineMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            WaitWithMessagePump(1);
        }
        return true;
    }
    // Until the load has ended, and once more for what its end posted.
    static bool WaitWhileBusy(DlgLoadFiles& dialog)
    {
        const bool ended = PumpUntil([&dialog] { return !dialog.IsBusy(); });
        WaitWithMessagePump(1);
        return ended;
    }

    QWidget mainWindow;
    std::vector<std::vector<FileLoadResult>> errorLists;
    DlgLoadFiles::ErrorList recordErrors = [this](const std::vector<FileLoadResult>& failures) {
        errorLists.push_back(failures);
    };
    std::optional<HeldLoadDialog> dialog;
};

TEST(DlgLoadFilesBar, PositionAndShortName)
{
    // Two files of 4 and 3 channels, each file's conversions ending before the next one starts.
    struct Step {
        int current, done, total, position;
    };
    const std::vector<Step> steps{{-1, 0, 0, 0},  {0, 0, 4, 0},   {0, 1, 4, 12}, {0, 2, 4, 25},
                                  {0, 3, 4, 37},  {0, 4, 4, 50},  {1, 4, 4, 100}, {1, 5, 7, 71},
                                  {1, 6, 7, 85},  {1, 7, 7, 100}, {2, 7, 7, 100}};
    for (const Step& step : steps)
        EXPECT_EQ(DlgLoadFiles::BarPosition(step.current, 2, step.done, step.total), step.position)
            << step.current << " " << step.done << "/" << step.total;
    EXPECT_EQ(DlgLoadFiles::BarPosition(0, 0, 0, 0), 0);

    const QString sixty = QStringLiteral("/data/") + QString(50, QLatin1Char('x')) + QStringLiteral(".kmx");
    ASSERT_EQ(sixty.size(), 60);
    EXPECT_EQ(DlgLoadFiles::ShortName(sixty), sixty);
    const QString sixtyOne = QStringLiteral("/") + sixty;
    EXPECT_EQ(DlgLoadFiles::ShortName(sixtyOne), QStringLiteral("//d...") + sixtyOne.right(50));
}

TEST_F(DlgLoadFilesTest, QuickLoadNeverShowsAndBuildsTheCommand)
{
    const std::vector<QString> files{WriteKmx(QStringLiteral("a"), 2), WriteKmx(QStringLiteral("b"), 1)};
    DlgLoadFiles dialog(&mainWindow, recordErrors);
    EXPECT_EQ(dialog.GetShowTimer().interval(), DlgLoadFiles::kShowDelayMs);
    EXPECT_TRUE(dialog.GetShowTimer().isSingleShot());
    // However slow the machine, the load ends before this delay; its end must stop the timer.
    dialog.GetShowTimer().setInterval(std::chrono::hours(1));
    bool shown = false;
    dialog.Start(files);
    EXPECT_TRUE(dialog.GetShowTimer().isActive());
    ASSERT_TRUE(PumpUntil([&] {
        shown = shown || dialog.isVisible();
        return !dialog.IsBusy();
    }));
    WaitWithMessagePump(1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(dialog.GetShowTimer().isActive());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Varnel Graph"));
    EXPECT_EQ(dialog.GetProgress().value(), 100);
    EXPECT_EQ(dialog.GetText().text(), DlgLoadFiles::ShortName(files[1]));
    ASSERT_TRUE(dialog.GetMcrLoadFiles());
    EXPECT_EQ(dialog.GetMcrLoadFiles()->GetPrm().firstFileChannels.size(), 2u);
    EXPECT_EQ(dialog.GetMcrLoadFiles()->GetPrm().otherChannels.size(), 1u);
    EXPECT_EQ(dialog.GetResults().size(), 2u);
    EXPECT_TRUE(errorLists.empty());
}

// With the pool limited to one thread (a one-core machine) no worker would pick up a task that
// only the user-interface thread could join: the load must still run.
TEST_F(DlgLoadFilesTest, LoadRunsWhenThePoolHasNoWorkerThread)
{
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    DlgLoadFiles dialog(&mainWindow, recordErrors);
    dialog.Start({WriteKmx(QStringLiteral("a"), 2)});
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsBusy(); }));
    ASSERT_TRUE(dialog.GetMcrLoadFiles());
    EXPECT_EQ(dialog.GetMcrLoadFiles()->GetPrm().firstFileChannels.size(), 2u);
}

// A slow first file that fails: the dialog shows after 500 ms, window-modal; the document after it
// asks its unit question while the dialog shows; the failure is listed after the load.
TEST_F(DlgLoadFilesTest, SlowLoadShowsTheDialogAndTheQuestionIsAnswerable)
{
    const QString slow = WriteBytes(QStringLiteral("slow.kmx"), "not a recorded-data file");
    const QString document = WriteKmf(QStringLiteral("f"), 2, FileKmfFileHeader::kFahrenheit);
    box.answer = true;
    HeldLoadDialog& dialog = MakeDialog(slow);
    // The load waits at the slow file until Release, so only the clock decides when the dialog
    // shows.
    QElapsedTimer clock;
    clock.start();
    dialog.Start({slow, document});
    ASSERT_TRUE(PumpUntil([&] { return dialog.isVisible(); }));
    EXPECT_GE(clock.elapsed(), DlgLoadFiles::kShowDelayMs);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(dialog.GetText().text(), DlgLoadFiles::ShortName(slow));
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("DlgLoadFiles-slow.png"));

    dialog.Release();
    ASSERT_TRUE(WaitWhileBusy(dialog));
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, document + QLatin1Char('\n') + LoadResString(2395));
    EXPECT_EQ(model->layoutInfo->viewTemperatureUnit, 14);
    ASSERT_EQ(errorLists.size(), 1u);
    ASSERT_EQ(errorLists[0].size(), 1u);
    EXPECT_EQ(errorLists[0][0].path, slow);
    ASSERT_TRUE(dialog.GetMcrLoadFiles());
    // Behind the failed file the document is the load's first file.
    ASSERT_EQ(dialog.GetMcrLoadFiles()->GetPrm().firstFileChannels.size(), 2u);
    EXPECT_TRUE(dialog.GetMcrLoadFiles()->GetPrm().otherChannels.empty());
    // The document's channels come in the unit the question chose.
    for (const auto& channel : dialog.GetMcrLoadFiles()->GetPrm().firstFileChannels)
        EXPECT_EQ(channel->GetViewUnit(), 14);
    ASSERT_TRUE(dialog.GetMcrLoadFiles()->GetPrm().documentUnit);
    EXPECT_EQ(*dialog.GetMcrLoadFiles()->GetPrm().documentUnit, 0);
}

// While the question is on screen the dialog does not appear, however long it stays; No keeps the
// unit. Asked on the dialog's own thread, the question is a direct call (no deadlock).
TEST_F(DlgLoadFilesTest, OpenQuestionKeepsTheDialogHidden)
{
    const QString document = WriteKmf(QStringLiteral("f"), 1, FileKmfFileHeader::kFahrenheit);
    DlgLoadFiles* shownDialog = nullptr;
    int timeouts = 0;
    bool visibleDuringQuestion = false;
    box.answer = false;
    // The delay runs out several times while the question is on screen.
    box.onShow = [&] {
        shownDialog->GetShowTimer().start(1);
        EXPECT_TRUE(PumpUntil([&] { return timeouts >= 3; }));
        visibleDuringQuestion = shownDialog->isVisible();
    };
    DlgLoadFiles dialog(&mainWindow, recordErrors);
    shownDialog = &dialog;
    // Before the question the delay never runs out, however slow the load.
    dialog.GetShowTimer().setInterval(std::chrono::hours(1));
    QObject::connect(&dialog.GetShowTimer(), &QTimer::timeout, [&timeouts] { ++timeouts; });
    dialog.Start({document});
    ASSERT_TRUE(WaitWhileBusy(dialog));
    EXPECT_FALSE(visibleDuringQuestion);
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(model->layoutInfo->viewTemperatureUnit, 13);

    DlgLoadFiles::Callbacks callbacks(&dialog);
    callbacks.OnBeginFile(document);
    callbacks.AskTemperatureUnit(document, 0);
    EXPECT_EQ(box.shown.size(), 2u);
}

// The channels of a load are converted in the display unit of its start: a change while the load
// runs reaches none of them.
TEST_F(DlgLoadFilesTest, ChannelsTakeTheDisplayUnitOfTheLoadsStart)
{
    const QString slow = WriteBytes(QStringLiteral("slow.kmx"), QByteArray::fromStdString(KmxFixtures::Doc().Xml()));
    HeldLoadDialog& dialog = MakeDialog(slow);
    dialog.Start({slow, WriteKmx(QStringLiteral("b"), 1)});
    // The dialog names the slow file once the loader has come to it.
    ASSERT_TRUE(PumpUntil([&] { return dialog.GetText().text() == DlgLoadFiles::ShortName(slow); }));
    model->layoutInfo->viewTemperatureUnit = 14;
    dialog.Release();
    ASSERT_TRUE(WaitWhileBusy(dialog));
    ASSERT_TRUE(dialog.GetMcrLoadFiles());
    const McrLoadFiles::Prm& prm = dialog.GetMcrLoadFiles()->GetPrm();
    ASSERT_EQ(prm.firstFileChannels.size(), 1u);
    ASSERT_EQ(prm.otherChannels.size(), 1u);
    EXPECT_EQ(prm.firstFileChannels[0]->GetViewUnit(), 13);
    EXPECT_EQ(prm.otherChannels[0]->GetViewUnit(), 13);
}

TEST_F(DlgLoadFilesTest, CancelEndsAfterTheFileBeingRead)
{
    const QString slow = WriteBytes(QStringLiteral("slow.kmx"), QByteArray::fromStdString(KmxFixtures::Doc().Xml()));
    HeldLoadDialog& dialog = MakeDialog(slow);
    dialog.Start({slow, WriteKmx(QStringLiteral("b"), 1), WriteKmx(QStringLiteral("c"), 1)});
    // Cancelled once the window has shown, after its delay.
    ASSERT_TRUE(PumpUntil([&] {
        return dialog.isVisible() && dialog.GetText().text() == DlgLoadFiles::ShortName(slow);
    }));
    ASSERT_TRUE(testsupport::ClickOn(dialog.GetCancel()));
    EXPECT_FALSE(dialog.GetCancel().isEnabled());
    EXPECT_TRUE(dialog.IsBusy());
    dialog.Release();
    ASSERT_TRUE(WaitWhileBusy(dialog));
    ASSERT_EQ(dialog.GetResults().size(), 1u);
    EXPECT_EQ(dialog.GetResults()[0].result.code, 0);
    ASSERT_TRUE(dialog.GetMcrLoadFiles());
    EXPECT_EQ(dialog.GetMcrLoadFiles()->GetPrm().firstFileChannels.size(), 1u);
}

// The whole road of an open: the file manager loads five files, the second damaged, through the
// real dialog and loader. An open asked for meanwhile is refused.
TEST_F(DlgLoadFilesTest, FileManagerLoadsThroughTheDialogAsOneUndoStep)
{
    AppFileManager& files = model->fileManager;
    ASSERT_TRUE(files.makeLoadDialog);
    EXPECT_TRUE(dynamic_cast<DlgLoadFiles*>(files.makeLoadDialog().get()));
    files.makeLoadDialog = [this] { return std::make_unique<DlgLoadFiles>(&mainWindow, recordErrors); };

    RecentFileList().Add(QStringLiteral("/old/older.kmx"));
    const std::vector<QString> paths{
        WriteKmx(QStringLiteral("a"), 2),
        WriteBytes(QStringLiteral("b.kmx"), "<?xml version=\"1.0\"?><file format=\"recorded"),
        WriteKmx(QStringLiteral("c"), 1),
        WriteKmx(QStringLiteral("d"), 1),
        WriteKmx(QStringLiteral("e"), 1),
    };
    const std::size_t steps = model->history.GetCount();

    // Queued before the load starts, so the load's own event pump delivers it ahead of the load's
    // end, however fast or slow the machine reads.
    std::optional<std::vector<FileLoadResult>> nested;
    bool loadingSeen = false;
    QMetaObject::invokeMethod(
        &mainWindow,
        [&] {
            loadingSeen = files.IsLoading();
            nested = files.LoadFiles({paths[0]});
        },
        Qt::QueuedConnection);

    const std::vector<FileLoadResult> results = files.LoadFiles(paths);
    ASSERT_EQ(results.size(), 5u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].path, paths[i]);
        EXPECT_EQ(results[i].result.code != 0, i == 1) << i;
    }
    ASSERT_TRUE(nested);
    EXPECT_TRUE(loadingSeen);
    EXPECT_TRUE(nested->empty());
    EXPECT_FALSE(files.IsLoading());

    EXPECT_EQ(model->history.GetCount(), steps + 1);
    EXPECT_EQ(ChannelNames().size(), 5);
    ASSERT_EQ(errorLists.size(), 1u);
    ASSERT_EQ(errorLists[0].size(), 1u);
    EXPECT_EQ(errorLists[0][0].path, paths[1]);
    EXPECT_EQ(FormatResultMessage(errorLists[0][0].result), QStringLiteral("読み込みに失敗しました。(8061)"));
    EXPECT_EQ(RecentFileList().GetPaths(),
              QStringList({paths[4], paths[3], paths[2], paths[0], QStringLiteral("/old/older.kmx")}));
    EXPECT_EQ(files.docPath, paths[0]);
    EXPECT_EQ(files.docKind, int(VnGraphFileLib::FileKindKmx));

    // The step undoes as one.
    model->Undo();
    EXPECT_TRUE(ChannelNames().isEmpty());
}

// Files that failed ahead of a graph document leave it the first file of the load: it opens as it
// does alone, its channels in its own graph with its axes, ranges and look, and becomes the
// document.
TEST_F(DlgLoadFilesTest, ADocumentBehindFailedFilesOpensAsItDoesAlone)
{
    AppFileManager& files = model->fileManager;
    files.makeLoadDialog = [this] { return std::make_unique<DlgLoadFiles>(&mainWindow, recordErrors); };
    Load({MakeMinutes("t", 13, 0, 10), MakeMinutes("h", 208, 0, 10)});
    ZoomWithCursors(YAxis(1));
    const QStringList zoomed = Describe().filter(QStringLiteral("axis 30 "));
    const QString document = Path(QStringLiteral("plan.kmf"));
    ASSERT_EQ(files.SaveKmf(document).code, 0);

    const QString missing = Path(QStringLiteral("missing.kmx"));
    const QString unreadable = WriteBytes(QStringLiteral("unreadable.kmx"), "not a recorded-data file");
    struct Row {
        const char* name;
        std::vector<QString> paths;
    };
    const Row rows[] = {
        {"alone", {document}},
        {"behind a missing file", {missing, document}},
        {"behind a missing and an unreadable file", {missing, unreadable, document}},
    };
    QStringList alone;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        model->Reset();
        graph->Clear();
        errorLists.clear();
        const std::vector<FileLoadResult> results = files.LoadFiles(row.paths);
        ASSERT_EQ(results.size(), row.paths.size());
        EXPECT_EQ(results.back().result.code, 0);
        EXPECT_EQ(errorLists.size(), row.paths.size() > 1 ? 1u : 0u);
        EXPECT_TRUE(box.shown.empty()) << box.shown[0].text.toStdString();
        EXPECT_EQ(files.docPath, document);
        if (alone.isEmpty()) {
            alone = Describe();
            EXPECT_EQ(alone.filter(QStringLiteral("axis 30 ")), zoomed);
        } else {
            EXPECT_EQ(Describe(), alone);
        }
    }
}

}  // namespace
}  // namespace appcoretest
