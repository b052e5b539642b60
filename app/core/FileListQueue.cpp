/*
 * Queues lists of paths and hands each one to the load callback from the event loop. Add appends a
 * list, and Post schedules at most one single-shot timer at a time, guarded by m_posted.
 * RunPending drains the whole queue in order, unless its own load is already running or the
 * isLoading callback reports another load, in which case it retries after kBusyRetryMs.
 */
#include "app/core/FileListQueue.h"

#include "core/io/StringUtils.h"

#include <QTimer>

FileListQueue::FileListQueue(LoadFiles loadFiles, IsLoading isLoading)
    : m_loadFiles(std::move(loadFiles)), m_isLoading(std::move(isLoading))
{
}

FileListQueue::~FileListQueue() = default;

bool FileListQueue::ParseFileListText(const QString& text, std::vector<QString>& paths)
{
    paths.clear();
    qsizetype pos = 0;
    QStringList fields;
    // ParseCSV2 must consume the whole text (pos reaching its end), so anything left after the
    // fields makes the text no list.
    if (!my::str::ParseCSV2(text, pos, fields, u',') || pos != text.size())
        return false;
    for (const QString& field : fields) {
        if (!field.isEmpty())
            paths.push_back(field);
    }
    return !paths.empty();
}

QString FileListQueue::MakeFileListText(const std::vector<QString>& paths)
{
    QString text;
    for (const QString& path : paths) {
        if (!text.isEmpty())
            text += u',';
        // Inner quotes are doubled: a"b becomes "a""b".
        text += u'"' + QString(path).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    }
    return text;
}

void FileListQueue::Add(std::vector<QString> paths)
{
    m_lists.push_back(std::move(paths));
    Post(0);
}

void FileListQueue::Post(int delayMs)
{
    if (m_posted)
        return;
    m_posted = true;
    // `this` is the timer's context object, so Qt drops the call if the queue is destroyed before
    // the timer fires.
    QTimer::singleShot(delayMs, this, [this] { RunPending(); });
}

void FileListQueue::RunPending()
{
    // The flag is cleared first so that an Add made during this run can post again.
    m_posted = false;
    // A load of ours is running further down this thread's stack: it takes the list when it ends.
    if (m_running)
        return;
    if (m_isLoading && m_isLoading()) {
        Post(kBusyRetryMs);
        return;
    }
    m_running = true;
    while (!m_lists.empty()) {
        // The front list is moved out before it is popped, so a list added during m_loadFiles
        // lands at the back and is taken by this same loop.
        const std::vector<QString> paths = std::move(m_lists.front());
        m_lists.pop_front();
        m_loadFiles(paths);
    }
    m_running = false;
}
