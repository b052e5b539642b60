#pragma once

#include "core/filelib/ICh.h"
#include "core/filelib/IFile.h"
#include "core/filelib/Result.h"

#include <QString>

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

// The one entry through which recorded-data files are opened: the kind decides the reader
// (FileKind.h), the reader loads the file and hands out its channels. Safe to call from several
// threads at once: each call makes its own reader.
namespace VnGraphFileLib {

// A new, empty reader for the file kind; empty for a kind without a reader (csv, kmf, qy4, ks8,
// ks4, ksq, xjk), for 0, and for any value that is no single known kind.
std::shared_ptr<IFile> CreateReader(std::uint32_t kind);

// Opens the recorded-data file at `path`. On success `channels` is replaced by the file's
// channels in the file's own order; on failure it is left as it was. Results:
// {53, 0, ""} the extension has no kind, or the path is no regular file (it is not opened);
// {1, 0, ""} the kind has no reader (the file is not touched); {50, 0, ""} the file cannot be
// opened; otherwise what the reader threw while loading or building its channel list,
// unchanged. Nothing but Result is caught.
Result OpenFile(const QString& path, std::vector<std::shared_ptr<ICh>>& channels);

// The same for a file image the caller holds in a stream, with the kind given by the caller:
// {1, 0, ""} for a kind without a reader (0 included); otherwise as OpenFile.
Result OpenStream(std::uint32_t kind, std::istream& is, std::vector<std::shared_ptr<ICh>>& channels);

} // namespace VnGraphFileLib
