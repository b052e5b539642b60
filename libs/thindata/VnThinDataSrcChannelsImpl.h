#pragma once

#include "VnGraphThinData.h"

#include <cstdint>
#include <vector>

namespace vnthin {

// The host's channels as the last enumeration gave them; a record's position is its index.
class VnThinDataSrcChannelsImpl final : public VnThinDataSrcChannels {
public:
    struct Record {
        QString name;
        std::int64_t interval = 0;  // milliseconds; -1 for a channel without a fixed interval
    };

    void Add(const QString& name, std::int64_t interval) override { m_records.push_back({name, interval}); }
    void Clear() { m_records.clear(); }
    const std::vector<Record>& Records() const { return m_records; }

private:
    std::vector<Record> m_records;
};

}  // namespace vnthin
