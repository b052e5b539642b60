/*
 * Saves files through QSaveFile with every write checked. Writes collect in a 64 KiB buffer, and
 * anything that fills it, or any larger piece, goes straight to the file. The first failure
 * records the file's reason, cancels the temporary file and makes every later call answer false.
 * Commit writes what is still buffered before renaming. Damaged files are copied or moved under
 * the first free timestamped name.
 */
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
    // An empty target name is refused before opening, so Fail records the reason.
    if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail();
        return false;
    }
    return true;
}

bool CheckedSaveFile::Write(const char* data, qint64 size)
{
    if (m_failed || !m_file.isOpen())
        return false;
    if (size <= 0)
        return true;
    // A large piece with nothing buffered skips the copy. For example, 100 KiB is written at once.
    if (m_buffer.isEmpty() && size >= kBufferBytes)
        return WriteOut(data, size);
    m_buffer.append(data, size);
    // Pieces collect until the buffer reaches 64 KiB. For example, 40 KiB then 30 KiB gives 70
    // KiB, written out whole.
    if (m_buffer.size() < kBufferBytes)
        return true;
    const bool written = WriteOut(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return written;
}

bool CheckedSaveFile::Commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    // The buffered rest must reach the file before commit, or the target would be cut short.
    if (!m_buffer.isEmpty() && !WriteOut(m_buffer.constData(), m_buffer.size()))
        return false;
    m_buffer.clear();
    if (!m_file.commit()) {
        Fail();
        return false;
    }
    return true;
}

bool CheckedSaveFile::WriteOut(const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = m_file.write(data, size);
        if (written <= 0) {
            Fail();
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void CheckedSaveFile::Fail()
{
    // Only the first failure's reason and kind are kept. WriteError stands in when the file
    // reports none, so Error() is never NoError after a failure.
    if (!m_failed) {
        m_error = m_file.errorString();
        m_errorKind = m_file.error() != QFileDevice::NoError ? m_file.error() : QFileDevice::WriteError;
    }
    m_failed = true;
    // Nothing more reaches the target: the temporary file goes with the object.
    if (m_file.isOpen())
        m_file.cancelWriting();
}

namespace {

// Puts the file beside itself under its name followed by "." and the time in seconds since 1970,
// the first such name not taken; `place` copies or renames it there. The new path; empty when
// that failed.
QString PutBesideItself(const QString& path, bool (*place)(const QString& from, const QString& to))
{
    qint64 seconds = QDateTime::currentSecsSinceEpoch();
    // At most 100 names are tried, one second apart, and only the first free one. A failing copy
    // or rename gives up rather than trying the next.
    for (int attempt = 0; attempt < 100; ++attempt, ++seconds) {
        const QString target = path + u'.' + QString::number(std::int32_t(seconds));
        if (QFile::exists(target))
            continue;
        return place(path, target) ? target : QString();
    }
    return QString();
}

}  // namespace

QString SetAsideDamagedFile(const QString& path)
{
    return PutBesideItself(path, [](const QString& from, const QString& to) { return QFile::copy(from, to); });
}

QString MoveAsideDamagedFile(const QString& path)
{
    // QFile::rename never replaces an existing file.
    return PutBesideItself(path, [](const QString& from, const QString& to) { return QFile::rename(from, to); });
}
