/*
 * Checks that FileIconProvider gives every kind of entry an icon and a type name without opening
 * any file. The entries are the root folder, a folder, two text files, and links to a file and to
 * a folder. FileOpenWatch objects watch the two files, first while the provider is called directly
 * and then while a QFileSystemModel uses it as it lists the folder. The contents of the files are
 * never needed to answer.
 */
#include "platform/widgets/FileIconProvider.h"

#include "support/Deadline.h"
#include "support/FileOpenWatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder of every kind of entry; its files hold text, but only a reader of contents would know.
class FileIcons : public ::testing::Test {
protected:
    // Builds a folder, two text files and links to one file and to the folder, so the listing has
    // five entries.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder"))));
        for (const QString& name : {QStringLiteral("plain"), QStringLiteral("north.csv")}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Time,North hall\n") > 0);
        }
        // Links are made to both a file and a folder so that link entries of each kind are
        // covered.
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("plain")), dir.filePath(QStringLiteral("plain link"))));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("folder link"))));
    }

    QTemporaryDir dir;
};

// Every kind of entry has an icon and a type name, from the provider and from a file system model
// that lists the folder; no file is opened to find them.
TEST_F(FileIcons, IconsAndTypesComeWithoutOpeningAFile)
{
    FileIconProvider icons;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QString csv = dir.filePath(QStringLiteral("north.csv"));
    {
        FileOpenWatch plainWatch(plain);
        FileOpenWatch csvWatch(csv);
        // Watching must succeed, since a false Opened result proves nothing from a watch that is
        // not running.
        ASSERT_TRUE(plainWatch.Watching() && csvWatch.Watching());
        for (const QString& path : {QDir::rootPath(), dir.filePath(QStringLiteral("folder")), plain, csv,
                                    dir.filePath(QStringLiteral("plain link")), dir.filePath(QStringLiteral("folder link"))}) {
            const QFileInfo info(path);
            EXPECT_FALSE(icons.icon(info).isNull()) << path.toStdString();
            EXPECT_FALSE(icons.type(info).isEmpty()) << path.toStdString();
        }
        EXPECT_FALSE(plainWatch.Opened());
        EXPECT_FALSE(csvWatch.Opened());
    }

    FileOpenWatch plainWatch(plain);
    FileOpenWatch csvWatch(csv);
    QFileSystemModel model;
    model.setIconProvider(&icons);
    QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
    const QModelIndex folder = model.setRootPath(dir.path());
    // Waits until the model reports this path loaded and shows all five entries, because
    // QFileSystemModel lists the folder in the background.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.contains(QVariantList{dir.path()}) && model.rowCount(folder) == 5; }, kDeadlineMs));
    for (const QString& path : {plain, csv}) {
        const QModelIndex file = model.index(path);
        // The model may fill in a type some time after the row first appears, so the test waits
        // for it before checking the icon.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.type(file).isEmpty(); }, kDeadlineMs)) << path.toStdString();
        EXPECT_FALSE(model.fileIcon(file).isNull()) << path.toStdString();
    }
    EXPECT_FALSE(plainWatch.Opened());
    EXPECT_FALSE(csvWatch.Opened());
}

}  // namespace
