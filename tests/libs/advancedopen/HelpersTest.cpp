/*
 * Checks the standalone helpers of the advanced-open window by calling each with fixed inputs and
 * comparing the results: serial formatting and model lookup from serial bits, a channel's time
 * difference in seconds, base64 decoding and ampersand escaping, splitting paths and keywords, and
 * lookups in the resource module. Only the time-difference test depends on process state: the zone
 * is pinned before any channel without a time difference is read. The resource test loads the
 * module before any lookup.
 */
#include "AdvOpenTestSupport.h"

#include "core/filelib/GCh.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PathHelpers.h"
#include "libs/advancedopen/window/ResModule.h"

#include <gtest/gtest.h>

namespace {

using namespace vnadvopen;

TEST(AdvOpenHelpers, SerialsAndModelNames)
{
    // A zero serial formats as an empty string, not as eight zeros, while other values are
    // zero-padded to eight upper-case hex digits.
    EXPECT_EQ(FormatSerialHex(0), QString());
    EXPECT_EQ(FormatSerialHex(0x5a2c0001), QStringLiteral("5A2C0001"));
    EXPECT_EQ(FormatSerialHex(0xab), QStringLiteral("000000AB"));

    struct Case {
        std::uint32_t code;   // bits 17..23
        bool bit16;
        std::uint32_t model;  // ModelCodeOfSerial
        const char* name;     // ModelNameOfTypeCode
    };
    for (const Case& c : std::vector<Case>{{10, false, 10, ""},   {63, true, 276, ""},   {63, false, 63, ""},
                                           {81, true, 257, ""},   {97, true, 258, ""},   {99, true, 259, ""},
                                           {92, true, 92, "VR-92"}, {93, false, 93, "VR-93"}, {94, false, 94, "VR-94"},
                                           {96, false, 96, "VR-96"}, {97, false, 97, "VR-97"}, {98, false, 98, "VR-98"},
                                           {99, false, 99, "VR-99"}, {95, false, 95, ""}}) {
        // The type code fills bits 17 and up, bit 16 is set or cleared per case, and the low bits
        // stay 0x1234; for example, code 10 without bit 16 gives (10 << 17) | 0x1234 = 0x141234.
        const std::uint32_t serial = (c.code << 17) | (c.bit16 ? 0x10000u : 0u) | 0x1234u;
        EXPECT_EQ(ModelCodeOfSerial(serial), c.model) << c.code;
        EXPECT_EQ(ModelNameOfTypeCode(serial), QString::fromUtf8(c.name)) << c.code;
    }
}

// The zone is read once per process, at the first channel without a time difference: each test
// that has such a channel pins this zone.
TEST(AdvOpenHelpers, TimeDifferenceInSecondsOrTheZonesStandardOffset)
{
    const aotest::PinnedTimeZone zone("America/New_York");
    VnGraphFileLib::GCh ch;
    // The stored value is divided by 1000 and cut toward zero: -32400999 gives -32400, not -32401,
    // and the positive case is symmetric.
    ch.SetTimeDiff(-32400999);
    EXPECT_EQ(GetChTimeDiffSeconds(ch), -32400);
    ch.SetTimeDiff(32400999);
    EXPECT_EQ(GetChTimeDiffSeconds(ch), 32400);
    // The largest int64 marks a missing time difference, so the pinned zone's standard offset is
    // used instead; for New York that is -5 hours, even in summer.
    ch.SetTimeDiff(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(GetChTimeDiffSeconds(ch), -5 * 3600);  // standard time, also in summer
}

TEST(AdvOpenHelpers, Base64AndAmpersands)
{
    EXPECT_EQ(Base64DecodeToBytes(QStringLiteral("AAEC/w==")), (std::vector<unsigned char>{0, 1, 2, 255}));
    // Input that is not valid base64 gives an empty result rather than a partial decode.
    EXPECT_EQ(Base64DecodeToBytes(QStringLiteral("not base64!")), std::vector<unsigned char>{});
    EXPECT_EQ(Base64DecodeToBytes(QString()), std::vector<unsigned char>{});
    // Each ampersand is doubled, so "&&" becomes four.
    EXPECT_EQ(EscapeAmpersand(QStringLiteral("A&B && C")), QStringLiteral("A&&B &&&& C"));
}

TEST(AdvOpenHelpers, PathParts)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* title;
        const char* extension;
        const char* fileName;
    };
    // A leading slash is not kept as a folder, dots in folder names are ignored, a trailing dot
    // gives an empty extension, and a leading dot makes the whole name an extension with an empty
    // title.
    for (const Case& c : std::vector<Case>{
             {"/a/b.kmx", "/a", "b", "kmx", "b.kmx"},
             {"/data/x.y/c.d.KMX", "/data/x.y", "c.d", "KMX", "c.d.KMX"},
             {"/b.kmx", "", "b", "kmx", "b.kmx"},
             {"b.kmx", "", "b", "kmx", "b.kmx"},
             {"a/b", "a", "b", "", "b"},
             {"/a.d/name.", "/a.d", "name", "", "name"},
             {"/a/.hidden", "/a", "", "hidden", ".hidden"},
             {"", "", "", "", ""},
         }) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(PathFolder(path), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(PathFolderCStr(path), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(PathTitle(path), QString::fromUtf8(c.title)) << c.path;
        EXPECT_EQ(PathExtension(path), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(PathFileName(path), QString::fromUtf8(c.fileName)) << c.path;
        EXPECT_EQ(PathFileNameCStr(path), QString::fromUtf8(c.fileName)) << c.path;
    }
    EXPECT_EQ(PathFolder(QString()), QString());
}

TEST(AdvOpenHelpers, KeywordsSplitAtBlanksAndIdeographicSpaces)
{
    // Only spaces and U+3000 separate keywords, and runs of them give no empty keywords; a tab
    // stays inside a keyword, or forms one on its own.
    EXPECT_EQ(SplitKeywords(QStringLiteral(" a  b\u3000\u3000c \t d\te ")),
              (std::vector<QString>{"a", "b", "c", "\t", "d\te"}));
    EXPECT_TRUE(SplitKeywords(QStringLiteral(" \u3000 ")).empty());
    EXPECT_TRUE(SplitKeywords(QString()).empty());
    EXPECT_EQ(SplitKeywords(QStringLiteral("温度")), std::vector<QString>{"温度"});
}

TEST(AdvOpenResources, StringsAndThePopUpsOfTheContextMenu)
{
    ResModule::Load();
    EXPECT_EQ(LoadResString(IdsVersion), QStringLiteral("1.17.00 (JPN)"));
    EXPECT_EQ(LoadResString(IdsOemCode), QStringLiteral("0"));
    EXPECT_EQ(LoadResString(138), QStringLiteral("ファイルの書き込みに失敗しました。(%d)\n%s"));
    EXPECT_EQ(LoadResString(1018), QStringLiteral("0 1 40,1 1 80,2 1 100,3 1 100,4 1 120,5 1 120"));
    // An unknown string id gives an empty string.
    EXPECT_EQ(LoadResString(99999), QString());

    const auto popup = ResModule::FindSubMenu(QStringLiteral("TcFavorite"));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->items.size(), 8u);
    EXPECT_EQ(popup->items[0].id, 40008u);
    EXPECT_EQ(popup->items[7].text, QStringLiteral("削除"));
    const auto files = ResModule::FindSubMenu(QStringLiteral("LcFilelist"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->items[0].text, QStringLiteral("このファイルのフォルダを開く"));
    // Sub-menu names are matched with case, so a lower-case spelling finds nothing.
    EXPECT_FALSE(ResModule::FindSubMenu(QStringLiteral("lcfilelist")));
    EXPECT_FALSE(ResModule::FindSubMenu(QStringLiteral("Missing")));
    EXPECT_EQ(LoadResDialog(571)->caption, QStringLiteral("データベースを更新しています。"));
}

}  // namespace
