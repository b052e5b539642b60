#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AppCh;

namespace VnGraphFileLib {
class GCh;
}

// What an open of the advanced-open window's folder or cloud page hands over, collected into
// application channels: serialised channels and downloaded file images, each cut to the batch's
// period (local wall-clock seconds, read in each channel's own time difference), optionally moved
// onto its interval's grid, consecutive images of one item joined when merging is asked for.
// EndOpen adds them all as one undoable step. User-interface thread.
class AppAdvOpenDownload {
public:
    // File kinds of AddFileImage.
    static constexpr std::uint32_t KindKmp = 2048;
    static constexpr std::uint32_t KindKmx = 4096;

    // A new batch: its flags and period (negative: no bound); nothing kept.
    void BeginOpen(int merge, int adjustTime, std::int64_t first, std::int64_t last);
    // The channels of the file before are dropped unless EndFile kept them.
    void BeginFile();
    // One channel in the stream form of the recorded-data class `className`: true when it was
    // rebuilt and kept; false for no bytes, an unknown class, bytes that do not load, or a
    // channel left without samples in the period.
    bool AddChannel(const QString& className, const char* bytes, int size);
    // One file image of the kind: with merging, an image with as many channels as those pending
    // is joined onto them position by position (a pair that does not join keeps the pending one
    // and puts the new one in its place); otherwise the pending channels are kept and the image's
    // become pending. An image that does not open is skipped.
    void AddFileImage(const char* bytes, int size, std::uint32_t kind);
    // Keeps every pending channel.
    void EndFile();
    // Adds the kept channels as one undoable step on the user-interface thread; nothing without
    // any. The kept list stays until the next BeginOpen.
    void EndOpen();

    // Cuts the channel to the period, moves it onto its interval's grid when asked and keeps it
    // as a styled application channel; false (dropped) when it holds no sample before or after
    // the cut.
    bool KeepChs(const std::shared_ptr<VnGraphFileLib::GCh>& channel);

    int merge = 0;
    int adjustTime = 0;
    std::int64_t first = -1;  // local wall-clock seconds; negative: no bound
    std::int64_t last = -1;
    std::vector<std::shared_ptr<VnGraphFileLib::GCh>> pending;  // of the file image being assembled
    std::vector<std::shared_ptr<AppCh>> kept;                   // of the whole open
};

// Adds the channels to the application as one McrAdvancedOpen (with their data-table visibility
// when the layout adds channels to the list), run on the user-interface thread; nothing for none.
void AddAdvOpenChannels(const std::vector<std::shared_ptr<AppCh>>& channels);
