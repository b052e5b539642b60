#include "AppCoreFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppProfile.h"
#include "support/FileSizeLimit.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

namespace {

using vngApp::AppProfile;

const QString kAxisX = QStringLiteral("Settings\\LayoutInfo\\AxisX");

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The same bytes at every run.
QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(71);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// The names the file holds, sorted.
QStringList StoredKeys(const QString& path)
{
    QStringList keys = QSettings(path, QSettings::IniFormat).allKeys();
    keys.sort();
    return keys;
}

// A settings file in a folder of the test's own; the program's message box records.
class AppProfileTest : public ::testing::Test {
protected:
    AppProfileTest() { InstallMessageBox(&box); }
    ~AppProfileTest() override
    {
        vngApp::InstallAppProfile(nullptr);
        InstallMessageBox(nullptr);
    }

    // The file as QSettings writes it with the values, the names "Group/Name".
    void WriteWithQSettings(const QString& path, const std::vector<std::pair<QString, QVariant>>& values) const
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            settings.setValue(key, value);
    }

    // The text the file holds now ("Group/Name"); "<none>" when none.
    std::string Stored(const QString& key) const
    {
        AppProfile stored(path);
        EXPECT_EQ(stored.Load(), AppProfile::LoadResult::Read);
        const QVariant value = stored.Value(key);
        return value.isValid() ? value.toString().toStdString() : "<none>";
    }

    // The names of the files beside the settings file.
    QStringList Files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("VARNEL CORPORATION"));
    const QString path = folder + QStringLiteral("/Varnel Graph.conf");
    appcoretest::RecordingMessageBox box;
};

// Each program writes back what it read at its start; only what its user changed reaches the file,
// over what the other program wrote meanwhile.
TEST_F(AppProfileTest, TwoProgramsOnOneProfileEachKeepTheirOwnChange)
{
    WriteWithQSettings(path, {{QStringLiteral("Settings/LayoutInfo/AxisX/TitleVisible"), 1},
                              {QStringLiteral("Settings/LayoutInfo/AxisX/ScaleVisible"), 1},
                              {QStringLiteral("Workspace/ApplicationLook"), 215}});
    AppProfile first(path);
    AppProfile second(path);
    ASSERT_EQ(first.Load(), AppProfile::LoadResult::Read);
    ASSERT_EQ(second.Load(), AppProfile::LoadResult::Read);
    AppRegAxis inFirst(kAxisX, 1);
    AppRegAxis inSecond(kAxisX, 1);
    vngApp::InstallAppProfile(&first);
    inFirst.Load();
    vngApp::InstallAppProfile(&second);
    inSecond.Load();

    // The title switched off in the first, the scale in the second; the second also resets the
    // workspace.
    inFirst.titleVisible = false;
    inSecond.scaleVisible = false;
    vngApp::InstallAppProfile(&first);
    inFirst.Save();
    ASSERT_TRUE(first.Save());
    vngApp::InstallAppProfile(&second);
    inSecond.Save();
    ASSERT_TRUE(vngApp::RemoveProfileSection(QString(), QStringLiteral("Workspace")));
    ASSERT_TRUE(second.Save());
    // Saved again with nothing new, the first takes back nothing either.
    vngApp::InstallAppProfile(&first);
    inFirst.Save();
    ASSERT_TRUE(first.Save());

    EXPECT_EQ(Stored(QStringLiteral("Settings/LayoutInfo/AxisX/TitleVisible")), "0");
    EXPECT_EQ(Stored(QStringLiteral("Settings/LayoutInfo/AxisX/ScaleVisible")), "0");
    EXPECT_EQ(Stored(QStringLiteral("Workspace/ApplicationLook")), "<none>");
    EXPECT_TRUE(box.shown.empty());
}

// The program reads its own changes at once; the file sees them at the save only, all together,
// in the very form QSettings gives the same changes.
TEST_F(AppProfileTest, ChangesReachTheFileInOnePassInTheFormOfQSettings)
{
    WriteWithQSettings(path, {{QStringLiteral("Settings/Proxy/Addr"), QStringLiteral("proxy.vr-lab")},
                              {QStringLiteral("Recent File List/File1"), QStringLiteral("/data/VR-71 Kyoto.kmx")},
                              {QStringLiteral("Workspace/State"), QByteArray("\x01\x00\xff", 3)}});
    const QByteArray before = ReadBytes(path);
    AppProfile profile(path);
    ASSERT_EQ(profile.Load(), AppProfile::LoadResult::Read);
    vngApp::InstallAppProfile(&profile);

    EXPECT_EQ(vngApp::GetProfileBinary(QStringLiteral("Workspace"), QStringLiteral("State")), QByteArray("\x01\x00\xff", 3));
    EXPECT_EQ(vngApp::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1"), QString()),
              QStringLiteral("/data/VR-71 Kyoto.kmx"));
    ASSERT_TRUE(vngApp::WriteProfileInt(QStringLiteral("Settings\\DateInfo"), QStringLiteral("Daylight"), 1));
    ASSERT_TRUE(vngApp::WriteProfileString(QStringLiteral("Settings\\Proxy"), QStringLiteral("Addr"),
                                           QStringLiteral("proxy.vr-lab")));
    ASSERT_TRUE(vngApp::WriteProfileString(QStringLiteral("Settings\\Memo"), QStringLiteral("Text"),
                                           QStringLiteral("Sapporo, 東京; \"VR-71\"")));
    ASSERT_TRUE(vngApp::WriteProfileBinary(QStringLiteral("Workspace"), QStringLiteral("Geometry"), QByteArray(40, '\x07')));
    ASSERT_TRUE(vngApp::RemoveProfileSection(QString(), QStringLiteral("Recent File List")));
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\DateInfo"), QStringLiteral("Daylight"), 0), 1);
    EXPECT_FALSE(vngApp::HasProfileSection(QString(), QStringLiteral("Recent File List")));
    EXPECT_EQ(ReadBytes(path), before);

    ASSERT_TRUE(profile.Save());
    const QString other = dir.filePath(QStringLiteral("by QSettings.conf"));
    WriteBytes(other, before);
    {
        QSettings settings(other, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/DateInfo/Daylight"), 1);
        settings.setValue(QStringLiteral("Settings/Memo/Text"), QStringLiteral("Sapporo, 東京; \"VR-71\""));
        settings.setValue(QStringLiteral("Workspace/Geometry"), QByteArray(40, '\x07'));
        settings.remove(QStringLiteral("Recent File List"));
    }
    EXPECT_EQ(ReadBytes(path), ReadBytes(other));
    EXPECT_FALSE(profile.HasChanges());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Varnel Graph.conf")});
}

// A file system that takes no more than 4 KB: the old file stays whole, the user hears of it once
// with the path and the system's reason, and the changes wait for the next save.
TEST_F(AppProfileTest, AFailedSaveKeepsTheOldFileAndIsReportedOnce)
{
    std::vector<std::pair<QString, QVariant>> values;
    for (int i = 0; i < 73; ++i)
        values.emplace_back(QStringLiteral("Settings/Station%1/Logger").arg(i), QStringLiteral("VR-71 Hakodate %1").arg(i));
    WriteWithQSettings(path, values);
    const QByteArray old = ReadBytes(path);
    ASSERT_LT(old.size(), 4096);
    AppProfile profile(path);
    ASSERT_EQ(profile.Load(), AppProfile::LoadResult::Read);
    vngApp::InstallAppProfile(&profile);
    ASSERT_TRUE(vngApp::WriteProfileString(QStringLiteral("Settings\\Memo"), QStringLiteral("Text"), QString(8000, u'm')));

    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(profile.SaveAndReport());
        EXPECT_FALSE(profile.SaveAndReport());
    }
    EXPECT_EQ(ReadBytes(path), old);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_TRUE(box.shown[0].text.contains(path)) << box.shown[0].text.toStdString();
    EXPECT_TRUE(box.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << box.shown[0].text.toStdString();
    EXPECT_TRUE(profile.HasChanges());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Varnel Graph.conf")});

    ASSERT_TRUE(profile.SaveAndReport());
    EXPECT_EQ(Stored(QStringLiteral("Settings/Memo/Text")), std::string(8000, 'm'));
    EXPECT_EQ(Stored(QStringLiteral("Settings/Station72/Logger")), "VR-71 Hakodate 72");

    // After a save that went through, a new failure is told again.
    ASSERT_TRUE(vngApp::WriteProfileString(QStringLiteral("Settings\\Memo"), QStringLiteral("Text"), QString(9000, u'n')));
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(profile.SaveAndReport());
    }
    EXPECT_EQ(box.shown.size(), 2u);
}

// A damaged file is copied beside itself before anything can replace it, the user is told, and
// what could be read is used; the next save puts the program's values in its place, so that the
// next start is told nothing and copies nothing. An intact file is left alone.
TEST_F(AppProfileTest, ADamagedFileIsSetAsideReportedAndReplacedOnce)
{
    const QString memo = QStringLiteral("Settings/Memo/Text");
    const struct {
        const char* what;
        QByteArray bytes;
        bool damaged;
        const char* stationA;  // the value read, null: none
        QStringList kept;      // the names of the damaged file that its replacement holds
    } cases[] = {
        {"intact", "[Settings]\nStationA=Otaru\nStationB=Nara\n", false, "Otaru", {}},
        {"cut at the end of a full disk's block", "[Settings]\nStationA=Otaru\nStationB=Na", true, "Otaru",
         {QStringLiteral("Settings/StationA"), QStringLiteral("Settings/StationB")}},
        {"a line without its equals sign", "[Settings]\nStationA=Otaru\nStationB\n", true, "Otaru",
         {QStringLiteral("Settings/StationA")}},
        {"a name of slashes beside a line without its equals sign", "[Settings]\nStationA=Otaru\n/=1\nStationB\n",
         true, "Otaru", {QStringLiteral("Settings/StationA")}},
        {"zeros of a write never made", QByteArray(4096, '\0'), true, nullptr, {}},
        {"random bytes, 4 KB", RandomBytes(4096), true, nullptr, {}},
        {"random bytes, 1 MB", RandomBytes(1 << 20), true, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        box.shown.clear();
        WriteBytes(path, c.bytes);
        AppProfile profile(path);
        profile.LoadAndReport();

        EXPECT_EQ(profile.Value(QStringLiteral("Settings/StationA")),
                  c.stationA ? QVariant(QString::fromLatin1(c.stationA)) : QVariant());
        EXPECT_EQ(ReadBytes(path), c.bytes);
        const QStringList files = Files();
        if (!c.damaged) {
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(files, QStringList{QStringLiteral("Varnel Graph.conf")});
            continue;
        }
        ASSERT_EQ(files.size(), 2);
        EXPECT_TRUE(files[1].startsWith(QStringLiteral("Varnel Graph.conf.")));
        const QString copy = folder + u'/' + files[1];
        EXPECT_EQ(ReadBytes(copy), c.bytes);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_TRUE(box.shown[0].text.contains(path) && box.shown[0].text.contains(copy)) << box.shown[0].text.toStdString();

        // Written at the next save even without a change; here with one.
        EXPECT_TRUE(profile.HasChanges());
        profile.SetValue(memo, QStringLiteral("VR-71 Kushiro"));
        ASSERT_TRUE(profile.SaveAndReport());
        QStringList keys = c.kept;
        keys << memo;
        keys.sort();
        EXPECT_EQ(StoredKeys(path), keys);

        box.shown.clear();
        AppProfile next(path);
        next.LoadAndReport();
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(Files(), files);
        EXPECT_EQ(next.Value(memo), QStringLiteral("VR-71 Kushiro"));
        EXPECT_EQ(ReadBytes(copy), c.bytes);
    }
}

// Two programs started on one damaged file: the first one's save replaces it, and the second
// one's merges over that replacement as over any file.
TEST_F(AppProfileTest, TwoProgramsStartedOnADamagedFileEachKeepTheirChange)
{
    WriteBytes(path, RandomBytes(4096));
    AppProfile first(path);
    AppProfile second(path);
    first.LoadAndReport();
    second.LoadAndReport();
    first.SetValue(QStringLiteral("Settings/StationA"), QStringLiteral("Otaru"));
    second.SetValue(QStringLiteral("Settings/StationB"), QStringLiteral("Nara"));
    ASSERT_TRUE(first.SaveAndReport());
    ASSERT_TRUE(second.SaveAndReport());

    EXPECT_EQ(StoredKeys(path), (QStringList{QStringLiteral("Settings/StationA"), QStringLiteral("Settings/StationB")}));
    EXPECT_EQ(Stored(QStringLiteral("Settings/StationA")), "Otaru");
}

// The report of a failed save runs the event loop; the save timer that fires meanwhile saves
// nothing, though the disk has room again. A change made meanwhile is saved once the report has
// closed; without one, the failed changes wait for the next save.
TEST_F(AppProfileTest, NoSaveRunsWhileAFailedSaveIsReported)
{
    for (const bool changeWhileReported : {true, false}) {
        SCOPED_TRACE(changeWhileReported ? "a change while reported" : "no change while reported");
        box.shown.clear();
        QFile::remove(path);
        WriteWithQSettings(path, {{QStringLiteral("Settings/Memo/Text"), QStringLiteral("Otaru")}});
        const QByteArray old = ReadBytes(path);
        AppProfile profile(path);
        ASSERT_EQ(profile.Load(), AppProfile::LoadResult::Read);
        std::optional<FileSizeLimit> full(std::in_place, 16);
        profile.SetValue(QStringLiteral("Settings/Memo/Text"), QStringLiteral("Kushiro"));
        box.onShow = [&] {
            full.reset();
            if (changeWhileReported)
                profile.SetValue(QStringLiteral("Settings/Memo/Author"), QStringLiteral("Sato"));
            EXPECT_TRUE(LetTimersTick(AppProfile::kSaveDelayMs, 2));
            EXPECT_EQ(ReadBytes(path), old) << "saved while its failure was reported";
        };
        profile.SaveAfterChanges(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box.shown.empty(); }, kDeadlineMs));
        box.onShow = nullptr;
        EXPECT_EQ(box.shown.size(), 1u);
        if (changeWhileReported) {
            EXPECT_FALSE(profile.HasChanges());
        } else {
            EXPECT_EQ(ReadBytes(path), old);
            ASSERT_TRUE(profile.SaveAndReport());
        }
        EXPECT_EQ(Stored(QStringLiteral("Settings/Memo/Text")), "Kushiro");
        EXPECT_EQ(Stored(QStringLiteral("Settings/Memo/Author")), changeWhileReported ? "Sato" : "<none>");
    }
}

// A disk that has room again as soon as it refused a write (set as the SIGXFSZ handler).
void LiftFileSizeLimit(int)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A lock file that cannot be made: the user reads the system's reason when a file of a lock's
// size written beside it finds one, else only that the lock file could not be made; nothing is
// left beside the file.
TEST_F(AppProfileTest, ALockFileThatCannotBeMadeIsReportedWithWhatIsKnown)
{
    const struct {
        const char* what;
        bool roomAgain;
        QString reason;
    } cases[] = {
        {"a disk too full for the lock file", false, QString::fromLocal8Bit(std::strerror(EFBIG))},
        {"a disk with room again after it refused the lock file", true,
         QStringLiteral("設定ファイルのロックファイルを作成できませんでした。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        QFile::remove(path);
        WriteWithQSettings(path, {{QStringLiteral("Settings/Memo/Text"), QStringLiteral("Otaru")}});
        AppProfile profile(path);
        ASSERT_EQ(profile.Load(), AppProfile::LoadResult::Read);
        profile.SetValue(QStringLiteral("Settings/Memo/Text"), QStringLiteral("Kushiro"));
        {
            const FileSizeLimit full(16);
            if (c.roomAgain)
                std::signal(SIGXFSZ, LiftFileSizeLimit);
            EXPECT_FALSE(profile.SaveAndReport());
        }
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_TRUE(box.shown[0].text.endsWith(u'\n' + c.reason)) << box.shown[0].text.toStdString();
        EXPECT_EQ(Files(), QStringList{QStringLiteral("Varnel Graph.conf")});
        EXPECT_EQ(Stored(QStringLiteral("Settings/Memo/Text")), "Otaru");
    }
}

// Changes made on a worker thread are saved by the thread that made the profile, soon after and
// together.
TEST_F(AppProfileTest, ChangesOfAWorkerThreadAreSavedSoonAfter)
{
    AppProfile profile(path);
    ASSERT_EQ(profile.Load(), AppProfile::LoadResult::Read);
    vngApp::InstallAppProfile(&profile);
    profile.SaveAfterChanges(true);
    ASSERT_TRUE(RunOnWorker([] {
        for (int i = 0; i <= 100; ++i)
            vngApp::WriteProfileInt(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("Count"), i);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile.HasChanges() && QFile::exists(path); }, kDeadlineMs));
    EXPECT_EQ(Stored(QStringLiteral("Settings/UpdateInfo/Count")), "100");
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
