#include "platform/widgets/FileDialog.h"

#include "support/FileOpenWatch.h"
#include "support/ModalDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The folder chooser started at a file lists the file's folder, started at a folder lists that
// folder; it never opens the file to find its type (a read of /proc/kmsg blocks for good). The
// file's name tells no type, so only a reader of its contents would know it.
TEST(FileDialogs, TheFolderChooserOpensNoFileItStartsAt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString plain = QDir(folder).filePath(QStringLiteral("plain"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Time,North hall\n") > 0);
    }
    for (const QString& start : {plain, folder}) {
        SCOPED_TRACE(start.toStdString());
        FileOpenWatch watch(plain);
        ASSERT_TRUE(watch.Watching());
        QString listed;
        const bool ran = testsupport::RunWithModal<QFileDialog>(
            [&] { EXPECT_EQ(ChooseFolder(nullptr, QStringLiteral("フォルダの参照"), start), QString()); },
            [&](QFileDialog& dialog) {
                listed = dialog.directory().path();
                dialog.reject();
            });
        EXPECT_TRUE(ran);
        EXPECT_EQ(listed, folder);
        EXPECT_FALSE(watch.Opened());
    }
}

}  // namespace
