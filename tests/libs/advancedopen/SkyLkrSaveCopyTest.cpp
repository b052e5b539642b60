// Copies of downloaded files: names from the server stay inside the save folder, and a copy is
// written whole or not at all.

#include "libs/advancedopen/cloud/SkyLkrSaveCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vnadvopen::SafePathComponent;

// Each row pins one rule: slashes, backslashes and tabs each become "_", "." and ".." and the
// empty name become a single "_", so "../x" ends as "__x", while a leading dot as in ".kmx" and
// non-Latin letters stay as given.
TEST(SkyLkrSaveCopy, NamesFromTheServerBecomeOneComponent)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("data.kmx"), QStringLiteral("data.kmx")},
        {QStringLiteral("../x"), QStringLiteral("__x")},
        {QStringLiteral(".."), QStringLiteral("_")},
        {QStringLiteral("."), QStringLiteral("_")},
        {QStringLiteral(".kmx"), QStringLiteral(".kmx")},
        {QStringLiteral("a\\b/c"), QStringLiteral("a_b_c")},
        {QStringLiteral("tab\there"), QStringLiteral("tab_here")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("利用者"), QStringLiteral("利用者")},
    };
    // Streaming the input after the check names the failing row in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(SafePathComponent(c.in), c.out) << c.in.toStdString();
}

TEST(SkyLkrSaveCopy, CopyStaysInsideAndReplacesAnEarlierOne)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/saved");
    // Both the user folder "../up" and the file name "../../x.kmx" try to climb out, yet the
    // absolute result must start with the save folder and a slash.
    const QString path = vnadvopen::SkyLkrCopyPath(folder, QStringLiteral("../up"), QStringLiteral("../../x.kmx"));
    EXPECT_TRUE(QFileInfo(path).absoluteFilePath().startsWith(folder + u'/'));
    // WriteFileCopy is only called once the folder tree for the path exists, so the test creates
    // it first.
    ASSERT_TRUE(vnadvopen::CreateFolderTree(QFileInfo(path).path()));
    ASSERT_EQ(vnadvopen::WriteFileCopy(path, "old copy", 8), 0);
    // Writing 3 bytes over the earlier 8-byte copy must leave exactly "new", with no tail of "old
    // copy" behind it.
    ASSERT_EQ(vnadvopen::WriteFileCopy(path, "new", 3), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");
}

// Within one download every file keeps a copy of its own: a name given already gets a counter
// before its extension, per user folder.
TEST(SkyLkrSaveCopy, NamesAreUniqueWithinOneDownload)
{
    const QString folder = QStringLiteral("/save");
    const struct {
        const char* user;
        const char* name;
        const char* path;
    } takes[] = {
        {"u", "1700000000.kmx", "/save/u/1700000000.kmx"},
        {"u", "1700000000.kmx", "/save/u/1700000000 (2).kmx"},
        {"v", "1700000000.kmx", "/save/v/1700000000.kmx"},
        {"u", "1700000000 (2).kmx", "/save/u/1700000000 (2) (2).kmx"},
        {"u", "1700000000.kmx", "/save/u/1700000000 (3).kmx"},
        {"u", "run", "/save/u/run"},
        {"u", "run", "/save/u/run (2)"},
        {"u", ".", "/save/u/_"},
        {"u", "..", "/save/u/_ (2)"},
        {"u", ".kmx", "/save/u/.kmx"},
        {"u", ".kmx", "/save/u/.kmx (2)"},
        {"u", "a.b.kmx", "/save/u/a.b.kmx"},
        {"u", "a.b.kmx", "/save/u/a.b (2).kmx"},
    };
    // One SkyLkrCopyNames object remembers the names given per user folder, so "v" still gets the
    // plain name after "u" took it. Names asked for are counted as given: "1700000000 (2).kmx" was
    // already handed out, so asking for it yields "(2) (2)", and the third plain request gets
    // "(3)". The counter goes before the last dot ("a.b (2).kmx") but after a name that only
    // starts with a dot (".kmx (2)"). "." and ".." both become "_", so the second one gets "_
    // (2)".
    vnadvopen::SkyLkrCopyNames names;
    for (const auto& take : takes)
        EXPECT_EQ(names.Take(folder, QString::fromUtf8(take.user), QString::fromUtf8(take.name)), QString::fromUtf8(take.path))
            << take.name;
}

TEST(SkyLkrSaveCopy, FailuresAreReported)
{
    QTemporaryDir dir;
    // A plain file here blocks any folder or file meant to go below it.
    const QString blocker = dir.path() + QStringLiteral("/file");
    ASSERT_EQ(vnadvopen::WriteFileCopy(blocker, "x", 1), 0);
    // An empty path, a folder below a file, and a write below a file must each report failure:
    // false from CreateFolderTree, nonzero from WriteFileCopy.
    EXPECT_FALSE(vnadvopen::CreateFolderTree(QString()));
    EXPECT_FALSE(vnadvopen::CreateFolderTree(blocker + QStringLiteral("/below")));
    EXPECT_NE(vnadvopen::WriteFileCopy(blocker + QStringLiteral("/below/y.kmx"), "y", 1), 0);
}

}  // namespace
