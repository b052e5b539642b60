/*
 * Drives every exported writer with fake devices, times, bases and output streams, then parses the
 * KMX document it produces with ParseKmx. Path forms go through WriteThroughPath, which reports
 * the result code, the folder contents and the file bytes. Stream forms go through a FakeOStream,
 * whose Written() buffer and call counters show what the writer touched. The tests pin down
 * several things: argument checks and the order in which they run, the golden document layout and
 * version for each form, and the codes for rejected devices, failed output and thrown exceptions.
 * They also cover the process-wide model-name column chosen by VnFlSetOEM and the last-sample time
 * arithmetic of VnFlCalcLastDataUnixtime.
 */
#include "DeviceImages.h"
#include "FakeDevices.h"
#include "KmxTestSupport.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

using namespace vnfl_test;

// The encoding name passed to the path forms; the golden test also expects it back in the XML
// declaration.
const QString kUtf8 = QStringLiteral("utf-8");

// Children of every `ch`, in their order.
const QStringList kChChildren = {
    QStringLiteral("serial"),      QStringLiteral("model"),       QStringLiteral("name"),
    QStringLiteral("num"),         QStringLiteral("time_diff"),   QStringLiteral("std_bias"),
    QStringLiteral("dst_bias"),    QStringLiteral("time_zone"),   QStringLiteral("type"),
    QStringLiteral("unix_time"),   QStringLiteral("data_id"),     QStringLiteral("interval"),
    QStringLiteral("count"),       QStringLiteral("data"),        QStringLiteral("upper_limit"),
    QStringLiteral("lower_limit"), QStringLiteral("scale_expr"),  QStringLiteral("record_prop")};

// Text of the named child of `node`; callers use it both for values and to assert that an element
// is present but empty.
QString Text(const KmxNode& node, const char* child)
{
    // The literal names used here are plain ASCII, so a Latin-1 conversion is enough.
    return node.Child(QString::fromLatin1(child)).text;
}

// Base64 as the document holds it, line breaks removed.
QByteArray DataOf(const KmxNode& ch)
{
    // Line breaks must be stripped before decoding, because the writer wraps the element body and
    // ends it with CRLF, as the golden test checks.
    return QByteArray::fromBase64(Text(ch, "data").remove(u'\n').remove(u'\r').toLatin1());
}

// Lets a fake's byte vector be compared directly with decoded QByteArray payloads.
QByteArray BytesOf(const Bytes& bytes)
{
    // The size is cast to qsizetype because Qt's constructor takes a signed length.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// ---------------------------------------------------------------------------------------------
// Null arguments

TEST(VnFlExports, NullArgumentsGiveTheirCodes)
{
    // The temporary folder lets the test check afterwards that no rejected call created a file in
    // it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("x.kmx"));
    FakeTime time;
    FakeBase base;
    // Every device used below is valid, so each case rejects only the argument it nulls.
    const FakeRemote remote = TempRemote();
    const FakeMKS846USB mks846 = Mks846();
    const FakeMKS849USB mks849 = Mks849();
    const FakeKS400N ks400n = Ks400n();
    const FakeKS4hxUSB ks4hx = Ks4hx64();
    const FakeKS4hxUSB ks4hx128 = Ks4hx128();
    const FakeKS6 ks6 = Ks6();
    const FakeKS4Lm ks4lm = Ks4Lm3();
    FakeOStream stream;
    // The null-result case passes nullptr rather than this variable, so the variable only serves
    // the device-null case.
    unsigned int result = 0;
    // A null QString stands for the missing path or encoding. An empty but non-null path is not
    // caught here; it gives 1002 later, at the point where the file is opened.
    const QString none;

    struct Case {
        const char* what;
        std::function<int()> call;
        int expected;
    };
    // Codes follow argument position, counting from 11. When several arguments are null, the
    // earliest one wins: "one unit: all" reports 11 for the path. The two-unit form accepts one
    // null unit; only both units null gives 14. With only the first unit null, an empty encoding
    // is reported as 15, not 16. The KS4hx stream form keeps 12 for the stream object's inner
    // stream, so its time and device codes shift to 13 and 14.
    const Case cases[] = {
        {"one unit: path", [&] { return VnFlCreateKmxRecordedData(none, &time, &base, &remote, kUtf8); }, 11},
        {"one unit: time", [&] { return VnFlCreateKmxRecordedData(path, nullptr, &base, &remote, kUtf8); }, 12},
        {"one unit: base", [&] { return VnFlCreateKmxRecordedData(path, &time, nullptr, &remote, kUtf8); }, 13},
        {"one unit: remote", [&] { return VnFlCreateKmxRecordedData(path, &time, &base, nullptr, kUtf8); }, 14},
        {"one unit: encoding", [&] { return VnFlCreateKmxRecordedData(path, &time, &base, &remote, none); }, 15},
        {"one unit: all", [&] { return VnFlCreateKmxRecordedData(none, nullptr, nullptr, nullptr, none); }, 11},
        {"two units: path",
         [&] { return VnFlCreateKmxRecordedData2RemoteUnits(none, &time, &base, &remote, &remote, kUtf8); }, 11},
        {"two units: time",
         [&] { return VnFlCreateKmxRecordedData2RemoteUnits(path, nullptr, &base, &remote, &remote, kUtf8); }, 12},
        {"two units: base",
         [&] { return VnFlCreateKmxRecordedData2RemoteUnits(path, &time, nullptr, &remote, &remote, kUtf8); }, 13},
        {"two units: encoding",
         [&] { return VnFlCreateKmxRecordedData2RemoteUnits(path, &time, &base, &remote, &remote, none); }, 16},
        {"two units: both units",
         [&] { return VnFlCreateKmxRecordedData2RemoteUnits(path, &time, &base, nullptr, nullptr, kUtf8); }, 14},
        {"two units: one unit, encoding",
         [&] { return VnFlCreateKmxRecordedData2RemoteUnits(path, &time, &base, nullptr, &remote, none); }, 15},
        {"MKS846: path", [&] { return VnFlCreateKmxRecordedDataMKS846USB(none, &time, &mks846, kUtf8); }, 11},
        {"MKS846: time", [&] { return VnFlCreateKmxRecordedDataMKS846USB(path, nullptr, &mks846, kUtf8); }, 12},
        {"MKS846: device", [&] { return VnFlCreateKmxRecordedDataMKS846USB(path, &time, nullptr, kUtf8); }, 13},
        {"MKS846: encoding", [&] { return VnFlCreateKmxRecordedDataMKS846USB(path, &time, &mks846, none); }, 14},
        {"MKS849: path", [&] { return VnFlCreateKmxRecordedDataMKS849USB(none, &time, &mks849, kUtf8); }, 11},
        {"MKS849: time", [&] { return VnFlCreateKmxRecordedDataMKS849USB(path, nullptr, &mks849, kUtf8); }, 12},
        {"MKS849: device", [&] { return VnFlCreateKmxRecordedDataMKS849USB(path, &time, nullptr, kUtf8); }, 13},
        {"MKS849: encoding", [&] { return VnFlCreateKmxRecordedDataMKS849USB(path, &time, &mks849, none); }, 14},
        {"KS400N: path", [&] { return VnFlCreateKmxRecordedDataKS400N(none, &time, &ks400n, kUtf8); }, 11},
        {"KS400N: time", [&] { return VnFlCreateKmxRecordedDataKS400N(path, nullptr, &ks400n, kUtf8); }, 12},
        {"KS400N: device", [&] { return VnFlCreateKmxRecordedDataKS400N(path, &time, nullptr, kUtf8); }, 13},
        {"KS400N: encoding", [&] { return VnFlCreateKmxRecordedDataKS400N(path, &time, &ks400n, none); }, 14},
        {"KS4hx path: path", [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(none, &time, &ks4hx, kUtf8); }, 11},
        {"KS4hx path: time", [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(path, nullptr, &ks4hx, kUtf8); }, 12},
        {"KS4hx path: device",
         [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(path, &time, static_cast<const IVnFlKS4hxUSB*>(nullptr), kUtf8); },
         13},
        {"KS4hx path: encoding", [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(path, &time, &ks4hx, none); }, 14},
        {"KS6: stream", [&] { return VnFlCreateKmxRecordedDataKS6(nullptr, &time, &ks6); }, 11},
        {"KS6: time", [&] { return VnFlCreateKmxRecordedDataKS6(&stream, nullptr, &ks6); }, 12},
        {"KS6: device", [&] { return VnFlCreateKmxRecordedDataKS6(&stream, &time, nullptr); }, 13},
        {"KS4Lm: stream", [&] { return VnFlCreateKmxRecordedDataKS4Lm(nullptr, &time, &ks4lm); }, 11},
        {"KS4Lm: time", [&] { return VnFlCreateKmxRecordedDataKS4Lm(&stream, nullptr, &ks4lm); }, 12},
        {"KS4Lm: device", [&] { return VnFlCreateKmxRecordedDataKS4Lm(&stream, &time, nullptr); }, 13},
        {"KS4hx stream: stream",
         [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(static_cast<VnOStream*>(nullptr), &time, &ks4hx); }, 11},
        {"KS4hx stream: time", [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(&stream, nullptr, &ks4hx); }, 13},
        {"KS4hx stream: device",
         [&] { return VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &time, static_cast<const IVnFlKS4hxUSB*>(nullptr)); },
         14},
        {"last time: device", [&] { return VnFlCalcLastDataUnixtime(0, nullptr, &result); }, 11},
        {"last time: result", [&] { return VnFlCalcLastDataUnixtime(0, &ks4hx128, nullptr); }, 14},
    };
    // Each case carries its label into the failure message, so the failing argument can be
    // identified without a debugger.
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
    // Rejecting an argument must happen before any output exists: nothing reaches the stream and
    // no file appears in the folder.
    EXPECT_TRUE(stream.Written().isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The stream form of KS4hx asks nothing else of a stream object whose stream is null.
TEST(VnFlExports, Ks4hxStreamWithoutStreamGives12AndAsksNothingElse)
{
    FakeOStream stream;
    stream.nullStream = true;
    FakeTime time;
    const FakeKS4hxUSB device = Ks4hx64();
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &time, &device), 12);
    // Exactly one stream() query and no other calls show that the writer stops as soon as the
    // inner stream is null.
    EXPECT_EQ(stream.streamCalls, 1);
    EXPECT_EQ(stream.otherCalls, 0);
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS4hxUSB(&stream, nullptr, &device), 12);
}

// ---------------------------------------------------------------------------------------------
// Golden documents, one per writer form

// Plain form over a file: one remote unit of model 64.
TEST(VnFlExports, PlainFormOverAFile)
{
    FakeTime time;
    FakeBase base;
    base.serial = SerialOf(64, 0x00AB);
    base.name = QStringLiteral("Base unit");
    const FakeRemote remote = TempRemote();
    // The path is whatever WriteThroughPath supplies; the lambda only forwards it to the export.
    const WrittenFile file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedData(path, &time, &base, &remote, kUtf8); });
    ASSERT_EQ(file.result, 0);
    // Only the final file remains in the folder, with no leftover temporary entry.
    EXPECT_EQ(file.folderEntries, QStringList{QStringLiteral("logger.kmx")});
    // The declaration must be the first bytes of the file, with no byte-order mark before it.
    EXPECT_TRUE(file.bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));

    QString declared;
    // ParseKmx also reports the encoding named in the declaration, which must match the one passed
    // in.
    const KmxNode root = ParseKmx(file.bytes, &declared);
    EXPECT_EQ(declared, kUtf8);
    EXPECT_EQ(root.name, QStringLiteral("file"));
    // AttributeNames keeps document order, so this checks attribute order as well as which
    // attributes exist. There is no author attribute in the path forms.
    EXPECT_EQ(root.AttributeNames(),
              (QStringList{QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("name")}));
    EXPECT_EQ(root.Attribute(QStringLiteral("format")), QStringLiteral("recorded_data"));
    EXPECT_EQ(root.Attribute(QStringLiteral("version")), QStringLiteral("1.20"));
    EXPECT_EQ(root.Attribute(QStringLiteral("name")), QStringLiteral("logger.kmx"));
    // The plain form writes no group element and exactly one ch for one remote unit.
    EXPECT_EQ(root.ChildNames(), (QStringList{QStringLiteral("base"), QStringLiteral("ch")}));

    const KmxNode& baseNode = root.Child(QStringLiteral("base"));
    EXPECT_EQ(baseNode.ChildNames(),
              (QStringList{QStringLiteral("serial"), QStringLiteral("model"), QStringLiteral("name")}));
    EXPECT_EQ(Text(baseNode, "serial"), QStringLiteral("008000AB"));
    EXPECT_EQ(Text(baseNode, "model"), QStringLiteral("VR-64"));
    EXPECT_EQ(Text(baseNode, "name"), QStringLiteral("Base unit"));

    const KmxNode& ch = root.Child(QStringLiteral("ch"));
    EXPECT_EQ(ch.ChildNames(), kChChildren);
    // The plain form leaves name bare, whereas the tagged forms add a tag attribute.
    EXPECT_TRUE(ch.Child(QStringLiteral("name")).attributes.empty());
    EXPECT_EQ(Text(ch, "serial"), QStringLiteral("00800101"));
    EXPECT_EQ(Text(ch, "model"), QStringLiteral("VR-64"));
    EXPECT_EQ(Text(ch, "name"), QStringLiteral("REMOTE1"));
    EXPECT_EQ(Text(ch, "num"), QStringLiteral("1"));
    EXPECT_EQ(Text(ch, "time_diff"), QStringLiteral("540"));
    EXPECT_EQ(Text(ch, "std_bias"), QStringLiteral("0"));
    EXPECT_EQ(Text(ch, "dst_bias"), QStringLiteral("60"));
    EXPECT_EQ(Text(ch, "time_zone"), QStringLiteral("Tokyo Standard Time"));
    EXPECT_EQ(Text(ch, "type"), QStringLiteral("13"));
    // The start time is the last sample time less (count − 1) intervals. With count 3 that is
    // kLastTime − 2 × kInterval.
    EXPECT_EQ(Text(ch, "unix_time"), QString::number(kLastTime - 2 * kInterval));
    EXPECT_EQ(Text(ch, "data_id"), QStringLiteral("5"));
    EXPECT_EQ(Text(ch, "interval"), QStringLiteral("600"));
    EXPECT_EQ(Text(ch, "count"), QStringLiteral("3"));
    EXPECT_EQ(DataOf(ch), BytesOf(remote.data.bytes));
    // Empty strings for lower_limit and scale_expr mean the element is written without text, not
    // left out; kChChildren already requires it to be there.
    EXPECT_EQ(Text(ch, "upper_limit"), QStringLiteral("65336"));
    EXPECT_EQ(Text(ch, "lower_limit"), QString());
    EXPECT_EQ(Text(ch, "scale_expr"), QString());
    // record_prop carries the unit's settings block in Base64 on one line, so it is decoded
    // without stripping line breaks.
    EXPECT_EQ(QByteArray::fromBase64(Text(ch, "record_prop").toLatin1()), BytesOf(remote.settings.bytes));
    // The data body ends with CRLF right before its closing tag. DataOf relies on this when it
    // strips line breaks.
    EXPECT_TRUE(file.bytes.contains("\r\n</data>"));
}

// Tagged form over a file: a KS4hx logger with the 64-byte block.
TEST(VnFlExports, TaggedFormOverAFile)
{
    FakeTime time;
    const FakeKS4hxUSB device = Ks4hx64();
    const WrittenFile file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedDataKS4hxUSB(path, &time, &device, kUtf8); });
    ASSERT_EQ(file.result, 0);
    const KmxNode root = ParseKmx(file.bytes);
    EXPECT_EQ(root.AttributeNames(),
              (QStringList{QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("name")}));
    EXPECT_EQ(root.Attribute(QStringLiteral("version")), QStringLiteral("1.22"));
    // The tagged KS4hx form writes one ch per channel, here two, under a single base.
    EXPECT_EQ(root.ChildNames(), (QStringList{QStringLiteral("base"), QStringLiteral("ch"), QStringLiteral("ch")}));
    const KmxNode& baseNode = root.Child(QStringLiteral("base"));
    EXPECT_EQ(Text(baseNode, "serial"), QStringLiteral("00120707"));
    EXPECT_EQ(Text(baseNode, "model"), QStringLiteral("VR-9"));
    EXPECT_EQ(Text(baseNode, "name"), QStringLiteral("KS4HX"));

    const auto channels = root.Children(QStringLiteral("ch"));
    ASSERT_EQ(channels.size(), 2u);
    // The per-channel expectations are indexed by i, so channel order in the document must match
    // Ch1 then Ch2.
    const char* tags[] = {"Ch1", "Ch2"};
    const char* types[] = {"13", "208"};
    const Bytes* data[] = {&device.ch1.bytes, &device.ch2.bytes};
    for (int i = 0; i < 2; ++i) {
        const KmxNode& ch = *channels[static_cast<std::size_t>(i)];
        EXPECT_EQ(ch.ChildNames(), kChChildren);
        const KmxNode& name = ch.Child(QStringLiteral("name"));
        // Each channel keeps the device name as text and tells channels apart through the tag
        // attribute.
        EXPECT_EQ(name.Attribute(QStringLiteral("tag")), QString::fromLatin1(tags[i]));
        EXPECT_EQ(name.text, QStringLiteral("KS4HX"));
        EXPECT_EQ(Text(ch, "num"), QString::number(i + 1));
        EXPECT_EQ(Text(ch, "type"), QString::fromLatin1(types[i]));
        EXPECT_EQ(Text(ch, "unix_time"), QString::number(kLastTime - 2 * kInterval));
        // The path form writes data_id 14 for this device, while the stream form writes 15 for its
        // block.
        EXPECT_EQ(Text(ch, "data_id"), QStringLiteral("14"));
        EXPECT_EQ(Text(ch, "count"), QStringLiteral("3"));
        EXPECT_EQ(DataOf(ch), BytesOf(*data[i]));
        EXPECT_EQ(Text(ch, "scale_expr"), QString());
    }
    EXPECT_EQ(Text(*channels[0], "upper_limit"), QStringLiteral("65336"));
    EXPECT_EQ(Text(*channels[0], "lower_limit"), QString());
    // Only the first channel gets an upper limit in this form.
    EXPECT_EQ(Text(*channels[1], "upper_limit"), QString());
}

// Tagged form over a stream: a KS4hx logger with the 128-byte block, with group and author.
TEST(VnFlExports, TaggedFormOverAStream)
{
    FakeTime time;
    const FakeKS4hxUSB device = Ks4hx128();
    FakeOStream stream;
    stream.author = QStringLiteral("Operator");
    // A stream form returns 0 and leaves the document in the stream's buffer instead of a file.
    ASSERT_EQ(VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &time, &device), 0);
    const KmxNode root = ParseKmx(stream.Written());
    EXPECT_EQ(root.AttributeNames(), (QStringList{QStringLiteral("format"), QStringLiteral("version"),
                                                  QStringLiteral("name"), QStringLiteral("author")}));
    EXPECT_EQ(root.Attribute(QStringLiteral("version")), QStringLiteral("1.23"));
    EXPECT_EQ(root.Attribute(QStringLiteral("name")), QStringLiteral("logger.kmx"));
    EXPECT_EQ(root.Attribute(QStringLiteral("author")), QStringLiteral("Operator"));
    // A group element sits between base and the channels in this stream form.
    EXPECT_EQ(root.ChildNames(), (QStringList{QStringLiteral("base"), QStringLiteral("group"), QStringLiteral("ch"),
                                              QStringLiteral("ch")}));
    EXPECT_EQ(Text(root.Child(QStringLiteral("group")), "name"), QStringLiteral("Group A"));
    EXPECT_EQ(Text(root.Child(QStringLiteral("base")), "model"), QStringLiteral("VR-29"));
    for (const KmxNode* ch : root.Children(QStringLiteral("ch"))) {
        EXPECT_EQ(ch->ChildNames(), kChChildren);
        EXPECT_EQ(Text(*ch, "data_id"), QStringLiteral("15"));
        EXPECT_EQ(Text(*ch, "count"), QStringLiteral("2"));
        // Count 2 puts the start time one interval before kLastTime.
        EXPECT_EQ(Text(*ch, "unix_time"), QString::number(kLastTime - kInterval));
    }

    // Without an author and with a file name that has no separator, neither attribute is written.
    FakeOStream bare;
    // The name attribute is dropped along with the author, so format and version are all that
    // remain.
    bare.fileName = QStringLiteral("logger.kmx");
    ASSERT_EQ(VnFlCreateKmxRecordedDataKS4hxUSB(&bare, &time, &device), 0);
    EXPECT_EQ(ParseKmx(bare.Written()).AttributeNames(),
              (QStringList{QStringLiteral("format"), QStringLiteral("version")}));
}

// ---------------------------------------------------------------------------------------------
// Every entry with a valid image

struct Outcome {
    // Starts non-zero so that a case that never fills in the result fails its result assertion.
    int result = -100;
    QByteArray bytes;
};

TEST(VnFlExports, EveryEntryWritesItsVersionAndChannels)
{
    FakeTime time;
    FakeBase base;
    base.serial = SerialOf(98, 0x0303);
    base.name = QStringLiteral("Base");
    struct Case {
        const char* what;
        std::function<Outcome()> write;
        QString version;
        std::size_t channels;
    };
    // Adapts a path writer into a case: WriteThroughPath runs it, and the returned code and file
    // bytes are packed into an Outcome.
    auto path = [](std::function<int(const QString&)> write) {
        return [write] {
            const WrittenFile file = WriteThroughPath(write);
            return Outcome{file.result, file.bytes};
        };
    };
    // Adapts a stream writer; each run gets a fresh FakeOStream, so outputs from different cases
    // never mix.
    auto stream = [](std::function<int(VnOStream*)> write) {
        return [write] {
            FakeOStream out;
            const int result = write(&out);
            return Outcome{result, out.Written()};
        };
    };
    // The fixtures are built once and captured by reference, so they must outlive the cases array,
    // which they do within this test body.
    const FakeRemote temp = TempRemote();
    const FakeRemote co2 = Co2PairUnit(true);
    const FakeRemote humid = Co2PairUnit(false);
    const FakeRemote decibel = DecibelRemote();
    const FakeMKS846USB mks846 = Mks846();
    const FakeMKS849USB mks849 = Mks849();
    const FakeKS400N ks400n = Ks400n();
    const FakeKS4hxUSB ks4hx = Ks4hx64();
    const FakeKS4hxUSB ks4hx26 = Ks4hx64(26);
    const FakeKS4hxUSB ks4hx128 = Ks4hx128();
    const FakeKS6 ks6 = Ks6();
    const FakeKS4Lm ks4lm = Ks4Lm3();
    // The version depends on the form and the device. The plain form writes 1.20, but 1.21 with a
    // CO2 unit and 1.26 with a decibel unit. KS400N and the KS4hx path form write 1.22, and every
    // stream form writes 1.23. The two-unit case with a null first unit skips that unit and writes
    // only the second unit's one channel.
    const Case cases[] = {
        {"one unit", path([&](const QString& p) { return VnFlCreateKmxRecordedData(p, &time, &base, &temp, kUtf8); }),
         QStringLiteral("1.20"), 1},
        {"one CO2 unit",
         path([&](const QString& p) { return VnFlCreateKmxRecordedData(p, &time, &base, &co2, kUtf8); }),
         QStringLiteral("1.21"), 1},
        {"one decibel unit",
         path([&](const QString& p) { return VnFlCreateKmxRecordedData(p, &time, &base, &decibel, kUtf8); }),
         QStringLiteral("1.26"), 1},
        {"two units",
         path([&](const QString& p) {
             // A CO2 unit and its paired humidity unit together give three channels.
             return VnFlCreateKmxRecordedData2RemoteUnits(p, &time, &base, &co2, &humid, kUtf8);
         }),
         QStringLiteral("1.21"), 3},
        {"two units, one null",
         path([&](const QString& p) {
             return VnFlCreateKmxRecordedData2RemoteUnits(p, &time, &base, nullptr, &temp, kUtf8);
         }),
         QStringLiteral("1.20"), 1},
        {"MKS846", path([&](const QString& p) { return VnFlCreateKmxRecordedDataMKS846USB(p, &time, &mks846, kUtf8); }),
         QStringLiteral("1.20"), 6},
        {"MKS849", path([&](const QString& p) { return VnFlCreateKmxRecordedDataMKS849USB(p, &time, &mks849, kUtf8); }),
         QStringLiteral("1.21"), 3},
        {"KS400N", path([&](const QString& p) { return VnFlCreateKmxRecordedDataKS400N(p, &time, &ks400n, kUtf8); }),
         QStringLiteral("1.22"), 2},
        {"KS4hx path", path([&](const QString& p) { return VnFlCreateKmxRecordedDataKS4hxUSB(p, &time, &ks4hx, kUtf8); }),
         QStringLiteral("1.22"), 2},
        {"KS6", stream([&](VnOStream* s) { return VnFlCreateKmxRecordedDataKS6(s, &time, &ks6); }),
         QStringLiteral("1.23"), 1},
        {"KS4Lm", stream([&](VnOStream* s) { return VnFlCreateKmxRecordedDataKS4Lm(s, &time, &ks4lm); }),
         QStringLiteral("1.23"), 3},
        {"KS4hx stream", stream([&](VnOStream* s) { return VnFlCreateKmxRecordedDataKS4hxUSB(s, &time, &ks4hx); }),
         QStringLiteral("1.23"), 2},
        {"KS4hx stream, model 26",
         stream([&](VnOStream* s) { return VnFlCreateKmxRecordedDataKS4hxUSB(s, &time, &ks4hx26); }),
         QStringLiteral("1.23"), 2},
        {"KS4hx stream, 128-byte block",
         stream([&](VnOStream* s) { return VnFlCreateKmxRecordedDataKS4hxUSB(s, &time, &ks4hx128); }),
         QStringLiteral("1.23"), 2},
    };
    for (const Case& c : cases) {
        const Outcome outcome = c.write();
        // ASSERT stops the test at the first failing writer rather than parsing an empty or
        // partial buffer.
        ASSERT_EQ(outcome.result, 0) << c.what;
        const KmxNode root = ParseKmx(outcome.bytes);
        EXPECT_EQ(root.Attribute(QStringLiteral("version")), c.version) << c.what;
        // Every form writes exactly one base, whatever the number of channels.
        EXPECT_EQ(root.Children(QStringLiteral("base")).size(), 1u) << c.what;
        EXPECT_EQ(root.Children(QStringLiteral("ch")).size(), c.channels) << c.what;
        // All channels in every form share the same child list and order.
        for (const KmxNode* ch : root.Children(QStringLiteral("ch")))
            EXPECT_EQ(ch->ChildNames(), kChChildren) << c.what;
    }
}

// The decibel variant writes type 154 and its own model name on every channel; its `base`, looked
// up without the variant byte, has no model name.
TEST(VnFlExports, DecibelUnitDocument)
{
    FakeTime time;
    FakeBase base;
    // Model 258 also carries a variant byte; the lookup for base ignores it, which is why the base
    // model comes out empty.
    base.serial = SerialOf(258, 0x0202);
    const FakeRemote remote = DecibelRemote();
    const WrittenFile file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedData(path, &time, &base, &remote, kUtf8); });
    ASSERT_EQ(file.result, 0);
    const KmxNode root = ParseKmx(file.bytes);
    EXPECT_EQ(Text(root.Child(QStringLiteral("base")), "model"), QString());
    const KmxNode& ch = root.Child(QStringLiteral("ch"));
    EXPECT_EQ(Text(ch, "type"), QStringLiteral("154"));
    EXPECT_EQ(Text(ch, "model"), QStringLiteral("VR-258DB"));
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST(VnFlExports, ModelChecksBeforeAnyOutput)
{
    FakeTime time;
    FakeKS400N ks400n = Ks400n();
    // Serial model 60 is not a KS400N model, so the call fails with 30000 before any file is
    // created.
    ks400n.serial = SerialOf(60);
    WrittenFile file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedDataKS400N(path, &time, &ks400n, kUtf8); });
    EXPECT_EQ(file.result, 30000);
    EXPECT_FALSE(file.exists);

    // The path form rejects model 26, yet the stream form accepts it in the test above, so the
    // model sets differ between the two KS4hx overloads.
    const FakeKS4hxUSB model26 = Ks4hx64(26);
    file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedDataKS4hxUSB(path, &time, &model26, kUtf8); });
    EXPECT_EQ(file.result, 30);
    EXPECT_TRUE(file.folderEntries.isEmpty());

    // For these models the stream form returns 30 after nothing more than reading the device. No
    // output and no stream call besides the inner-stream check happen first.
    for (int model : {8, 15, 25, 32}) {
        const FakeKS4hxUSB device = Ks4hx64(model);
        FakeOStream stream;
        EXPECT_EQ(VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &time, &device), 30) << model;
        EXPECT_TRUE(stream.Written().isEmpty());
        EXPECT_EQ(stream.otherCalls, 0);
    }
}

// The two-unit entry reports a first unit of an unsupported model, or one whose block cannot hold
// the serial, and writes nothing.
TEST(VnFlExports, TwoUnitsWithAnUnusableFirstUnit)
{
    FakeTime time;
    FakeBase base;
    const FakeRemote second = Co2PairUnit(false);
    struct Case {
        const char* what;
        std::function<void(FakeRemote&)> spoil;
        int expected;
    };
    // TempRemote is model 64, which the two-unit form does not take as its first unit. Each spoil
    // changes one field of the settings block to reach a distinct size or null check. A negative
    // size gives the same 10006 as a block that is too short.
    const Case cases[] = {
        {"model 64", [](FakeRemote&) {}, 30},
        {"empty block", [](FakeRemote& r) { r.settings.size = 0; }, 10003},
        {"null block", [](FakeRemote& r) { r.settings.null = true; }, 10004},
        {"39-byte block", [](FakeRemote& r) { r.settings.bytes.resize(39); }, 10006},
        {"negative size", [](FakeRemote& r) { r.settings.size = -1; }, 10006},
    };
    for (const Case& c : cases) {
        // A fresh unit for each case keeps one spoil from carrying into the next.
        FakeRemote first = TempRemote();
        c.spoil(first);
        const WrittenFile file = WriteThroughPath([&](const QString& path) {
            return VnFlCreateKmxRecordedData2RemoteUnits(path, &time, &base, &first, &second, kUtf8);
        });
        EXPECT_EQ(file.result, c.expected) << c.what;
        // An empty folder shows that every one of these checks runs before the output file is
        // opened.
        EXPECT_TRUE(file.folderEntries.isEmpty()) << c.what;
    }
}

// A failure after the output was opened leaves an earlier file as it was, and no temporary file.
TEST(VnFlExports, FailedWritesLeaveTheEarlierFile)
{
    FakeTime time;
    FakeBase base;
    const QByteArray previous = "earlier contents";
    struct Case {
        const char* what;
        std::function<int(const QString&)> write;
        int expected;
    };
    FakeRemote oddLength = TempRemote();
    // Putting 5 at offset 30 of the settings block makes the device image one the writer rejects
    // with 10013 after the output is opened.
    vnfl_test::PutU16(oddLength.settings.bytes, 30, 5);
    const FakeRemote temp = TempRemote();
    FakeBase badName;
    // U+000B is a control character that XML 1.0 cannot represent, so writing the name fails with
    // 1043.
    badName.name = QStringLiteral("bad") + QChar(0x0B);
    const Case cases[] = {
        {"device data rejected",
         [&](const QString& p) { return VnFlCreateKmxRecordedData(p, &time, &base, &oddLength, kUtf8); }, 10013},
        {"unknown encoding",
         [&](const QString& p) { return VnFlCreateKmxRecordedData(p, &time, &base, &temp, QStringLiteral("latin-9")); },
         1003},
        {"name XML cannot carry",
         [&](const QString& p) { return VnFlCreateKmxRecordedData(p, &time, &badName, &temp, kUtf8); }, 1043},
        {"disk full",
         [&](const QString& p) {
             // The limit object lives only inside this lambda, so it covers the write alone. Its
             // cap is the size of the earlier file, which is too small for the new document.
             FileSizeLimit full(previous.size());
             return VnFlCreateKmxRecordedData(p, &time, &base, &temp, kUtf8);
         },
         1031},
    };
    for (const Case& c : cases) {
        // Each case starts from a folder that already holds logger.kmx with `previous` in it.
        // After the failure the same bytes and the single entry must remain.
        const WrittenFile file = WriteThroughPath(c.write, QStringLiteral("logger.kmx"), &previous);
        EXPECT_EQ(file.result, c.expected) << c.what;
        EXPECT_EQ(file.bytes, previous) << c.what;
        EXPECT_EQ(file.folderEntries, QStringList{QStringLiteral("logger.kmx")}) << c.what;
    }
    // An empty but non-null path passes the null-argument check and then fails at the point where
    // the file is opened, like a folder that does not exist.
    EXPECT_EQ(VnFlCreateKmxRecordedData(QStringLiteral("/nonexistent-folder/x.kmx"), &time, &base, &temp, kUtf8), 1002);
    EXPECT_EQ(VnFlCreateKmxRecordedData(QStringLiteral(""), &time, &base, &temp, kUtf8), 1002);
}

TEST(VnFlExports, StreamsThatCannotTakeTheDocument)
{
    FakeTime time;
    const FakeKS6 ks6 = Ks6();
    const FakeKS4Lm ks4lm = Ks4Lm3();
    FakeOStream noStream;
    noStream.nullStream = true;
    // A null inner stream gives 1003 in the KS6 and KS4Lm forms, while the KS4hx stream form
    // reports 12.
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS6(&noStream, &time, &ks6), 1003);
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS4Lm(&noStream, &time, &ks4lm), 1003);
    FakeOStream closed;
    // Closing the fake's buffer makes the stream unwritable, which gives 1004.
    closed.buffer.close();
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS6(&closed, &time, &ks6), 1004);
    FakeOStream unknown;
    unknown.encoding = QStringLiteral("ebcdic");
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS6(&unknown, &time, &ks6), 1003);
    // A rejected image writes nothing to the stream.
    FakeKS6 odd = Ks6();
    // Dropping one byte from the KS6 data gives 10014. The empty buffer afterwards shows that the
    // image is checked before anything is written.
    odd.data.bytes.pop_back();
    FakeOStream stream;
    EXPECT_EQ(VnFlCreateKmxRecordedDataKS6(&stream, &time, &odd), 10014);
    EXPECT_TRUE(stream.Written().isEmpty());
}

// Anything else that goes wrong inside a call is reported, never thrown.
TEST(VnFlExports, UnexpectedFailuresBecomeResults)
{
    // A base whose serial getter throws, so the test can reach the writer's catch-all without
    // disturbing any other fake.
    struct ThrowingBase final : IVnFlBase {
        bool memory = false;
        unsigned int GetSerial() const override
        {
            if (memory)
                throw std::bad_alloc();
            throw std::runtime_error("device gone");
        }
        QString GetName() const override { return QString(); }
    };
    FakeTime time;
    const FakeRemote temp = TempRemote();
    ThrowingBase base;
    WrittenFile file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedData(path, &time, &base, &temp, kUtf8); });
    // Any other exception becomes -2, and no file is left behind.
    EXPECT_EQ(file.result, -2);
    EXPECT_TRUE(file.folderEntries.isEmpty());
    base.memory = true;
    file = WriteThroughPath(
        [&](const QString& path) { return VnFlCreateKmxRecordedData(path, &time, &base, &temp, kUtf8); });
    // Running out of memory is reported apart from other failures, as -1.
    EXPECT_EQ(file.result, -1);
}

// ---------------------------------------------------------------------------------------------
// Model-name column

TEST(VnFlExports, SetOemSelectsTheModelNameColumn)
{
    FakeTime time;
    const FakeKS4hxUSB device = Ks4hx128();
    // Collects the base model followed by each channel's model: three names for the two-channel
    // KS4hx device.
    auto models = [&] {
        FakeOStream stream;
        EXPECT_EQ(VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &time, &device), 0);
        const KmxNode root = ParseKmx(stream.Written());
        QStringList texts = {Text(root.Child(QStringLiteral("base")), "model")};
        for (const KmxNode* ch : root.Children(QStringLiteral("ch")))
            texts << Text(*ch, "model");
        return texts;
    };
    // The column setting lives in the library, not in a call, so it persists across later writes
    // until changed again.
    EXPECT_EQ(VnFlSetOEM(1), 0);
    EXPECT_EQ(models(), QStringList(3, QStringLiteral("VR-29P")));
    EXPECT_EQ(VnFlSetOEM(2), 0);
    EXPECT_EQ(models(), QStringList(3, QStringLiteral("VR-29")));
    EXPECT_EQ(VnFlSetOEM(1), 0);
    // Setting 0 after 1 restores the same names as 2. This also leaves later tests with the names
    // they expect.
    EXPECT_EQ(VnFlSetOEM(0), 0);
    EXPECT_EQ(models(), QStringList(3, QStringLiteral("VR-29")));
}

// ---------------------------------------------------------------------------------------------
// Last-sample time

// A KS4hx device with a 128-byte block of model 29 and `bytes` of data per channel.
FakeKS4hxUSB LastTimeDevice(std::uint16_t interval, std::uint32_t held, std::uint32_t elapsed, int bytes)
{
    // Starts from the valid 128-byte model 29 block, then overwrites the interval at offset 0, the
    // held count at 22 and the elapsed time at 26.
    FakeKS4hxUSB device = Ks4hx128();
    Bytes& block = device.settings.bytes;
    PutU16(block, 0, interval);
    PutU32(block, 22, held);
    PutU32(block, 26, elapsed);
    // Zero-filled channel data of `bytes` bytes. Each sample takes two bytes, so 8 bytes hand over
    // four samples.
    device.ch1.bytes.assign(static_cast<std::size_t>(bytes), 0);
    device.ch2.bytes.assign(static_cast<std::size_t>(bytes), 0);
    return device;
}

TEST(VnFlExports, LastDataTimeWorkedExamples)
{
    unsigned int result = 0;
    // No elapsed time and no last-held time: 2001-01-01 00:00:00 UTC, plus three intervals.
    FakeKS4hxUSB device = LastTimeDevice(60, 16, 0xFFFFFFFF, 8);
    ASSERT_EQ(VnFlCalcLastDataUnixtime(0, &device, &result), 0);
    // Four samples handed over add (4 − 1) × 60 = 180 seconds to the base time.
    EXPECT_EQ(result, 0x3A4FC880u + 180u);

    // No elapsed time: the last-held time less the held samples, plus the samples handed over.
    PutU32(device.settings.bytes, 76, 1000000);
    ASSERT_EQ(VnFlCalcLastDataUnixtime(0, &device, &result), 0);
    EXPECT_EQ(result, 1000000u - 3 * 60 + 3 * 60);

    // First-held-sample time from the recorded count: R 100, N 240, F 1000, I 10 gives 1400.
    device = LastTimeDevice(10, 240, 0, 8);
    // R goes at offset 108 and F at offset 18. F + I × (R − N/4) = 1000 + 10 × (100 − 60) = 1400,
    // and four samples add 30.
    PutU32(device.settings.bytes, 108, 100);
    PutU32(device.settings.bytes, 18, 1000);
    ASSERT_EQ(VnFlCalcLastDataUnixtime(0, &device, &result), 0);
    EXPECT_EQ(result, 1400u + 3 * 10);

    // From the reference time: t - E - I x (N/4 - 1); one sample pair handed over adds nothing.
    device = LastTimeDevice(10, 40, 100, 2);
    PutU32(device.settings.bytes, 108, 40000);
    PutU32(device.settings.bytes, 18, 1000);
    // With t 2000000, E 100, I 10 and N 40: 2000000 − 100 − 10 × (40/4 − 1) = 1999810. One sample
    // adds 0 × 10.
    ASSERT_EQ(VnFlCalcLastDataUnixtime(2000000, &device, &result), 0);
    EXPECT_EQ(result, 2000000u - 100 - 90);
}

TEST(VnFlExports, LastDataTimeRejections)
{
    unsigned int result = 77;
    FakeKS4hxUSB device = LastTimeDevice(60, 16, 0xFFFFFFFF, 8);
    device.settings.null = true;
    // The result-only call still reports block problems with its own codes: 12 for a null block
    // and 13 for a block cut to 64 bytes.
    EXPECT_EQ(VnFlCalcLastDataUnixtime(0, &device, &result), 12);
    device = LastTimeDevice(60, 16, 0xFFFFFFFF, 8);
    device.settings.bytes.resize(64);
    EXPECT_EQ(VnFlCalcLastDataUnixtime(0, &device, &result), 13);
    device = LastTimeDevice(60, 16, 0xFFFFFFFF, 8);
    // A serial of model 28 at offset 60 is rejected with 30.
    PutU32(device.settings.bytes, 60, SerialOf(28));
    EXPECT_EQ(VnFlCalcLastDataUnixtime(0, &device, &result), 30);
    // No rejection writes through the result pointer, so the value set before the calls survives.
    EXPECT_EQ(result, 77u);
}

}  // namespace
