/*
 * Decides which files a folder walk indexes. It looks up each name's lower-cased extension in the
 * sorted list of extensions the recorded-data library knows, and queues the accepted files and
 * link targets.
 */
#include "libs/advancedopen/folderindex/IndexCandidates.h"

#include "core/filelib/FileKind.h"
#include "libs/advancedopen/window/PathHelpers.h"

#include <algorithm>

namespace vnadvopen {

IndexCandidates::IndexCandidates() : extensions(VnGraphFileLib::GetKnownExtensions())
{
    // IsKnown uses binary_search, which needs this order.
    std::sort(extensions.begin(), extensions.end());
}

bool IndexCandidates::IsKnown(const QString& name) const
{
    return std::binary_search(extensions.begin(), extensions.end(), PathExtension(name).toLower());
}

int IndexCandidates::AcceptLinkTarget(const QString& path)
{
    if (!IsKnown(path))
        return 0;
    links.push_back(path);
    return 1;
}

int IndexCandidates::AcceptFile(const Extract::FileInfo& file)
{
    if (!IsKnown(file.find_data.cFileName))
        return 0;
    files.push_back(file);
    return 1;
}

}  // namespace vnadvopen
