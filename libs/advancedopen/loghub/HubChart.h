#pragma once

// A chart-value answer of a Log Hub server as the client reads it, and the merge of the pages of
// one chart. (The host reads the same bodies with a reader of its own.)

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vnadvopen {

struct HubChart {
    struct Block {
        bool connect = false;
        std::vector<std::uint8_t> data;
        std::int64_t first = 0;
        std::int32_t interval = 0;
        std::int32_t type = 0;
    };
    struct Ch {
        std::int32_t chNumber = 0;
        QString chName;
        std::vector<std::shared_ptr<Block>> blocks; // in answer order
    };

    std::uint32_t serial = 0;
    QString model;
    QString loggerName;
    std::int32_t timeDiff = 0;
    std::vector<std::shared_ptr<Ch>> channels;

    // Takes in an older page: its blocks go before those of the channel of the same number; a
    // channel new to the chart is inserted before the first channel of a greater number.
    void Merge(const HubChart& page);
    // The smallest first time of the channels' first blocks; -1 when no channel has a block.
    std::int64_t GetEarliestTime() const;
};

}  // namespace vnadvopen
