#pragma once

// The Log Hub state file: the server list as an XML document ("hub", "infos", one "info" per
// server) in the window's state-file container.

#include "libs/advancedopen/loghub/LogHubInfo.h"

#include <QString>

namespace vnadvopen::HubSerialize {

// Load's answer for a document of the wrong structure.
inline constexpr int ReadError = -10;

// 0 written; the XML writer's code when the list cannot be put into XML; -1 when the file cannot
// be written (an existing file then stays as it was).
int Save(const QString& path, const LogHubInfos& servers);

// 0 loaded; -1 the file cannot be read; -3 it is no XML; ReadError for a wrong root, a missing
// "infos" or an "info" that lacks one of its elements. The servers read before a faulty "info"
// stay in `servers`.
int Load(const QString& path, LogHubInfos& servers);

}  // namespace vnadvopen::HubSerialize
