/*
 * Table-driven checks for the string, number and path helpers and for the file-system helpers.
 * Each table case is run through every twin function (the plain one and its CStr form), so the two
 * must agree. The tests that touch the file system create a private QTemporaryDir, so the cases
 * cannot affect one another. ParseCSV2 is tested outside the anonymous namespace.
 */
#include "core/io/StringUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The text ",", cut at its one delimiter, gives two empty pieces, while an empty text gives no
// pieces at all. An empty delimiter leaves the text whole.
TEST(StringUtils, SplitString)
{
    const struct {
        const char* text;
        const char* delimiter;
        QStringList pieces;
    } cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"a,", ",", {"a", ""}},
        {",", ",", {"", ""}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a;b,c", ";,", {"a", "b,c"}},
        {"a,b", "", {"a,b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitString(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiter)), c.pieces) << c.text;
        // SplitToCStrings takes the delimiter first and the text second, the reverse of
        // SplitString.
        EXPECT_EQ(SplitToCStrings(QString::fromLatin1(c.delimiter), QString::fromLatin1(c.text)), c.pieces);
    }
}

TEST(StringUtils, Numbers)
{
    // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
    EXPECT_EQ(IntToWString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToWString(42), "42");
    // Leading blanks are skipped and reading stops at the first non-digit. No leading digit gives
    // 0, and an overflow is clamped to 2147483647.
    EXPECT_EQ(WStringToInt(u"  -12abc"), -12);
    EXPECT_EQ(WStringToInt(u"x1"), 0);
    EXPECT_EQ(WStringToInt(u"99999999999"), 2147483647);
}

TEST(StringUtils, IsNumericText)
{
    const struct {
        const char16_t* text;
        bool numeric;
    } cases[] = {
        {u"0", true},       {u"-12", true},    {u"+3", true},      {u"0.5", true},
        {u"012", true},     {u"1e3", true},    {u"2.5E+3", true},  {u"1e-6", true},
        {u"-0.25e-10", true},
        {u"", false},       {u"00.5", false},  {u"01.5", false},   {u".5", false},
        {u"1.", false},     {u"1,5", false},   {u" 1", false},     {u"1 ", false},
        {u"+", false},      {u"1e", false},    {u"1e+", false},    {u"abc", false},
        {u"1,000", false},  {u"--1", false},   {u"１", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumericText(c.text), c.numeric) << QString::fromUtf16(c.text).toStdString();
}

TEST(StringUtils, PathParts)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* title;
        const char* extension;
    } cases[] = {
        {"C:\\data\\a.kmf", "C:\\data", "a.kmf", "a", "kmf"},
        {"/home/u/data/a.kmf", "/home/u/data", "a.kmf", "a", "kmf"},
        {"a.kmf", "", "a.kmf", "a", "kmf"},
        {"\\a.kmf", "", "a.kmf", "a", "kmf"},
        {"/a.kmf", "", "a.kmf", "a", "kmf"},
        {"C:\\a.kmf", "C:", "a.kmf", "a", "kmf"},
        {"C:a.kmf", "", "a.kmf", "a", "kmf"},
        {"C:\\data\\report.final.csv", "C:\\data", "report.final.csv", "report.final", "csv"},
        {"/data/name.", "/data", "name", "name", ""},
        {"C:\\my.folder\\noext", "C:\\my.folder", "noext", "noext", ""},
        {"/my.folder/sub\\mixed.kmx", "/my.folder/sub", "mixed.kmx", "mixed", "kmx"},
        {"/data/folder/", "/data/folder", "", "", ""},
        {"/data/.hidden", "/data", ".hidden", "", "hidden"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(GetFolderOfPath(path), c.folder) << c.path;
        EXPECT_EQ(GetFolderOfPathCStr(path), c.folder) << c.path;
        EXPECT_EQ(GetFileNameFromPath(path), c.name) << c.path;
        EXPECT_EQ(GetFileNameFromPathCStr(path), c.name) << c.path;
        EXPECT_EQ(GetFileTitle(path), c.title) << c.path;
        EXPECT_EQ(GetFileExtension(path), c.extension) << c.path;
        EXPECT_EQ(GetFileExtensionCStr(path), c.extension) << c.path;
    }
}

TEST(StringUtils, ModulePath)
{
    const QString program = GetModuleFilePath();
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    // This holds only while the test binary is named test_io.
    EXPECT_EQ(GetFileNameFromPath(program), "test_io");
    EXPECT_EQ(GetModuleFolder(), QFileInfo(program).path());
}

TEST(StringUtils, CreateFolderRecursive)
{
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("one/two/three"));
    EXPECT_TRUE(CreateFolderRecursive(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // A second call on an existing folder still succeeds, and so does a trailing slash.
    EXPECT_TRUE(CreateFolderRecursive(deep));
    EXPECT_TRUE(CreateFolderRecursive(dir.filePath(QStringLiteral("one/two/four/"))));
    EXPECT_FALSE(CreateFolderRecursive(QString()));

    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An existing file in the way fails, whether it is the target itself or a step on the path.
    EXPECT_FALSE(CreateFolderRecursive(dir.filePath(QStringLiteral("file"))));
    EXPECT_FALSE(CreateFolderRecursive(dir.filePath(QStringLiteral("file/below"))));
}

TEST(StringUtils, ListFilesRecursive)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("a/b")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("empty")));
    for (const char* name : {"top.kmx", ".hidden", "a/one.kmp", "a/b/two.kmx"}) {
        QFile file(root.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A link back to an enclosing folder and a link to a file.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("a/b/loop"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("top.kmx")), root.filePath(QStringLiteral("a/link.kmx"))));

    // ListFilesRecursive appends to the list rather than replacing it, so "kept" must stay first.
    QStringList files{QStringLiteral("kept")};
    ListFilesRecursive(files, dir.path());
    QStringList found = files.mid(1);
    // Sorted because the order of the listing is not part of the check.
    found.sort();
    const QString p = dir.path() + u'/';
    EXPECT_EQ(files.front(), "kept");
    // Hidden files and the file link are listed by their own paths. Nothing appears under
    // a/b/loop, so the folder link is not followed. The empty folder adds nothing.
    EXPECT_EQ(found, (QStringList{p + ".hidden", p + "a/b/two.kmx", p + "a/link.kmx", p + "a/one.kmp", p + "top.kmx"}));

    files.clear();
    ListFilesRecursive(files, dir.filePath(QStringLiteral("does/not/exist.kmx")));
    // A path that does not exist is appended unchanged.
    EXPECT_EQ(files, QStringList{dir.filePath(QStringLiteral("does/not/exist.kmx"))});
}

}  // namespace

// Each case reads one record from pos 0 into a list that starts with "stale", so any passing case
// also proves that the list is replaced. pos ends past the record's line break: for "a\r\nc" it
// ends at 3, just after the '\n'. A trailing separator adds no empty field. Quotes are dropped and
// doubled quotes are read as one. Blanks before an opening quote are skipped. An unclosed quote
// stays in the field as text. A backslash before the separator keeps that separator inside the
// field, backslash included.
TEST(StringUtils, ParseCSV2ReadsOneRecord)
{
    const struct {
        const char* text;
        char separator;
        bool ok;
        QStringList fields;
        qsizetype end;  // pos afterwards
    } cases[] = {
        {"", ',', true, {}, 0},
        {"a,b", ',', true, {"a", "b"}, 3},
        {"a,", ',', true, {"a"}, 2},
        {"a,,b", ',', true, {"a", "", "b"}, 4},
        {"\"a,b\",\"c\"\"d\"", ',', true, {"a,b", "c\"d"}, 12},
        {" \t\"q\",x", ',', true, {"q", "x"}, 7},
        {"a b\nc", ' ', true, {"a", "b"}, 4},
        {"a\r\nc", ',', true, {"a"}, 3},
        {"\"open,x", ',', true, {"\"open", "x"}, 7},
        {"\"a\nb\",c", ',', true, {"\"a"}, 3},
        {"c:\\x\\,y", ',', true, {"c:\\x\\,y"}, 7},
        {"\"a\"b,c", ',', false, {"a"}, 0},
        {"x,\"a\" ,c", ',', false, {"x", "a"}, 0},
        {"a\\\nb", ',', false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        qsizetype pos = 0;
        QStringList fields{QStringLiteral("stale")};
        EXPECT_EQ(my::str::ParseCSV2(text, pos, fields, QChar(c.separator)), c.ok);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(pos, c.end);
    }
}
