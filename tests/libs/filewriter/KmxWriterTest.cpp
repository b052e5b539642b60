/*
 * Checks the KMX writer end to end. Each test builds a channel record set or a few texts, writes a
 * document into an in-memory buffer through WriteKmxRoot, WriteKmxBase, WriteKmxCh or
 * WriteKmxGroup followed by Finish, then compares the bytes or parses them back with ParseKmx.
 * Failures go through FailingStep, which turns a writer exception into its step code, so each bad
 * input is tied to the step that refuses it. The base64, number and ANSI text helpers the writer
 * relies on are tested directly near the end.
 */
#include "FakeDevices.h"
#include "KmxTestSupport.h"

#include "core/base/Cp932.h"
#include "libs/filewriter/KmxChRecordSet.h"
#include "libs/filewriter/KmxDocument.h"
#include "libs/filewriter/KmxText.h"
#include "libs/filewriter/KmxWriter.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <climits>

namespace {

using namespace vnfl;
using vnfl_test::Bytes;
using vnfl_test::KmxNode;
using vnfl_test::ParseKmx;
using vnfl_test::SerialOf;

// The step a writing operation fails with; 0 when it does not fail.
template <typename Operation>
int FailingStep(Operation&& operation)
{
    // Any exception other than VNFL_Exception passes through and fails the test on its own. A
    // writer exception of another category still returns its code, but it also adds a failed
    // expectation.
    try {
        operation();
    } catch (const VNFL_Exception& e) {
        EXPECT_EQ(e.category, kCategoryWriter);
        return e.code;
    }
    return 0;
}

// A set of a two-channel logger: one temperature record with data, one empty humidity record
// and one cumulative record (10-byte entry).
KmxChRecordSet SampleSet()
{
    // The humidity record has a tag but no data, so the writer leaves it out: the plain document
    // below numbers its channels 1 and 3 only. The serial text 00121234 is 9 shifted left by 17
    // bits (0x120000) plus 0x1234.
    KmxChRecordSet set;
    set.serial = SerialOf(9, 0x1234);
    set.model_code = 9;
    set.name = QStringLiteral("Logger 1");
    set.interval = 600;
    // Each bias is written negated: -540, 0 and -60 come out as time_diff 540, std_bias 0 and
    // dst_bias 60.
    set.time = VnFlTime(-540, 0, -60, QStringLiteral("Tokyo Standard Time"));
    KmxChRecord temp;
    temp.type = 13;
    temp.tag = "Temp";
    temp.data = vnfl_test::Samples16({0x00FA, 0xFF38});
    temp.count = 2;
    // Only a switched-on limit is written. Upper 0xFF38 appears as 65336, its unsigned 16-bit
    // value, while lower_on 0 leaves lower_limit empty.
    temp.upper_limit = 0xFF38;
    temp.upper_on = 1;
    temp.lower_limit = 0xF060;
    temp.lower_on = 0;
    temp.unix_time = 1700000000;
    temp.data_id = 7;
    temp.record_prop = {1, 2, 3};
    KmxChRecord humidity;
    humidity.type = 208;
    humidity.tag = "Humi";
    KmxChRecord cumulative;
    cumulative.type = 329;
    // Type 329 makes the writer leave data_id and interval empty even though data_id is set here.
    cumulative.data = Bytes(10, 0x41);
    cumulative.count = 1;
    cumulative.data_id = 7;
    cumulative.unix_time = 1700000600;
    set.records = {temp, humidity, cumulative};
    return set;
}

// Writes a complete document for one set: the root with a fixed version and a Windows path (giving
// name="file.kmx"), the base element, the set's channels in `form`, then Finish. The buffer is
// read only after Finish, since the failure tests show nothing reaches the device before then.
QByteArray WriteSet(const KmxChRecordSet& set, KmxChForm form, const QString& encoding = QStringLiteral("utf-8"))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KmxWriter writer(&buffer, encoding);
    WriteKmxRoot(writer, QStringLiteral("1.20"), QStringLiteral("C:\\data\\file.kmx"), QString());
    WriteKmxBase(writer, set.serial, set.name);
    WriteKmxCh(writer, set, form);
    writer.Finish();
    return buffer.data();
}

// A copy of the document's first `ch`.
KmxNode FirstCh(const QByteArray& document)
{
    // Returns a copy because the parsed root is a temporary; a reference from Child would dangle
    // once the root is gone.
    return ParseKmx(document).Child(QStringLiteral("ch"));
}

TEST(KmxWriter, PlainFormWritesTheWholeDocument)
{
    // The null author passed by WriteSet gives no author attribute, and every data text is base64
    // ended by CRLF. The empty humidity record's number 2 is skipped, while the cumulative record
    // keeps number 3 from its position.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<file format=\"recorded_data\" version=\"1.20\" name=\"file.kmx\">\n"
        "  <base>\n"
        "    <serial>00121234</serial>\n"
        "    <model>VR-9</model>\n"
        "    <name>Logger 1</name>\n"
        "  </base>\n"
        "  <ch>\n"
        "    <serial>00121234</serial>\n"
        "    <model>VR-9</model>\n"
        "    <name>Logger 1</name>\n"
        "    <num>1</num>\n"
        "    <time_diff>540</time_diff>\n"
        "    <std_bias>0</std_bias>\n"
        "    <dst_bias>60</dst_bias>\n"
        "    <time_zone>Tokyo Standard Time</time_zone>\n"
        "    <type>13</type>\n"
        "    <unix_time>1700000000</unix_time>\n"
        "    <data_id>7</data_id>\n"
        "    <interval>600</interval>\n"
        "    <count>2</count>\n"
        "    <data>+gA4/w==\r\n</data>\n"
        "    <upper_limit>65336</upper_limit>\n"
        "    <lower_limit></lower_limit>\n"
        "    <scale_expr></scale_expr>\n"
        "    <record_prop>AQID\r\n</record_prop>\n"
        "  </ch>\n"
        "  <ch>\n"
        "    <serial>00121234</serial>\n"
        "    <model>VR-9</model>\n"
        "    <name>Logger 1</name>\n"
        "    <num>3</num>\n"
        "    <time_diff>540</time_diff>\n"
        "    <std_bias>0</std_bias>\n"
        "    <dst_bias>60</dst_bias>\n"
        "    <time_zone>Tokyo Standard Time</time_zone>\n"
        "    <type>329</type>\n"
        "    <unix_time>1700000600</unix_time>\n"
        "    <data_id></data_id>\n"
        "    <interval></interval>\n"
        "    <count>1</count>\n"
        "    <data>QUFBQUFBQUFBQQ==\r\n</data>\n"
        "    <upper_limit></upper_limit>\n"
        "    <lower_limit></lower_limit>\n"
        "    <scale_expr></scale_expr>\n"
        "    <record_prop></record_prop>\n"
        "  </ch>\n"
        "</file>\n";
    EXPECT_EQ(WriteSet(SampleSet(), KmxChForm::Plain), expected);
}

TEST(KmxWriter, TaggedFormPutsTheTagOnNameOnlyWhenThereIsOne)
{
    KmxChRecordSet set = SampleSet();
    // Clearing the cumulative record's tag is what leaves the second written channel without a tag
    // attribute. The empty humidity record is still skipped, so only two ch elements appear.
    set.records[2].tag.clear();
    const KmxNode root = ParseKmx(WriteSet(set, KmxChForm::Tagged));
    const auto channels = root.Children(QStringLiteral("ch"));
    ASSERT_EQ(channels.size(), 2u);
    const KmxNode& first = channels[0]->Child(QStringLiteral("name"));
    EXPECT_EQ(first.AttributeNames(), QStringList{QStringLiteral("tag")});
    EXPECT_EQ(first.Attribute(QStringLiteral("tag")), QStringLiteral("Temp"));
    EXPECT_EQ(first.text, QStringLiteral("Logger 1"));
    EXPECT_TRUE(channels[1]->Child(QStringLiteral("name")).attributes.empty());
    // Same eighteen children, in the same order, as the plain form.
    EXPECT_EQ(channels[0]->ChildNames(),
              ParseKmx(WriteSet(set, KmxChForm::Plain)).Child(QStringLiteral("ch")).ChildNames());
}

// A 64-byte block that makes the set the decibel variant of model 258.
KmxChRecordSet DecibelSet()
{
    KmxChRecordSet set = SampleSet();
    set.serial = SerialOf(258, 0x0042);
    set.model_code = 258;
    // The block carries the serial at offset 36, the variant byte 164 at 62 and the check bytes
    // 0x01 and 0x1E at 27 and 28. This is the combination that ModelNameTest shows
    // IsDecibelVariant accepting.
    Bytes block(64, 0);
    vnfl_test::PutU32(block, 36, set.serial);
    block[62] = 164;
    block[27] = 0x01;
    block[28] = 0x1E;
    set.settings = block;
    return set;
}

TEST(KmxWriter, DecibelVariantOverridesTypesOnlyInThePlainForm)
{
    const KmxChRecordSet set = DecibelSet();
    // In the plain form every channel of the decibel set gets type 154, whatever its record type.
    // The tagged form keeps 13 and 329.
    const KmxNode plain = ParseKmx(WriteSet(set, KmxChForm::Plain));
    for (const KmxNode* ch : plain.Children(QStringLiteral("ch")))
        EXPECT_EQ(ch->Child(QStringLiteral("type")).text, QStringLiteral("154"));
    const KmxNode taggedRoot = ParseKmx(WriteSet(set, KmxChForm::Tagged));
    const auto tagged = taggedRoot.Children(QStringLiteral("ch"));
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Child(QStringLiteral("type")).text, QStringLiteral("13"));
    EXPECT_EQ(tagged[1]->Child(QStringLiteral("type")).text, QStringLiteral("329"));
}

TEST(KmxWriter, EmptyDataIdAndIntervalFollowTheRecordType)
{
    struct Case {
        std::int32_t type;
        bool dataId;
        bool interval;
    };
    // Types 13 and 589 keep both fields, 333 and 334 keep only data_id, and 329 and 341 drop both.
    // When kept, the values shown are the record's data_id 7 and the set's interval 600.
    for (const Case& c : {Case{13, true, true}, Case{329, false, false}, Case{341, false, false},
                          Case{333, true, false}, Case{334, true, false}, Case{589, true, true}}) {
        KmxChRecordSet set = SampleSet();
        // Keeping only the temperature record, which has data, makes sure a ch element is written
        // whatever type it is given.
        set.records.resize(1);
        set.records[0].type = c.type;
        const KmxNode ch = FirstCh(WriteSet(set, KmxChForm::Tagged));
        EXPECT_EQ(ch.Child(QStringLiteral("data_id")).text, c.dataId ? QStringLiteral("7") : QString()) << c.type;
        EXPECT_EQ(ch.Child(QStringLiteral("interval")).text, c.interval ? QStringLiteral("600") : QString()) << c.type;
    }
}

TEST(KmxWriter, ScaleTextCodePageFollowsTheModel)
{
    const std::string japanese = "\xE6\xB8\xA9\xE5\xBA\xA6";  // "温度" in UTF-8
    const QString expected = QString::fromUtf8(japanese.c_str());
    for (int model : {64, 65, 66, 258, 259, 9}) {
        KmxChRecordSet set = SampleSet();
        set.model_code = model;
        // Model 9's scale is stored as CP932 bytes and the other five models' scales as UTF-8.
        // Each must decode to the same leading text, so choosing the wrong code page shows up as a
        // mismatch at the start of scale_expr.
        set.records[0].scale =
            model == 9 ? vg::cp932::Encode(expected).toStdString() : japanese + "\nx*1.0\n";
        const KmxNode ch = FirstCh(WriteSet(set, KmxChForm::Plain));
        const QString text = ch.Child(QStringLiteral("scale_expr")).text;
        EXPECT_TRUE(text.startsWith(expected)) << model << " " << text.toStdString();
    }
}

TEST(KmxWriter, RootNameIsThePartAfterTheLastSeparator)
{
    struct Case {
        QString source;
        QString name;  // null: no attribute
    };
    // Both separators count, and the name is whatever follows the last one. An empty remainder or
    // no separator at all gives no name attribute rather than an empty one.
    const Case cases[] = {
        {QStringLiteral("C:\\data\\a.kmx"), QStringLiteral("a.kmx")},
        {QStringLiteral("/tmp/x/b.kmx"), QStringLiteral("b.kmx")},
        {QStringLiteral("C:\\data/mixed\\c.kmx"), QStringLiteral("c.kmx")},
        {QStringLiteral("plain.kmx"), QString()},
        {QStringLiteral("C:\\data\\"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        KmxWriter writer(&buffer, QStringLiteral("utf-8"));
        WriteKmxRoot(writer, QStringLiteral("1.23"), c.source, QStringLiteral("someone"));
        writer.Finish();
        const KmxNode root = ParseKmx(buffer.data());
        // Attribute order is fixed: format, version, then name only when present, then author.
        QStringList names = {QStringLiteral("format"), QStringLiteral("version")};
        if (!c.name.isNull())
            names << QStringLiteral("name");
        names << QStringLiteral("author");
        EXPECT_EQ(root.AttributeNames(), names) << c.source.toStdString();
        EXPECT_EQ(root.Attribute(QStringLiteral("name")), c.name) << c.source.toStdString();
    }
}

TEST(KmxWriter, EncodingsAreDeclaredAndProduced)
{
    KmxChRecordSet set = SampleSet();
    set.name = QString::fromUtf8("\xE6\xB8\xA9\xE5\xBA\xA6\xE8\xA8\x88");  // "温度計"

    // UTF-16 output starts with the little-endian byte-order mark FF FE and declares the encoding
    // by the name it was given.
    const QByteArray utf16 = WriteSet(set, KmxChForm::Plain, QStringLiteral("UTF-16"));
    ASSERT_GE(utf16.size(), 2);
    EXPECT_EQ(utf16.left(2), QByteArray("\xFF\xFE", 2));
    QString declared;
    EXPECT_EQ(ParseKmx(utf16, &declared).Child(QStringLiteral("base")).Child(QStringLiteral("name")).text, set.name);
    EXPECT_EQ(declared, QStringLiteral("UTF-16"));

    // The Shift_JIS declaration also keeps the given name. The test looks for the name's CP932
    // bytes verbatim, then decodes the whole output with the CP932 codec before parsing the text.
    const QByteArray sjis = WriteSet(set, KmxChForm::Plain, QStringLiteral("shift_jis"));
    EXPECT_TRUE(sjis.startsWith("<?xml version=\"1.0\" encoding=\"shift_jis\"?>"));
    EXPECT_TRUE(sjis.contains(vg::cp932::Encode(set.name)));
    const KmxNode root = vnfl_test::ParseKmxText(vg::cp932::Decode(sjis.constData(), sjis.size()));
    EXPECT_EQ(root.Child(QStringLiteral("base")).Child(QStringLiteral("name")).text, set.name);
}

TEST(KmxWriter, ShiftJisWritesMissingCharactersAsReferences)
{
    KmxChRecordSet set = SampleSet();
    // U+1F600 and U+00E9 have no CP932 form, so they are written as decimal character references
    // (0x1F600 is 128512, 0xE9 is 233). '<' is escaped as markup, and decoding plus parsing gives
    // back the original text.
    set.name = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u00E9<");
    const QByteArray sjis = WriteSet(set, KmxChForm::Plain, QStringLiteral("Windows-31J"));
    EXPECT_TRUE(sjis.contains("<name>a&#128512;&#233;&lt;</name>")) << sjis.toStdString();
    const KmxNode root = vnfl_test::ParseKmxText(vg::cp932::Decode(sjis.constData(), sjis.size()));
    EXPECT_EQ(root.Child(QStringLiteral("ch")).Child(QStringLiteral("name")).text, set.name);
}

TEST(KmxWriter, OutputSetUpFailures)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The encoding check comes first: an unsupported name, an empty one and a null device all fail
    // at kStepOutputEncoding. A valid encoding on a closed or read-only device fails at
    // kStepSetOutput. The file constructor fails at kStepOpenFile when the folder is missing.
    EXPECT_EQ(FailingStep([&] { KmxWriter(&buffer, QStringLiteral("iso-8859-1")); }), kStepOutputEncoding);
    EXPECT_EQ(FailingStep([&] { KmxWriter(&buffer, QString()); }), kStepOutputEncoding);
    EXPECT_EQ(FailingStep([&] { KmxWriter(static_cast<QIODevice*>(nullptr), QStringLiteral("utf-8")); }),
              kStepOutputEncoding);
    QBuffer closed;
    EXPECT_EQ(FailingStep([&] { KmxWriter(&closed, QStringLiteral("utf-8")); }), kStepSetOutput);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(FailingStep([&] { KmxWriter(&readOnly, QStringLiteral("utf-8")); }), kStepSetOutput);
    EXPECT_EQ(FailingStep([&] { KmxWriter(QStringLiteral("/nonexistent-folder/x.kmx"), QStringLiteral("utf-8")); }),
              kStepOpenFile);
    // None of the failed constructions wrote anything to the open buffer.
    EXPECT_TRUE(buffer.data().isEmpty());
}

// A text that XML cannot carry fails the step that writes it, and nothing reaches the output:
// a control character, which Qt's XML writer refuses, and a surrogate outside a pair, which it
// lets through and which Shift_JIS once wrote as a character reference that no reader accepts.
TEST(KmxWriter, TextsThatXmlCannotCarryFailTheirStep)
{
    // Each text ends in something XML cannot carry: a control character, a high surrogate followed
    // by a letter, a lone low surrogate, and a lone high surrogate at the end.
    const QString badTexts[] = {QStringLiteral("a") + QChar(0x01), QStringLiteral("a") + QChar(0xDB54) + u'b',
                                QStringLiteral("a") + QChar(0xDC00), QStringLiteral("a") + QChar(0xD83D)};
    const QString encodings[] = {QStringLiteral("utf-8"), QStringLiteral("UTF-16"), QStringLiteral("shift_jis")};
    struct Case {
        KmxChForm form;
        // Puts a bad value into the one field the case targets. The tag and scale cases use fixed
        // byte strings holding a control character, because those fields are byte strings rather
        // than QString.
        void (*spoil)(KmxChRecordSet&, const QString&);
        int step;
    };
    const Case cases[] = {
        {KmxChForm::Plain, [](KmxChRecordSet& s, const QString& b) { s.name = b; }, kStepChName},
        {KmxChForm::Tagged, [](KmxChRecordSet& s, const QString& b) { s.name = b; }, kStepTagNameText},
        {KmxChForm::Tagged, [](KmxChRecordSet& s, const QString&) { s.records[0].tag = "t\x02"; }, kStepTagNameTag},
        {KmxChForm::Plain, [](KmxChRecordSet& s, const QString& b) { s.time.SetTimeZoneName(b); }, kStepChTimeZone},
        {KmxChForm::Plain, [](KmxChRecordSet& s, const QString&) { s.records[0].scale = "x\x03"; }, kStepChScaleExpr},
    };
    for (const QString& bad : badTexts) {
        for (const QString& encoding : encodings) {
            // The trace shows the bad text's last code unit in hex and the encoding, so a failure
            // names its combination.
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(bad.back().unicode()) << " in "
                                            << encoding.toStdString());
            {
                // The base element gets its own scope so its buffer and writer do not clash with
                // the later ones. Even though the root was already written, the output stays empty
                // when the base name fails.
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                KmxWriter writer(&buffer, encoding);
                WriteKmxRoot(writer, QStringLiteral("1.20"), QString(), QString());
                EXPECT_EQ(FailingStep([&] { WriteKmxBase(writer, 0x1234, bad); }), kStepBaseName);
                EXPECT_TRUE(buffer.data().isEmpty());
            }
            for (const Case& c : cases) {
                KmxChRecordSet set = SampleSet();
                c.spoil(set, bad);
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                KmxWriter writer(&buffer, encoding);
                WriteKmxRoot(writer, QStringLiteral("1.20"), QString(), QString());
                // Each channel field fails with its own code: the plain name, the tagged name's
                // text, the tag attribute, the time zone name and the scale expression.
                EXPECT_EQ(FailingStep([&] { WriteKmxCh(writer, set, c.form); }), c.step);
            }
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            KmxWriter writer(&buffer, encoding);
            EXPECT_EQ(FailingStep([&] {
                          // The bad character after the last '/' ends up in the root's name
                          // attribute, which fails at kStepFileName.
                          WriteKmxRoot(writer, QStringLiteral("1.20"), QStringLiteral("/x/") + bad, QString());
                      }),
                      kStepFileName);
        }
    }
}

TEST(KmxWriter, GroupHasOneNameChild)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KmxWriter writer(&buffer, QStringLiteral("utf-8"));
    WriteKmxRoot(writer, QStringLiteral("1.23"), QString(), QString());
    // Even a null group name produces exactly one name child, which is empty.
    WriteKmxGroup(writer, QString());
    writer.Finish();
    const KmxNode root = ParseKmx(buffer.data());
    const KmxNode& group = root.Child(QStringLiteral("group"));
    EXPECT_EQ(group.ChildNames(), QStringList{QStringLiteral("name")});
    EXPECT_TRUE(group.Child(QStringLiteral("name")).text.isEmpty());
}

TEST(KmxText, Base64LinesOf64CharactersEachEndedByCrLf)
{
    // A line holds 64 characters, the base64 of 48 bytes. So 48 bytes make one full line, and a
    // 49th byte starts a second line "/w==". For 0x00 0x10 0x83 the 24 bits split into the 6-bit
    // values 0, 1, 2 and 3, giving ABCD.
    EXPECT_EQ(Base64Text({}), QString());
    const QString one = Base64Text(Bytes(48, 0xFF));
    EXPECT_EQ(one, QString(64, u'/') + QStringLiteral("\r\n"));
    const QString two = Base64Text(Bytes(49, 0xFF));
    EXPECT_EQ(two, QString(64, u'/') + QStringLiteral("\r\n/w==\r\n"));
    EXPECT_EQ(Base64Text({0x00, 0x10, 0x83}), QStringLiteral("ABCD\r\n"));
}

TEST(KmxText, NumberTexts)
{
    // FormatHex8 pads to eight uppercase digits. FormatInt prints a uint16_t as unsigned (0xFF38
    // is 65336) and prints INT_MIN in full. AnsiToWide gives an empty text for null and stops at
    // an embedded zero byte.
    EXPECT_EQ(FormatHex8(0x1AF), QStringLiteral("000001AF"));
    EXPECT_EQ(FormatHex8(0xFFFFFFFF), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(FormatInt(std::uint16_t(0xFF38)), QStringLiteral("65336"));
    EXPECT_EQ(FormatInt(INT_MIN), QStringLiteral("-2147483648"));
    EXPECT_EQ(FormatUInt(4294967295u), QStringLiteral("4294967295"));
    EXPECT_EQ(FormatUInt64(18446744073709551615ull), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(AnsiToWide(static_cast<const char*>(nullptr)), QString());
    EXPECT_EQ(AnsiToWide(std::string("ab\0cd", 5)), QStringLiteral("ab"));
}

// Minus a bias wraps as 32-bit arithmetic does; a time zone east of UTC has a negative bias.
TEST(KmxWriter, TimeValuesAreTheNegatedBiases)
{
    KmxChRecordSet set = SampleSet();
    // Negating INT_MIN wraps back to INT_MIN, so time_diff reads -2147483648. std_bias 60 becomes
    // -60, a zero dst_bias stays 0, and a null zone name gives an empty element.
    set.time = VnFlTime(INT_MIN, 60, 0, QString());
    const KmxNode ch = FirstCh(WriteSet(set, KmxChForm::Plain));
    EXPECT_EQ(ch.Child(QStringLiteral("time_diff")).text, QStringLiteral("-2147483648"));
    EXPECT_EQ(ch.Child(QStringLiteral("std_bias")).text, QStringLiteral("-60"));
    EXPECT_EQ(ch.Child(QStringLiteral("dst_bias")).text, QStringLiteral("0"));
    EXPECT_TRUE(ch.Child(QStringLiteral("time_zone")).text.isEmpty());
}

}  // namespace
