#include "KmxFixtures.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/filelib/KmxSampleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using KmxFixtures::Ch;
using KmxFixtures::Codes;
using KmxFixtures::Doc;
using KmxFixtures::Records12;

namespace {

std::vector<std::uint16_t> Sweep(int n)
{
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < n; ++i)
        codes.push_back(static_cast<std::uint16_t>(900 + i % 400));
    return codes;
}

// The decoded sample bytes of every channel of `doc`, read with a reservation limit of `limit`.
std::vector<VnGraphFileLib::SampleBytes> Decoded(const Doc& doc, std::uint64_t limit)
{
    VnGraphFileLib::kmx::SampleTexts samples(limit);
    XmlElement root;
    std::istringstream is(doc.Xml());
    EXPECT_EQ(XmlLiteReadTree(is, root, &samples), 0);
    std::vector<VnGraphFileLib::SampleBytes> decoded;
    for (const XmlElement* ch : root.FindChildren(u"ch"_s)) {
        auto bytes = samples.Take(*ch->FindChild(u"data"_s));
        EXPECT_TRUE(bytes.has_value());
        decoded.push_back(bytes ? std::move(*bytes) : VnGraphFileLib::SampleBytes());
    }
    return decoded;
}

} // namespace

// A sample text is decoded into room reserved once from what its channel claims; claims beyond
// what the document can hold reserve no more than the limit, all channels together.
TEST(KmxSampleTexts, ReservesWhatChannelsClaimWithinTheLimit)
{
    const std::vector<std::uint8_t> bytes = Codes(Sweep(5000));
    std::vector<std::pair<std::int64_t, std::uint32_t>> counts;
    for (std::uint32_t i = 0; i < 800; ++i)
        counts.emplace_back(1600000000 + 60 * i, i);
    const std::vector<std::uint8_t> records = Records12(counts);

    Doc claimed;
    claimed.chs[0].Set("count", "5000").Data(bytes);
    claimed.chs.push_back(Ch().Set("num", "2").Set("type", "589").Set("count", "800").Data(records));
    const auto decoded = Decoded(claimed, 1'000'000);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_TRUE(std::ranges::equal(decoded[0], bytes));
    EXPECT_TRUE(std::ranges::equal(decoded[1], records));
    for (const auto& run : decoded)
        EXPECT_EQ(run.capacity(), run.size());

    // Counts of 4294967295 records of 12 bytes, far beyond the file.
    Doc hostile;
    hostile.chs[0].Set("type", "589").Set("count", "4294967295").Data(bytes);
    hostile.chs.push_back(Ch().Set("num", "2").Set("type", "589").Set("count", "4294967295").Data(bytes));
    constexpr std::uint64_t limit = 12'000;
    std::uint64_t capacities = 0;
    for (const auto& run : Decoded(hostile, limit)) {
        EXPECT_TRUE(std::ranges::equal(run, bytes));
        capacities += run.capacity() - run.size();
    }
    EXPECT_LE(capacities, limit);
}
