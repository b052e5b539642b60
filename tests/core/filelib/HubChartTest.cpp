/*
 * Tests how HubChart turns a JSON reply page into serial, model, logger name, time difference and
 * channels of decoded blocks, and how it refuses bad input with a Result code and tag. Pages are
 * built as picojson trees by the HubFixtures helpers, edited in place with At and Erase, then
 * serialized and handed to Parse or Update. A page that fails any check leaves the earlier chart
 * exactly as it was. Update merges a further page into a chart already parsed. That page must have
 * the same serial and samples that end before the held first time, and it adds the channels the
 * chart lacks in number order.
 */
#include "core/base/TextConv.h"
#include "DeviceFileTestSupport.h"
#include "core/filelib/HubChart.h"
#include "core/filelib/Result.h"

#include "core/filelib/HubFixtures.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

using namespace Qt::StringLiterals;
using VnGraphFileLib::HubChart;
using VnGraphFileLib::Result;
using namespace HubFixtures;
using DeviceFileTestSupport::ExpectResult;

namespace {

// Two channels: number 1 with two blocks (times 1000..1020 s and 1030..1040 s), number 2 with one.
picojson::value TwoChannelPage()
{
    // Block 0 of channel 1 carries connect true and none of the optional keys; the edits below
    // touch block 1 only, so block 0 checks that absent keys read as empty.
    picojson::value page = Page({
        Channel(1, "温度", {Block(1000, 10, 13, U16s({1250, 1260, 1270}), true),
                            Block(1030, 10, 13, U16s({1280, 1290}))}),
        Channel(2, "", {Block(1005, 10, 208, U16s({1500, 1510}))}),
    });
    // Kept by HubChart verbatim, newlines included; only HubGCh splits it into lines.
    At(page, "result.channels.0.blocks.1.scaleExpr") = picojson::value(std::string("1\n0\n1\nK\n0"));
    At(page, "result.channels.0.blocks.1.upperLimit") = picojson::value(1500.0);
    // An explicit JSON null rather than a missing key; the parser must treat both as no limit.
    At(page, "result.channels.0.blocks.1.lowerLimit") = picojson::value();
    return page;
}

TEST(HubChartParse, ReadsEveryFieldOfAPage)
{
    HubChart chart;
    // Code 0 with tag 0 is what ExpectResult takes as success.
    ExpectResult(Parse(chart, TwoChannelPage()), 0, 0);

    // The fixture's serial text "1A2B3C4D" read as hexadecimal.
    EXPECT_EQ(chart.GetSerial(), 0x1A2B3C4Du);
    EXPECT_EQ(chart.GetModelName(), u"VR-71"_s);
    EXPECT_EQ(chart.GetLoggerName(), u"倉庫A"_s);
    // The fixture's timeDiff, still in seconds here; HubGCh later reports it in milliseconds.
    EXPECT_EQ(chart.GetTimeDiff(), 32400);
    ASSERT_EQ(chart.GetChannels().size(), 2u);

    const auto& first = *chart.GetChannels()[0];
    EXPECT_EQ(first.chNumber, 1);
    EXPECT_EQ(first.chName, u"温度"_s);
    ASSERT_EQ(first.blocks.size(), 2u);
    const auto& a = *first.blocks[0];
    EXPECT_TRUE(a.connect);
    // data holds the decoded Base64 bytes, not values: 1250 is 0x04E2, stored low byte first as E2
    // 04, and likewise 1260 and 1270.
    EXPECT_EQ(a.data, std::vector<std::uint8_t>({0xE2, 0x04, 0xEC, 0x04, 0xF6, 0x04}));
    EXPECT_EQ(a.first, 1000);
    EXPECT_EQ(a.interval, 10);
    // The type stays the raw number from the page; HubChart does not interpret it.
    EXPECT_EQ(a.type, 13);
    // Optional keys that the page leaves out give fields that test false.
    EXPECT_FALSE(a.scaleExpr);
    EXPECT_FALSE(a.upperLimit);
    EXPECT_FALSE(a.lowerLimit);
    const auto& b = *first.blocks[1];
    EXPECT_FALSE(b.connect);
    EXPECT_EQ(b.scaleExpr, u"1\n0\n1\nK\n0"_s);
    // The JSON number 1500.0 is stored as an unsigned whole number.
    EXPECT_EQ(b.upperLimit, 1500u);
    EXPECT_FALSE(b.lowerLimit);  // JSON null

    // The unnamed second of two channels is named by its position.
    EXPECT_EQ(chart.GetChannels()[1]->chName, u"Ch.2"_s);

    // The earliest block start over all channels. The latest end is block 1030 with 2 samples at
    // 10 s: 1030 + 10 × (2 − 1) = 1040, beyond channel 2's 1005 + 10 = 1015.
    EXPECT_EQ(chart.GetFirstTime(), 1000);
    EXPECT_EQ(chart.GetLastTime(), 1040);
}

TEST(HubChartParse, OptionalKeysAndDefaultNames)
{
    // A single channel keeps its empty name; an empty scale expression counts as none.
    picojson::value page = Page({Channel(3, "", {Block(50, 1, 13, U16s({1000}))})});
    // An empty string is taken as no scale expression at all, the same as a missing key.
    At(page, "result.channels.0.blocks.0.scaleExpr") = picojson::value(std::string());
    // The largest unsigned 32-bit value is accepted whole; the refusal table below rejects
    // 4294967296.
    At(page, "result.channels.0.blocks.0.lowerLimit") = picojson::value(4294967295.0);
    // Keys the parser does not know are skipped without error.
    At(page, "result.ignored") = picojson::value(true);
    HubChart chart;
    ExpectResult(Parse(chart, page), 0, 0);
    ASSERT_EQ(chart.GetChannels().size(), 1u);
    const auto& ch = *chart.GetChannels()[0];
    // With only one channel an empty name is not replaced by a position name.
    EXPECT_TRUE(ch.chName.isEmpty());
    EXPECT_FALSE(ch.blocks[0]->scaleExpr);
    EXPECT_EQ(ch.blocks[0]->lowerLimit, 4294967295u);

    // Names are given by position, not by channel number, and only to empty names.
    HubChart three;
    // Channel numbers 7, 9, 4 are out of order on purpose, so the names Ch.1 and Ch.3 can only
    // come from positions 1 and 3.
    ExpectResult(Parse(three, Page({Channel(7, "", {}), Channel(9, "外気", {}), Channel(4, "", {})})), 0, 0);
    EXPECT_EQ(three.GetChannels()[0]->chName, u"Ch.1"_s);
    EXPECT_EQ(three.GetChannels()[1]->chName, u"外気"_s);
    EXPECT_EQ(three.GetChannels()[2]->chName, u"Ch.3"_s);
}

TEST(HubChartParse, SerialTextIsReadAsHexadecimal)
{
    const struct {
        std::string text;
        std::uint32_t serial;
    } cases[] = {
        {"1A2B3C4D", 0x1A2B3C4Du},
        {"ffffffff", 0xFFFFFFFFu},
        {"0x1A2B3C4D", 0},     // a prefix of its own is not hexadecimal after the added one
        {"XYZ", 0},
        {"", 0},
        {"123456789", 0xFFFFFFFFu},  // beyond 32 bits
        {"12G4", 0x12u},        // reading stops at the first non-digit
    };
    // Each serial text goes into a page without channels, so only the serial varies.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HubChart chart;
        // Every text parses with code 0: a serial that cannot be read becomes a number rather than
        // a refusal.
        ExpectResult(Parse(chart, Page({}, c.text)), 0, 0);
        EXPECT_EQ(chart.GetSerial(), c.serial);
    }
}

TEST(HubChartParse, DataThatIsNotBase64GivesAnEmptyBlock)
{
    // None of these texts is accepted Base64; each leaves an empty data vector while the page as a
    // whole still parses.
    for (const char* data : {"!!!!", "QUJD=", "A", ""}) {
        SCOPED_TRACE(data);
        picojson::value page = Page({Channel(1, "a", {Block(0, 1, 13, "")})});
        At(page, "result.channels.0.blocks.0.data") = picojson::value(std::string(data));
        HubChart chart;
        ExpectResult(Parse(chart, page), 0, 0);
        EXPECT_TRUE(chart.GetChannels()[0]->blocks[0]->data.empty());
    }
    // White space and line breaks inside the text are accepted.
    picojson::value page = Page({Channel(1, "a", {Block(0, 1, 13, "")})});
    // Once the CR LF and the space are skipped, the remaining four characters decode to the three
    // bytes checked below.
    At(page, "result.channels.0.blocks.0.data") = picojson::value(std::string("QU\r\nJD "));
    HubChart chart;
    ExpectResult(Parse(chart, page), 0, 0);
    EXPECT_EQ(chart.GetChannels()[0]->blocks[0]->data, std::vector<std::uint8_t>({'A', 'B', 'C'}));
}

TEST(HubChartParse, RefusesBodiesThatAreNoJsonObject)
{
    HubChart chart;
    // A null pointer (7300) and a zero size (7301) are refused before any JSON is read.
    ExpectResult(chart.Parse(nullptr, 10), 56, 7300);
    ExpectResult(chart.Parse("{}", 0), 56, 7301);

    // 200 opening brackets followed by 200 closing ones, refused like text that does not parse.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The same depth inside an otherwise valid reply is refused with the same tag, so depth is
    // checked inside the result object, not only at the top.
    std::string deepInResult = R"({"status":200,"result":{"x":)" + deep + "}}";
    for (const std::string& body : {std::string("[]"), std::string("not json"), std::string("\"text\""),
                                   std::string("{\"status\":"), deep, deepInResult}) {
        // Only the first 40 characters go into the trace, because the deep bodies are 400
        // characters long.
        SCOPED_TRACE(body.substr(0, 40));
        ExpectResult(chart.Parse(body.data(), body.size()), 56, 7302);
    }
    const std::string empty = "{}";
    // "{}" is a JSON object, so it passes the body checks and fails on the missing status: code 52
    // instead of 56.
    ExpectResult(chart.Parse(empty.data(), empty.size()), 52, 7310);
}

TEST(HubChartParse, StatusOtherThan200CarriesTheJoinedMessages)
{
    picojson::value page = Page({});
    // A status other than 200 becomes the Result tag.
    At(page, "status") = picojson::value(404.0);
    // Only the object entries with a text msg contribute; the other three entries check that bad
    // entries are skipped rather than refused.
    picojson::array errors;
    errors.push_back(picojson::value(picojson::object{{"msg", picojson::value(std::string("A"))}}));
    errors.push_back(picojson::value(1.0));                                              // not an object
    errors.push_back(picojson::value(picojson::object{{"msg", picojson::value(2.0)}}));  // no text
    errors.push_back(picojson::value(picojson::object{{"code", picojson::value(3.0)}}));
    errors.push_back(picojson::value(picojson::object{{"msg", picojson::value(std::string("B"))}}));
    At(page, "errors") = picojson::value(errors);
    HubChart chart;
    // The two text messages, joined by a newline in page order.
    ExpectResult(Parse(chart, page), 52, 404, "A\nB");

    // Messages arrive as UTF-8 and are handed on in the ANSI code page.
    At(page, "errors") = picojson::value(picojson::array{
        picojson::value(picojson::object{{"msg", picojson::value(std::string("見つかりません"))}})});
    // The expectation goes through WideToAnsi so it matches the conversion HubChart applies to the
    // message.
    ExpectResult(Parse(chart, page), 52, 404, WideToAnsi(u"見つかりません"_s));

    // Without an errors key the Result carries no message.
    Erase(page, "errors");
    ExpectResult(Parse(chart, page), 52, 404);
    // An errors value that is not an array is ignored. A negative status still becomes the tag, so
    // a status check does not restrict its sign.
    At(page, "errors") = picojson::value(std::string("broken"));
    At(page, "status") = picojson::value(-1.0);
    ExpectResult(Parse(chart, page), 52, -1);
}

// Every refusal of a malformed page, as {code, tag}, with the chart left as it was.
TEST(HubChartParse, RefusesMalformedPagesAndKeepsTheChart)
{
    // Builds a page edit that writes value at path. The lambda captures both by copy, so the cases
    // table can hold the edits after the helper returns.
    const auto set = [](std::string path, picojson::value value) {
        return std::function<void(picojson::value&)>(
            [path, value](picojson::value& page) { At(page, path) = value; });
    };
    // Builds a page edit that removes the last key of path.
    const auto erase = [](std::string path) {
        return std::function<void(picojson::value&)>([path](picojson::value& page) { Erase(page, path); });
    };
    // Path prefix of channel 1's first block.
    const std::string block = "result.channels.0.blocks.0.";
    // A string value, used where a number, boolean or array is required.
    const picojson::value text("x");
    // Tags follow nesting: 731x for status, result and result keys, 732x for channel entries, 733x
    // for block entries. The channel and block entries at index 1 show that checks reach past the
    // first element. For the optional scaleExpr, upperLimit and lowerLimit only wrong kinds are
    // listed, because their absence is allowed.
    const struct {
        const char* name;
        std::function<void(picojson::value&)> change;
        int tag;
    } cases[] = {
        {"status missing", erase("status"), 7310},
        {"status text", set("status", picojson::value(std::string("200"))), 7310},
        {"status fraction", set("status", picojson::value(200.5)), 7310},
        {"status beyond int", set("status", picojson::value(4294967496.0)), 7310},
        {"result missing", erase("result"), 7311},
        {"result array", set("result", picojson::value(picojson::array())), 7311},
        {"serial missing", erase("result.serial"), 7312},
        {"serial number", set("result.serial", picojson::value(1.0)), 7312},
        {"model missing", erase("result.model"), 7313},
        {"model null", set("result.model", picojson::value()), 7313},
        {"loggerName missing", erase("result.loggerName"), 7314},
        {"timeDiff missing", erase("result.timeDiff"), 7315},
        {"timeDiff fraction", set("result.timeDiff", picojson::value(1.5)), 7315},
        {"timeDiff beyond int", set("result.timeDiff", picojson::value(2147483648.0)), 7315},
        {"channels missing", erase("result.channels"), 7316},
        {"channels object", set("result.channels", picojson::value(picojson::object())), 7316},
        {"channel not object", set("result.channels.1", picojson::value(1.0)), 7320},
        {"chNumber missing", erase("result.channels.0.chNumber"), 7321},
        {"chNumber fraction", set("result.channels.0.chNumber", picojson::value(1.5)), 7321},
        {"chName missing", erase("result.channels.0.chName"), 7322},
        {"chName number", set("result.channels.0.chName", picojson::value(1.0)), 7322},
        {"blocks missing", erase("result.channels.0.blocks"), 7323},
        {"blocks text", set("result.channels.0.blocks", text), 7323},
        {"block not object", set("result.channels.0.blocks.1", picojson::value()), 7330},
        {"connect missing", erase(block + "connect"), 7331},
        {"connect number", set(block + "connect", picojson::value(1.0)), 7331},
        {"data missing", erase(block + "data"), 7332},
        {"data number", set(block + "data", picojson::value(1.0)), 7332},
        {"first missing", erase(block + "first"), 7333},
        {"first negative", set(block + "first", picojson::value(-1.0)), 7333},
        {"first beyond 32 bits", set(block + "first", picojson::value(4294967296.0)), 7333},
        {"first text", set(block + "first", text), 7333},
        {"interval missing", erase(block + "interval"), 7334},
        {"interval fraction", set(block + "interval", picojson::value(0.5)), 7334},
        {"type missing", erase(block + "type"), 7335},
        {"type text", set(block + "type", text), 7335},
        {"scaleExpr number", set(block + "scaleExpr", picojson::value(1.0)), 7336},
        {"scaleExpr array", set(block + "scaleExpr", picojson::value(picojson::array())), 7336},
        {"upperLimit negative", set(block + "upperLimit", picojson::value(-1.0)), 7337},
        {"upperLimit fraction", set(block + "upperLimit", picojson::value(1.5)), 7337},
        {"upperLimit text", set(block + "upperLimit", text), 7337},
        {"lowerLimit text", set(block + "lowerLimit", text), 7338},
        {"lowerLimit beyond 32 bits", set(block + "lowerLimit", picojson::value(4294967296.0)), 7338},
    };

    // A different valid page is parsed first (serial "FF", one channel "kept"), so each refusal
    // can show that the earlier chart survives.
    HubChart chart;
    ExpectResult(Parse(chart, Page({Channel(5, "kept", {Block(100, 1, 13, U16s({1000}))})}, "FF")), 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page for each case, because change edits the page in place.
        picojson::value page = TwoChannelPage();
        c.change(page);
        ExpectResult(Parse(chart, page), 52, c.tag);
        // 0xFF is the held serial, so the refused page has written nothing into the chart.
        EXPECT_EQ(chart.GetSerial(), 0xFFu);
        ASSERT_EQ(chart.GetChannels().size(), 1u);
        EXPECT_EQ(chart.GetChannels()[0]->chName, u"kept"_s);
    }
}

TEST(HubChart, FirstAndLastTimeOverTheChannels)
{
    HubChart empty;
    // A chart with no channels reports 0 for both times.
    EXPECT_EQ(empty.GetFirstTime(), 0);
    EXPECT_EQ(empty.GetLastTime(), 0);

    HubChart chart;
    // Channel 1 ends at 2000 + 60 × (3 − 1) = 2120, below channel 3's 3000. Channel 3's 1500 is
    // the earliest start.
    ExpectResult(Parse(chart, Page({
                     Channel(1, "a", {Block(2000, 60, 13, U16s({1, 2, 3}))}),  // last 2120
                     Channel(2, "b", {}),
                     Channel(3, "c", {Block(1500, 60, 13, U16s({1})), Block(3000, 0, 13, U16s({1, 2}))}),
                     Channel(4, "d", {Block(1800, 60, 13, U16s({1, 2})), Block(2500, 60, 9999, U16s({1, 2}))}),
                 })),
                 0, 0);
    // Channel 2 has no blocks: it counts for neither.
    EXPECT_EQ(chart.GetFirstTime(), 1500);
    // Channel 3 ends at 3000 (interval 0); channel 4's last block has a type without layout,
    // so no elements: its last sample time is its first.
    EXPECT_EQ(chart.GetLastTime(), 3000);

    HubChart blockless;
    ExpectResult(Parse(blockless, Page({Channel(1, "a", {}), Channel(2, "b", {})})), 0, 0);
    // Channels that exist but hold no blocks give the same 0 as having no channels.
    EXPECT_EQ(blockless.GetFirstTime(), 0);
    EXPECT_EQ(blockless.GetLastTime(), 0);

    // A negative interval makes the last sample earlier than the first; the start value 0 holds.
    HubChart backwards;
    // Worked: 10 + (−20) × (2 − 1) = −10, which never beats the running value 0.
    ExpectResult(Parse(backwards, Page({Channel(1, "a", {Block(10, -20, 13, U16s({1, 2}))})})), 0, 0);
    EXPECT_EQ(backwards.GetLastTime(), 0);
}

TEST(HubChart, FindAndInsertChannels)
{
    HubChart chart;
    // Two channels share number 5, so the lookups below show which one wins.
    ExpectResult(Parse(chart, Page({Channel(2, "a", {}), Channel(5, "b", {}), Channel(5, "c", {})})), 0, 0);
    // FindCh returns the first channel in list order whose number matches.
    EXPECT_EQ(chart.FindCh(5)->chName, u"b"_s);
    // A number that no channel has gives nullptr.
    EXPECT_EQ(chart.FindCh(3), nullptr);

    // InsertCh puts the channel before the first held channel whose number is at least its own, or
    // at the end if there is none. From 2,5b,5c: 5d goes before b, 1e goes in front, 9f goes at
    // the end, 3g goes before d.
    const auto insert = [&](int number, const char* name) {
        auto ch = std::make_shared<VnGraphFileLib::HubCh>();
        ch->chNumber = number;
        ch->chName = QString::fromUtf8(name);
        chart.InsertCh(ch);
    };
    insert(5, "d");  // before the first 5
    insert(1, "e");
    insert(9, "f");  // none is as high: at the end
    insert(3, "g");
    QStringList names;
    for (const auto& ch : chart.GetChannels())
        names.append(ch->chName);
    EXPECT_EQ(names, QStringList({u"e"_s, u"a"_s, u"g"_s, u"d"_s, u"b"_s, u"c"_s, u"f"_s}));

    HubChart empty;
    auto ch = std::make_shared<VnGraphFileLib::HubCh>();
    ch->chNumber = 4;
    empty.InsertCh(ch);
    // Into an empty chart the channel is simply appended.
    EXPECT_EQ(empty.GetChannels().size(), 1u);
}

// The chart holds 1000..1020 s on channel 1 and 1005..1015 s on channel 2.
class HubChartUpdate : public ::testing::Test
{
protected:
    // Every test starts from this parsed page: 3 samples every 10 s from 1000 on channel 1, and 2
    // samples from 1005 on channel 2.
    void SetUp() override
    {
        ExpectResult(Parse(chart, Page({Channel(1, "a", {Block(1000, 10, 13, U16s({1, 2, 3}))}),
                                        Channel(2, "b", {Block(1005, 10, 13, U16s({4, 5}))})})),
                     0, 0);
    }

    // The start times of the blocks of one channel in list order. The channel number must be held,
    // because FindCh's result is dereferenced.
    std::vector<std::int64_t> Firsts(int number) const
    {
        std::vector<std::int64_t> firsts;
        for (const auto& block : chart.FindCh(number)->blocks)
            firsts.push_back(block->first);
        return firsts;
    }

    // The channel numbers in list order, used to check where Update places channels.
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const auto& ch : chart.GetChannels())
            numbers.push_back(ch->chNumber);
        return numbers;
    }

    HubChart chart;
};

TEST_F(HubChartUpdate, MergesAnOlderPageInFront)
{
    // The page lists channel 2 before channel 1, so the merge matches channels by number, not
    // position.
    picojson::value older = Page({Channel(2, "new b", {Block(900, 10, 13, U16s({6, 7}))}),
                                  Channel(1, "new a", {Block(970, 10, 13, U16s({8, 9, 10}))})});
    // A different model does not stop the merge; the chart keeps the model it already held.
    At(older, "result.model") = picojson::value(std::string("other"));
    ExpectResult(Update(chart, older), 0, 0);
    // The older blocks are placed in front of the held ones, so each block list stays in time
    // order.
    EXPECT_EQ(Firsts(1), std::vector<std::int64_t>({970, 1000}));
    EXPECT_EQ(Firsts(2), std::vector<std::int64_t>({900, 1005}));
    // The held name wins over the page's "new a".
    EXPECT_EQ(chart.FindCh(1)->chName, u"a"_s);
    EXPECT_EQ(chart.GetModelName(), u"VR-71"_s);
    // The chart's first time now comes from channel 2's new block at 900.
    EXPECT_EQ(chart.GetFirstTime(), 900);
}

TEST_F(HubChartUpdate, RefusesPagesThatAreNotOlderOrOfAnotherLogger)
{
    // Last sample at 1000, the first time held: refused. One second earlier: merged.
    ExpectResult(Update(chart, Page({Channel(1, "a", {Block(980, 10, 13, U16s({1, 2, 3}))})})), 56, 7352);
    // The refused page added no block.
    EXPECT_EQ(Firsts(1), std::vector<std::int64_t>({1000}));
    // A serial that differs by one is refused with 7350 before any time check.
    ExpectResult(Update(chart, Page({Channel(1, "a", {Block(1, 1, 13, U16s({1}))})}, "1A2B3C4E")), 56, 7350);
    // The prefixed serial reads as 0 and so also differs from the held serial.
    ExpectResult(Update(chart, Page({Channel(1, "a", {Block(1, 1, 13, U16s({1}))})}, "0x1A2B3C4D")), 56, 7350);
    const std::string bad = "[]";
    // A body that is not a JSON object is refused before any serial is compared, and nothing
    // changes.
    ExpectResult(chart.Update(bad.data(), bad.size()), 56, 7302);
    EXPECT_EQ(chart.FindCh(1)->blocks.size(), 1u);

    // 979 + 10 × 2 = 999, below the held 1000, so the page is merged.
    ExpectResult(Update(chart, Page({Channel(1, "a", {Block(979, 10, 13, U16s({1, 2, 3}))})})), 0, 0);
    EXPECT_EQ(Firsts(1), std::vector<std::int64_t>({979, 1000}));
}

TEST_F(HubChartUpdate, AddsChannelsTheChartLacksInNumberOrder)
{
    // The chart ends at number 2 and the page at 5, so both 3 and 5 are added, each in number
    // order.
    ExpectResult(Update(chart, Page({Channel(3, "c", {Block(500, 10, 13, U16s({1}))}),
                                     Channel(5, "e", {Block(500, 10, 13, U16s({1}))})})),
                 0, 0);
    EXPECT_EQ(Numbers(), std::vector<int>({1, 2, 3, 5}));
    EXPECT_EQ(chart.FindCh(5)->chName, u"e"_s);

    // Numbers beyond both charts' last channel number (here 5 = the page's last) are dropped.
    ExpectResult(Update(chart, Page({Channel(9, "x", {Block(400, 10, 13, U16s({1}))}),
                                     Channel(4, "d", {Block(400, 10, 13, U16s({1}))})})),
                 0, 0);
    // 9 is not added, while 4 lands between 3 and 5.
    EXPECT_EQ(Numbers(), std::vector<int>({1, 2, 3, 4, 5}));
}

TEST_F(HubChartUpdate, HugeAndNonPositiveChannelNumbersCannotStallOrSlipIn)
{
    // 0, −7 and INT_MIN are dropped. INT_MAX is added as the page's last channel, and channel 1
    // merges its block.
    ExpectResult(Update(chart, Page({Channel(0, "zero", {Block(500, 10, 13, U16s({1}))}),
                                     Channel(-7, "neg", {Block(500, 10, 13, U16s({1}))}),
                                     Channel(INT_MIN, "min", {Block(500, 10, 13, U16s({1}))}),
                                     Channel(1, "a", {Block(500, 10, 13, U16s({1}))}),
                                     Channel(INT_MAX, "max", {Block(500, 10, 13, U16s({1}))})})),
                 0, 0);
    // Channel 2 keeps its place although the page did not carry it.
    EXPECT_EQ(Numbers(), std::vector<int>({1, 2, INT_MAX}));
    EXPECT_EQ(Firsts(1), std::vector<std::int64_t>({500, 1000}));

    // The next page merges into the channel with the huge number.
    ExpectResult(Update(chart, Page({Channel(INT_MAX, "max", {Block(400, 10, 13, U16s({1}))})})), 0, 0);
    // The huge number is found and merged like any other number.
    EXPECT_EQ(Firsts(INT_MAX), std::vector<std::int64_t>({400, 500}));

    // A negative number is ignored even as the page's last channel.
    ExpectResult(Update(chart, Page({Channel(2, "b", {Block(300, 10, 13, U16s({1}))}),
                                     Channel(INT_MIN, "min", {})})),
                 0, 0);
    // Channel 2 still merges while the INT_MIN channel after it is dropped.
    EXPECT_EQ(Firsts(2), std::vector<std::int64_t>({300, 1005}));
    EXPECT_EQ(Numbers(), std::vector<int>({1, 2, INT_MAX}));
}

TEST_F(HubChartUpdate, AChannelWithoutBlocksDoesNotEndThePaging)
{
    HubChart held;
    // Channel 1 has no blocks, so only channel 2 gives the chart its first time of 1000.
    ExpectResult(Parse(held, Page({Channel(1, "empty", {}),
                                   Channel(2, "b", {Block(1000, 10, 13, U16s({1, 2}))})})),
                 0, 0);
    // Both of the page's blocks end before 1000, so the page merges, including into the blockless
    // channel.
    ExpectResult(Update(held, Page({Channel(1, "empty", {Block(900, 10, 13, U16s({1}))}),
                                    Channel(2, "b", {Block(950, 10, 13, U16s({1}))})})),
                 0, 0);
    EXPECT_EQ(held.FindCh(1)->blocks.size(), 1u);
    EXPECT_EQ(held.FindCh(2)->blocks.size(), 2u);
    // The newly filled channel 1 now sets the chart's first time.
    EXPECT_EQ(held.GetFirstTime(), 900);
}

TEST_F(HubChartUpdate, AnEmptyChartRefusesEveryPage)
{
    // What a refused first page leaves: serial 0, no channels.
    HubChart empty;
    // An empty chart holds serial 0, which differs from the fixture serial, so the page is refused
    // as another logger's and nothing is added.
    ExpectResult(Update(empty, Page({Channel(1, "a", {Block(1, 1, 13, U16s({1}))})})), 56, 7350);
    EXPECT_TRUE(empty.GetChannels().empty());
}

} // namespace
