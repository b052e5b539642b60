/*
 * Gathers the channels of one advanced open in a fixed order of calls. BeginOpen sets the period
 * and flags and empties kept. Each file then runs BeginFile, its AddChannel and AddFileImage
 * calls, and EndFile, and EndOpen hands kept to AddAdvOpenChannels. pending holds the latest
 * image's channels so the next image can be joined onto them. KeepChs is where every channel is
 * cut, aligned, styled and appended to kept.
 */
#include "app/core/AppAdvOpenDownload.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppSetVisibleDataTable.h"
#include "app/core/McrGivenCmds.h"
#include "core/filelib/ChClassTables.h"
#include "core/filelib/GCh.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"

#include <limits>
#include <sstream>
#include <string>

namespace {

// The limit that joining gives the joining of blocks, ms.
constexpr std::int64_t JoinLimitMs = 60000;
// The channel's time difference when it has none of its own; KeepChs then uses the computer-zone
// offset instead.
constexpr std::int64_t NoTimeDiff = std::numeric_limits<std::int64_t>::max();

std::istringstream ByteStream(const char* bytes, int size)
{
    // Callers reject a size of zero or less first, so the conversion to size_t never sees a
    // negative.
    return std::istringstream(std::string(bytes, std::size_t(size)), std::ios::binary);
}

std::shared_ptr<VnGraphFileLib::GCh> AsGCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel)
{
    // A channel that already is a GCh is used as it is.
    if (auto own = std::dynamic_pointer_cast<VnGraphFileLib::GCh>(channel))
        return own;
    return VnGraphFileLib::MakeGCh(*channel);
}

}  // namespace

void AppAdvOpenDownload::BeginOpen(int mergeFlag, int adjustTimeFlag, std::int64_t firstTime, std::int64_t lastTime)
{
    merge = mergeFlag;
    adjustTime = adjustTimeFlag;
    first = firstTime;
    last = lastTime;
    kept.clear();
}

void AppAdvOpenDownload::BeginFile()
{
    pending.clear();
}

bool AppAdvOpenDownload::AddChannel(const QString& className, const char* bytes, int size)
{
    if (size <= 0)
        return false;
    const std::shared_ptr<VnGraphFileLib::ICh> channel = VnGraphFileLib::CreateChByClassName(className);
    if (!channel)
        return false;
    std::istringstream stream = ByteStream(bytes, size);
    try {
        channel->LoadImpl(stream);
    } catch (const VnGraphFileLib::Result&) {
        // A half-read channel is no channel of the file it came from.
        return false;
    }
    // A serialised channel goes straight to KeepChs, never to pending, so it is never joined with
    // file images.
    return KeepChs(AsGCh(channel));
}

void AppAdvOpenDownload::AddFileImage(const char* bytes, int size, std::uint32_t kind)
{
    if (size <= 0)
        return;
    std::istringstream stream = ByteStream(bytes, size);
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> opened;
    if (VnGraphFileLib::OpenStream(kind, stream, opened).code != 0)
        return;
    std::vector<std::shared_ptr<VnGraphFileLib::GCh>> image;
    for (const auto& channel : opened)
        image.push_back(AsGCh(channel));

    // Example: four pending channels and a four-channel image are joined pair by pair; a
    // three-channel image instead keeps the four and becomes pending itself.
    if (merge != 0 && pending.size() == image.size()) {
        for (std::size_t i = 0; i < image.size(); ++i) {
            if (pending[i]->Join(*image[i], true, JoinLimitMs).code != 0) {
                KeepChs(pending[i]);
                pending[i] = image[i];
            }
        }
        return;
    }
    EndFile();
    pending = std::move(image);
}

void AppAdvOpenDownload::EndFile()
{
    for (const auto& channel : pending)
        KeepChs(channel);
    pending.clear();
}

bool AppAdvOpenDownload::KeepChs(const std::shared_ptr<VnGraphFileLib::GCh>& channel)
{
    if (channel->GetCount() == 0)
        return false;
    // The period is local wall-clock time: each channel reads it in its own time difference, the
    // computer's zone standing in for one it lacks.
    const std::int64_t offset = GetTimeDiffSeconds(*channel) * 1000;
    // Example: first = 1000 s with GetTimeDiffSeconds giving 3600 cuts before 1000000 − 3600000 =
    // −2600000 ms of stored time.
    if (first >= 0)
        channel->CutBefore(first * 1000 - offset);
    if (last >= 0)
        channel->CutAfter(last * 1000 - offset);
    // The cut may leave nothing, and then the channel is dropped.
    if (channel->GetCount() == 0)
        return false;
    if (adjustTime != 0) {
        // Without a time difference of its own, the channel snaps on the same offset that was used
        // for the cut.
        const std::int64_t timeDiff = channel->GetTimeDiff() == NoTimeDiff ? offset : channel->GetTimeDiff();
        channel->ShiftTime(SnapOffsetToInterval(channel->GetFirstTime() + timeDiff, channel->GetInterval()));
    }
    const std::shared_ptr<AppCh> appCh = AppCh::Create(channel);
    // Each kept channel takes the model's next style in turn, in the order it is kept.
    GetAppModel().ApplyNextChStyle(*appCh);
    kept.push_back(appCh);
    return true;
}

void AppAdvOpenDownload::EndOpen()
{
    AddAdvOpenChannels(kept);
}

void AddAdvOpenChannels(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    if (channels.empty())
        return;
    RunOnUiThread([&channels] {
        GuardEntry([&channels] {
            std::vector<std::shared_ptr<Cmd>> commands{std::make_shared<CmdAppAddCh>(channels)};
            const AppModel& model = GetAppModel();
            // The visibility command is added only when a layout exists and adds channels to the
            // list; both commands run as one macro, so they form one undoable step.
            if (model.layoutInfo && model.layoutInfo->addChWithList != 0)
                commands.push_back(std::make_shared<CmdAppSetVisibleDataTable>(channels));
            ExecuteCmd(true, std::make_shared<McrAdvancedOpen>(commands));
        });
    });
}
