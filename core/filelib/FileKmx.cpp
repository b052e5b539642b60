/*
 * Loads an XML recorded-data file into KMX channels. LoadImpl clears all state and parses the XML
 * tree, decoding the sample texts into a SampleTexts buffer as it reads. BuildChannels then turns
 * the root element into channel objects. Channels are committed only after every element has been
 * read, so a throw leaves the reader empty. GetChannels makes generic copies, while TakeChannels
 * hands the sample bytes over to new blocks.
 */
#include "core/filelib/FileKmx.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/filelib/GCh.h"
#include "core/filelib/KmxSampleTexts.h"
#include "core/filelib/KmxSchema.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace VnGraphFileLib {

void FileKmx::SaveImpl(std::ostream&)
{
    throw std::logic_error("not impremented");
}

void FileKmx::LoadImpl(std::istream& is)
{
    // Everything is cleared first, so a throw anywhere below leaves nothing behind from an earlier
    // load.
    format_.clear();
    version_.clear();
    sample_.clear();
    name_.clear();
    channels_.clear();

    if (is.peek() == std::istream::traits_type::eof())
        throw Result(52, 8060, {});
    // The sample texts, most of a file, are decoded as they are read and never become text.
    const std::int64_t left = Stuff::RemainingBytes(is);
    // The argument is 3/4 of the remaining bytes plus 2. For example, 4000 bytes left gives 3002,
    // the 3000 bytes that Base64 text of that length decodes to plus 2 to spare.
    kmx::SampleTexts samples(left > 0 ? static_cast<std::uint64_t>(left) / 4 * 3 + 2 : 0);
    XmlElement root;
    if (XmlLiteReadTree(is, root, &samples) != 0)
        throw Result(52, 8061, {});
    BuildChannels(root, samples);
}

void FileKmx::BuildChannels(const XmlElement& root, kmx::SampleTexts& samples)
{
    if (root.name != QStringLiteral("file"))
        throw Result(53, 8066, {});

    kmx::Sr_file file;
    file.samples = &samples;
    file.TryLoad(root);
    std::vector<std::shared_ptr<FileKmxCh>> channels;
    channels.reserve(file.chs.size());
    for (const auto& chReader : file.chs) {
        auto ch = chReader->MakeCh();
        // Every channel is given the base element's name.
        ch->SetBaseName(file.base->name.value);
        channels.push_back(std::move(ch));
    }

    // The members are assigned only here, after TryLoad and every MakeCh call have returned
    // without throwing.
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

std::vector<std::shared_ptr<ICh>> FileKmx::TakeChannels()
{
    return MakeGChsTakingBlocks(channels_);
}

} // namespace VnGraphFileLib
