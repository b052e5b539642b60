#pragma once

#include "libs/advancedopen/folderindex/IndexRecords.h"

#include <QString>

#include <deque>
#include <vector>

namespace vnadvopen {

// The filter of one folder walk: a file is indexed when the recorded-data library knows its
// extension (compared in lower case).
class IndexCandidates {
public:
    // Takes the library's list of known extensions.
    IndexCandidates();

    // 1 and queued in `links` when the path's extension is known; else 0.
    int AcceptLinkTarget(const QString& path);
    // 1 and queued in `files` when the extension of the file's name is known; else 0.
    int AcceptFile(const Extract::FileInfo& file);

    std::vector<QString> extensions;  // lower case, without the dot, in ordinal order
    std::deque<QString> links;
    std::deque<Extract::FileInfo> files;

private:
    bool IsKnown(const QString& name) const;
};

}  // namespace vnadvopen
