#include "app/shell/FileListServer.h"
#include "core/filelib/KmxFixtures.h"
#include "core/filelib/ReaderImages.h"
#include "support/Deadline.h"
#include "support/SocketPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <signal.h>

namespace {

// How long a program's close may take at the end of a test before a second signal ends it.
constexpr int kCloseMs = 5000;

// The built program as a process, with HOME and the XDG folders in a temporary folder.
class ProgramProcessTest : public ::testing::Test {
protected:
    // The runtime folder is the user's alone, as the desktop makes it.
    ProgramProcessTest()
    {
        EXPECT_TRUE(QDir().mkpath(runtime));
        EXPECT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // A program still running ends as the user's session ends it, so that it leaves no file of a
    // write it was in the middle of: a second signal ends one whose close waits on a question (a
    // changed graph's); killed only when it does not end.
    ~ProgramProcessTest() override
    {
        if (running.state() != QProcess::NotRunning) {
            running.terminate();
            if (!running.waitForFinished(kCloseMs))
                running.terminate();
            if (!running.waitForFinished(kDeadlineMs)) {
                running.kill();
                running.waitForFinished(kDeadlineMs);
            }
        }
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        return environment;
    }

    // The user's profile of the program, as the program keeps it.
    QString ProfileFile() const
    {
        return home.filePath(QStringLiteral("XDG_CONFIG_HOME/VARNEL CORPORATION/Varnel Graph.conf"));
    }

    // Starts the program with the arguments for a user who already answered the update question
    // (it would wait for an answer otherwise), and waits until it takes file lists on its socket.
    void StartProgram(const QStringList& arguments)
    {
        {
            QSettings profile(ProfileFile(), QSettings::IniFormat);
            profile.setValue(QStringLiteral("Settings/UpdateInfo/ConfirmedAutoRecv"), 1);
            profile.setValue(QStringLiteral("Settings/UpdateInfo/AutoRecv"), 0);
        }
        Launch(arguments);
    }

    // Starts the program with the arguments over the profile as it is, and waits until it takes
    // file lists on its socket.
    void Launch(const QStringList& arguments)
    {
        running.setProcessEnvironment(Environment());
        running.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        running.start(program, arguments);
        ASSERT_TRUE(running.waitForStarted(kDeadlineMs));
        const bool listening = QTest::qWaitFor(
            [&] {
                if (running.state() == QProcess::NotRunning)
                    return true;
                QLocalSocket probe;
                probe.connectToServer(socketName);
                return probe.waitForConnected(100);
            },
            kDeadlineMs);
        ASSERT_TRUE(listening && running.state() == QProcess::Running) << "the program ended or never listened";
    }

    // The recent-file list in the profile, top first: the program writes it after each load.
    QStringList RecentFiles() const
    {
        QSettings profile(ProfileFile(), QSettings::IniFormat);
        profile.beginGroup(QStringLiteral("Recent File List"));
        QStringList paths;
        for (int i = 1; i <= 8; ++i) {
            const QString path = profile.value(QStringLiteral("File%1").arg(i)).toString();
            if (!path.isEmpty())
                paths << path;
        }
        return paths;
    }
    // Waits until the list is the one expected; false, with the list seen last, otherwise.
    ::testing::AssertionResult WaitForRecentFiles(const QStringList& expected) const
    {
        if (QTest::qWaitFor([&] { return RecentFiles() == expected; }, kDeadlineMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "recent files: " << RecentFiles().join(u'|').toStdString();
    }

    // Sends the program a message it refuses and waits for the answer: its event loop ran after
    // what was sent before.
    bool AnswersOnItsSocket() const
    {
        QLocalSocket probe;
        probe.connectToServer(socketName);
        if (!probe.waitForConnected(kDeadlineMs))
            return false;
        probe.write(QByteArray(8, '\0'));  // identifier 0, no text
        return probe.waitForReadyRead(kDeadlineMs) && probe.read(1) == QByteArray(1, '\0');
    }

    // Waits for the program's end: a normal one, as its window's close ends it, the workspace and
    // the settings that the exit and the destruction of the application state write kept.
    void ExpectEndAsAClose()
    {
        ASSERT_TRUE(running.waitForFinished(kDeadlineMs));
        EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(running.exitCode(), 0);
        QSettings profile(ProfileFile(), QSettings::IniFormat);
        for (const char* key : {"Workspace/State", "Workspace/Geometry", "Settings/DateInfo/DateTimeFormat",
                                "Settings/PopupValueInfo/ShowValue"})
            EXPECT_TRUE(profile.contains(QString::fromLatin1(key))) << key;
    }

    // Sends the running program the signal. A program that ended has no process id (0), which
    // kill() would take for this test's own process group: that is a failure, and nothing is sent.
    ::testing::AssertionResult Signal(int signal)
    {
        const qint64 id = running.processId();
        if (running.state() != QProcess::Running || id <= 0)
            return ::testing::AssertionFailure() << "the program is not running; its exit code " << running.exitCode();
        if (::kill(pid_t(id), signal) != 0)
            return ::testing::AssertionFailure() << "kill: " << std::strerror(errno);
        return ::testing::AssertionSuccess();
    }

    // The signal sent twice, the second after the program's event loop ran: the first leaves the
    // program held by the question it shows, the second ends it (ExpectEndAsAClose).
    void EndWithASecondSignal(int signal)
    {
        ASSERT_TRUE(Signal(signal));
        ASSERT_TRUE(AnswersOnItsSocket());
        ASSERT_TRUE(Signal(signal));
        ExpectEndAsAClose();
    }

    QString WriteFile(const QString& name, const std::string& bytes) const
    {
        const QString path = data.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }
    QString WriteKmx(const QString& name) const { return WriteFile(name, KmxFixtures::Doc().Xml()); }

    QTemporaryDir home;
    QTemporaryDir data;
    const QString program = QStringLiteral(VG_PROGRAM_FILE);
    QProcess running;
    const QString runtime = home.filePath(QStringLiteral("XDG_RUNTIME_DIR"));
    // Where the program takes file lists.
    const QString socketName = runtime + QStringLiteral("/VarnelGraph.files");
};

TEST_F(ProgramProcessTest, RegistersTheFileTypesAndEndsWithoutAWindow)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, {QStringLiteral("acc_ext=*")});
    ASSERT_TRUE(process.waitForFinished(kDeadlineMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    QFile entry(home.filePath(QStringLiteral("XDG_DATA_HOME/applications/VarnelGraph.Document.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains(QFile::encodeName(QFileInfo(program).absoluteFilePath())));
    QFile defaults(home.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list")));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_TRUE(defaults.readAll().contains("application/x-varnelgraph-kmx=VarnelGraph.Document.desktop"));
    // Nothing of the start-up past the switch: no stored version, so no profile at all.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("XDG_CONFIG_HOME/VARNEL CORPORATION"))));
}

// A signal for a program that ended fails and sends nothing: kill() would take the process id it
// then has, 0, for this test's own process group. (Signal 0 only asks whether a process is there.)
TEST_F(ProgramProcessTest, AProgramThatEndedTakesNoSignal)
{
    running.setProcessEnvironment(Environment());
    running.start(program, {QStringLiteral("acc_ext=*")});
    ASSERT_TRUE(running.waitForFinished(kDeadlineMs));
    EXPECT_FALSE(Signal(0));
}

// Two lists sent one right after the other, the second before the first was opened: the running
// program opens both, each as a load of its own, in the order they came.
TEST_F(ProgramProcessTest, OpensTheFileListsOfAnotherProcessTwoInARow)
{
    const QString first = WriteKmx(QStringLiteral("first.kmx"));
    const QString second = WriteFile(QStringLiteral("second.kmp"), ReaderImages::KmpImage());
    const QString third = WriteKmx(QStringLiteral("third.kmx"));
    if (!FitsLocalServerAddress(socketName))
        GTEST_SKIP() << SocketPathTooLong(socketName);
    ASSERT_TRUE(CanListenAt(socketName));
    ASSERT_NO_FATAL_FAILURE(StartProgram({}));

    EXPECT_TRUE(SendFileList({first}, socketName));
    EXPECT_TRUE(SendFileList({second, third}, socketName));
    // A load of two puts its first file on top.
    EXPECT_TRUE(WaitForRecentFiles({second, third, first}));
    EXPECT_EQ(running.state(), QProcess::Running);
}

// The signals a session or a terminal sends end the program the way its window's close does: the
// workspace is saved and the exit is a normal one.
TEST_F(ProgramProcessTest, ClosesOnTerminationSignals)
{
    const QString file = WriteKmx(QStringLiteral("office.kmx"));
    if (!FitsLocalServerAddress(socketName))
        GTEST_SKIP() << SocketPathTooLong(socketName);
    ASSERT_TRUE(CanListenAt(socketName));
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QFile::remove(ProfileFile());
        ASSERT_NO_FATAL_FAILURE(StartProgram({file}));
        ASSERT_TRUE(WaitForRecentFiles({file}));  // loaded: nothing left to wait for
        ASSERT_TRUE(Signal(signal));
        ASSERT_NO_FATAL_FAILURE(ExpectEndAsAClose());
    }
}

// A program held by the update question of its first start: SIGTERM waits for the question, a
// second SIGTERM ends the program; the question stays unanswered, so it comes again.
TEST_F(ProgramProcessTest, ASecondSignalEndsAProgramHeldByItsFirstStartQuestion)
{
    if (!FitsLocalServerAddress(socketName))
        GTEST_SKIP() << SocketPathTooLong(socketName);
    ASSERT_TRUE(CanListenAt(socketName));
    ASSERT_NO_FATAL_FAILURE(Launch({}));
    ASSERT_NO_FATAL_FAILURE(EndWithASecondSignal(SIGTERM));
    QSettings profile(ProfileFile(), QSettings::IniFormat);
    EXPECT_NE(profile.value(QStringLiteral("Settings/UpdateInfo/ConfirmedAutoRecv")).toInt(), 1);
}

// A second Ctrl+C while the close asks whether to save a changed graph ends the program without
// saving the graph.
TEST_F(ProgramProcessTest, ASecondSignalEndsTheSaveQuestionWithoutSaving)
{
    const QString first = WriteKmx(QStringLiteral("first.kmx"));
    const QString second = WriteKmx(QStringLiteral("second.kmx"));
    if (!FitsLocalServerAddress(socketName))
        GTEST_SKIP() << SocketPathTooLong(socketName);
    ASSERT_TRUE(CanListenAt(socketName));
    ASSERT_NO_FATAL_FAILURE(StartProgram({first}));
    ASSERT_TRUE(WaitForRecentFiles({first}));
    // A load into the open recording can be undone: the graph is changed.
    ASSERT_TRUE(SendFileList({second}, socketName));
    ASSERT_TRUE(WaitForRecentFiles({second, first}));

    ASSERT_NO_FATAL_FAILURE(EndWithASecondSignal(SIGINT));
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("first.kmx"), QStringLiteral("second.kmx")}));
}

// A signal's close whose exit reports that the settings could not be written: a second signal
// ends the program at that message.
TEST_F(ProgramProcessTest, ASecondSignalEndsTheExitsMessageThatTheSettingsWereNotWritten)
{
    if (!FitsLocalServerAddress(socketName))
        GTEST_SKIP() << SocketPathTooLong(socketName);
    ASSERT_TRUE(CanListenAt(socketName));
    ASSERT_NO_FATAL_FAILURE(StartProgram({}));
    // The start-up's settings are written; then the profile's folder gives way to a file, which
    // stops every write, the superuser's too.
    const auto written = [&] { return QSettings(ProfileFile(), QSettings::IniFormat).contains(QStringLiteral("Version/Version")); };
    ASSERT_TRUE(QTest::qWaitFor(written, kDeadlineMs));
    ASSERT_TRUE(AnswersOnItsSocket());
    const QString folder = QFileInfo(ProfileFile()).path();
    const QString kept = folder + QStringLiteral(".kept");
    ASSERT_TRUE(QDir().rename(folder, kept));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ASSERT_TRUE(Signal(SIGTERM));
    // The exit has begun once the socket is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(socketName); }, kDeadlineMs));
    ASSERT_TRUE(Signal(SIGTERM));
    ASSERT_TRUE(running.waitForFinished(kDeadlineMs));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().rename(kept, folder));
    // Its close wrote the workspace, which did not reach the file.
    EXPECT_FALSE(QSettings(ProfileFile(), QSettings::IniFormat).contains(QStringLiteral("Workspace/State")));
}

}  // namespace
