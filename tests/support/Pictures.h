#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Pictures for a person to look at after a drawing changed: written into the folder that the
// environment variable VG_TEST_PICTURES names, and nowhere when it is not set, so that a test
// run writes nothing outside its own temporary folders.
inline void KeepPictureForReview(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("VG_TEST_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name));
}
