#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// The built program as a process, with HOME and the XDG folders in a temporary folder.
class ProgramProcessTest : public ::testing::Test {
protected:
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        return environment;
    }

    QTemporaryDir home;
    const QString program = QStringLiteral(VG_PROGRAM_FILE);
};

TEST_F(ProgramProcessTest, RegistersTheFileTypesAndEndsWithoutAWindow)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, {QStringLiteral("acc_ext=*")});
    ASSERT_TRUE(process.waitForFinished(60000));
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

}  // namespace
