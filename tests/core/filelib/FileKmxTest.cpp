/*
 * Tests the KMX loader FileKmx with GoogleTest. Each test builds an XML document from the
 * KmxFixtures Doc and Ch builders and edits it. It then loads the document through FileKmx::Load
 * from a string stream, or through the OpenStream and OpenFile entry points. The checks cover the
 * header fields, every channel property, the decoded values and times, and the Result code and tag
 * of each refused file. Each test uses its own FileKmx. The helpers at the top flatten a channel's
 * raw blocks into one list of values or times, so tests can compare whole series.
 */
#include "KmxFixtures.h"
#include "OpenedChannels.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmx.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/ICh.h"
#include "core/filelib/KmxSchema.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using KmxFixtures::Ch;
using KmxFixtures::Codes;
using KmxFixtures::Doc;
using KmxFixtures::Records10;
using KmxFixtures::Records12;
using VnGraphFileLib::FileKmx;
using VnGraphFileLib::ICh;
using VnGraphFileLib::NoValueMarker;
using VnGraphFileLib::Result;

namespace {

// Wraps the XML text in a string stream so each test can feed a literal document to FileKmx::Load
// and get its Result.
Result Load(FileKmx& file, const std::string& xml)
{
    std::istringstream is(xml);
    return file.Load(is);
}

// The channels of a file that must load.
std::vector<std::shared_ptr<ICh>> Channels(const Doc& doc)
{
    FileKmx file;
    const Result result = Load(file, doc.Xml());
    // EXPECT rather than ASSERT, so a failed load still returns whatever channels the file holds
    // (empty after a refusal) and the caller continues.
    EXPECT_EQ(result.code, 0) << "tag " << result.tag;
    return file.GetChannels();
}

// Gives the single channel of a document that must load and hold exactly one.
std::shared_ptr<ICh> OnlyChannel(const Doc& doc)
{
    auto channels = Channels(doc);
    if (channels.size() != 1) {
        ADD_FAILURE() << channels.size() << " channels";
        // On a wrong count, records the failure and returns a default GCh, so the caller can still
        // dereference the result without crashing.
        return std::make_shared<VnGraphFileLib::GCh>();
    }
    return channels[0];
}

// Concatenates the values of every raw data block in order. A channel split into blocks gives one
// flat series, such as {25.0, NoValueMarker, -0.1} for the default document.
std::vector<double> Values(const ICh& ch)
{
    std::vector<double> values;
    // GetCount is cast to int so that the loop index matches GetValue's int parameter.
    for (const auto& block : ch.GetRawData())
        for (int i = 0; i < static_cast<int>(block->GetCount()); ++i)
            values.push_back(block->GetValue(i));
    return values;
}

// Same walk as Values, collecting each sample's time in milliseconds.
std::vector<std::int64_t> Times(const ICh& ch)
{
    std::vector<std::int64_t> times;
    for (const auto& block : ch.GetRawData())
        for (int i = 0; i < static_cast<int>(block->GetCount()); ++i)
            times.push_back(block->GetTime(i));
    return times;
}

// The file stores seconds, and the channels report milliseconds, so the expectations multiply this
// by 1000.
constexpr std::int64_t KmxStart = 1600000000;  // 2020-09-13 12:26:40 UTC

} // namespace

// Default document with a name attribute on the root: the extended schema at version 1.23 with one
// channel of three type-13 codes taken 60 s apart.
TEST(FileKmx, ReadsAChannelOfTheExtendedSchema)
{
    FileKmx file;
    Doc doc;
    doc.rootExtra = " name=\"Site A\"";
    ASSERT_EQ(Load(file, doc.Xml()).code, 0);
    EXPECT_EQ(file.GetFormat(), u"recorded_data"_s);
    EXPECT_EQ(file.GetVersion(), u"1.23"_s);
    EXPECT_EQ(file.GetName(), u"Site A"_s);
    // No sample attribute was written, so the sample text stays empty.
    EXPECT_TRUE(file.GetSample().isEmpty());

    const auto channels = file.GetChannels();
    ASSERT_EQ(channels.size(), 1u);
    const ICh& ch = *channels[0];
    EXPECT_EQ(ch.GetClassName(), u"GCh"_s);
    EXPECT_EQ(ch.GetSerial(), 0x5A2C0001u);
    EXPECT_EQ(ch.GetModelName(), u"VR-71"_s);
    EXPECT_EQ(ch.GetBaseName(), u"Office"_s);
    EXPECT_EQ(ch.GetLoggerName(), u"Logger1"_s);
    EXPECT_EQ(ch.GetChName(), u"Temp"_s);
    EXPECT_EQ(ch.GetChNumber(), 1);
    EXPECT_EQ(ch.GetType(), 13u);
    EXPECT_EQ(ch.GetDecimals(), 1);
    // The file's interval of 60 seconds is reported in milliseconds: 60 × 1000 = 60000.
    EXPECT_EQ(ch.GetInterval(), 60000);
    EXPECT_EQ(ch.GetCount(), 3u);
    EXPECT_EQ(ch.GetUpperLimit(), 25.0);
    // An empty lower limit in the default channel means no limit, which reads as -DBL_MAX.
    EXPECT_EQ(ch.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(ch.GetFirstTime(), KmxStart * 1000);
    // The last time is the first time plus (count − 1) intervals: 2 × 60000 = 120000 ms after the
    // start.
    EXPECT_EQ(ch.GetLastTime(), KmxStart * 1000 + 120000);
    // time_diff is written in minutes. 540 minutes becomes 540 × 60000 ms.
    EXPECT_EQ(ch.GetTimeDiff(), 540 * 60000);
    EXPECT_EQ(ch.GetStdBias(), 0);
    EXPECT_EQ(ch.GetDstBias(), -60 * 60000);
    EXPECT_TRUE(ch.GetScaleUnit().isEmpty());
    EXPECT_TRUE(ch.GetScaleExpr().isEmpty());
    // Codes convert as (code − 1000) / 10, so 1250 gives 25.0 and 999 gives −0.1. The no-data code
    // becomes NoValueMarker.
    EXPECT_EQ(Values(ch), (std::vector<double>{25.0, NoValueMarker, -0.1}));
    EXPECT_EQ(Times(ch), (std::vector<std::int64_t>{KmxStart * 1000, KmxStart * 1000 + 60000, KmxStart * 1000 + 120000}));

    // Every call hands out new copies.
    EXPECT_NE(file.GetChannels()[0], channels[0]);
    // GetKmxChannels keeps the loader's own channel list, one entry per ch element.
    EXPECT_EQ(file.GetKmxChannels().size(), 1u);
}

// The version text picks the schema: 1.00 and 1.10 use the first schema, and any other text uses
// the extended one.
TEST(FileKmx, SchemaFollowsTheVersion)
{
    // A first-schema file with an empty base name and no channel.
    Doc minimal = Doc::First("1.00");
    // An empty name element in the base is accepted, and a file with no ch element loads with no
    // channels.
    minimal.base = "<base><serial>1</serial><name></name></base>";
    minimal.chs.clear();
    FileKmx file;
    ASSERT_EQ(Load(file, minimal.Xml()).code, 0);
    EXPECT_TRUE(file.GetChannels().empty());

    // 1.00 ignores the root's name and sample attributes; the first schema has no model.
    Doc first = Doc::First("1.00");
    first.rootExtra = " name=\"Site\" sample=\"1\"";
    FileKmx firstFile;
    ASSERT_EQ(Load(firstFile, first.Xml()).code, 0);
    EXPECT_TRUE(firstFile.GetName().isEmpty());
    EXPECT_TRUE(firstFile.GetSample().isEmpty());
    ASSERT_EQ(firstFile.GetChannels().size(), 1u);
    EXPECT_TRUE(firstFile.GetChannels()[0]->GetModelName().isEmpty());

    // 1.10 ignores the name but stops at a sample attribute: format and base are not examined.
    Doc sample = Doc::First("1.10");
    sample.rootExtra = " name=\"Site\" sample=\"yes\"";
    sample.format = "anything";
    // Removing the base would be refused under normal reading (tag 8002), so a successful load
    // shows that reading stops at the sample attribute.
    sample.base.clear();
    FileKmx sampleFile;
    ASSERT_EQ(Load(sampleFile, sample.Xml()).code, 0);
    EXPECT_TRUE(sampleFile.GetName().isEmpty());
    EXPECT_EQ(sampleFile.GetSample(), u"yes"_s);
    EXPECT_TRUE(sampleFile.GetChannels().empty());

    // Any later version text keeps the name and takes the extended schema.
    Doc later;
    // The version "2.5" is neither 1.00 nor 1.10, so it is read as extended, and the model from
    // the base appears on the channel.
    later.version = "2.5";
    later.rootExtra = " name=\"Site\"";
    FileKmx laterFile;
    ASSERT_EQ(Load(laterFile, later.Xml()).code, 0);
    EXPECT_EQ(laterFile.GetName(), u"Site"_s);
    EXPECT_EQ(laterFile.GetChannels()[0]->GetModelName(), u"VR-71"_s);
}

// One row of the refusal table: a label for SCOPED_TRACE, a generator of the document, and the
// Result code and tag that the load must return.
struct Refusal
{
    const char* what;
    // Built lazily, so each row's document is made only when the loop reaches it.
    std::function<std::string()> xml;
    int code;
    int tag;
};

// Builds a default Doc, applies one edit to it and returns it, keeping a test's change next to its
// expectations.
Doc Make(const std::function<void(Doc&)>& edit)
{
    Doc doc;
    edit(doc);
    return doc;
}

// Returns a generator that applies `edit` to its own copy of `doc`. The lambda is mutable, so the
// copy persists between calls, and a second call would apply the edit again to the already-edited
// document. The loop below calls each generator once.
std::function<std::string()> Edited(std::function<void(Doc&)> edit, Doc doc = Doc())
{
    return [edit, doc]() mutable {
        edit(doc);
        return doc.Xml();
    };
}

// Edits only the first channel of a default document.
std::function<std::string()> EditedCh(std::function<void(Ch&)> edit)
{
    return Edited([edit](Doc& doc) { edit(doc.chs[0]); });
}

// Each row removes or empties one required part, or breaks the XML. The load must fail with
// exactly the listed code and tag, report no position, and leave no channels.
TEST(FileKmx, RefusesMalformedFilesWithTheirCodeAndTag)
{
    // Rows built on this copy exercise the base checks of the first schema, whose tags differ from
    // the extended schema's.
    const Doc first = Doc::First("1.00");
    const std::vector<Refusal> refusals = {
        {"empty stream", [] { return std::string(); }, 52, 8060},
        {"not well-formed", [] { return Doc().Xml().substr(0, 120); }, 52, 8061},
        {"document type", Edited([](Doc& d) { d.declaration = "<!DOCTYPE file [<!ENTITY e \"x\">]>"; }), 52, 8061},
        {"other root", [] { return std::string("<data format=\"recorded_data\" version=\"1.23\"/>"); }, 53, 8066},
        {"no format", Edited([](Doc& d) { d.format.reset(); }), 53, 8000},
        {"no version", Edited([](Doc& d) { d.version.reset(); }), 53, 8001},
        {"no base", Edited([](Doc& d) { d.base.clear(); }), 55, 8002},
        {"current readings", Edited([](Doc& d) { d.format = "current_readings"; }), 1, 8003},
        {"format in other case", Edited([](Doc& d) { d.format = "Recorded_Data"; }), 55, 8004},
        {"1.00 base without serial", Edited([](Doc& d) { d.base = "<base><name/></base>"; }, first), 55, 8070},
        {"1.00 base serial empty", Edited([](Doc& d) { d.base = "<base><serial/><name/></base>"; }, first), 55, 8071},
        {"1.00 base without name", Edited([](Doc& d) { d.base = "<base><serial>1</serial></base>"; }, first), 55, 8072},
        {"base without serial", Edited([](Doc& d) { d.base = "<base><model>M</model><name/></base>"; }), 55, 8073},
        {"base serial empty", Edited([](Doc& d) { d.base = "<base><serial/><model>M</model><name/></base>"; }), 55, 8074},
        {"base without model", Edited([](Doc& d) { d.base = "<base><serial>1</serial><name/></base>"; }), 55, 8075},
        {"base without name", Edited([](Doc& d) { d.base = "<base><serial>1</serial><model/></base>"; }), 55, 8077},
        {"ch without serial", EditedCh([](Ch& c) { c.Remove("serial"); }), 55, 8011},
        {"ch serial empty", EditedCh([](Ch& c) { c.Set("serial", ""); }), 55, 8012},
        {"ch without name", EditedCh([](Ch& c) { c.Remove("name"); }), 55, 8013},
        {"ch without num", EditedCh([](Ch& c) { c.Remove("num"); }), 55, 8014},
        {"ch num empty", EditedCh([](Ch& c) { c.Set("num", ""); }), 55, 8015},
        {"ch without time_diff", EditedCh([](Ch& c) { c.Remove("time_diff"); }), 55, 8016},
        {"ch time_diff empty", EditedCh([](Ch& c) { c.Set("time_diff", ""); }), 55, 8017},
        {"ch without std_bias", EditedCh([](Ch& c) { c.Remove("std_bias"); }), 55, 8018},
        {"ch std_bias empty", EditedCh([](Ch& c) { c.Set("std_bias", ""); }), 55, 8019},
        {"ch without dst_bias", EditedCh([](Ch& c) { c.Remove("dst_bias"); }), 55, 8020},
        {"ch dst_bias empty", EditedCh([](Ch& c) { c.Set("dst_bias", ""); }), 55, 8021},
        {"ch without time_zone", EditedCh([](Ch& c) { c.Remove("time_zone"); }), 55, 8022},
        {"ch without type", EditedCh([](Ch& c) { c.Remove("type"); }), 55, 8023},
        {"ch type empty", EditedCh([](Ch& c) { c.Set("type", ""); }), 55, 8024},
        {"ch without unix_time", EditedCh([](Ch& c) { c.Remove("unix_time"); }), 55, 8025},
        {"ch unix_time empty", EditedCh([](Ch& c) { c.Set("unix_time", ""); }), 55, 8026},
        {"ch without data_id", EditedCh([](Ch& c) { c.Remove("data_id"); }), 55, 8027},
        {"ch data_id empty", EditedCh([](Ch& c) { c.Set("data_id", "").Set("interval", ""); }), 55, 8028},
        {"ch without interval", EditedCh([](Ch& c) { c.Remove("interval"); }), 55, 8029},
        {"ch interval empty", EditedCh([](Ch& c) { c.Set("interval", ""); }), 55, 8030},
        {"ch without count", EditedCh([](Ch& c) { c.Remove("count"); }), 55, 8031},
        {"ch count empty", EditedCh([](Ch& c) { c.Set("count", ""); }), 55, 8032},
        {"ch without data", EditedCh([](Ch& c) { c.Remove("data"); }), 55, 8033},
        {"ch data empty", EditedCh([](Ch& c) { c.Set("data", ""); }), 55, 8034},
        {"ch data not Base64", EditedCh([](Ch& c) { c.Set("data", "#$%*"); }), 55, 8034},
        {"ch data short", EditedCh([](Ch& c) { auto bytes = Codes({1250, 1250, 1250});
             // Cutting the three 2-byte codes down to 5 bytes leaves too few bytes for the count,
             // which gives tag 8037.
             bytes.resize(5);
             c.Data(bytes); }), 55, 8037},
        {"ch records short",
         EditedCh([](Ch& c) { c.Set("type", "269").Set("count", "2").Data(Records10({{KmxStart, 1250}})); }), 55, 8037},
        {"ch negative count", EditedCh([](Ch& c) { c.Set("count", "-1"); }), 55, 8037},
        {"ch without upper_limit", EditedCh([](Ch& c) { c.Remove("upper_limit"); }), 55, 8035},
        {"ch without lower_limit", EditedCh([](Ch& c) { c.Remove("lower_limit"); }), 55, 8036},
        {"ch without model", EditedCh([](Ch& c) { c.Remove("model"); }), 55, 8040},
        {"ch without scale_expr", EditedCh([](Ch& c) { c.Remove("scale_expr"); }), 55, 8042},
        {"ch without record_prop", EditedCh([](Ch& c) { c.Remove("record_prop"); }), 55, 8043},
        {"untagged ch without num", EditedCh([](Ch& c) { c.Attrs("name", "").Remove("num"); }), 55, 8051},
        {"untagged ch without serial", EditedCh([](Ch& c) { c.Attrs("name", " tag=\"\"").Remove("serial"); }), 55, 8053},
        {"another ch without serial",
         Edited([](Doc& d) {
             // The first channel loses its name attributes and the second has no serial, so
             // building the default name from the serial fails on the second channel (8053).
             d.chs[0].Attrs("name", "");
             d.chs.push_back(Ch().Remove("serial"));
         }),
         55, 8053},
        // The name reader runs while the children are offered, before the table's checks.
        {"untagged ch without num and type", EditedCh([](Ch& c) { c.Attrs("name", "").Remove("num").Remove("type"); }), 55, 8051},
        // A failing channel fails the whole file, also after good ones.
        {"bad second ch", Edited([](Doc& d) { d.chs.push_back(Ch().Remove("type")); }), 55, 8023},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        FileKmx file;
        // A fresh FileKmx per row, so no state from an earlier refusal can mask a later one.
        const Result result = Load(file, refusal.xml());
        EXPECT_EQ(result.code, refusal.code);
        EXPECT_EQ(result.tag, refusal.tag);
        EXPECT_TRUE(result.where.empty());
        // A refused file exposes no channels, even when channels before the failing one were good.
        EXPECT_TRUE(file.GetChannels().empty());
    }
}

// Sr_ch_name reads a channel's name element and needs both the enclosing ch and the document root
// to build a default name.
TEST(FileKmx, NameReaderNeedsItsChAndRoot)
{
    VnGraphFileLib::kmx::Sr_ch_name alone;
    XmlElement name(u"name"_s);
    try {
        // A name element with no parent fails with tag 8050.
        alone.TryLoad(name);
        FAIL() << "no throw";
    } catch (const Result& result) {
        EXPECT_EQ(result.code, 55);
        EXPECT_EQ(result.tag, 8050);
    }

    XmlElement ch(u"ch"_s);
    ch.AddChild(std::make_unique<XmlElement>(u"num"_s, u"1"_s));
    ch.AddChild(std::make_unique<XmlElement>(u"serial"_s, u"A"_s));
    // The ch element holds num and serial, but it has no root above it, so the failure moves on to
    // tag 8052.
    XmlElement* inCh = ch.AddChild(std::make_unique<XmlElement>(u"name"_s));
    VnGraphFileLib::kmx::Sr_ch_name rootless;
    try {
        rootless.TryLoad(*inCh);
        FAIL() << "no throw";
    } catch (const Result& result) {
        EXPECT_EQ(result.code, 55);
        EXPECT_EQ(result.tag, 8052);
    }
}

// Element texts are read as numbers with the parse rules shown here: serial as hexadecimal, num
// and time_diff from their leading digits.
TEST(FileKmx, ConvertsElementTexts)
{
    const auto ch = OnlyChannel(Make([](Doc& d) {
        d.chs[0].Set("serial", "FF").Set("time_diff", "540").Set("interval", "60").Set("num", "3abc");
        // Beyond 2038 and beyond 32 bits.
        d.chs[0].Set("unix_time", "4102444800");
    }));
    // The serial "FF" is hexadecimal: 15 × 16 + 15 = 255.
    EXPECT_EQ(ch->GetSerial(), 255u);
    EXPECT_EQ(ch->GetTimeDiff(), std::int64_t{540} * 60000);
    EXPECT_EQ(ch->GetInterval(), 60000);
    // Only the leading digits of "3abc" count, so the channel number is 3.
    EXPECT_EQ(ch->GetChNumber(), 3);
    // 4102444800 does not fit in 32 bits. The first time keeps it in 64 bits and multiplies by
    // 1000 without overflow.
    EXPECT_EQ(ch->GetFirstTime(), std::int64_t{4102444800} * 1000);
    EXPECT_EQ(ch->GetLastTime(), std::int64_t{4102444800} * 1000 + 120000);

    // Texts that are no numbers read as 0.
    const auto odd = OnlyChannel(Make([](Doc& d) { d.chs[0].Set("serial", "xyz").Set("time_diff", "abc"); }));
    EXPECT_EQ(odd->GetSerial(), 0u);
    EXPECT_EQ(odd->GetTimeDiff(), 0);
}

TEST(FileKmx, DecodesTheTextEncodingTheDeclarationNames)
{
    // The declaration names Shift_JIS, and the names are written as the bytes WideToAnsi gives.
    // Reading them back checks that the loader decodes with the declared encoding.
    Doc doc;
    doc.declaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>";
    doc.chs[0].Set("name", WideToAnsi(u"温度計"_s)).Attrs("name", " tag=\"" + WideToAnsi(u"室温"_s) + "\"");
    const auto ch = OnlyChannel(doc);
    EXPECT_EQ(ch->GetLoggerName(), u"温度計"_s);
    // The tag attribute of the name element supplies the channel name, and the element's text
    // supplies the logger name.
    EXPECT_EQ(ch->GetChName(), u"室温"_s);
}

TEST(FileKmx, MakesDefaultChannelNamesFromSharedSerials)
{
    Doc doc;
    // The first two channels share the default serial and have no usable tag. The third has its
    // own serial "77".
    doc.chs[0].Attrs("name", "");
    doc.chs.push_back(Ch().Attrs("name", " tag=\"\"").Set("num", "2"));
    doc.chs.push_back(Ch().Attrs("name", "").Set("serial", "77").Set("num", "05"));
    const auto channels = Channels(doc);
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0]->GetChName(), u"Ch.1"_s);
    EXPECT_EQ(channels[1]->GetChName(), u"Ch.2"_s);
    // A channel whose serial no other channel shares gets no default name.
    EXPECT_TRUE(channels[2]->GetChName().isEmpty());
    for (const auto& ch : channels)
        EXPECT_EQ(ch->GetBaseName(), u"Office"_s);
}

TEST(FileKmx, ConvertsLimitsThroughTheChannelType)
{
    struct Row
    {
        const char* type;
        const char* upper;
        const char* lower;
        double expectedUpper;
        double expectedLower;
    };
    // Each row gives a channel type, the raw limit texts and the limits expected after conversion
    // through that type.
    const Row rows[] = {
        {"13", "61166", "61166", DBL_MAX, -DBL_MAX},  // the no-data code means no limit
        {"13", "1250", "999", 25.0, -0.1},
        {"13", "", "", DBL_MAX, -DBL_MAX},
        {"13", "66786", "", 25.0, -DBL_MAX},          // the low 16 bits count
        {"146", "5", "", 0.0005, -DBL_MAX},           // volts
        {"589", "5", "5", DBL_MAX, -DBL_MAX},         // a 32-bit type has no 16-bit limit
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.upper + " " + row.lower);
        const auto ch = OnlyChannel(Make([&](Doc& d) {
            d.chs[0].Set("type", row.type).Set("upper_limit", row.upper).Set("lower_limit", row.lower);
            // Type 589 is given no samples so that the default 16-bit codes are not read under
            // that type.
            if (std::string(row.type) == "589")
                d.chs[0].Set("count", "0").Set("data", "");
        }));
        EXPECT_EQ(ch->GetUpperLimit(), row.expectedUpper);
        EXPECT_EQ(ch->GetLowerLimit(), row.expectedLower);
    }
}

TEST(FileKmx, RecordChannelsMayLeaveIntervalAndDataIdEmpty)
{
    const auto ch = OnlyChannel(Make([](Doc& d) {
        // Type 269 stores records of time and code. An empty interval and data_id are accepted for
        // it and the record count is 2.
        d.chs[0].Set("type", "269").Set("interval", "").Set("data_id", "").Set("count", "2");
        d.chs[0].Data(Records10({{KmxStart, 1250}, {KmxStart + 90, 999}}));
    }));
    // No interval is written, so the channel reports −1.
    EXPECT_EQ(ch->GetInterval(), -1);
    EXPECT_EQ(ch->GetLastTime(), (KmxStart + 90) * 1000);
    EXPECT_EQ(Values(*ch), (std::vector<double>{25.0, -0.1}));
}

TEST(FileKmx, ChannelWithoutSamplesNeedsNoValues)
{
    const auto ch = OnlyChannel(Make([](Doc& d) {
        // With a count of 0, even the type, start time, data_id, interval and data may be empty.
        // The defaults are type 0 and −1 for the interval and both times.
        d.chs[0].Set("count", "0").Set("type", "").Set("unix_time", "").Set("data_id", "").Set("interval", "").Set("data", "");
    }));
    EXPECT_EQ(ch->GetCount(), 0u);
    EXPECT_EQ(ch->GetType(), 0u);
    EXPECT_EQ(ch->GetInterval(), -1);
    // −1 marks a missing time, so callers must test for it before doing time arithmetic.
    EXPECT_EQ(ch->GetFirstTime(), -1);
    EXPECT_EQ(ch->GetLastTime(), -1);

    // With a start time, still no last time.
    const auto timed = OnlyChannel(Make([](Doc& d) { d.chs[0].Set("count", "0").Set("data", ""); }));
    EXPECT_EQ(timed->GetFirstTime(), KmxStart * 1000);
    EXPECT_EQ(timed->GetLastTime(), -1);
}

TEST(FileKmx, CountRecordsAlwaysHaveNoInterval)
{
    // Types 589 and 590 hold 12-byte records with a 32-bit count value and their own time per
    // record.
    for (const char* type : {"589", "590"}) {
        SCOPED_TRACE(type);
        const auto ch = OnlyChannel(Make([type](Doc& d) {
            d.chs[0].Set("type", type).Set("interval", "60").Set("count", "2");
            // The second time is 45 s after the first and not a multiple of the 60 s interval. Its
            // value 0xFFFFFFFF is not treated as a no-data code.
            d.chs[0].Data(Records12({{KmxStart, 7}, {KmxStart + 45, 0xFFFFFFFF}}));
        }));
        EXPECT_EQ(ch->GetInterval(), -1);
        EXPECT_EQ(ch->GetDecimals(), 0);
        EXPECT_EQ(ch->GetLastTime(), (KmxStart + 45) * 1000);
        // The 32-bit value is read without sign and shown with 0 decimals: 0xFFFFFFFF gives
        // 4294967295.0.
        EXPECT_EQ(Values(*ch), (std::vector<double>{7.0, 4294967295.0}));
        EXPECT_EQ(Times(*ch), (std::vector<std::int64_t>{KmxStart * 1000, (KmxStart + 45) * 1000}));
    }
    // The first schema keeps the interval as written.
    Doc first = Doc::First("1.10");
    // In 1.10 the same type keeps its written interval of 60 s, that is 60000 ms.
    first.chs[0].Set("type", "589").Set("count", "1").Data(Records12({{KmxStart, 7}}));
    EXPECT_EQ(OnlyChannel(first)->GetInterval(), 60000);
}

TEST(FileKmx, IgnoresRepeatedAndUnknownElements)
{
    Doc doc;
    // A second base follows the first. Only the first base sets the channel's base name.
    doc.base += "<base><serial>2</serial><model>X</model><name>Other</name></base>";
    // For a repeated num or serial, the first occurrence counts. Unknown elements such as colour
    // are skipped.
    doc.chs[0].Append("num", "9").Append("colour", "red").Append("serial", "");
    doc.tail = "<comment>x</comment>";
    const auto ch = OnlyChannel(doc);
    EXPECT_EQ(ch->GetBaseName(), u"Office"_s);
    EXPECT_EQ(ch->GetChNumber(), 1);
    EXPECT_EQ(ch->GetSerial(), 0x5A2C0001u);

    // base and ch may come in any order.
    Doc late;
    // Moving the base to after the channels still gives each channel its base name.
    late.tail = late.base;
    late.base.clear();
    EXPECT_EQ(OnlyChannel(late)->GetBaseName(), u"Office"_s);
}

TEST(FileKmx, AcceptsAnEmptyModel)
{
    Doc doc;
    // An empty model in both the base and the channel is accepted, and the data still loads.
    doc.base = "<base><serial>1</serial><model></model><name>Office</name></base>";
    doc.chs[0].Set("model", "");
    const auto ch = OnlyChannel(doc);
    EXPECT_TRUE(ch->GetModelName().isEmpty());
    EXPECT_EQ(ch->GetCount(), 3u);
}

TEST(FileKmx, IgnoresDataBytesBeyondTheCount)
{
    const auto codes = OnlyChannel(Make([](Doc& d) {
        // Four codes are stored but the count is 2. Only the first two become values: 1250 gives
        // 25.0 and 999 gives −0.1.
        d.chs[0].Set("count", "2").Data(Codes({1250, 999, 1300, 1400}));
    }));
    EXPECT_EQ(codes->GetCount(), 2u);
    EXPECT_EQ(Values(*codes), (std::vector<double>{25.0, -0.1}));
    // The block's store still holds all four codes, while GetCount limits what is read.
    EXPECT_EQ(codes->GetRawData()[0]->GetStore().size(), 4u);

    // Records split into blocks read only the first count x 10 bytes.
    const auto records = OnlyChannel(Make([](Doc& d) {
        // Record times are in seconds from unix_time 100. With count 3, the fourth record at 1000
        // is never read.
        d.chs[0].Set("serial", "2E0000").Set("type", "269").Set("count", "3").Set("unix_time", "100");
        d.chs[0].Data(Records10({{100, 1250}, {160, 1250}, {400, 999}, {1000, 1300}}));
    }));
    const auto blocks = records->GetRawData();
    // The three records land in two blocks: the first two in one block and the record at 400 in
    // the second.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->GetCount(), 2u);
    EXPECT_EQ(blocks[1]->GetCount(), 1u);
    // The second block ends at the third record: 400 s × 1000 = 400000 ms.
    EXPECT_EQ(blocks[1]->GetLastTime(), 400000);
}

TEST(FileKmx, CannotBeSaved)
{
    FileKmx file;
    std::ostringstream os;
    try {
        // Saving always throws std::logic_error, with the message text checked below exactly as
        // the loader spells it.
        file.SaveImpl(os);
        FAIL() << "no throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "not impremented");
    }
}

TEST(FileKmx, OpensThroughTheEntryPoints)
{
    std::vector<std::shared_ptr<ICh>> channels;
    std::istringstream image(Doc().Xml());
    // OpenStream with FileKindKmx fills the caller's list with the channels of the stream.
    ASSERT_EQ(VnGraphFileLib::OpenStream(VnGraphFileLib::FileKindKmx, image, channels).code, 0);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetChName(), u"Temp"_s);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file on disk, holding a second channel named by its tag, opened by path through OpenFile.
    const QString path = folder.filePath(u"LOG.KMX"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        Doc doc;
        doc.chs.push_back(Ch().Set("num", "2").Attrs("name", " tag=\"Humidity\""));
        file.write(QByteArray::fromStdString(doc.Xml()));
    }
    // The list held one channel before and holds two now, the count in this file, so a successful
    // open replaces the list.
    ASSERT_EQ(VnGraphFileLib::OpenFile(path, channels).code, 0);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[1]->GetChName(), u"Humidity"_s);

    // Current readings are no recorded data; the list stays as it was.
    std::istringstream readings(Make([](Doc& d) { d.format = "current_readings"; }).Xml());
    // A current_readings file is refused with code 1 and tag 8003.
    const Result refused = VnGraphFileLib::OpenStream(VnGraphFileLib::FileKindKmx, readings, channels);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.tag, 8003);
    // On refusal the caller's list keeps its previous two channels.
    EXPECT_EQ(channels.size(), 2u);
}

TEST(FileKmx, OpensTheChannelsThatTheReaderCopies)
{
    // Each row is a document variant, passed to the shared OpenedChannels check that compares the
    // opened channels with the loader's own.
    const struct
    {
        const char* what;
        std::function<void(Doc&)> edit;
    } rows[] = {
        {"codes", [](Doc&) {}},
        {"bytes beyond the count", [](Doc& d) { d.chs[0].Set("count", "2").Data(Codes({1250, 999, 1300, 1400})); }},
        {"own times",
         [](Doc& d) { d.chs[0].Set("type", "589").Set("count", "2").Data(Records12({{KmxStart, 7}, {KmxStart + 45, 9}})); }},
        {"split records",
         [](Doc& d) {
             d.chs[0].Set("serial", "2E0000").Set("type", "269").Set("count", "3").Set("unix_time", "100");
             d.chs[0].Data(Records10({{100, 1250}, {160, 1250}, {400, 999}}));
         }},
        {"no samples", [](Doc& d) { d.chs[0].Set("count", "0").Set("data", ""); }},
        {"two channels", [](Doc& d) { d.chs.push_back(Ch().Set("num", "2").Data(Codes({1000, 1001, 1002}))); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenedChannels::ExpectOpensTheChannelsTheReaderCopies(VnGraphFileLib::FileKindKmx, Make(row.edit).Xml());
    }
}

namespace {

// The document in `encoding` ("UTF-8", "Shift_JIS" or "UTF-16"), its declaration naming it.
std::string Encoded(Doc doc, const std::string& encoding)
{
    // The declaration names `encoding` so that the loader decodes the bytes that follow with the
    // matching code.
    doc.declaration = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    const QString text = QString::fromStdString(doc.Xml());
    // The Shift_JIS image is whatever WideToAnsi makes of the text.
    if (encoding == "Shift_JIS")
        return WideToAnsi(text);
    // UTF-16 bytes: the FF FE byte order mark followed by the QString's code units taken as raw
    // bytes, two per character.
    if (encoding == "UTF-16")
        return std::string("\xff\xfe") + std::string(reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2);
    // Any other name falls back to UTF-8 through QString::toStdString.
    return text.toStdString();
}

// The three encodings that every encoding-dependent test runs through.
const char* const Encodings[] = {"UTF-8", "Shift_JIS", "UTF-16"};

} // namespace

// The sample text is what the `data` element's text would be: character references replaced,
// line breaks and blanks skipped, the last run of text split by markup, the first element.
TEST(FileKmx, ReadsSampleTextsAsTheirElementHoldsThem)
{
    // Base64 of the codes 1250, 0xEEEE, 999: 4gTu7ucD.
    const std::vector<double> values{25.0, NoValueMarker, -0.1};
    // Each row changes only the data element of the default channel. A row loads to `values` or
    // fails with code 55 and its tag.
    const struct
    {
        const char* what;
        std::function<void(Ch&)> edit;
        int tag;  // 0: loads with `values`
    } rows[] = {
        {"plain", [](Ch& c) { c.Set("data", "4gTu7ucD"); }, 0},
        {"lines", [](Ch& c) { c.Set("data", "\r\n 4gTu\r\n\t7ucD\r\n"); }, 0},
        {"reference", [](Ch& c) { c.Set("data", "4g&#x54;u7ucD"); }, 0},
        {"attribute", [](Ch& c) { c.Set("data", "4gTu7ucD").Attrs("data", " encoding=\"base64\""); }, 0},
        {"last run counts", [](Ch& c) { c.Set("data", "AAAA<!-- c -->4gTu7ucD"); }, 0},
        {"blank run is no text", [](Ch& c) { c.Set("data", "4gTu7ucD<!-- c -->\r\n  "); }, 0},
        {"second data element", [](Ch& c) { c.Set("data", "4gTu7ucD").Append("data", "AAAA"); }, 0},
        {"CDATA is skipped", [](Ch& c) { c.Set("data", "4gTu<![CDATA[7ucD]]>"); }, 8037},
        {"blank", [](Ch& c) { c.Set("data", " \r\n "); }, 8034},
        {"not Base64", [](Ch& c) { c.Set("data", "4gTu7u-D"); }, 8034},
        {"letter beyond ASCII", [](Ch& c) { c.Set("data", "4gTu7ucD\xe3\x81\x82"); }, 8034},
    };
    for (const auto& row : rows) {
        for (const char* encoding : Encodings) {
            SCOPED_TRACE(std::string(row.what) + ", " + encoding);
            Doc doc;
            row.edit(doc.chs[0]);
            FileKmx file;
            const Result result = Load(file, Encoded(doc, encoding));
            // Every refusing row must fail in each encoding with code 55 and its own tag.
            if (row.tag != 0) {
                EXPECT_EQ(result.code, 55);
                EXPECT_EQ(result.tag, row.tag);
                continue;
            }
            // The document must load, and the tag is printed so a failure shows which check
            // refused it.
            ASSERT_EQ(result.code, 0) << "tag " << result.tag;
            const auto channels = file.GetChannels();
            ASSERT_EQ(channels.size(), 1u);
            EXPECT_EQ(Values(*channels[0]), values);
        }
    }
}

namespace {

// A document of two channels of 150,000 samples each, longer than one piece of a streamed read.
Doc LongDoc(std::vector<std::uint16_t>& codes)
{
    // Cleared first so the caller's vector ends up holding exactly the codes written into the
    // document.
    codes.clear();
    for (int i = 0; i < 150000; ++i)
        codes.push_back(static_cast<std::uint16_t>(900 + i % 700));
    Doc doc;
    // The first channel's count is set from the code list so that all 150,000 codes are read.
    doc.chs[0].Set("count", std::to_string(codes.size())).Data(Codes(codes));
    // A second one-sample channel follows the long one, showing that reading continues correctly
    // past the long data.
    doc.chs.push_back(Ch().Set("num", "2").Attrs("name", " tag=\"Second\"").Set("count", "1").Data(Codes({1250})));
    return doc;
}

std::vector<double> Celsius(const std::vector<std::uint16_t>& codes)
{
    std::vector<double> values;
    for (const std::uint16_t code : codes)
        values.push_back((code - 1000) / 10.0);
    return values;
}

} // namespace

TEST(FileKmx, OpensLongFilesByPathAndFromMemoryInEveryEncoding)
{
    std::vector<std::uint16_t> codes;
    // One long document, expected values computed once and reused for every encoding.
    const Doc doc = LongDoc(codes);
    const std::vector<double> expected = Celsius(codes);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* encoding : Encodings) {
        SCOPED_TRACE(encoding);
        // Each encoding is written to its own file, and the same bytes are also read from memory.
        const std::string bytes = Encoded(doc, encoding);
        const QString path = folder.filePath(QString::fromLatin1(encoding) + u".kmx"_s);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
        }
        std::vector<std::shared_ptr<ICh>> byPath;
        // Opening by path and from a string stream must both succeed with the same content.
        ASSERT_EQ(VnGraphFileLib::OpenFile(path, byPath).code, 0);
        std::vector<std::shared_ptr<ICh>> fromMemory;
        std::istringstream image(bytes);
        ASSERT_EQ(VnGraphFileLib::OpenStream(VnGraphFileLib::FileKindKmx, image, fromMemory).code, 0);
        // Both lists must hold the long channel's full series and the second channel with its tag
        // name and value 25.0.
        for (const auto* channels : {&byPath, &fromMemory}) {
            ASSERT_EQ(channels->size(), 2u);
            EXPECT_EQ(Values(*(*channels)[0]), expected);
            EXPECT_EQ((*channels)[1]->GetChName(), u"Second"_s);
            EXPECT_EQ(Values(*(*channels)[1]), std::vector<double>{25.0});
        }
    }
}

// Files open on several threads at once, each with its own reader.
TEST(FileKmx, OpensOnSeveralThreadsAtOnce)
{
    std::vector<std::uint16_t> codes;
    const Doc doc = LongDoc(codes);
    const std::vector<double> expected = Celsius(codes);
    std::vector<std::string> images;
    for (const char* encoding : Encodings)
        images.push_back(Encoded(doc, encoding));
    // Six threads, each with its own result slot and channel list. No two threads write the same
    // element, so the threads need no lock.
    std::vector<std::vector<std::shared_ptr<ICh>>> opened(6);
    std::vector<Result> results(opened.size());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < opened.size(); ++t) {
        // t is captured by value, so each thread keeps its own index while the loop moves on.
        threads.emplace_back([&, t] {
            // t modulo 3 picks an encoding, so each encoding is read by two threads at once.
            std::istringstream image(images[t % images.size()]);
            results[t] = VnGraphFileLib::OpenStream(VnGraphFileLib::FileKindKmx, image, opened[t]);
        });
    }
    // All threads are joined before any result is read, so the checks see finished lists.
    for (auto& thread : threads)
        thread.join();
    // Each thread must have loaded both channels and the full long series, whatever its encoding.
    for (std::size_t t = 0; t < opened.size(); ++t) {
        ASSERT_EQ(results[t].code, 0);
        ASSERT_EQ(opened[t].size(), 2u);
        EXPECT_EQ(Values(*opened[t][0]), expected);
    }
}
