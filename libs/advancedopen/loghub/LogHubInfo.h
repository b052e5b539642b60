#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vnadvopen {

// One Log Hub server of the user's list, shared by the list, the search page and its requests.
// A server is known by its address text (exact, case-sensitive) and port.
struct LogHubInfo {
    bool isUnknownVersion = true;  // added by hand: the version has not been learned
    QString name;                  // computer name; empty until the environment answer gives it
    QString addr;                  // host name or dotted IPv4 text
    std::int32_t port = 0;
    std::uint8_t majorVersion = 0;
    std::uint8_t minorVersion = 0;
    std::uint8_t revisionVersion = 0;

    friend bool operator==(const LogHubInfo&, const LogHubInfo&) = default;
};

using LogHubInfoPtr = std::shared_ptr<LogHubInfo>;
using LogHubInfos = std::vector<LogHubInfoPtr>;

// "addr:port", the port always written (also 80).
inline QString FormatServerAddress(const LogHubInfo& server)
{
    return server.addr + u':' + QString::number(server.port);
}

}  // namespace vnadvopen
