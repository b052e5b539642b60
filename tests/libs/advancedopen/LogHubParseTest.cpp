// The Log Hub calls without a network: request bodies, answer parsers, the gzip decoder, the
// merge of pages and the paging decisions.

#include "core/filelib/HubFixtures.h"
#include "libs/advancedopen/loghub/HubApiChartList.h"
#include "libs/advancedopen/loghub/HubApiChartValue.h"
#include "libs/advancedopen/loghub/HubApiEnv.h"
#include "libs/advancedopen/window/Ungzip.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <string>

using namespace vnadvopen;
using HubFixtures::At;
using HubFixtures::Block;
using HubFixtures::Channel;
using HubFixtures::Erase;
using HubFixtures::Page;
using HubFixtures::U16s;

namespace {

// Gives a byte vector back as a std::string, so that EXPECT_EQ failures print the bytes as
// readable text.
std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Hands a whole answer to a request as if it had arrived at once, then completes it with S_OK so
// the parser runs without any network. Each call replaces `answer`, so one request can be parsed
// again with a new page.
template <class Request>
void Parse(Request& request, const std::string& answer)
{
    request.answer = Bytes(answer);
    request.OnResponseComplete(S_OK);
}

// A parse error fails the current test and prints the text, but the (default) value is still
// returned, so the caller goes on.
picojson::value Json(const std::string& text)
{
    picojson::value value;
    EXPECT_EQ(JsonParse(value, text), "") << text;
    return value;
}

}  // namespace

// Every expected body below lists its members in alphabetical order with no spaces. The '/' in the
// key comes out escaped as "\/".
TEST(LogHubParseTest, RequestBodiesAreCompactWithMembersInOrder)
{
    // With a key set, the body carries the key and no serial member.
    HubLoggerInfo keyed;
    keyed.key = QByteArray("温度/ch1");
    keyed.serial = 0x1A2B3C4D;
    keyed.first = 100;
    keyed.last = 200;
    // Without a key, the serial becomes eight upper-case hex digits with leading zeros (0x00AB00CD
    // gives "00AB00CD"). Type 1 is written as "current", and the limit of 500 is included.
    HubLoggerInfo serialOnly;
    serialOnly.serial = 0x00AB00CD;
    serialOnly.last = 4294967295u;
    serialOnly.limit = 500;
    serialOnly.type = 1;
    // A negative limit drops the limit member, and type 2 drops the type member.
    HubLoggerInfo negativeLimit = serialOnly;
    negativeLimit.limit = -5;
    negativeLimit.type = 2;
    const struct {
        HubLoggerInfo info;
        std::string body;
    } values[] = {
        {keyed, R"({"first":100,"format":"rawdata","key":"温度\/ch1","last":200})"},
        {serialOnly,
         R"({"first":0,"format":"rawdata","last":4294967295,"limit":500,"serial":"00AB00CD","type":"current"})"},
        {negativeLimit, R"({"first":0,"format":"rawdata","last":4294967295,"serial":"00AB00CD"})"},
    };
    for (const auto& c : values)
        EXPECT_EQ(Text(HubApiChartValueRequest::BuildBody(c.info)), c.body);

    // In the second case, 4294967296 + 5 comes out as firstLocaltime 5, so only the low 32 bits
    // are written. The third case shows that -1 times write neither local-time member.
    const struct {
        HubChartListQuery query;
        std::string body;
    } lists[] = {
        {{false, 0, 0, 0}, R"({"merge":false})"},
        {{true, 4294967296LL + 5, 1700000000, 1},
         R"({"firstLocaltime":5,"lastLocaltime":1700000000,"merge":true,"type":"current"})"},
        {{false, -1, -1, 0}, R"({"merge":false})"},
    };
    for (const auto& c : lists)
        EXPECT_EQ(Text(HubApiChartListRequest::BuildBody(c.query)), c.body);
}

TEST(LogHubParseTest, ChartValueAnswerIsReadWhole)
{
    // Channels are given as 2 then 1, and a block starting at 4294967295 is included. The model,
    // logger name and time difference checked below come from the HubFixtures page.
    picojson::value page = Page({Channel(2, "湿度", {Block(150, 10, 13, U16s({1, 2})), Block(4294967295LL, 1, 13, "")}),
                                 Channel(1, "温度", {})});
    // The serial is lower-case hex text, and it must still parse to 0x1A2B.
    At(page, "result.serial") = picojson::value(std::string("1a2b"));
    HubApiChartValueRequest request;
    Parse(request, page.serialize());
    ASSERT_EQ(request.resultCode, 200) << request.errorText.toStdString();
    const HubChart& chart = *request.chart;
    EXPECT_EQ(chart.serial, 0x1A2Bu);
    EXPECT_EQ(chart.model, QStringLiteral("VR-71"));
    EXPECT_EQ(chart.loggerName, QStringLiteral("倉庫A"));
    EXPECT_EQ(chart.timeDiff, 32400);
    // Channels keep the order of the answer and are not sorted by number.
    ASSERT_EQ(chart.channels.size(), 2u);
    EXPECT_EQ(chart.channels[0]->chNumber, 2);
    EXPECT_EQ(chart.channels[0]->chName, QStringLiteral("湿度"));
    ASSERT_EQ(chart.channels[0]->blocks.size(), 2u);
    EXPECT_EQ(chart.channels[0]->blocks[0]->data, Bytes(U16s({1, 2})));
    EXPECT_EQ(chart.channels[0]->blocks[0]->interval, 10);
    EXPECT_EQ(chart.channels[0]->blocks[1]->first, 4294967295LL);
    EXPECT_TRUE(chart.channels[1]->blocks.empty());

    // The request is reused with a serial that is not hex. It still yields a chart, whose serial
    // is 0.
    At(page, "result.serial") = picojson::value(std::string("zz"));
    Parse(request, page.serialize());
    EXPECT_EQ(request.chart->serial, 0u);
}

// Each case starts from a good one-block page and changes exactly one member. It expects that
// member's code, with errorText left empty.
TEST(LogHubParseTest, ChartValueErrorsCarryTheirCodes)
{
    const picojson::value good = Page({Channel(1, "温度", {Block(150, 10, 13, U16s({1}))})});
    // Both helpers copy the path and value into the lambda they return, so the case table can hold
    // them after these temporaries are gone.
    const auto set = [](const char* path, picojson::value value) {
        return [=](picojson::value& page) { At(page, path) = value; };
    };
    const auto erase = [](const char* path) { return [=](picojson::value& page) { Erase(page, path); }; };
    const picojson::value minusOne(-1.0);
    const struct {
        const char* what;
        std::function<void(picojson::value&)> change;
        int code;
    } cases[] = {
        {"status as text", set("status", picojson::value(std::string("200"))), -400},
        {"no result", erase("result"), -410},
        {"no serial", erase("result.serial"), -421},
        {"model a number", set("result.model", minusOne), -432},
        {"no loggerName", erase("result.loggerName"), -433},
        {"timeDiff a fraction", set("result.timeDiff", picojson::value(1.5)), -436},
        {"channels an object", set("result.channels", picojson::value(picojson::object())), -410},
        {"a channel a number", set("result.channels.0", minusOne), -420},
        {"no chNumber", erase("result.channels.0.chNumber"), -436},
        {"no chName", erase("result.channels.0.chName"), -433},
        {"no blocks", erase("result.channels.0.blocks"), -410},
        {"a block a text", set("result.channels.0.blocks.0", picojson::value(std::string("x"))), -420},
        {"connect a number", set("result.channels.0.blocks.0.connect", minusOne), -436},
        {"no data", erase("result.channels.0.blocks.0.data"), -436},
        {"first -1", set("result.channels.0.blocks.0.first", minusOne), -434},
        {"first 2^32", set("result.channels.0.blocks.0.first", picojson::value(4294967296.0)), -434},
        {"no interval", erase("result.channels.0.blocks.0.interval"), -434},
        {"type a text", set("result.channels.0.blocks.0.type", picojson::value(std::string("13"))), -434},
    };
    // Each case runs on its own copy of the page and a fresh request, so no change carries over to
    // the next case.
    for (const auto& c : cases) {
        picojson::value page = good;
        c.change(page);
        HubApiChartValueRequest request;
        Parse(request, page.serialize());
        EXPECT_EQ(request.resultCode, c.code) << c.what;
        EXPECT_EQ(request.errorText, QString()) << c.what;
    }

    // Answers that never reach the page checks. With a status other than 200, the status is the
    // code. errorText joins, with a newline, only the string "msg" members of objects inside an
    // "errors" array. It skips 7 and {"msg":1}, and gives nothing when "errors" is an object.
    const struct {
        std::string answer;
        int code;
        QString message;
    } answers[] = {
        {"", -100, {}},
        {"[1,2]", -101, {}},
        {R"({"status":404,"errors":[{"msg":"a"},7,{"msg":1},{"msg":"b"}]})", 404, QStringLiteral("a\nb")},
        {R"({"status":500,"errors":{"msg":"a"}})", 500, {}},
    };
    for (const auto& c : answers) {
        HubApiChartValueRequest request;
        Parse(request, c.answer);
        EXPECT_EQ(request.resultCode, c.code) << c.answer;
        EXPECT_EQ(request.errorText, c.message) << c.answer;
    }
}

// Only a string hostName member counts. Other members such as "version" are ignored, and a missing
// or numeric hostName gives -10.
TEST(LogHubParseTest, EnvironmentAnswerGivesTheHostName)
{
    const struct {
        std::string answer;
        int code;
        QString hostName;
    } cases[] = {
        {R"({"hostName":"vr-hub-01","version":"2.7.0"})", 200, QStringLiteral("vr-hub-01")},
        {"", -2, {}},
        {R"("vr-hub-01")", -3, {}},
        {R"({"host":"vr-hub-01"})", -10, {}},
        {R"({"hostName":7})", -10, {}},
    };
    for (const auto& c : cases) {
        HubApiEnvRequest request;
        Parse(request, c.answer);
        EXPECT_EQ(request.resultCode, c.code) << c.answer;
        EXPECT_EQ(request.hostName, c.hostName) << c.answer;
    }
}

namespace {

// A chart-list answer of three records whose member `member` of the record `index` is replaced
// by `value` (or removed when `value` is null).
std::string ChartList(bool merge, int index, const char* member, const picojson::value& value)
{
    // The merged form is a flat list of three records. The other form groups records under a
    // serial with an "infos" array: records 0 and 1 are in the first group, and record 2 is the
    // only info of the second group.
    picojson::value root = Json(merge ? R"({"status":200,"result":[
        {"serial":"1A2B3C4D","model":"VR-71","name":"倉庫A","first":100,"last":200,"timeDiff":32400},
        {"serial":"0000BEEF","model":"VR-72","name":"倉庫B","first":0,"last":4294967295,"timeDiff":-3600},
        {"serial":"00000001","model":"VR-73","name":"倉庫C","first":5,"last":6,"timeDiff":0}]})"
                                      : R"({"status":200,"result":[
        {"serial":"1A2B3C4D","infos":[
            {"key":"k1","model":"VR-71","name":"倉庫A","first":100,"last":200,"timeDiff":32400},
            {"key":"鍵2","model":"VR-71","name":"倉庫A2","first":0,"last":4294967295,"timeDiff":-3600}]},
        {"serial":"1","infos":[
            {"key":"k3","model":"VR-73","name":"倉庫C","first":5,"last":6,"timeDiff":0}]}]})");
    // A null `member` leaves the answer untouched. Otherwise a null `value` removes the member,
    // and any other value replaces it.
    if (member) {
        // In the grouped form, index 0 maps to result.0.infos.0, 1 to result.0.infos.1 and 2 to
        // result.1.infos.0.
        const std::string path = merge ? "result." + std::to_string(index) + "." + member
                                       : (index < 2 ? "result.0.infos." + std::to_string(index)
                                                    : std::string("result.1.infos.0")) + "." + member;
        if (value.is<picojson::null>())
            Erase(root, path);
        else
            At(root, path) = value;
    }
    return root.serialize();
}

}  // namespace

TEST(LogHubParseTest, ChartListAnswersInBothForms)
{
    // Both answer forms must give the same three records, in answer order.
    for (const bool merge : {true, false}) {
        HubApiChartListRequest request;
        // The type of 1 comes from the query, not the answer, which carries no type; every record
        // gets it.
        request.requestCopy = {merge, 0, 0, 1};
        Parse(request, ChartList(merge, 0, nullptr, {}));
        ASSERT_EQ(request.resultCode, 200) << merge;
        ASSERT_EQ(request.records.size(), 3u) << merge;
        const HubLoggerInfo& second = *request.records[1];
        // In the grouped form the serial comes from the group and the key from the info. So the
        // second record has serial 0x1A2B3C4D and key "鍵2", and the merged form has no key.
        EXPECT_EQ(second.serial, merge ? 0xBEEFu : 0x1A2B3C4Du);
        EXPECT_EQ(second.key, merge ? QByteArray() : QByteArray("鍵2"));
        EXPECT_EQ(second.model, merge ? QStringLiteral("VR-72") : QStringLiteral("VR-71"));
        EXPECT_EQ(second.first, 0u);
        EXPECT_EQ(second.last, 4294967295u);
        EXPECT_EQ(second.timeDiff, -3600);
        EXPECT_EQ(second.type, 1);
        // The grouped serial "1" is short hex text and still parses to 1.
        EXPECT_EQ(request.records[2]->serial, 1u);
    }
}

// Records parsed before the failing one stay in `records`. For example, a bad record at index 2
// keeps 2 and a bad one at index 0 keeps none. The merged form uses -2xx codes and the grouped
// form -4xx.
TEST(LogHubParseTest, ChartListErrorsKeepTheRecordsBefore)
{
    const picojson::value none;
    const picojson::value text(std::string("x"));
    const picojson::value fraction(0.5);
    const struct {
        bool merge;
        std::string answer;
        int code;
        std::size_t kept;
    } cases[] = {
        {true, "", -210, 0},
        {true, R"({"status":"200","result":[]})", -210, 0},
        {true, R"({"status":500,"result":[]})", -211, 0},
        {true, R"({"status":200,"result":{}})", -220, 0},
        {true, R"({"status":200,"result":[{"serial":"1","model":"VR-71","name":"a","first":1,"last":2,"timeDiff":0},3]})", -221, 1},
        {true, ChartList(true, 1, "serial", none), -222, 1},
        {true, ChartList(true, 0, "model", fraction), -223, 0},
        {true, ChartList(true, 2, "name", none), -224, 2},
        {true, ChartList(true, 1, "first", picojson::value(-1.0)), -225, 1},
        {true, ChartList(true, 1, "last", picojson::value(4294967296.0)), -226, 1},
        {true, ChartList(true, 1, "timeDiff", picojson::value(2147483648.0)), -227, 1},
        {false, "[]", -400, 0},
        {false, R"({"status":500,"result":[]})", 500, 0},
        {false, R"({"status":200})", -410, 0},
        {false, R"({"status":200,"result":[null]})", -420, 0},
        {false, R"({"status":200,"result":[{"infos":[]}]})", -421, 0},
        {false, R"({"status":200,"result":[{"serial":"1","infos":{}}]})", -422, 0},
        {false, R"({"status":200,"result":[{"serial":"1","infos":[[]]}]})", -430, 0},
        {false, ChartList(false, 1, "key", fraction), -431, 1},
        {false, ChartList(false, 2, "model", none), -432, 2},
        {false, ChartList(false, 0, "name", fraction), -433, 0},
        {false, ChartList(false, 1, "first", text), -434, 1},
        {false, ChartList(false, 1, "last", fraction), -435, 1},
        {false, ChartList(false, 2, "timeDiff", none), -436, 2},
    };
    // Only `merge` is set on the query here, so each case checks the form chosen by the request,
    // not by the answer's shape.
    for (const auto& c : cases) {
        HubApiChartListRequest request;
        request.requestCopy.merge = c.merge;
        Parse(request, c.answer);
        EXPECT_EQ(request.resultCode, c.code) << c.answer;
        EXPECT_EQ(request.records.size(), c.kept) << c.answer;
        EXPECT_EQ(request.errorText, QString()) << c.answer;
    }
}

namespace {

// A gzip member of `bytes` with the header flags given: FNAME (8) adds `name`, FHCRC (2) two
// check bytes, FEXTRA (4) an extra field, FCOMMENT (16) a comment.
std::string Gzip(const std::string& bytes, int flags = 0, const std::string& name = "vr-a.json")
{
    // The fixed 10-byte gzip header: the two magic bytes, method 8, the flags, a zero time, zero
    // extra flags and OS byte 3. The optional fields follow in gzip order: extra, name, comment,
    // header check.
    std::string member = {'\x1F', '\x8B', 8, char(flags), 0, 0, 0, 0, 0, 3};
    // The extra field is a little-endian length of 3 followed by three bytes. The explicit length
    // of 5 keeps the embedded zero byte.
    if (flags & 4)
        member += std::string("\x03\x00xyz", 5);
    if (flags & 8)
        member += name + '\0';
    if (flags & 16)
        member += std::string("comment") + '\0';
    if (flags & 2)
        member += "\x12\x34";
    z_stream stream{};
    // A negative window size of -15 gives raw deflate data with no zlib wrapper, since the gzip
    // header and trailer are written here by hand.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound makes the buffer large enough for a single Z_FINISH call to finish the stream.
    // total_out then trims it.
    std::string raw(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_out = uInt(raw.size());
    deflate(&stream, Z_FINISH);
    raw.resize(stream.total_out);
    deflateEnd(&stream);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    // The trailer holds the CRC-32 of the input and the input length, as gzip requires.
    return member + raw + HubFixtures::U32s({std::uint32_t(crc), std::uint32_t(bytes.size())});
}

// `result` starts true and is ANDed over every Write, so one refused piece leaves it false.
struct Decoded {
    std::vector<std::uint8_t> output;
    bool result = true;
    int phase = 0;
};

// Decodes the pieces of `member` cut at `cuts`, with the output bound given.
Decoded Decode(const std::string& member, std::vector<std::size_t> cuts = {},
               std::size_t limit = SIZE_MAX)
{
    // The cuts must rise and lie within the member, since each piece is `cut - from` bytes long.
    Decoded decoded;
    vnadvopen::Ungzip decoder;
    decoder.SetTarget(&decoded.output);
    decoder.SetOutputLimit(limit);
    // The member's own size is added as a last cut, so the final piece runs to the end.
    cuts.push_back(member.size());
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        // Write is called before the && test, so every piece is still written after a refusal. The
        // final phase then shows where the decoder stopped.
        decoded.result = decoder.Write(member.data() + from, cut - from) && decoded.result;
        from = cut;
    }
    decoded.phase = decoder.GetPhase();
    return decoded;
}

}  // namespace

TEST(LogHubParseTest, UngzipDecodesHeadersInAnyPieces)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "{\"VR-71\":" + std::to_string(i) + "},";
    // All four optional header fields are present. The 10-byte name "vr-a.json" plus its
    // terminator makes the header 35 bytes.
    const std::string member = Gzip(text, 2 | 4 | 8 | 16);
    // The header is 10 + 5 + 10 + 8 + 2 bytes: every cut within it and just after it.
    for (std::size_t cut = 1; cut <= 40; ++cut) {
        const Decoded decoded = Decode(member, {cut});
        EXPECT_TRUE(decoded.result) << cut;
        EXPECT_EQ(decoded.phase, UngzipBase::kInflating) << cut;
        EXPECT_TRUE(Text(decoded.output) == text) << cut;
    }
    // Uneven pieces, some of one byte, cut across the header, into the deflate data and past it.
    const Decoded pieces = Decode(member, {1, 2, 3, 11, 12, 30, 100, 101});
    EXPECT_TRUE(Text(pieces.output) == text);
    // Bytes after the member are ignored.
    EXPECT_EQ(Text(Decode(Gzip("{}", 8) + "after").output), "{}");
}

TEST(LogHubParseTest, UngzipRefusesBrokenStreamsAndTooMuchOutput)
{
    const std::string text(100000, 'v');
    // With only FNAME set, the header is 10 + 10 bytes. So byte 30 below falls inside the deflate
    // data.
    const std::string member = Gzip(text, 8);
    std::string badMethod = member;
    // Byte 2 holds the compression method; only 8 is accepted.
    badMethod[2] = 7;
    std::string broken = member;
    broken[30] = char(0xFF);
    const struct {
        const char* what;
        std::string member;
        std::size_t limit;
        bool result;
        int phase;
    } cases[] = {
        {"not gzip", "{\"status\":200}", SIZE_MAX, false, UngzipBase::kFormatError},
        {"method 7", badMethod, SIZE_MAX, false, UngzipBase::kFormatError},
        {"reserved flag", Gzip(text, 0x20), SIZE_MAX, false, UngzipBase::kFormatError},
        {"broken deflate data", broken, SIZE_MAX, false, UngzipBase::kFormatError},
        {"header of 64 KiB", Gzip(text, 8, std::string(65536 - 11, 'n')), SIZE_MAX, true, UngzipBase::kInflating},
        {"header beyond 64 KiB", Gzip(text, 8, std::string(65536 - 10, 'n')), SIZE_MAX, false, UngzipBase::kFormatError},
        {"output at the bound", member, text.size(), true, UngzipBase::kInflating},
        {"output beyond the bound", member, text.size() - 1, false, UngzipBase::kOutputRefused},
    };
    // The member lengths differ, so the cuts are rebuilt for each case.
    for (const auto& c : cases) {
        // The header of the long-name members arrives in pieces of 1000 bytes.
        std::vector<std::size_t> cuts;
        for (std::size_t cut = 1000; cut < c.member.size(); cut += 1000)
            cuts.push_back(cut);
        // The header bound sits exactly at 65536 bytes. A name of 65525 bytes gives a header of 10
        // + 65525 + 1 = 65536 and is accepted, while one byte more is refused.
        const Decoded decoded = Decode(c.member, cuts, c.limit);
        EXPECT_EQ(decoded.result, c.result) << c.what;
        EXPECT_EQ(decoded.phase, c.phase) << c.what;
        // A refused output must not leave partial bytes past the bound. The next check also
        // requires that the vector never reserved room past it.
        EXPECT_LE(decoded.output.size(), c.limit) << c.what;
        // Its room does not grow past the bound either.
        EXPECT_LE(decoded.output.capacity(), c.limit) << c.what;
    }

    // A truncated stream gives what came, without an error: the answer then fails to parse.
    const Decoded truncated = Decode(member.substr(0, member.size() / 2));
    // Running out of input midway is not a refusal: result stays true and only part of the text
    // comes out.
    EXPECT_TRUE(truncated.result);
    EXPECT_LT(truncated.output.size(), text.size());
    HubApiChartValueRequest request;
    // With isGzip set and the decoder aimed at `answer`, AppendBody sends bytes through the
    // decoder rather than storing them directly.
    request.isGzip = true;
    request.decoder.SetTarget(&request.answer);
    // The first 30 bytes are the 10-byte header and 20 bytes of deflate data. So `answer` ends up
    // empty or a broken prefix, and either of the two parse codes is accepted.
    const std::string cut = Gzip(Page({}).serialize()).substr(0, 30);
    request.AppendBody(reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size());
    request.OnResponseComplete(S_OK);
    EXPECT_TRUE(request.resultCode == -100 || request.resultCode == -101) << request.resultCode;
}

namespace {

// Parses a page with a fresh request, expects code 200 and returns the chart. A failed parse may
// return an empty pointer, and the callers below dereference it.
std::shared_ptr<HubChart> ChartOf(const picojson::value& page)
{
    HubApiChartValueRequest request;
    Parse(request, page.serialize());
    EXPECT_EQ(request.resultCode, 200);
    return request.chart;
}

// Channel numbers with the first times of their blocks.
std::string Shape(const HubChart& chart)
{
    // For example, channel 5 with blocks at 200, 250 and 310 gives "5:200,250,310, ".
    std::string shape;
    for (const auto& ch : chart.channels) {
        shape += std::to_string(ch->chNumber) + ":";
        for (const auto& block : ch->blocks)
            shape += std::to_string(block->first) + ",";
        shape += " ";
    }
    return shape;
}

}  // namespace

TEST(LogHubParseTest, MergePutsOlderBlocksFirstAndChannelsInOrder)
{
    // The newest page has channels 2 and 5. Its earliest time is the smallest block start, 300.
    const auto newest = ChartOf(Page({Channel(2, "b", {Block(300, 1, 13, "")}), Channel(5, "e", {Block(310, 1, 13, "")})}));
    EXPECT_EQ(newest->GetEarliestTime(), 300);
    // The merged older page adds channels 7, 1 and 3 out of order and two older blocks for channel
    // 5.
    newest->Merge(*ChartOf(Page({Channel(5, "e", {Block(200, 1, 13, ""), Block(250, 1, 13, "")}),
                                 Channel(7, "g", {Block(100, 1, 13, "")}), Channel(1, "a", {}),
                                 Channel(3, "c", {Block(4294967295LL, 1, 13, "")})})));
    // Channels end up sorted by number, including the empty channel 1. The older blocks of channel
    // 5 are placed before the newer block 310.
    EXPECT_EQ(Shape(*newest), "1: 2:300, 3:4294967295, 5:200,250,310, 7:100, ");
    EXPECT_EQ(newest->GetEarliestTime(), 100);
    // A chart with no blocks, or with no channels at all, reports -1 as its earliest time.
    EXPECT_EQ(ChartOf(Page({Channel(1, "a", {})}))->GetEarliestTime(), -1);
    EXPECT_EQ(ChartOf(Page({}))->GetEarliestTime(), -1);
}

namespace {

// A chart-value call whose page has run with the answer given (earliest block times per
// channel; none for a page without blocks).
struct PagedCall {
    // Sets the time range of the whole walk, 100 to 1000 by default, before starting the chart
    // against a local host on port 80.
    explicit PagedCall(std::uint32_t first = 100, std::uint32_t last = 1000)
    {
        call.chart.first = first;
        call.chart.last = last;
        call.StartChart(nullptr, QStringLiteral("127.0.0.1"), 80, 0);
    }

    // Numbers the channels from 1, with one block per given start time. An empty list gives a page
    // with no blocks.
    void Page(std::initializer_list<std::int64_t> earliest)
    {
        call.StartPage();
        // The qualified HubFixtures::Page is needed because this member function hides the free
        // Page.
        std::initializer_list<picojson::value> none{};
        std::vector<picojson::value> channels;
        int number = 1;
        for (const std::int64_t first : earliest)
            channels.push_back(Channel(number++, "", {Block(first, 1, 13, U16s({1}))}));
        picojson::value page = HubFixtures::Page(none);
        At(page, "result.channels") = picojson::value(picojson::array(channels.begin(), channels.end()));
        HubApiChartValueRequest request;
        request.answer = Bytes(page.serialize());
        request.OnResponseComplete(S_OK);
        // The page is parsed by its own request, and its result is copied into the call before
        // OnComplete. Clearing `running` then lets JudgePage treat the page as finished.
        call.resultCode = request.resultCode;
        call.OnComplete(request);
        call.running = 0;
    }

    HubPageStep Judge(std::int64_t hostAnswer = 0)
    {
        // The host callback records each answer handed over and returns the host's reply, which
        // decides among Repeat, Aborted and going on.
        return call.JudgePage([&](const std::vector<std::uint8_t>& bytes) {
            handed.push_back(bytes);
            return hostAnswer;
        });
    }

    HubApiChartValue call;
    std::vector<std::vector<std::uint8_t>> handed;
};

}  // namespace

// Each case runs one page of the walk from 100 to 1000. The next `last` is the smallest block
// start minus one. For example, starts of 400 and 150 give 149. A start of 101 or 100 reaches
// `first` and completes.
TEST(LogHubParseTest, PagingWalksBackwardsUntilTheFirstTime)
{
    const struct {
        const char* what;
        std::initializer_list<std::int64_t> earliest;
        std::int64_t host;
        HubPageStep step;
        std::uint32_t currentLast;
    } cases[] = {
        {"150 asks for last 149", {400, 150}, 0, HubPageStep::NextPage, 149},
        {"101 ends", {101}, 0, HubPageStep::Complete, 100},
        {"100 ends", {100}, 0, HubPageStep::Complete, 99},
        {"no blocks end", {}, 0, HubPageStep::Complete, 1000},
        {"host -1 repeats", {150}, -1, HubPageStep::Repeat, 1000},
        {"host -2 aborts", {150}, -2, HubPageStep::Aborted, 1000},
        {"host -3 aborts", {150}, -3, HubPageStep::Aborted, 1000},
        {"host counts go on", {150}, 12345, HubPageStep::NextPage, 149},
    };
    // Every case hands its page to the host exactly once, even the page without blocks, whose
    // currentLast stays at 1000.
    for (const auto& c : cases) {
        PagedCall paged;
        paged.Page(c.earliest);
        EXPECT_EQ(paged.Judge(c.host), c.step) << c.what;
        EXPECT_EQ(paged.call.currentLast, c.currentLast) << c.what;
        EXPECT_EQ(paged.handed.size(), 1u) << c.what;
    }

    // The next page asks for the new range; the host gets each page's own answer.
    PagedCall paged;
    paged.Page({500});
    ASSERT_EQ(paged.Judge(), HubPageStep::NextPage);
    // Prepare turns the range found by the judgement into the next request: first stays 100 and
    // last becomes 500 - 1 = 499.
    paged.call.Prepare();
    EXPECT_EQ(paged.call.requestCopy.first, 100u);
    EXPECT_EQ(paged.call.requestCopy.last, 499u);
    paged.Page({300});
    ASSERT_EQ(paged.Judge(), HubPageStep::NextPage);
    EXPECT_EQ(paged.call.currentLast, 299u);
    ASSERT_EQ(paged.handed.size(), 2u);
    // The host gets the second page's own answer, not the first page's again.
    EXPECT_NE(paged.handed[0], paged.handed[1]);
}

TEST(LogHubParseTest, PagingEndsWhenTheServerBringsNothingOlder)
{
    // A server that ignores "last" answers the same page again and again.
    PagedCall paged;
    // A second page whose earliest start is still 500 brings nothing older, so the walk completes
    // instead of asking again.
    paged.Page({500});
    ASSERT_EQ(paged.Judge(), HubPageStep::NextPage);
    paged.Page({500});
    EXPECT_EQ(paged.Judge(), HubPageStep::Complete);
    EXPECT_EQ(paged.handed.size(), 2u);

    // A page repeated at the host's request is judged as the first time.
    PagedCall repeated;
    // After a Repeat, the next page is not compared with the repeated one, so an equal start of
    // 500 still goes on.
    repeated.Page({500});
    ASSERT_EQ(repeated.Judge(-1), HubPageStep::Repeat);
    repeated.Page({500});
    EXPECT_EQ(repeated.Judge(), HubPageStep::NextPage);
}

TEST(LogHubParseTest, FailedPagesAreNeverHandedOver)
{
    // Each case spoils one part of an otherwise good page after it ran: the exchange, the answer
    // code, the error text or the merged chart.
    const struct {
        const char* what;
        std::function<void(HubApiChartValue&)> fail;
    } cases[] = {
        {"no exchange", [](HubApiChartValue& call) { call.exchangeResult = kHubNoAnswer; }},
        {"answer error", [](HubApiChartValue& call) { call.resultCode = 404; }},
        {"request error", [](HubApiChartValue& call) { call.errorText = QStringLiteral("API_READ_DATA (error code = 12030)"); }},
        {"no merged chart", [](HubApiChartValue& call) { call.mergedChart.reset(); }},
    };
    // In every case the judgement is Failed and the host callback is never called.
    for (const auto& c : cases) {
        PagedCall paged;
        paged.Page({500});
        c.fail(paged.call);
        EXPECT_EQ(paged.Judge(), HubPageStep::Failed) << c.what;
        EXPECT_TRUE(paged.handed.empty()) << c.what;
    }

    // A page without an answer body hands over nothing and is judged all the same.
    PagedCall paged;
    paged.Page({500});
    // With an empty answer the host gets nothing, yet the judgement still uses the merged chart,
    // so 500 leads to the next page.
    paged.call.answer.clear();
    EXPECT_EQ(paged.Judge(), HubPageStep::NextPage);
    EXPECT_TRUE(paged.handed.empty());
}
