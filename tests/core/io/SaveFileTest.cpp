#include "core/io/SaveFile.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(SaveFile, ReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.conf"));
    WriteRaw(path, QByteArray(5000, 'o'));
    QString reason = QStringLiteral("untouched");
    ASSERT_TRUE(SaveFileBytes(path, QByteArray("new"), &reason));
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_EQ(reason, QStringLiteral("untouched"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.conf")});
}

// Every way a save can fail leaves the old bytes and no temporary file, and gives the system's
// reason: a file system that refuses to grow the file (small bytes fail only when they are written
// out at the end, which QSaveFile::commit() alone does not notice, and a write cut short comes
// without a reason from Qt), a write past the limit at once, a missing folder, and a final rename
// that fails because the folder was moved while the new bytes were written.
TEST(SaveFile, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old(3901, 'k');
    struct Case {
        const char* name;
        QByteArray bytes;
        bool missingFolder;
        bool folderMovedBeforeCommit;
        int error;
    } const cases[] = {
        {"buffered bytes fail at the flush", QByteArray(12388, 'n'), false, false, EFBIG},
        {"a write larger than the buffer fails at once", QByteArray(1 << 20, 'n'), false, false, EFBIG},
        {"no folder", QByteArray("n"), true, false, ENOENT},
        {"the final rename fails", QByteArray("n"), false, true, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("work"));
        const QString path = folder + QStringLiteral("/kept.conf");
        if (!c.missingFolder) {
            ASSERT_TRUE(QDir().mkpath(folder));
            WriteRaw(path, old);
        }
        const QString moved = dir.filePath(QStringLiteral("moved"));
        QString reason;
        bool saved = true;
        {
            const FileSizeLimit limit(4096);
            if (c.folderMovedBeforeCommit) {
                CheckedSaveFile file(path);
                ASSERT_TRUE(file.Open());
                ASSERT_TRUE(file.Write(c.bytes));
                ASSERT_TRUE(QDir().rename(folder, moved));
                saved = file.Commit();
                reason = file.ErrorString();
            } else {
                saved = SaveFileBytes(path, c.bytes, &reason);
            }
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(reason.toStdString(), std::string(std::strerror(c.error)));
        const QString kept = c.folderMovedBeforeCommit ? moved : folder;
        if (c.missingFolder) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        } else {
            EXPECT_EQ(ReadAll(kept + QStringLiteral("/kept.conf")), old);
            EXPECT_EQ(QDir(kept).entryList(QDir::Files), QStringList{QStringLiteral("kept.conf")});
        }
    }
}

TEST(SaveFile, APieceWriterStopsAtItsFirstFailedWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.bin"));
    WriteRaw(path, QByteArray("old"));
    CheckedSaveFile file(path);
    ASSERT_TRUE(file.Open());
    {
        const FileSizeLimit limit(1024);
        EXPECT_TRUE(file.Write(QByteArray(100, 'a')));
        EXPECT_FALSE(file.Write(QByteArray(64 * 1024, 'b')));
        EXPECT_FALSE(file.Write(QByteArray("c")));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_FALSE(file.ErrorString().isEmpty());
    EXPECT_EQ(file.Error(), QFileDevice::WriteError);
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.bin")});
}

// Copied, or moved so that it is not found again; never over an earlier one.
TEST(SaveFile, ADamagedFileIsSetAsideBesideItselfNeverOverAnother)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ScaleExprInfo.dat"));
    WriteRaw(path, QByteArray("damaged"));
    const QString first = SetAsideDamagedFile(path);
    const QString second = SetAsideDamagedFile(path);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(path + u'.'));
    EXPECT_EQ(ReadAll(first), QByteArray("damaged"));
    EXPECT_EQ(ReadAll(second), QByteArray("damaged"));
    EXPECT_EQ(ReadAll(path), QByteArray("damaged"));
    EXPECT_TRUE(SetAsideDamagedFile(dir.filePath(QStringLiteral("absent"))).isEmpty());

    WriteRaw(first, QByteArray("earlier"));
    const QString moved = MoveAsideDamagedFile(path);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_TRUE(moved != first && moved != second);
    EXPECT_TRUE(moved.startsWith(path + u'.'));
    EXPECT_EQ(ReadAll(moved), QByteArray("damaged"));
    EXPECT_EQ(ReadAll(first), QByteArray("earlier"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(MoveAsideDamagedFile(path).isEmpty());
}

}  // namespace
