#include "core/io/SaveFile.h"

#include <QDateTime>
#include <QFile>

#include <cstdint>

bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString* reason)
{
    CheckedSaveFile file(path);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    if (reason)
        *reason = file.ErrorString();
    return false;
}

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_file(path) {}

bool CheckedSaveFile::Open()
{
    if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::WriteOnly)) {
        Fail();
        return false;
    }
    return true;
}

bool CheckedSaveFile::Write(const char* data, qint64 size)
{
    if (m_failed || !m_file.isOpen())
        return false;
    if (size > 0 && m_file.write(data, size) != size)
        Fail();
    return !m_failed;
}

bool CheckedSaveFile::Commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    if (!m_file.flush()) {
        Fail();
        return false;
    }
    if (!m_file.commit()) {
        Fail();
        return false;
    }
    return true;
}

void CheckedSaveFile::Fail()
{
    if (!m_failed) {
        m_error = m_file.errorString();
        m_errorKind = m_file.error() != QFileDevice::NoError ? m_file.error() : QFileDevice::WriteError;
    }
    m_failed = true;
    // Nothing more reaches the target: the temporary file goes with the object.
    if (m_file.isOpen())
        m_file.cancelWriting();
}

QString SetAsideDamagedFile(const QString& path)
{
    qint64 seconds = QDateTime::currentSecsSinceEpoch();
    for (int attempt = 0; attempt < 100; ++attempt, ++seconds) {
        const QString copy = path + u'.' + QString::number(std::int32_t(seconds));
        if (QFile::exists(copy))
            continue;
        return QFile::copy(path, copy) ? copy : QString();
    }
    return QString();
}
