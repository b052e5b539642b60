#pragma once

#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Watches a file for being opened or read, by anyone, from its making on.
class FileOpenWatch {
public:
    explicit FileOpenWatch(const QString& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) >= 0;
    }
    ~FileOpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    bool Watching() const { return m_watching; }
    // Whether the file was opened or read since the watch began.
    bool Opened()
    {
        alignas(inotify_event) char events[4096];
        while (::read(m_fd, events, sizeof events) > 0)
            m_opened = true;
        return m_opened;
    }

private:
    int m_fd;
    bool m_watching = false;
    bool m_opened = false;
};
