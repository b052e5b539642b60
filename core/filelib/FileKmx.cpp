#include "core/filelib/FileKmx.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/filelib/GCh.h"
#include "core/filelib/KmxSchema.h"
#include "core/filelib/Result.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace VnGraphFileLib {

namespace {

std::string ReadAll(std::istream& is)
{
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (is.read(chunk.data(), chunk.size()) || is.gcount() > 0)
        bytes.append(chunk.data(), static_cast<std::size_t>(is.gcount()));
    return bytes;
}

} // namespace

void FileKmx::SaveImpl(std::ostream&)
{
    throw std::logic_error("not impremented");
}

void FileKmx::LoadImpl(std::istream& is)
{
    format_.clear();
    version_.clear();
    sample_.clear();
    name_.clear();
    channels_.clear();

    const std::string bytes = ReadAll(is);
    if (bytes.empty())
        throw Result(52, 8060, {});
    XmlElement root;
    if (XmlLiteReadTree(bytes.data(), bytes.size(), root) != 0)
        throw Result(52, 8061, {});
    BuildChannels(root);
}

void FileKmx::BuildChannels(const XmlElement& root)
{
    if (root.name != QStringLiteral("file"))
        throw Result(53, 8066, {});

    kmx::Sr_file file;
    file.TryLoad(root);
    std::vector<std::shared_ptr<FileKmxCh>> channels;
    channels.reserve(file.chs.size());
    for (const auto& chReader : file.chs) {
        auto ch = chReader->MakeCh();
        ch->SetBaseName(file.base->name.value);
        channels.push_back(std::move(ch));
    }

    format_ = file.format;
    version_ = file.version;
    sample_ = file.sample;
    name_ = file.name;
    channels_ = std::move(channels);
}

std::vector<std::shared_ptr<ICh>> FileKmx::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(channels_.size());
    for (const auto& ch : channels_)
        channels.push_back(MakeGCh(*ch));
    return channels;
}

} // namespace VnGraphFileLib
