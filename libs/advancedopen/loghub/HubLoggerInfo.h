#pragma once

// One chart of a Log Hub server as its chart list gives it.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vnadvopen {

struct HubLoggerInfo {
    std::uint32_t serial = 0;
    QByteArray key;        // UTF-8 bytes as the server sent them; empty when the chart has none
    QString model;
    QString name;
    std::uint32_t first = 0; // times of the chart's first and last data, as the server counts; 0 none
    std::uint32_t last = 0;
    std::int32_t timeDiff = 0;
    std::int32_t limit = 0;  // records per page; not filled by the chart list
    std::int32_t type = 0;   // 1 current values, 0 recorded data
};

}  // namespace vnadvopen
