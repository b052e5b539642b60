#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

// The lists of files that other processes send the program: each list is a load of its own, run
// on the user-interface thread in the order the lists arrived. A list that arrives while a load
// runs (loads keep delivering events) waits until that load has ended; so does every list while
// a load of someone else (File > Open, a dropped file) runs.
class FileListQueue : public QObject {
public:
    // Opens the files as one load; must not throw. Whether a load is running now.
    using LoadFiles = std::function<void(const std::vector<QString>&)>;
    using IsLoading = std::function<bool()>;

    // While another load runs, the queue looks again after this many milliseconds.
    static constexpr int kBusyRetryMs = 100;

    FileListQueue(LoadFiles loadFiles, IsLoading isLoading);
    ~FileListQueue() override;

    // The paths of a file-list text: double-quoted paths separated by commas, one line (a doubled
    // double quote inside the quotes stands for one, so that any name can be sent, commas
    // included; unquoted items are taken as they stand); empty items are dropped.
    // False, with no paths, for a text that is no such list or names no file.
    static bool ParseFileListText(const QString& text, std::vector<QString>& paths);
    // The text that ParseFileListText reads back as the paths.
    static QString MakeFileListText(const std::vector<QString>& paths);

    // Queues the list; its load starts from the event loop.
    void Add(std::vector<QString> paths);
    // Lists not yet started.
    std::size_t Pending() const { return m_lists.size(); }

private:
    void Post(int delayMs);
    void RunPending();

    LoadFiles m_loadFiles;
    IsLoading m_isLoading;
    std::deque<std::vector<QString>> m_lists;
    bool m_posted = false;
    bool m_running = false;
};
