#pragma once

#include "core/filelib/ICh.h"
#include "core/filelib/IFile.h"
#include "core/filelib/OpenFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The entry points hand a reader's sample bytes over to the channels' blocks instead of copying
// them (IFile::TakeChannels); what they give must be what the reader's GetChannels copies.
namespace OpenedChannels {

// The stream form of every channel: every property and every block with its bytes.
inline std::vector<std::string> Saved(const std::vector<std::shared_ptr<VnGraphFileLib::ICh>>& channels)
{
    std::vector<std::string> saved;
    for (const auto& ch : channels) {
        std::ostringstream os;
        ch->SaveImpl(os);
        saved.push_back(os.str());
    }
    return saved;
}

// Expects OpenStream to give for the file `image` of `kind` the channels that a reader of the
// kind copies with GetChannels once it has loaded the image.
inline void ExpectOpensTheChannelsTheReaderCopies(std::uint32_t kind, const std::string& image)
{
    const std::shared_ptr<VnGraphFileLib::IFile> reader = VnGraphFileLib::CreateReader(kind);
    ASSERT_TRUE(reader);
    std::istringstream loaded(image, std::ios::binary);
    ASSERT_EQ(reader->Load(loaded).code, 0);
    std::istringstream opened(image, std::ios::binary);
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
    ASSERT_EQ(VnGraphFileLib::OpenStream(kind, opened, channels).code, 0);
    EXPECT_EQ(Saved(channels), Saved(reader->GetChannels()));
}

} // namespace OpenedChannels
