/*
 * Loads a list of files in order, turning recorded files and graph documents into application
 * channels. LoadLoop opens each file through LoadRecordedFile or LoadKmf. These schedule one
 * conversion task per channel on conversionTasks, and each task records its AppChInfo or its
 * failure in the shared Prm. Finish waits for the tasks, folds conversion failures into the files'
 * results, and drops the channels, memos and document state of failed files. It then sorts the
 * channels by file and channel index and applies styles on the user-interface thread.
 */
#include "app/core/FileLoader.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/FileKmf.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "core/graph/edit/GraphMemento.h"

#include <algorithm>
#include <set>

using VnGraphFileLib::Result;

namespace {

// What an exception out of a reader, a conversion or a graph state leaves as the file's result:
// a recorded-data result as it is (a code of 0 would read as loaded: 52), anything else 52.
Result FailureOf(std::exception_ptr error, const char* where)
{
    try {
        std::rethrow_exception(error);
    } catch (const Result& result) {
        // A Result with code 0 would read as loaded, so it becomes 52 with the given location.
        return result.code != 0 ? result : Result(52, 0, where);
    } catch (...) {
        return Result(52, 0, where);
    }
}

}  // namespace

FileLoader::Callbacks::~Callbacks() = default;
// The default callbacks do nothing.
void FileLoader::Callbacks::OnAddSteps(int) {}
void FileLoader::Callbacks::OnStepDone() {}
void FileLoader::Callbacks::AskTemperatureUnit(const QString&, int) {}

FileLoader::FileLoader() : m_prm(std::make_shared<Prm>()) {}

FileLoader::~FileLoader()
{
    // Tasks of a load that ended early (an exception out of Load) still refer to the Prm.
    m_prm->conversionTasks.wait();
}

void FileLoader::Load(const std::vector<QString>& files, std::shared_ptr<Callbacks> callbacks)
{
    Prm& prm = *m_prm;
    prm.files = files;
    prm.callbacks = std::move(callbacks);
    // nothingLoaded is sampled once here and cleared by the first file that loads. From then on,
    // later documents neither ask for a temperature unit nor supply a graph state.
    prm.nothingLoaded = prm.callbacks->IsNothingLoaded();
    prm.viewTemperatureUnit = prm.callbacks->GetViewTemperatureUnit();
    tbb::task_group loop;
    // LoadLoop runs in a task group that Load waits for, and Finish follows on the calling thread.
    loop.run([this] { LoadLoop(); });
    loop.wait();
    Finish();
}

void FileLoader::LoadLoop()
{
    Prm& prm = *m_prm;
    prm.results.reserve(prm.files.size());
    prm.currentFile = 0;
    while (prm.currentFile < static_cast<int>(prm.files.size())) {
        const QString& path = prm.files[prm.currentFile];
        prm.callbacks->OnBeginFile(path);
        Result result;
        const bool document = VnGraphFileLib::GetFileKind(path) == VnGraphFileLib::FileKindKmf;
        try {
            result = document ? LoadKmf() : LoadRecordedFile();
        } catch (...) {
            result = FailureOf(std::current_exception(),
                               document ? "FileLoader::LoadKmf" : "FileLoader::LoadRecordedFile");
        }
        prm.results.push_back(result);
        if (prm.nothingLoaded != 0 && result.code == 0)
            prm.nothingLoaded = 0;
        // Cancel is checked after the result is stored, so the results stop at the cancelled file
        // and may be fewer than the files.
        if (prm.cancel.load() != 0)
            break;
        ++prm.currentFile;
    }
    prm.callbacks->OnEndFiles();
}

Result FileLoader::LoadRecordedFile()
{
    Prm& prm = *m_prm;
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
    const Result result = VnGraphFileLib::OpenFile(prm.files[prm.currentFile], channels);
    if (result.code != 0)
        return result;
    if (!channels.empty())
        prm.callbacks->OnAddSteps(static_cast<int>(channels.size()));
    for (std::size_t j = 0; j < channels.size(); ++j) {
        auto info = std::make_shared<AppChInfo>(AppChInfo{prm.currentFile, static_cast<int>(j), nullptr});
        // info and the channel are captured by value, prm by reference; the destructor waits for
        // the tasks because of that reference. The view unit is the one current when the task is
        // scheduled.
        prm.conversionTasks.run([&prm, info, channel = channels[j], viewUnit = prm.viewTemperatureUnit] {
            try {
                info->channel = AppCh::Create(channel, viewUnit);
                prm.channelInfos.push_back(info);
            } catch (...) {
                prm.conversionFailures.push_back(
                    {info->fileIndex, FailureOf(std::current_exception(), "FileLoader::LoadRecordedFile")});
            }
            prm.callbacks->OnStepDone();
        });
    }
    return result;
}

Result FileLoader::LoadKmf()
{
    Prm& prm = *m_prm;
    const QString& path = prm.files[prm.currentFile];
    auto kmf = std::make_shared<FileKmf>();
    const Result result = kmf->LoadFile(path);
    if (result.code != 0)
        return result;

    const std::uint8_t unit = kmf->header.GetTemperatureUnit();
    // The user is asked only while nothing is loaded and the document names a unit; a unit of 2
    // passes celsius 0.
    if (prm.nothingLoaded != 0
        && (unit == FileKmfFileHeader::kCelsius || unit == FileKmfFileHeader::kFahrenheit)) {
        const int celsius = unit == FileKmfFileHeader::kCelsius ? 1 : 0;
        prm.callbacks->AskTemperatureUnit(path, celsius);
        // The view unit is read again after asking, so this document's conversion tasks use the
        // unit just chosen.
        prm.viewTemperatureUnit = prm.callbacks->GetViewTemperatureUnit();
        prm.documentUnit = std::make_shared<int>(celsius);
        prm.documentFile = prm.currentFile;
    }

    if (!kmf->records.empty())
        prm.callbacks->OnAddSteps(static_cast<int>(kmf->records.size()));
    for (std::size_t j = 0; j < kmf->records.size(); ++j) {
        auto info = std::make_shared<AppChInfo>(AppChInfo{prm.currentFile, static_cast<int>(j), nullptr});
        // Each task gets its own copy of the record; copies share the recorded channel.
        prm.conversionTasks.run([&prm, info, record = kmf->records[j], unit, viewUnit = prm.viewTemperatureUnit] {
            try {
                auto channel = std::make_shared<AppCh>();
                record.ToAppCh(*channel, unit, viewUnit);
                info->channel = std::move(channel);
                prm.channelInfos.push_back(info);
            } catch (...) {
                prm.conversionFailures.push_back(
                    {info->fileIndex, FailureOf(std::current_exception(), "FileLoader::LoadKmf")});
            }
            prm.callbacks->OnStepDone();
        });
    }

    if (prm.nothingLoaded != 0) {
        // documentFile is set here too, so that a failure of this file makes Finish drop the unit
        // and the graph state.
        prm.documentFile = prm.currentFile;
        // A tree the graph state refuses fails the file (the loop's catch); Finish then drops the
        // channels already scheduled for it.
        auto state = std::make_shared<vngGraph::GraphMemento>();
        // Without a tree the graph state stays a default memento.
        if (kmf->graphState.tree)
            state->FromXmlElement(*kmf->graphState.tree);
        prm.graphState = std::move(state);
    }
    if (!kmf->memo.text.isEmpty())
        prm.memos.push_back({path, kmf->memo.text});
    return result;
}

void FileLoader::Finish()
{
    Prm& prm = *m_prm;
    // All tasks must end before their failures and channels are read.
    prm.conversionTasks.wait();

    // A file that failed anywhere keeps nothing: its result becomes the failure.
    for (const auto& [file, failure] : prm.conversionFailures)
        if (prm.results[file].code == 0)
            prm.results[file] = failure;
    std::set<int> failed;
    for (std::size_t i = 0; i < prm.results.size(); ++i)
        if (prm.results[i].code != 0)
            failed.insert(static_cast<int>(i));
    // The document that supplied the unit and the graph state failed, so neither is applied.
    if (failed.count(prm.documentFile) != 0) {
        prm.documentUnit.reset();
        prm.graphState.reset();
        prm.documentFile = -1;
    }
    if (!failed.empty()) {
        std::set<QString> failedPaths;
        for (const int file : failed)
            failedPaths.insert(prm.files[file]);
        // Memos are copied into a vector, filtered by failed path and assigned back.
        std::vector<std::pair<QString, QString>> memos(prm.memos.begin(), prm.memos.end());
        std::erase_if(memos, [&](const auto& memo) { return failedPaths.count(memo.first) != 0; });
        prm.memos.assign(memos.begin(), memos.end());
        std::vector<std::shared_ptr<AppChInfo>> infos(prm.channelInfos.begin(), prm.channelInfos.end());
        std::erase_if(infos, [&](const auto& info) { return failed.count(info->fileIndex) != 0; });
        prm.channelInfos.assign(infos.begin(), infos.end());
    }

    // Tasks finish in any order; sorting restores file order, then channel order. For example,
    // (1,2), (0,1) and (1,0) become (0,1), (1,0), (1,2).
    std::sort(prm.channelInfos.begin(), prm.channelInfos.end(), [](const auto& a, const auto& b) {
        return a->fileIndex != b->fileIndex ? a->fileIndex < b->fileIndex : a->chIndex < b->chIndex;
    });

    // The style list and its round robin belong to the user-interface thread, which pumps events
    // while it waits for the load.
    RunOnUiThread([&prm] {
        // Without an application model no styles are applied.
        if (AppModel* model = FindAppModel())
            for (const auto& info : prm.channelInfos)
                model->ApplyNextChStyle(*info->channel);
    });
}
