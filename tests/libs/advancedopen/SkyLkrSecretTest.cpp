#include "support/Deadline.h"
#include "support/SocketPath.h"

#include "libs/advancedopen/cloud/SkyLkrState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// A session bus of the test's own with a keyring daemon on it, whose login keyring lives in the
// test's folder.
TEST(SkyLkrSecretStore, TheDesktopStoreKeepsFindsAndRemovesPasswords)
{
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbus.isEmpty() || keyring.isEmpty())
        GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed (scripts/setup installs dbus and "
                        "gnome-keyring)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The longer of the two daemons' socket paths: the keyring's control socket in the runtime
    // folder (the bus's, "bus" in the folder, also stays within the bus's own limit of 99 bytes).
    const QString control = dir.filePath(QStringLiteral("run/keyring/control"));
    if (!FitsSocketAddress(control))
        GTEST_SKIP() << SocketPathTooLong(control);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("run")));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // A bus that starts no services of its own: only the daemon below answers for the secrets.
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    QFile configFile(config);
    ASSERT_TRUE(configFile.open(QIODevice::WriteOnly));
    configFile.write(QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1/bus</listen>"
                                    "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                                    "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                    "</busconfig>")
                         .arg(dir.path())
                         .toUtf8());
    configFile.close();
    QProcess bus;
    bus.start(dbus, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                     QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&bus] { return bus.canReadLine(); }, kDeadlineMs));
    const QByteArray address = bus.readLine().trimmed();
    const ScopedEnv busAddress("DBUS_SESSION_BUS_ADDRESS", address);
    const ScopedEnv data("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")).toLocal8Bit());

    // --unlock creates the login keyring with the password read from the input.
    QProcess daemon;
    daemon.start(keyring, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                           QStringLiteral("--components=secrets")});
    ASSERT_TRUE(daemon.waitForStarted(kDeadlineMs));
    daemon.write("keyring-of-the-test");
    daemon.closeWriteChannel();

    SkyLkr::SecretStore& store = SkyLkr::DesktopSecretStore();
    const QString user = QStringLiteral("hillside");
    const QString password = QStringLiteral("Brook-7781 \u30d1\u30b9");
    // The daemon takes its name on the bus a moment after it starts.
    QElapsedTimer waited;
    waited.start();
    bool stored = false;
    while (!(stored = store.Store(user, password)) && waited.elapsed() < kDeadlineMs)
        QTest::qWait(100);
    EXPECT_TRUE(stored);
    EXPECT_EQ(store.Lookup(user), std::optional(password));
    EXPECT_TRUE(store.Store(user, QStringLiteral("changed")));
    EXPECT_EQ(store.Lookup(user), std::optional(QStringLiteral("changed")));
    EXPECT_EQ(store.Lookup(QStringLiteral("riverside")), std::nullopt);
    EXPECT_TRUE(store.Remove(user));
    EXPECT_EQ(store.Lookup(user), std::nullopt);

    daemon.terminate();
    daemon.waitForFinished(kDeadlineMs);
    bus.terminate();
    bus.waitForFinished(kDeadlineMs);
}

} // namespace
