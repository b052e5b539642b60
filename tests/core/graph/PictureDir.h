#pragma once

// Where the picture tests save what a person may want to look at: the test's own temporary folder,
// removed afterwards unless the environment variable VG_KEEP_PICTURES is set, when the folder is
// kept and its path printed.

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

namespace vngGraphTest {

class PictureDir {
public:
    PictureDir()
    {
        if (std::getenv("VG_KEEP_PICTURES") != nullptr) {
            m_dir.setAutoRemove(false);
            std::printf("pictures in %s\n", qUtf8Printable(m_dir.path()));
        }
    }

    // Saves the picture as name (a file name with its extension).
    void Save(const QImage& image, const QString& name) const
    {
        ASSERT_TRUE(m_dir.isValid());
        EXPECT_TRUE(image.save(m_dir.filePath(name))) << qUtf8Printable(name);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace vngGraphTest
