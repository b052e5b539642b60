#include "AppCoreFixture.h"

#include "app/core/AppFileManager.h"
#include "app/core/FileAssociation.h"
#include "core/base/SeriousError.h"
#include "core/io/StringUtils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using appcoretest::AppCoreFixture;

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Points the user's data and configuration folders into a temporary folder for the test's life.
class FileAssociationTest : public AppCoreFixture {
protected:
    FileAssociationTest()
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            m_saved.push_back({name, qgetenv(name)});
        }
        qputenv("XDG_DATA_HOME", xdg.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")).toUtf8());
    }
    ~FileAssociationTest() override
    {
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }

    QString Data(const QString& relative) const { return xdg.filePath(QStringLiteral("data/") + relative); }
    QString MimeAppsList() const { return xdg.filePath(QStringLiteral("config/mimeapps.list")); }

    QTemporaryDir xdg;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(FileAssociationTest, ExecLinesQuoteTheProgramPath)
{
    const struct {
        const char* program;
        const char* exec;
    } rows[] = {
        {"/opt/Varnel Graph/VarnelGraph", "\"/opt/Varnel Graph/VarnelGraph\" %f"},
        {"/opt/a\"b$c`d\\e/VG", "\"/opt/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e/VG\" %f"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        EXPECT_EQ(DesktopExecOf(QString::fromUtf8(row.program)), QString::fromUtf8(row.exec));
        EXPECT_EQ(ProgramOfDesktopExec(QString::fromUtf8(row.exec)), QString::fromUtf8(row.program));
    }
    EXPECT_EQ(ProgramOfDesktopExec(QStringLiteral("/usr/bin/other %U")), QStringLiteral("/usr/bin/other"));
}

TEST_F(FileAssociationTest, FilterTextsAndTheirExtensions)
{
    QStringList extensions;
    for (const QString& filter : AppFileManager::GetAssociableFilterTexts())
        extensions << AppFileManager::ParseFilterExtension(filter);
    EXPECT_EQ(extensions, QStringList({".kmf", ".kmx", ".kmp", ".qbn", ".cm8", ".cmq", ".qbs", ".ylm", ".qh4",
                                       ".sh4", ".n6m"}));
    EXPECT_EQ(AppFileManager::ParseFilterExtension(QStringLiteral("Data (*.KMX)|*.KMX|")), QStringLiteral(".kmx"));
    EXPECT_THROW(AppFileManager::ParseFilterExtension(QStringLiteral("no bar")), SeriousError);
}

TEST_F(FileAssociationTest, RegisterQueryAndRemoveWithABlankInTheProgramPath)
{
    const QString program = QStringLiteral("/opt/Varnel Graph/bin/VarnelGraph");
    const QString className = QStringLiteral("VarnelGraph.Document");
    QDir().mkpath(xdg.filePath(QStringLiteral("config")));
    {
        QFile list(MimeAppsList());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\nimage/png=viewer.desktop;\n");
    }
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable).isEmpty());

    EXPECT_EQ(RegisterFileClass(className, QStringLiteral("Varnel Graph Document"), program), 0);
    EXPECT_EQ(SetRegDefaultValue(QStringLiteral(".kmx"), className), 0);
    EXPECT_EQ(QueryAssocHandler(QStringLiteral("kmx"), AssocAnswer::kExecutable), program);
    EXPECT_EQ(QueryAssocHandler(QStringLiteral(".KMX"), AssocAnswer::kFriendlyName), QStringLiteral("Varnel Graph Document"));
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmp"), AssocAnswer::kExecutable).isEmpty());

    const QString entry = ReadText(Data(QStringLiteral("applications/VarnelGraph.Document.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/Varnel Graph/bin/VarnelGraph\" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("application/x-varnelgraph-kmf;application/x-varnelgraph-kmx;")));
    EXPECT_TRUE(ReadText(Data(QStringLiteral("mime/packages/varnelgraph-kmx.xml")))
                    .contains(QStringLiteral("<glob pattern=\"*.kmx\"/>")));
    EXPECT_EQ(ReadText(MimeAppsList()),
              QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"
                             "application/x-varnelgraph-kmx=VarnelGraph.Document.desktop;\n\n"
                             "[Added Associations]\nimage/png=viewer.desktop;\n"));

    EXPECT_EQ(DeleteClassKey(QStringLiteral(".kmx")), 0);
    EXPECT_EQ(DeleteAutoFileKey(QStringLiteral(".kmx")), 0);
    EXPECT_EQ(DeleteAutoFileKey(QStringLiteral(".kmx")), 2);
    EXPECT_EQ(DeleteClassKey(QStringLiteral(".kmx")), 0);
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable).isEmpty());
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("mime/packages/varnelgraph-kmx.xml"))));
    EXPECT_TRUE(ReadText(MimeAppsList()).contains(QStringLiteral("text/plain=editor.desktop")));
    NotifyAssociationsChanged();  // with or without the tools installed
}

TEST_F(FileAssociationTest, StartupSwitchWritesTheClassOnce)
{
    QString token;
    for (const QString& extension : {QStringLiteral(".kmf"), QStringLiteral(".kmx")}) {
        EXPECT_TRUE(AppFileManager::RefreshFileAssociations(token, extension));
        EXPECT_EQ(token, QStringLiteral("VarnelGraph.Document"));
        ASSERT_TRUE(QFile::remove(Data(QStringLiteral("applications/VarnelGraph.Document.desktop"))) ==
                    (extension == QStringLiteral(".kmf")));
    }
    EXPECT_TRUE(box.shown.empty());

    // A data folder that cannot be made: the failure is shown with its code.
    QFile blocker(xdg.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", xdg.filePath(QStringLiteral("file/data")).toUtf8());
    token.clear();
    EXPECT_FALSE(AppFileManager::RefreshFileAssociations(token, QStringLiteral(".kmx")));
    EXPECT_TRUE(token.isEmpty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(29, 0)"));
}

}  // namespace
