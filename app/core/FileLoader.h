#pragma once

#include "core/filelib/Result.h"

#include <QString>

#include <oneapi/tbb/concurrent_vector.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class AppCh;

namespace vngGraph {
class GraphMemento;
}

// Turns a list of paths (recorded-data files of any kind and graph documents) into application
// channels. Files are read one after the other on the calling thread; the channels of each file
// are converted by parallel tasks while the next file is read. One loader serves one load; its
// owner runs Load on a worker thread and reads the Prm afterwards.
class FileLoader {
public:
    // The progress sink of one load. Slots OnBeginFile, OnEndFiles, OnAddSteps,
    // AskTemperatureUnit and GetViewTemperatureUnit are called from the loading thread, OnStepDone
    // from conversion tasks, so an implementation takes calls from several threads at once.
    class Callbacks {
    public:
        virtual ~Callbacks();
        // Nonzero while the application holds no document.
        virtual int IsNothingLoaded() = 0;
        // The application's display temperature unit (13 Celsius, 14 Fahrenheit), in which the
        // channels are converted: asked when the load starts and after a unit question, so that
        // no conversion task reads the application's state.
        virtual int GetViewTemperatureUnit() = 0;
        virtual void OnBeginFile(const QString& path) = 0;
        // The loop has ended (also after a cancel).
        virtual void OnEndFiles() = 0;
        // A file yielded `count` channels that will be converted.
        virtual void OnAddSteps(int count);
        // One channel conversion finished.
        virtual void OnStepDone();
        // A graph document loaded into an empty application carries a temperature unit (1
        // Celsius, 0 Fahrenheit); returns when the question is settled.
        virtual void AskTemperatureUnit(const QString& path, int celsius);
    };

    // One converted channel: its file's index in the list, its position in that file's channel
    // list, and the channel (empty until its conversion ran).
    struct AppChInfo {
        int fileIndex = 0;
        int chIndex = 0;
        std::shared_ptr<AppCh> channel;
    };

    // The state of one load.
    struct Prm {
        std::vector<QString> files;  // the index of a path is its file index
        std::shared_ptr<Callbacks> callbacks;
        // From IsNothingLoaded at the start; cleared by the first file that loads.
        int nothingLoaded = 0;
        // Set by the owner (any thread); read by the loop between files.
        std::atomic<int> cancel{0};
        int currentFile = 0;
        // From GetViewTemperatureUnit; each conversion task gets its own copy.
        int viewTemperatureUnit = 13;
        tbb::task_group conversionTasks;
        // 1 Celsius / 0 Fahrenheit of a graph document loaded into an empty application; empty
        // otherwise.
        std::shared_ptr<int> documentUnit;
        // The graph of a graph document loaded into an empty application; empty otherwise.
        std::shared_ptr<vngGraph::GraphMemento> graphState;
        // (path, memo) of each graph document with a memo, in loading order.
        tbb::concurrent_vector<std::pair<QString, QString>> memos;
        // One per processed file, entry i for file i.
        tbb::concurrent_vector<VnGraphFileLib::Result> results;
        // One per converted channel; sorted by (file, channel) once the load has ended.
        tbb::concurrent_vector<std::shared_ptr<AppChInfo>> channelInfos;

        // The file whose unit and graph state were taken (-1 none), and the failures of
        // conversion tasks as (file index, result): such a file loses all it gave.
        int documentFile = -1;
        tbb::concurrent_vector<std::pair<int, VnGraphFileLib::Result>> conversionFailures;
    };

    FileLoader();
    ~FileLoader();

    // Loads the whole list and returns when every file was processed (or the load was cancelled)
    // and every conversion ended. Not on the user-interface thread: AskTemperatureUnit and the
    // styles wait for it.
    void Load(const std::vector<QString>& files, std::shared_ptr<Callbacks> callbacks);

    Prm& GetPrm() { return *m_prm; }
    const Prm& GetPrm() const { return *m_prm; }

private:
    void LoadLoop();
    VnGraphFileLib::Result LoadRecordedFile();
    VnGraphFileLib::Result LoadKmf();
    // Waits for the conversions, drops what failed files gave, sorts the channels by (file,
    // channel) and hands out the default styles in that order.
    void Finish();

    std::shared_ptr<Prm> m_prm;
};
