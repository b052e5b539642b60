// Copies of downloaded files: names from the server stay inside the save folder, and a copy is
// written whole or not at all.

#include "libs/advancedopen/cloud/SkyLkrSaveCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vnadvopen::SafePathComponent;

TEST(SkyLkrSaveCopy, NamesFromTheServerBecomeOneComponent)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("data.kmx"), QStringLiteral("data.kmx")},
        {QStringLiteral("../x"), QStringLiteral("__x")},
        {QStringLiteral(".."), QStringLiteral("_")},
        {QStringLiteral("a\\b/c"), QStringLiteral("a_b_c")},
        {QStringLiteral("tab\there"), QStringLiteral("tab_here")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("利用者"), QStringLiteral("利用者")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafePathComponent(c.in), c.out) << c.in.toStdString();
}

TEST(SkyLkrSaveCopy, CopyStaysInsideAndReplacesAnEarlierOne)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/saved");
    const QString path = vnadvopen::SkyLkrCopyPath(folder, QStringLiteral("../up"), QStringLiteral("../../x.kmx"));
    EXPECT_TRUE(QFileInfo(path).absoluteFilePath().startsWith(folder + u'/'));
    ASSERT_TRUE(vnadvopen::CreateFolderTree(QFileInfo(path).path()));
    ASSERT_EQ(vnadvopen::WriteFileCopy(path, "old copy", 8), 0);
    ASSERT_EQ(vnadvopen::WriteFileCopy(path, "new", 3), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");
}

TEST(SkyLkrSaveCopy, FailuresAreReported)
{
    QTemporaryDir dir;
    const QString blocker = dir.path() + QStringLiteral("/file");
    ASSERT_EQ(vnadvopen::WriteFileCopy(blocker, "x", 1), 0);
    EXPECT_FALSE(vnadvopen::CreateFolderTree(QString()));
    EXPECT_FALSE(vnadvopen::CreateFolderTree(blocker + QStringLiteral("/below")));
    EXPECT_NE(vnadvopen::WriteFileCopy(blocker + QStringLiteral("/below/y.kmx"), "y", 1), 0);
}

}  // namespace
