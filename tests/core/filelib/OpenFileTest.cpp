/*
 * Tests how file paths map to kind flags, how kind flags and class names map to readers and
 * channel classes, and how OpenFile and OpenStream fill a channel list. Each open test starts from
 * a one-channel sentinel list; a refusal must leave it as it was, and a success must replace it.
 * ReadableKinds pairs each readable extension with an image builder, a check on the reader's
 * dynamic type, a channel count and the expected first channel. The parameterized fixture runs
 * each row through both entry points and through truncated images. Other tests patch single bytes
 * of the images and compare the returned codes, tags and locations.
 */
#include "DeviceFileTestSupport.h"
#include "KmbFixtures.h"
#include "KmxFixtures.h"
#include "ReaderImages.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileBhl.h"
#include "core/filelib/FileCm8.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmb.h"
#include "core/filelib/FileKmp.h"
#include "core/filelib/FileKmx.h"
#include "core/filelib/FileN6.h"
#include "core/filelib/FileQh4.h"
#include "core/filelib/FileSh4.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <limits>
#include <sstream>

using namespace Qt::StringLiterals;
using namespace VnGraphFileLib;
using DeviceFileTestSupport::ExpectResult;
using DeviceFileTestSupport::Unset;

namespace {

// One extension (without the dot), the single-bit flag that GetFileKind returns for it, and
// whether CreateReader makes a reader for that flag.
struct KindRow
{
    const char16_t* extension;
    std::uint32_t kind;
    bool readable;
};

// Every flag is a distinct bit. Bits missing here, such as 0x2000 and 0x40000 to 0x200000, belong
// to no extension; CreateReaderTest checks that they get no reader.
constexpr KindRow KindTable[] = {
    {u"bhl", 0x1, true},      {u"csv", 0x2, false},     {u"ylm", 0x4, true},
    {u"cm8", 0x8, true},      {u"cmq", 0x10, true},     {u"qy4", 0x20, false},
    {u"qh4", 0x40, true},     {u"ks8", 0x80, false},    {u"ks4", 0x100, false},
    {u"ksq", 0x200, false},   {u"kmf", 0x400, false},   {u"kmp", 0x800, true},
    {u"kmx", 0x1000, true},   {u"sh4", 0x4000, true},   {u"xjk", 0x8000, false},
    {u"qbn", 0x10000, true},  {u"qbs", 0x20000, true},  {u"n6m", 0x400000, true},
    {u"n6k", 0x800000, true}, {u"kmb", 0x1000000, true},
};

// A channel list that a failed open must leave as it was.
std::vector<std::shared_ptr<ICh>> Sentinel()
{
    // The name "before" is what lets ExpectSentinel tell this element apart from any channel a
    // reader would put in its place.
    auto ch = std::make_shared<GCh>();
    ch->SetChName(u"before"_s);
    return {ch};
}

// Asserts the size first, so a list that was emptied or replaced stops the check before the first
// element is read.
void ExpectSentinel(const std::vector<std::shared_ptr<ICh>>& channels)
{
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetChName(), u"before"_s);
}

// True only when the file opened and every byte was written; a short write also gives false.
bool WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Each extension is tried in a POSIX path in lower case and in a Windows path in upper case, and
// both must give the table's flag.
TEST(FileKindTest, ExtensionDecidesKindWithoutRegardToCase)
{
    for (const KindRow& row : KindTable) {
        const QString extension = QString::fromUtf16(row.extension);
        SCOPED_TRACE(extension.toStdString());
        EXPECT_EQ(GetFileKind(u"/data/log."_s + extension), row.kind);
        EXPECT_EQ(GetFileKind(u"C:\\data\\LOG."_s + extension.toUpper()), row.kind);
    }
    // Mixed case inside one extension counts as well.
    EXPECT_EQ(GetFileKind(u"/data/Log.KmP"_s), FileKindKmp);

    // Each of these gives 0: no extension, an empty extension, a known extension followed by
    // another, a known extension on a directory rather than the file, and extensions one letter
    // too long or too short.
    for (const QString& path : {u""_s, u"/data/log.txt"_s, u"/data/log.kmp.bak"_s, u"/data/log"_s,
                                u"/data/log."_s, u"/data/run.kmp/log"_s, u"C:\\run.kmp\\log"_s,
                                u"/data/.kmpx"_s, u"/data/log.km"_s,
                                // U+212A KELVIN SIGN lower-cases to "k" in Unicode, not in C
                                u"/data/log.\u212Amp"_s}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(GetFileKind(path), 0u);
    }
    EXPECT_EQ(GetFileKind(u"/data/.kmp"_s), FileKindKmp);  // a name that is only an extension
}

// The size check together with the lookup of every row shows that the list holds exactly the
// table's extensions, because the table has no duplicates.
TEST(FileKindTest, KnownExtensionsAreEveryExtensionWithAKind)
{
    const std::vector<QString>& extensions = GetKnownExtensions();
    EXPECT_EQ(extensions.size(), std::size(KindTable));
    EXPECT_TRUE(std::ranges::is_sorted(extensions));
    for (const KindRow& row : KindTable)
        EXPECT_NE(std::ranges::find(extensions, QString::fromUtf16(row.extension)), extensions.end());
    for (const QString& extension : extensions)
        EXPECT_NE(GetFileKind(u"a."_s + extension), 0u) << extension.toStdString();
    // The same address on a second call shows that the list is one stored object, not rebuilt on
    // each call.
    EXPECT_EQ(&GetKnownExtensions(), &extensions);  // built once
}

TEST(CreateReaderTest, MakesAReaderOnlyForKindsThatHaveOne)
{
    for (const KindRow& row : KindTable)
        EXPECT_EQ(CreateReader(row.kind) != nullptr, row.readable) << std::hex << row.kind;
    // Bits that belong to no extension, combinations of two readable flags (0x801 is kmp with bhl,
    // 0x1800 is kmp with kmx), and all bits set. None of these may get a reader.
    for (const std::uint32_t kind : {0u, 0x2000u, 0x40000u, 0x80000u, 0x100000u, 0x200000u,
                                     0x2000000u, 0x80000000u, 0x801u, 0x1800u, 0xFFFFFFFFu})
        EXPECT_EQ(CreateReader(kind), nullptr) << std::hex << kind;
    // Two calls give two distinct pointers, so no reader object is shared between callers.
    EXPECT_NE(CreateReader(FileKindKmb), CreateReader(FileKindKmb));  // a new reader each time
}

// Each class name maps to its kind flag, and building a channel from that name must give back an
// object that reports the same name.
TEST(ChannelKindTest, EveryReaderChannelClassIsRebuiltByItsName)
{
    struct Row
    {
        QString className;
        std::uint32_t kind;
    };
    const Row rows[] = {
        {u"FileBhlCh"_s, 0x1},         {u"FileKmpCh"_s, 0x800},   {u"FileKmpChCumulative"_s, 0x40000},
        {u"FileCm8Ch"_s, 0x8},         {u"FileSh4Ch"_s, 0x4000},  {u"FileKmxCh"_s, 0x1000},
        {u"GCh"_s, 0x80000},           {u"CalcCh"_s, 0x100000},   {u"FileN6mCh"_s, 0x400000},
        {u"FileN6kCh"_s, 0x800000},    {u"FileKmbCh"_s, 0x1000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className.toStdString());
        EXPECT_EQ(GetChKindByClassName(row.className), row.kind);
        const auto made = CreateChByClassName(row.className);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetClassName(), row.className);
    }
    // Kinds whose channels share another kind's class.
    for (const auto& [kind, className] : {std::pair{0x4u, u"FileKmpCh"_s}, std::pair{0x10000u, u"FileKmpCh"_s},
                                          std::pair{0x10u, u"FileCm8Ch"_s}, std::pair{0x20000u, u"FileCm8Ch"_s}}) {
        const auto made = CreateChByKind(kind);
        ASSERT_TRUE(made) << std::hex << kind;
        EXPECT_EQ(made->GetClassName(), className);
    }
    // Kinds with no channel class at all, csv, qh4, kmf and 0, give null.
    for (const std::uint32_t kind : {0x2u, 0x40u, 0x400u, 0x0u})
        EXPECT_EQ(CreateChByKind(kind), nullptr) << std::hex << kind;
    // The all-lower-case spelling of an existing class gives null, so the name lookup is
    // case-sensitive.
    EXPECT_EQ(CreateChByClassName(u"filekmbch"_s), nullptr);
}

// Expected codes: 53 for paths with no known extension, 1 for known kinds without a reader, and 50
// for a missing file or a directory with a readable extension. The sentinel stays in every case.
TEST(OpenFileTest, RefusesWhatItCannotOpenAndLeavesTheListAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory named like a .kmb file must be refused as unopenable, not handed to the .kmb
    // reader.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.kmb"_s));
    // Files that exist, so a reader that was tried would answer something else.
    ASSERT_TRUE(WriteFile(dir.filePath(u"log.csv"_s), "a,b\n"));
    ASSERT_TRUE(WriteFile(dir.filePath(u"log.txt"_s), "text"));

    struct Case
    {
        QString name;
        int code;
    };
    const Case cases[] = {
        {u"log.txt"_s, 53},      {u"log"_s, 53},          {u"log."_s, 53},
        {u"log.kmp.bak"_s, 53},  {u"log.csv"_s, 1},       {u"graph.kmf"_s, 1},
        {u"old.qy4"_s, 1},       {u"missing.kmb"_s, 50},  {u"missing.KMX"_s, 50},
        {u"folder.kmb"_s, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto channels = Sentinel();
        ExpectResult(OpenFile(dir.filePath(c.name), channels), c.code);
        ExpectSentinel(channels);
    }
}

// A non-ASCII file name with an upper-case extension must still be found on disk and given to the
// .kmb reader.
TEST(OpenFileTest, OpensAFileOnDiskAndReplacesTheList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"ログ.KMB"_s);
    ASSERT_TRUE(WriteFile(path, KmbFixtures::File({{u"温度"_s, 1700000000, "60", 13, "", {33018}},
                                                   {u"湿度"_s, 1700000000, "60", 209, "", {33268}}})
                                    .Bytes()));
    auto channels = Sentinel();
    ExpectResult(OpenFile(path, channels), 0);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0]->GetChName(), u"温度"_s);
    EXPECT_EQ(channels[1]->GetChName(), u"湿度"_s);
    // The second channel's first sample, written as the raw word 33268, must come out as 50.0.
    EXPECT_EQ(channels[1]->GetRawData().at(0)->GetValue(0), 50.0);

    // The reader's refusal comes back unchanged.
    ASSERT_TRUE(WriteFile(path, std::string(100, '\0')));
    // The successful open above replaced the list, so the sentinel is rebuilt before the refusal
    // is checked.
    channels = Sentinel();
    // A hundred zero bytes fail in the file header loader with code 52 and tag 2110.
    ExpectResult(OpenFile(path, channels), 52, 2110, "VnGraphFileLib::FileKmbHeader::LoadImpl");
    ExpectSentinel(channels);
}

TEST(OpenStreamTest, KindWithoutReaderAndReaderRefusals)
{
    const std::string image = KmbFixtures::File({{u"a"_s, 1700000000, "60", 13, "", {1}}}).Bytes();
    // A valid .kmb image on the stream still gives code 1 when the given kind is 0, a kind with no
    // reader, or two flags at once, because the kind alone picks the reader.
    for (const std::uint32_t kind : {0u, FileKindKmf, FileKindCsv, 0x1800u}) {
        std::istringstream is(image, std::ios::binary);
        auto channels = Sentinel();
        ExpectResult(OpenStream(kind, is, channels), 1);
        ExpectSentinel(channels);
    }
    // The first 300 bytes pass the file header, and the refusal comes from the channel header
    // loader instead (tag 3210).
    std::istringstream is(image.substr(0, 300), std::ios::binary);
    auto channels = Sentinel();
    ExpectResult(OpenStream(FileKindKmb, is, channels), 52, 3210,
                 "VnGraphFileLib::FileKmbChHeader::LoadImpl");
    ExpectSentinel(channels);
}

// The fixtures of every readable kind (ReaderImages.h); the first channel of each is described
// in the table below.
using ReaderImages::S;
using ReaderImages::Ms;
using ReaderImages::KmpImage;
using ReaderImages::BhlImage;
using ReaderImages::Cm8Image;
using ReaderImages::Sh4Image;
using ReaderImages::Qh4Image;
using ReaderImages::N6Image;

// The properties ExpectChannel compares for the first channel of a row. timeDiff is Unset for the
// kinds whose reader leaves it unset.
struct Expected
{
    QString name;
    QString unit;
    std::uint32_t type;
    int decimals;
    std::int64_t interval;
    double upper;
    double lower;
    std::uint32_t count;
    std::int64_t first;
    std::int64_t last;
    double firstValue;
    double lastValue;
    std::int64_t timeDiff;
};

// image is a function, so each test builds its own fresh copy. isReader checks the dynamic type of
// the reader that CreateReader returns.
struct ReadableKind
{
    QString extension;
    std::function<std::string()> image;
    std::function<bool(const IFile&)> isReader;
    std::size_t channels;
    Expected first;
};

// True when the reader is a T or derives from T; the dynamic_cast on a pointer gives null
// otherwise.
template <typename T>
std::function<bool(const IFile&)> ReaderIs()
{
    return [](const IFile& reader) { return dynamic_cast<const T*>(&reader) != nullptr; };
}

// Built once on the first call and kept in a static. kmp and cm8 are shared by the rows that read
// the same image with the same reader class, so those rows must agree.
const std::vector<ReadableKind>& ReadableKinds()
{
    const Expected kmp{u"温度"_s, {}, 13, 1, 60000, 30.0, -DBL_MAX, 2, Ms, Ms + 60000, 25.0, 10.0, 32400000};
    const Expected cm8{u"電圧1"_s, u"V"_s, 384, 3, 10000, DBL_MAX, -DBL_MAX, 3, Ms, Ms + 20000, 1.5, 0.25, Unset};
    const std::int64_t sh4 = 1614648030250;  // 2021-03-02 01:20:30.250 UTC
    static const std::vector<ReadableKind> kinds{
        {u"kmp"_s, KmpImage, ReaderIs<FileKmp>(), 1, kmp},
        {u"ylm"_s, KmpImage, ReaderIs<FileKmp>(), 1, kmp},
        {u"qbn"_s, KmpImage, ReaderIs<FileKmp>(), 1, kmp},
        {u"bhl"_s, BhlImage, ReaderIs<FileBhl>(), 1,
         {{}, u"ppm"_s, 66, -1, -1, 5000, 0, 2, Ms, Ms + 120000, 412.0, 980.5, 32400000}},
        {u"cm8"_s, Cm8Image, ReaderIs<FileCm8>(), 1, cm8},
        {u"cmq"_s, Cm8Image, ReaderIs<FileCm8>(), 1, cm8},
        {u"qbs"_s, Cm8Image, ReaderIs<FileCm8>(), 1, cm8},
        {u"sh4"_s, Sh4Image, ReaderIs<FileSh4>(), 1,
         {u"CH1"_s, u"V"_s, 384, 3, 10000, DBL_MAX, -DBL_MAX, 3, sh4, sh4 + 20000, 1.5, 1.0, Unset}},
        {u"qh4"_s, Qh4Image, ReaderIs<FileQh4>(), 2,
         {u"温度"_s, {}, 13, 1, 60000, DBL_MAX, -DBL_MAX, 3, Ms, Ms + 120000, 25.0, 0.0, Unset}},
        {u"n6m"_s, [] { return N6Image(true); }, ReaderIs<FileN6m>(), 1,
         {u"CH1"_s, {}, 146, 4, 1000, 2.0, -1.5, 3, Ms, Ms + 2000, 12.3456, -1.0, 32400000}},
        {u"n6k"_s, [] { return N6Image(false); }, ReaderIs<FileN6k>(), 1,
         {u"CH1"_s, {}, 13, 1, 1000, DBL_MAX, -DBL_MAX, 3, Ms, Ms + 2000, 25.0, 0.0, 32400000}},
        {u"kmb"_s, [] { return KmbFixtures::File({{u"温度"_s, S, "60", 13, "", {33018, 32768}},
                                                   {u"湿度"_s, S, "60", 209, "", {33268}}}).Bytes(); },
         ReaderIs<FileKmb>(), 2,
         {u"温度"_s, {}, 13, 1, 60000, DBL_MAX, -DBL_MAX, 2, Ms, Ms + 60000, 25.0, 0.0, Unset}},
        {u"kmx"_s, [] { return KmxFixtures::Doc().Xml(); }, ReaderIs<FileKmx>(), 1,
         {u"Temp"_s, {}, 13, 1, 60000, 25.0, -DBL_MAX, 3, 1600000000000, 1600000120000, 25.0, -0.1,
          32400000}},
    };
    return kinds;
}

// Besides the properties, it checks the first sample of the first block and the last sample of the
// last block, so channels split over several blocks are checked at both ends. The ASSERT on empty
// blocks stops before any index is read.
void ExpectChannel(const ICh& ch, const Expected& e)
{
    EXPECT_EQ(ch.GetChName(), e.name);
    EXPECT_EQ(ch.GetScaleUnit(), e.unit);
    EXPECT_EQ(ch.GetType(), e.type);
    EXPECT_EQ(ch.GetDecimals(), e.decimals);
    EXPECT_EQ(ch.GetInterval(), e.interval);
    EXPECT_EQ(ch.GetUpperLimit(), e.upper);
    EXPECT_EQ(ch.GetLowerLimit(), e.lower);
    EXPECT_EQ(ch.GetCount(), e.count);
    EXPECT_EQ(ch.GetFirstTime(), e.first);
    EXPECT_EQ(ch.GetLastTime(), e.last);
    EXPECT_EQ(ch.GetTimeDiff(), e.timeDiff);
    const auto blocks = ch.GetRawData();
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front()->GetTime(0), e.first);
    EXPECT_EQ(blocks.back()->GetTime(int(blocks.back()->GetCount()) - 1), e.last);
    EXPECT_DOUBLE_EQ(blocks.front()->GetValue(0), e.firstValue);
    EXPECT_DOUBLE_EQ(blocks.back()->GetValue(int(blocks.back()->GetCount()) - 1), e.lastValue);
}

// The parameter is an index into ReadableKinds; INSTANTIATE_TEST_SUITE_P below supplies the index
// range.
class ReadableKindTest : public ::testing::TestWithParam<std::size_t>
{
protected:
    const ReadableKind& Kind() const { return ReadableKinds()[GetParam()]; }
    // Local-time fields (.sh4) are read in this zone.
    DeviceFileTestSupport::ScopedTimeZone zone_{"Asia/Tokyo"};
};

TEST_P(ReadableKindTest, OpenFileAndOpenStreamGiveTheChannels)
{
    const ReadableKind& kind = Kind();
    // The flag comes from the extension, exactly as OpenFile derives it, so this test and OpenFile
    // look up the same reader.
    const std::uint32_t flag = GetFileKind(u"x."_s + kind.extension);
    const auto reader = CreateReader(flag);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(kind.isReader(*reader));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The extension is written in upper case on disk, so OpenFile must find the kind regardless of
    // case.
    const QString path = dir.filePath(u"Data."_s + kind.extension.toUpper());
    const std::string image = kind.image();
    ASSERT_TRUE(WriteFile(path, image));

    auto fromFile = Sentinel();
    ExpectResult(OpenFile(path, fromFile), 0);
    std::istringstream is(image, std::ios::binary);
    auto fromStream = Sentinel();
    ExpectResult(OpenStream(flag, is, fromStream), 0);

    // Both lists must give the same channel count and the same first channel. The trace names
    // which entry point failed.
    for (const auto* channels : {&fromFile, &fromStream}) {
        ASSERT_EQ(channels->size(), kind.channels);
        SCOPED_TRACE(channels == &fromFile ? "OpenFile" : "OpenStream");
        ExpectChannel(*channels->front(), kind.first);
    }
}

TEST_P(ReadableKindTest, TruncatedImagesAreRefusedAndLeaveTheListAlone)
{
    const ReadableKind& kind = Kind();
    const std::string image = kind.image();
    // Cut inside the first header and inside the samples: each reader refuses with a code of
    // its own, never with success and never with a crash.
    for (const std::size_t size : {std::size_t{0}, std::size_t{50}, image.size() - 17}) {
        // Sizes 0 and 50 cut inside the first header; image.size() - 17 drops the last 17 bytes,
        // which cuts inside the samples.
        SCOPED_TRACE(size);
        std::istringstream is(image.substr(0, size), std::ios::binary);
        auto channels = Sentinel();
        const Result result = OpenStream(GetFileKind(u"x."_s + kind.extension), is, channels);
        EXPECT_NE(result.code, 0);
        ExpectSentinel(channels);
    }
}

TEST(OpenStreamTest, WrongSignaturesAreRefusedWithTheReadersResults)
{
    // Takes the image by value, overwrites bytes.size() bytes starting at `at`, and returns the
    // patched copy, so the builder's output stays unchanged.
    const auto patched = [](std::string image, std::size_t at, std::string_view bytes) {
        return image.replace(at, bytes.size(), bytes);
    };
    struct Case
    {
        std::uint32_t kind;
        std::string image;
        int code;
        int tag;
        std::string where;
    };
    // Each row pairs one patched signature or version byte with the code, tag and loader function
    // the reader reports. An empty `where` is passed for the qh4 and kmx rows.
    const Case cases[] = {
        {FileKindBhl, patched(BhlImage(), 2, "X"), 53, 1011, "VnGraphFileLib::FileBhlBlockFileHeader::LoadImpl"},
        {FileKindBhl, patched(BhlImage(), 4, "\x02"), 54, 1012, "VnGraphFileLib::FileBhlBlockFileHeader::LoadImpl"},
        {FileKindCm8, patched(Cm8Image(), 5, std::string(1, '\0')), 53, 2111, "VnGraphFileLib::FileCm8Header::LoadImpl"},
        {FileKindSh4, patched(Sh4Image(), 5, std::string(1, '\0')), 55, 4211, "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl"},
        {FileKindQh4, patched(Qh4Image(), 3, "C"), 53, 6112, ""},
        {FileKindKmx, "<?xml version=\"1.0\"?><data/>", 53, 8066, ""},
        // A .kmx image handed over as .kmp is read by the .kmp reader, which finds it too short.
        {FileKindKmp, KmxFixtures::Doc().Xml().substr(0, 200), 52, 2110, "VnGraphFileLib::FileKmpHeader::LoadImpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        std::istringstream is(c.image, std::ios::binary);
        auto channels = Sentinel();
        ExpectResult(OpenStream(c.kind, is, channels), c.code, c.tag, c.where);
        ExpectSentinel(channels);
    }
}

TEST(OpenStreamTest, ResultFromBuildingTheChannelListIsReturned)
{
    // An .n6m range code outside the model's list is found only when the channels are built.
    std::string image = N6Image(true);
    // Byte 64 after the 1280-byte prefix is where N6Image writes its range code, 0xA2 for voltage.
    // 0xA3 replaces it, so loading succeeds and only building the channel list fails.
    image[1280 + 64] = static_cast<char>(0xA3);

    std::istringstream is(image, std::ios::binary);
    auto channels = Sentinel();
    // The build failure comes back as code 3 with tag 9999, and the sentinel stays.
    ExpectResult(OpenStream(FileKindN6m, is, channels), 3, 9999);
    ExpectSentinel(channels);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteFile(dir.filePath(u"bad.n6m"_s), image));
    // The same image written to disk must fail the same way through OpenFile. The list still holds
    // the sentinel from the previous check.
    ExpectResult(OpenFile(dir.filePath(u"bad.n6m"_s), channels), 3, 9999);
    ExpectSentinel(channels);
}

// The range 0 to 13, end excluded, covers the 13 rows of ReadableKinds and must grow with that
// table. Each instance is named by its extension, so a failure shows which kind broke.
INSTANTIATE_TEST_SUITE_P(AllReadable, ReadableKindTest,
                         ::testing::Range(std::size_t{0}, std::size_t{13}),
                         [](const auto& info) {
                             return ReadableKinds()[info.param].extension.toStdString();
                         });

} // namespace
