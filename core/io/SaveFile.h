#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Files the program keeps are replaced whole or not at all: the new bytes go to a temporary file in
// the target's folder, which is renamed over the target only after every write and the final flush
// succeeded. QSaveFile::commit() alone misses a failed flush of Qt's own write buffer (a full disk
// then leaves a cut or empty file reported as saved), so writes go through here.

// Writes `bytes` as the whole new content of `path`. True when the file holds them; false when it
// could not be made or written, with the system's reason in `reason`; the old file is then unchanged.
bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// For writers that produce a file in pieces: every write is checked, and Commit() replaces the
// target only when all of them and the final flush succeeded. Destroyed without a successful
// Commit(), it removes its temporary file and leaves the target as it was.
class CheckedSaveFile {
public:
    explicit CheckedSaveFile(const QString& path);

    // Creates the temporary file; false (with ErrorString()) when it cannot be made.
    bool Open();
    // Appends bytes; false once any write has failed.
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Flushes and renames over the target; false when anything failed.
    bool Commit();

    // The system's reason for the first failure, and its kind (NoError before any).
    QString ErrorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }
    QFileDevice::FileError Error() const { return m_errorKind; }

private:
    // Writes straight to the file, the rest again after a short write, so that a refusal comes
    // with the system's reason (Qt's buffer reports a short write without one).
    bool WriteOut(const char* data, qint64 size);
    void Fail();

    static constexpr qsizetype kBufferBytes = 64 * 1024;

    QSaveFile m_file;
    QByteArray m_buffer;
    QString m_error;
    QFileDevice::FileError m_errorKind = QFileDevice::NoError;
    bool m_failed = false;
};

// Copies a file that does not read cleanly beside itself, its name followed by "." and the time in
// seconds since 1970 (never over an existing file), so that a later save cannot destroy what the
// user may still recover. The copy's path; empty when no copy could be made.
QString SetAsideDamagedFile(const QString& path);
// The same name, the file moved there instead (a rename within its folder, which needs no read
// permission): for a file that is not to be found again. The new path; empty when it stays.
QString MoveAsideDamagedFile(const QString& path);
