/*
 * Maps a file kind to a reader factory through a fixed table, then drives one new reader through
 * loading and channel hand-out. OpenFile gets the kind from the path and OpenStream takes it from
 * the caller. Both build a reader with CreateReader and pass a load step to Open, which takes the
 * channels only after that step returns code 0. A Result thrown while loading or while taking the
 * channels becomes the return value.
 */
#include "core/filelib/OpenFile.h"

#include "core/filelib/FileBhl.h"
#include "core/filelib/FileCm8.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmb.h"
#include "core/filelib/FileKmp.h"
#include "core/filelib/FileKmx.h"
#include "core/filelib/FileN6.h"
#include "core/filelib/FileQh4.h"
#include "core/filelib/FileSh4.h"

#include <array>
#include <utility>

namespace VnGraphFileLib {

namespace {

using ReaderCreator = std::shared_ptr<IFile> (*)();

// Instantiated once per reader class, so each table entry can hold a plain function pointer and
// the table can be constexpr.
template <typename T>
std::shared_ptr<IFile> Create()
{
    return std::make_shared<T>();
}

struct ReaderEntry
{
    std::uint32_t kind;
    ReaderCreator create;
};

// The kinds with a reader. Referring to each reader class here also keeps its object files, and
// with them the registrations of its channel and block classes, in the static library's link.
constexpr std::array readers{
    ReaderEntry{FileKindBhl, &Create<FileBhl>},
    ReaderEntry{FileKindYlm, &Create<FileKmp>},
    ReaderEntry{FileKindCm8, &Create<FileCm8>},
    ReaderEntry{FileKindCmq, &Create<FileCm8>},
    ReaderEntry{FileKindQh4, &Create<FileQh4>},
    ReaderEntry{FileKindKmp, &Create<FileKmp>},
    ReaderEntry{FileKindKmx, &Create<FileKmx>},
    ReaderEntry{FileKindSh4, &Create<FileSh4>},
    ReaderEntry{FileKindQbn, &Create<FileKmp>},
    ReaderEntry{FileKindQbs, &Create<FileCm8>},
    ReaderEntry{FileKindN6m, &Create<FileN6m>},
    ReaderEntry{FileKindN6k, &Create<FileN6k>},
    ReaderEntry{FileKindKmb, &Create<FileKmb>},
};

// Loads and hands out the channels; `load` runs the reader's load and returns its Result.
template <typename Load>
Result Open(IFile& reader, Load&& load, std::vector<std::shared_ptr<ICh>>& channels)
{
    // A non-zero code stops here, before any channel is taken from the half-loaded reader.
    if (Result loaded = load(reader); loaded.code != 0)
        return loaded;
    try {
        // The caller's vector is assigned only here, so a failed load or a throw from TakeChannels
        // leaves it as it was.
        channels = reader.TakeChannels();
    } catch (const Result& failure) {
        return failure;
    }
    return {};
}

} // namespace

std::shared_ptr<IFile> CreateReader(std::uint32_t kind)
{
    // A linear scan in table order where the first equal kind wins. Several kinds share a reader
    // class (FileKmp serves Ylm, Kmp and Qbn), and each call still gets a new object.
    for (const ReaderEntry& entry : readers) {
        if (entry.kind == kind)
            return entry.create();
    }
    return {};
}

Result OpenFile(const QString& path, std::vector<std::shared_ptr<ICh>>& channels)
{
    const std::uint32_t kind = GetFileKind(path);
    if (kind == 0)
        return {53, 0, {}};
    const std::shared_ptr<IFile> reader = CreateReader(kind);
    if (!reader)
        return {1, 0, {}};
    // The lambda holds the path by reference, which is enough because it runs only inside this
    // call to Open.
    return Open(*reader, [&path](IFile& file) { return file.LoadFile(path); }, channels);
}

Result OpenStream(std::uint32_t kind, std::istream& is, std::vector<std::shared_ptr<ICh>>& channels)
{
    const std::shared_ptr<IFile> reader = CreateReader(kind);
    if (!reader)
        return {1, 0, {}};
    return Open(
        *reader,
        [&is](IFile& file) -> Result {
            // LoadImpl reports failure by throwing a Result, while Open expects the load step to
            // return one, so the throw is turned into the return value here.
            try {
                file.LoadImpl(is);
            } catch (const Result& failure) {
                return failure;
            }
            return {};
        },
        channels);
}

} // namespace VnGraphFileLib
