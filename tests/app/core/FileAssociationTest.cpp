/*
 * Tests the desktop association layer against a throwaway XDG tree. It covers quoting in Exec
 * lines, the extensions parsed from the filter texts, and registering, querying and removing a
 * class with its desktop entry, MIME package and mimeapps.list line. It also covers the startup
 * refresh with its error message, and the association dialog. The fixture points XDG_DATA_HOME,
 * XDG_CONFIG_HOME and XDG_CONFIG_DIRS into a temporary folder before each test and puts them back
 * afterwards, so every file the code writes lands there. Tests read those files back, compare
 * exact text, and check messages through the fixture's recorded box.
 */
#include "AppCoreFixture.h"

#include "app/core/AppFileManager.h"
#include "app/core/AssocExtensionSetupDlg.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/core/FileAssociation.h"
#include "core/base/SeriousError.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"
#include "support/FileSizeLimit.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using appcoretest::AppCoreFixture;

// Returns the file decoded as UTF-8, or an empty string when it cannot be opened, so a file that
// was never written compares as empty instead of failing the test.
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
        // Saves each variable's current value before it is overwritten, so the destructor can put
        // back what the process had.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            m_saved.push_back({name, qgetenv(name)});
        }
        // The member xdg is built before the constructor body runs, so its path exists here; the
        // data, config and system subfolders themselves are created only by the tests that need
        // them.
        qputenv("XDG_DATA_HOME", xdg.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", xdg.filePath(QStringLiteral("system")).toUtf8());
    }
    // Runs before the QTemporaryDir member is destroyed, so the variables stop naming the
    // temporary tree before that tree is removed.
    ~FileAssociationTest() override
    {
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }

    // For example Data("applications/X.desktop") gives <temporary>/data/applications/X.desktop,
    // the place a redirected data home puts it.
    QString Data(const QString& relative) const { return xdg.filePath(QStringLiteral("data/") + relative); }
    QString MimeAppsList() const { return xdg.filePath(QStringLiteral("config/mimeapps.list")); }

    QTemporaryDir xdg;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

// Each row is checked both ways: building the Exec line from the program, then parsing that line
// back, must return the same program.
TEST_F(FileAssociationTest, ExecLinesQuoteTheProgramPath)
{
    const struct {
        const char* program;
        const char* exec;
    } rows[] = {
        {"/opt/Varnel Graph/VarnelGraph", "\"/opt/Varnel Graph/VarnelGraph\" %f"},
        {"/opt/a\"b$c`d\\e/VG", "\"/opt/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e/VG\" %f"},
    };
    // The second row's path holds a quote, a dollar, a backquote and a backslash; in the expected
    // Exec text each of these is preceded by two backslashes inside the double quotes.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        EXPECT_EQ(DesktopExecOf(QString::fromUtf8(row.program)), QString::fromUtf8(row.exec));
        EXPECT_EQ(ProgramOfDesktopExec(QString::fromUtf8(row.exec)), QString::fromUtf8(row.program));
    }
    // An unquoted Exec line yields the text before the first blank, so the %U field code is
    // dropped.
    EXPECT_EQ(ProgramOfDesktopExec(QStringLiteral("/usr/bin/other %U")), QStringLiteral("/usr/bin/other"));
}

TEST_F(FileAssociationTest, FilterTextsAndTheirExtensions)
{
    QStringList extensions;
    // One extension per associable filter text, in the filters' order; the expected list below has
    // 11 entries, matching the dialog's 11 rows further down.
    for (const QString& filter : AppFileManager::GetAssociableFilterTexts())
        extensions << AppFileManager::ParseFilterExtension(filter);
    EXPECT_EQ(extensions, QStringList({".kmf", ".kmx", ".kmp", ".qbn", ".cm8", ".cmq", ".qbs", ".ylm", ".qh4",
                                       ".sh4", ".n6m"}));
    // The extension is taken from the pattern after the bar and lowercased: *.KMX gives .kmx.
    EXPECT_EQ(AppFileManager::ParseFilterExtension(QStringLiteral("Data (*.KMX)|*.KMX|")), QStringLiteral(".kmx"));
    // A filter text without a bar is rejected with SeriousError rather than an empty extension.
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
        // Starts from a list holding other applications' lines in two sections, so the test can
        // check that registration and removal keep them.
        list.write("[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\nimage/png=viewer.desktop;\n");
    }
    // Before registration the extension has no handler.
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable).isEmpty());

    // Registering the class and pointing the extension at it each return 0 on success.
    EXPECT_EQ(RegisterFileClass(className, QStringLiteral("Varnel Graph Document"), program), 0);
    EXPECT_EQ(SetRegDefaultValue(QStringLiteral(".kmx"), className), 0);
    // The lookup accepts the extension with or without its dot and in any case.
    EXPECT_EQ(QueryAssocHandler(QStringLiteral("kmx"), AssocAnswer::kExecutable), program);
    EXPECT_EQ(QueryAssocHandler(QStringLiteral(".KMX"), AssocAnswer::kFriendlyName), QStringLiteral("Varnel Graph Document"));
    // Only the extension that was pointed at the class answers; .kmp stays unassociated.
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmp"), AssocAnswer::kExecutable).isEmpty());

    // Registration writes a desktop entry named after the class, with the program quoted because
    // of its blank, and one MIME package per extension with a glob for it.
    const QString entry = ReadText(Data(QStringLiteral("applications/VarnelGraph.Document.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/Varnel Graph/bin/VarnelGraph\" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("application/x-varnelgraph-kmf;application/x-varnelgraph-kmx;")));
    EXPECT_TRUE(ReadText(Data(QStringLiteral("mime/packages/varnelgraph-kmx.xml")))
                    .contains(QStringLiteral("<glob pattern=\"*.kmx\"/>")));
    // The new default is added at the end of the [Default Applications] section; every other line
    // and section stays exactly as written.
    EXPECT_EQ(ReadText(MimeAppsList()),
              QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"
                             "application/x-varnelgraph-kmx=VarnelGraph.Document.desktop;\n\n"
                             "[Added Associations]\nimage/png=viewer.desktop;\n"));

    // Removal can be repeated: the second DeleteAutoFileKey returns 2 instead of 0, and
    // DeleteClassKey returns 0 both times.
    EXPECT_EQ(DeleteClassKey(QStringLiteral(".kmx")), 0);
    EXPECT_EQ(DeleteAutoFileKey(QStringLiteral(".kmx")), 0);
    EXPECT_EQ(DeleteAutoFileKey(QStringLiteral(".kmx")), 2);
    EXPECT_EQ(DeleteClassKey(QStringLiteral(".kmx")), 0);
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable).isEmpty());
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("mime/packages/varnelgraph-kmx.xml"))));
    // The other application's default line outlives the removal.
    EXPECT_TRUE(ReadText(MimeAppsList()).contains(QStringLiteral("text/plain=editor.desktop")));
    NotifyAssociationsChanged();  // with or without the tools installed
}

TEST_F(FileAssociationTest, StartupSwitchWritesTheClassOnce)
{
    QString token;
    for (const QString& extension : {QStringLiteral(".kmf"), QStringLiteral(".kmx")}) {
        // Each call reports success and hands back the class name in token.
        EXPECT_TRUE(AppFileManager::RefreshFileAssociations(token, extension));
        EXPECT_EQ(token, QStringLiteral("VarnelGraph.Document"));
        // Removing the desktop entry succeeds only after the .kmf call; after the .kmx call the
        // entry is absent, so the second refresh did not write the class again.
        ASSERT_TRUE(QFile::remove(Data(QStringLiteral("applications/VarnelGraph.Document.desktop"))) ==
                    (extension == QStringLiteral(".kmf")));
    }
    // Successful refreshes show no message.
    EXPECT_TRUE(box.shown.empty());

    // A data folder that cannot be made: the failure is shown with its code.
    QFile blocker(xdg.filePath(QStringLiteral("file")));
    // A plain file named "file" makes file/data impossible to create as a folder, so the next
    // refresh cannot write its data files.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", xdg.filePath(QStringLiteral("file/data")).toUtf8());
    token.clear();
    // On failure the refresh returns false, leaves token empty and shows exactly one message
    // carrying its codes.
    EXPECT_FALSE(AppFileManager::RefreshFileAssociations(token, QStringLiteral(".kmx")));
    EXPECT_TRUE(token.isEmpty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(29, 0)"));
}

// A write that fails (a disk too full for the new list) keeps the user's list byte for byte and
// leaves no temporary file; the switch shows the failure with its code.
TEST_F(FileAssociationTest, AFailedWriteKeepsTheListAsItWas)
{
    // The helper writes a populated mimeapps.list and returns its bytes, so they can be compared
    // after the failed write.
    const QByteArray before = appcoretest::WriteBusyMimeAppsList(xdg.filePath(QStringLiteral("config")));
    QString token;
    {
        // Room for the desktop entry and the type's package, not for the list.
        FileSizeLimit full(4096);
        // The size limit lasts only for this block, so reading the list back afterwards is not
        // limited.
        EXPECT_FALSE(AppFileManager::RefreshFileAssociations(token, QStringLiteral(".kmx")));
    }
    QFile list(MimeAppsList());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray after = list.readAll();
    EXPECT_TRUE(after == before) << "the list now holds " << after.size() << " bytes";
    // Only mimeapps.list remains in the config folder: no temporary copy of the new list is left
    // beside it.
    EXPECT_EQ(QDir(xdg.filePath(QStringLiteral("config"))).entryList(QDir::Files), QStringList{"mimeapps.list"});
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(29, 0)"));
}

// The association dialog over the user's files: nothing associated, tick .kmx and apply, see it
// ticked under the application title, untick and apply, then an untick that the system's choice
// still overrides.
TEST_F(FileAssociationTest, AssociationDialogAppliesTheChangedTicks)
{
    // The dialog registers the running module, so that path is what the queries below must return.
    const QString program = GetModuleFilePath();
    // Collects a row's extension (column 0), application title (column 2) and program (column 3);
    // column 1, the description, is checked on its own.
    const auto rowTexts = [](AssocExtensionSetupLc& list, int row) {
        return QStringList{list.GetItemText(row, 0), list.GetItemText(row, 2), list.GetItemText(row, 3)};
    };
    {
        AssocExtensionSetupDlg dialog;
        AssocExtensionSetupLc& list = dialog.GetList();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("拡張子の関連付け"));
        // One row per associable extension, 11 in all, with four columns.
        ASSERT_EQ(list.GetItemCount(), 11);
        ASSERT_EQ(list.GetColumnCount(), 4);
        std::vector<ColumnState> columns;
        list.GetColumnState(columns);
        EXPECT_EQ(PUListCtrl::FormatColumnState(columns, true), QStringLiteral("0 1 60,1 1 230,2 1 230,3 1 0"));
        // With nothing associated, every row starts unticked, with item data 0 and empty title and
        // program columns.
        for (int row = 0; row < list.GetItemCount(); ++row) {
            EXPECT_FALSE(list.GetCheck(row)) << row;
            EXPECT_EQ(list.GetItemData(row), 0u);
            EXPECT_TRUE(list.GetItemText(row, 2).isEmpty() && list.GetItemText(row, 3).isEmpty()) << row;
        }
        EXPECT_EQ(rowTexts(list, 0).value(0), QStringLiteral(".kmf"));
        EXPECT_EQ(rowTexts(list, 1).value(0), QStringLiteral(".kmx"));
        // The description column shows the part of resource string 2398 before its first bar.
        EXPECT_EQ(list.GetItemText(1, 1), LoadResString(2398).section(u'|', 0, 0));

        // Ticking .kmx and accepting applies it and shows one message; the list of shown messages
        // is cleared so later checks count from zero.
        list.SetCheck(1, true);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, LoadResString(2277));
        box.shown.clear();
    }
    // The first dialog is destroyed at the closing brace; the association it applied remains.
    EXPECT_EQ(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable), program);
    {
        AssocExtensionSetupDlg dialog;
        AssocExtensionSetupLc& list = dialog.GetList();
        // A fresh dialog reads the state back from the files: the .kmx row is ticked and its item
        // data is 1.
        EXPECT_TRUE(list.GetCheck(1));
        EXPECT_EQ(list.GetItemData(1), 1u);
        EXPECT_EQ(rowTexts(list, 1), QStringList({".kmx", GetAppTitleText(), program}));
        EXPECT_FALSE(list.GetCheck(0));
        dialog.resize(760, 360);
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("AssocExtensionSetupDlg.png"));

        // Cancel changes nothing.
        list.SetCheck(1, false);
        // Rejecting discards the untick, so the handler is still the program.
        dialog.reject();
        EXPECT_EQ(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable), program);

        // The same dialog, accepted after the untick, removes the association and shows one
        // message.
        list.SetCheck(1, false);
        dialog.accept();
        EXPECT_EQ(box.shown.size(), 1u);
        box.shown.clear();
    }
    EXPECT_TRUE(QueryAssocHandler(QStringLiteral(".kmx"), AssocAnswer::kExecutable).isEmpty());

    // The system's list still names the program for .kmp: the untick cannot take, the dialog stays
    // open and shows the rows as they stand.
    AssocExtensionSetupDlg dialog;
    // Associates .kmp through a dialog first; only then does the system-wide list start naming the
    // same desktop entry as its default for that type.
    AssocExtensionSetupLc& list = dialog.GetList();
    list.SetCheck(2, true);
    dialog.accept();
    box.shown.clear();
    ASSERT_TRUE(QDir().mkpath(xdg.filePath(QStringLiteral("system"))));
    QFile system(xdg.filePath(QStringLiteral("system/mimeapps.list")));
    ASSERT_TRUE(system.open(QIODevice::WriteOnly));
    system.write("[Default Applications]\napplication/x-varnelgraph-kmp=VarnelGraph.Document.desktop;\n");
    system.close();

    // A new dialog sees .kmp as associated.
    AssocExtensionSetupDlg again;
    ASSERT_TRUE(again.GetList().GetCheck(2));
    again.GetList().SetCheck(2, false);
    // Accepting the untick fails: one message formatted with .kmp is shown, the dialog is not
    // accepted, and its rows are read again.
    again.accept();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, FormatText(LoadResString(2557), QStringLiteral(".kmp")));
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_TRUE(again.GetList().GetCheck(2));  // refreshed: still the program's
}

}  // namespace
