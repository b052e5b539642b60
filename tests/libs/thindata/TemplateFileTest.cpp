/*
 * Pins the binary layout and error codes of the template file, and how FavoriteTc loads and saves
 * it. The byte-for-byte test spells out the layout: a 16-bit version 0, then the root node. Each
 * node is a 16-bit byte length and a UTF-16 name, then a 32-bit value. That value is -1 for a
 * template, followed by a 64-bit interval and eight 32-bit condition values; otherwise it is a
 * folder's child count. FieldFile builds such files and records where each field ends and the read
 * and write codes tied to it. This lets the cut and limited-write tests predict the exact code at
 * every byte position. The on-disk fixture then checks what the tree reports to FakeCallbacks and
 * what it leaves in the folder.
 */
#include "libs/thindata/TemplateFile.h"

#include "FakeCallbacks.h"
#include "core/filelib/ByteBuilder.h"
#include "core/filelib/DeviceFileTestSupport.h"
#include "libs/thindata/FavoriteTc.h"
#include "libs/thindata/ThinDataRes.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <sstream>


using namespace vnthin;

namespace {

// Serializes through a string stream, so tests compare exact bytes without touching disk.
std::string WriteBytes(const FavoriteNode& root)
{
    std::ostringstream os;
    TemplateFile::Write(os, root);
    return os.str();
}

// Reads into an existing node, which lets tests check that earlier children are replaced.
void ReadBytes(const std::string& bytes, FavoriteNode& root)
{
    std::istringstream is(bytes);
    TemplateFile::Read(is, root);
}

// Gives the eight 32-bit fields consecutive values from `first`, so a swapped or dropped field
// changes the dump. With first = 4 they run from 4 to 11.
Condition MakeCondition(const QString& name, std::int64_t interval, std::int32_t first)
{
    Condition c;
    c.name = name;
    c.interval = interval;
    c.calcMethod = first;
    c.base = first + 1;
    c.resultTime = first + 2;
    c.invalidMode = first + 3;
    c.correctOffset = first + 4;
    c.shiftBack = first + 5;
    c.showInDataList = first + 6;
    c.deleteSource = first + 7;
    return c;
}

// A template file built field by field, remembering where each field ends and the codes that a
// read ending inside it and a write failing inside it report.
class FieldFile {
public:
    // `end` is the byte offset just past the field.
    struct Field {
        std::size_t end;
        int readCode;
        int writeCode;
    };

    // The argument expression appends the field before Mark runs, so Mark records the builder's
    // size after that field.
    FieldFile& Version(std::int16_t v) { return Mark(bytes.I16(v), 111, 101); }
    FieldFile& Template(const Condition& c)
    {
        // Name and kind share read codes 160 and 161 with folders, while the write codes differ:
        // 120 and 121 here, 140 and 141 for folders.
        Mark(bytes.Utf16(c.name), 160, 120);
        Mark(bytes.I32(-1), 161, 121);
        // The interval reports 162 on read and 123 on write. The eight values continue with 163 to
        // 170 and 124 to 131.
        Mark(bytes.I64(c.interval), 162, 123);
        const std::int32_t values[] = {c.calcMethod,    c.base,      c.resultTime,     c.invalidMode,
                                       c.correctOffset, c.shiftBack, c.showInDataList, c.deleteSource};
        for (int i = 0; i < 8; ++i)
            Mark(bytes.I32(values[i]), 163 + i, 124 + i);
        return *this;
    }
    FieldFile& Folder(const QString& name, std::int32_t kind)
    {
        Mark(bytes.Utf16(name), 160, 140);
        // For a folder, the 32-bit value is the number of child nodes that follow.
        return Mark(bytes.I32(kind), 161, 141);
    }

    // The field that data ending after `size` bytes leaves incomplete.
    const Field& FieldAt(std::size_t size) const
    {
        // Returns the first field ending past `size`, the one a cut at `size` leaves incomplete.
        // For Version(0).Folder(QString(), n), a cut at 3 bytes falls in the empty name's length
        // field, which ends at 4, and gives read code 160. A size past every field returns the
        // last field.
        for (const Field& f : fields)
            if (f.end > size)
                return f;
        return fields.back();
    }

    ByteBuilder bytes;
    std::vector<Field> fields;

private:
    FieldFile& Mark(ByteBuilder&, int readCode, int writeCode)
    {
        fields.push_back({bytes.Size(), readCode, writeCode});
        return *this;
    }
};

std::vector<QString> ChildNames(const FavoriteNode& node)
{
    std::vector<QString> names;
    for (const auto& child : node.children)
        names.push_back(child->name);
    return names;
}

// The tree as text: one line per node, indented by depth, templates with their values.
QString Dump(const FavoriteNode& node, int depth = 0)
{
    // Each line carries the node name and, for templates, the condition's own name and all its
    // values, so equal dumps mean equal trees.
    QString text = QString(depth * 2, QLatin1Char(' ')) + node.name;
    if (const Condition* c = node.condition.get())
        text += QStringLiteral(" [%1|%2 %3 %4 %5 %6 %7 %8 %9 %10]")
                    .arg(c->name)
                    .arg(c->interval)
                    .arg(c->calcMethod)
                    .arg(c->base)
                    .arg(c->resultTime)
                    .arg(c->invalidMode)
                    .arg(c->correctOffset)
                    .arg(c->shiftBack)
                    .arg(c->showInDataList)
                    .arg(c->deleteSource);
    text += QLatin1Char('\n');
    for (const auto& child : node.children) {
        // Parent links are checked during the walk, so children built with a wrong parent fail
        // even when the text matches.
        EXPECT_EQ(child->parent, &node);
        text += Dump(*child, depth + 1);
    }
    return text;
}

TEST(TemplateFile, EmptyTreeIsEightBytes)
{
    // An empty root writes version 0, an empty name and a child count of 0: 2 + 2 + 4 = 8 zero
    // bytes.
    FavoriteNode root;
    EXPECT_EQ(WriteBytes(root), std::string(8, '\0'));

    // Reading replaces what the node held, so the old child must be gone.
    FavoriteNode read;
    read.AddChild(MakeFolderNode(QStringLiteral("old")));
    ReadBytes(std::string(8, '\0'), read);
    EXPECT_TRUE(read.children.empty());
    EXPECT_TRUE(read.name.isEmpty());
    EXPECT_FALSE(read.IsTemplate());
}

TEST(TemplateFile, FolderHoldingATemplateByteForByte)
{
    FavoriteNode root;
    auto folder = MakeFolderNode(QStringLiteral("温度"));
    folder->AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("T"), 3600000, 4)));
    root.AddChild(folder);

    ByteBuilder expected;
    // Version 0, the root's empty name and one child.
    expected.I16(0).U16(0).I32(1);
    // The name length counts bytes, so two UTF-16 units give 4. The folder's one child follows.
    expected.U16(4).U16(0x6E29).U16(0x5EA6).I32(1);
    // The template: a 2-byte name, -1 marking a template, then the 64-bit interval and
    // MakeCondition's values 4 to 11.
    expected.U16(2).U16('T').I32(-1).I64(3600000);
    for (int v = 4; v < 12; ++v)
        expected.I32(v);
    EXPECT_EQ(WriteBytes(root), expected.Bytes());
}

TEST(TemplateFile, RoundTripOfNestedFoldersAndSamples)
{
    // Covers a kept root name, an empty folder name, a name with a surrogate pair, an empty
    // folder, the samples and an interval needing more than 32 bits.
    FavoriteNode root;
    root.name = QStringLiteral("root name kept");
    auto outer = MakeFolderNode(QStringLiteral("外側"));
    auto inner = MakeFolderNode(QString());
    inner->AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("deep 𝄞"), 86400000, 11)));
    inner->AddChild(MakeFolderNode(QStringLiteral("empty")));
    outer->AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("first"), 2, -3)));
    outer->AddChild(inner);
    root.AddChild(outer);
    root.AddChild(AddSampleTemplates());
    root.AddChild(MakeTemplateNode(MakeCondition(QString(), std::int64_t(1) << 40, 21)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ThinData.favorite"));
    TemplateFile::Write(path, root);
    FavoriteNode read;
    TemplateFile::Read(path, read);
    EXPECT_EQ(Dump(read), Dump(root));
    EXPECT_EQ(read.children.at(1)->children.size(), 19u);
    // Writing through a path must leave only the target file behind, with no temporary copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ThinData.favorite")});
}

TEST(TemplateFile, EveryCutReportsItsFieldAndKeepsTheWholeTopLevelNodes)
{
    FieldFile file;
    // The root holds four top-level nodes: templates a and bb, folder F, and template e. F holds
    // template c and folder G, which holds template d.
    file.Version(0).Folder(QString(), 4);
    file.Template(MakeCondition(QStringLiteral("a"), 1000, 1));
    // aEnd, bEnd and fEnd mark where each complete top-level node ends. F ends only after its
    // whole subtree.
    const std::size_t aEnd = file.bytes.Size();
    file.Template(MakeCondition(QStringLiteral("bb"), 2000, 2));
    const std::size_t bEnd = file.bytes.Size();
    file.Folder(QStringLiteral("F"), 2).Template(MakeCondition(QStringLiteral("c"), 5, 3));
    file.Folder(QStringLiteral("G"), 1).Template(MakeCondition(QStringLiteral("d"), 10, 4));
    const std::size_t fEnd = file.bytes.Size();
    file.Template(MakeCondition(QStringLiteral("e"), 20, 5));

    const std::string full = file.bytes.Bytes();
    std::set<int> codesSeen;
    // Every proper prefix is tried, from empty to one byte short, so e is never complete.
    for (std::size_t size = 0; size < full.size(); ++size) {
        SCOPED_TRACE(size);
        FavoriteNode root;
        try {
            ReadBytes(full.substr(0, size), root);
            ADD_FAILURE() << "a cut file was read";
        } catch (const VnGraphResult& e) {
            // Reads fail with category 22 and the code of the field the cut falls in.
            EXPECT_EQ(e.category, 22);
            EXPECT_EQ(e.code, file.FieldAt(size).readCode);
            codesSeen.insert(e.code);
        }
        std::vector<QString> kept;
        // Only top-level nodes read in full are kept. A partly read F is dropped along with its
        // already complete child c.
        if (size >= aEnd)
            kept.push_back(QStringLiteral("a"));
        if (size >= bEnd)
            kept.push_back(QStringLiteral("bb"));
        if (size >= fEnd)
            kept.push_back(QStringLiteral("F"));
        EXPECT_EQ(ChildNames(root), kept);
    }
    // Every read code must occur at least once: 111 for the version and 160 to 170 for the node
    // fields.
    std::set<int> allCodes{111};
    for (int code = 160; code <= 170; ++code)
        allCodes.insert(code);
    EXPECT_EQ(codesSeen, allCodes);

    FavoriteNode whole;
    // Bytes after the tree are ignored.
    ReadBytes(full + "trailing bytes are not read", whole);
    EXPECT_EQ(ChildNames(whole), (std::vector<QString>{"a", "bb", "F", "e"}));
}

TEST(TemplateFile, EveryFailingWriteReportsItsField)
{
    FavoriteNode root;
    auto folder = MakeFolderNode(QStringLiteral("F"));
    folder->AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("t"), 60000, 7)));
    root.AddChild(folder);

    FieldFile file;
    // The expected file has the root and F each as a one-child folder, followed by template t.
    file.Version(0).Folder(QString(), 1).Folder(QStringLiteral("F"), 1).Template(*folder->children[0]->condition);
    ASSERT_EQ(WriteBytes(root), file.bytes.Bytes());

    std::set<int> codesSeen;
    // Each limit is expected to fail the write inside the field FieldAt(limit) names. Limit 0
    // fails the version with 101, and limit 2 fails the root's name with 140.
    for (std::size_t limit = 0; limit < file.bytes.Size(); ++limit) {
        SCOPED_TRACE(limit);
        DeviceFileTestSupport::LimitedBuf buffer(limit);
        std::ostream os(&buffer);
        try {
            TemplateFile::Write(os, root);
            ADD_FAILURE() << "the write did not fail";
        } catch (const VnGraphResult& e) {
            // Writes fail with category 21.
            EXPECT_EQ(e.category, 21);
            EXPECT_EQ(e.code, file.FieldAt(limit).writeCode);
            codesSeen.insert(e.code);
        }
    }
    EXPECT_EQ(codesSeen, (std::set<int>{101, 120, 121, 123, 124, 125, 126, 127, 128, 129, 130, 131, 140, 141}));
}

TEST(TemplateFile, BadVersionAndOddKinds)
{
    FavoriteNode root;
    root.AddChild(MakeFolderNode(QStringLiteral("kept")));
    // Version 1 is refused with category 24, code 112.
    FieldFile version1;
    version1.Version(1).Folder(QString(), 0);
    try {
        ReadBytes(version1.bytes.Bytes(), root);
        ADD_FAILURE();
    } catch (const VnGraphResult& e) {
        EXPECT_EQ(e.category, 24);
        EXPECT_EQ(e.code, 112);
    }

    FieldFile kinds;
    // Folder counts of 0 and -5 both read as empty folders, not templates, and the earlier child
    // 'kept' is replaced.
    kinds.Version(0).Folder(QString(), 2).Folder(QStringLiteral("zero"), 0).Folder(QStringLiteral("minus five"), -5);
    ReadBytes(kinds.bytes.Bytes(), root);
    ASSERT_EQ(ChildNames(root), (std::vector<QString>{"zero", "minus five"}));
    for (const auto& child : root.children) {
        EXPECT_FALSE(child->IsTemplate());
        EXPECT_TRUE(child->children.empty());
    }
}

TEST(TemplateFile, NamesBeyondTheSixteenBitLengthAreRefused)
{
    // Each character is one UTF-16 unit, so MaxNameLength of them is the longest name expected to
    // pass. One more must fail the write in the name field: 120 for a template, 140 for a folder.
    const QString longest(MaxNameLength, QChar(u'名'));
    const QString tooLong = longest + QLatin1Char('x');
    for (const bool asTemplate : {true, false}) {
        SCOPED_TRACE(asTemplate);
        const auto make = [&](const QString& name) {
            return asTemplate ? MakeTemplateNode(MakeCondition(name, 1000, 0)) : MakeFolderNode(name);
        };
        FavoriteNode root;
        root.AddChild(make(longest));
        FavoriteNode read;
        ReadBytes(WriteBytes(root), read);
        EXPECT_EQ(read.children.at(0)->name, longest);

        // The long name is added after the one that fits, so the failure comes partway through the
        // write.
        root.AddChild(make(tooLong));
        try {
            WriteBytes(root);
            ADD_FAILURE();
        } catch (const VnGraphResult& e) {
            EXPECT_EQ(e.category, 21);
            EXPECT_EQ(e.code, asTemplate ? 120 : 140);
        }
    }
}

TEST(TemplateFile, FoldersDeeperThanTheLimitAreRefused)
{
    // Builds a chain of nested folders named 1, 2 and so on. At MaxFolderDepth the file reads back
    // whole. One level deeper the write still succeeds, but the read fails with 22/161 and keeps
    // nothing, since the only top-level node is incomplete.
    for (const int depth : {TemplateFile::MaxFolderDepth, TemplateFile::MaxFolderDepth + 1}) {
        SCOPED_TRACE(depth);
        FavoriteNode root;
        FavoriteNode* last = &root;
        for (int level = 1; level <= depth; ++level) {
            auto folder = MakeFolderNode(QString::number(level));
            FavoriteNode* next = folder.get();
            last->AddChild(folder);
            last = next;
        }
        const std::string bytes = WriteBytes(root);
        FavoriteNode read;
        if (depth == TemplateFile::MaxFolderDepth) {
            ReadBytes(bytes, read);
            EXPECT_EQ(Dump(read), Dump(root));
            continue;
        }
        try {
            ReadBytes(bytes, read);
            ADD_FAILURE();
        } catch (const VnGraphResult& e) {
            EXPECT_EQ(e.category, 22);
            EXPECT_EQ(e.code, 161);
        }
        EXPECT_TRUE(read.children.empty());
    }
}

TEST(TemplateFile, BrokenFilesMoveAsideWithoutReplacingAnything)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ThinData.favorite"));
    const auto put = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto content = [](const QString& p) {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    put("first");
    // The broken file gets the given number as a suffix, and a name already taken gets '-1'
    // appended. Negative numbers are used as they stand, and with no file at the path the result
    // is empty.
    EXPECT_EQ(TemplateFile::RenameBrokenFile(path, 1700000000), path + QStringLiteral(".1700000000"));
    put("second");
    EXPECT_EQ(TemplateFile::RenameBrokenFile(path, 1700000000), path + QStringLiteral(".1700000000-1"));
    put("third");
    EXPECT_EQ(TemplateFile::RenameBrokenFile(path, -5), path + QStringLiteral(".-5"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(content(path + QStringLiteral(".1700000000")), "first");
    EXPECT_EQ(content(path + QStringLiteral(".1700000000-1")), "second");
    EXPECT_EQ(content(path + QStringLiteral(".-5")), "third");
    EXPECT_TRUE(TemplateFile::RenameBrokenFile(path, 1).isEmpty());
}

// The tree's loading and saving of the file at the host's path.
class TemplateFileOnDisk : public ::testing::Test {
protected:
    // Loads the resource module and points the tree at FakeCallbacks whose file path lies in the
    // temporary folder.
    void SetUp() override
    {
        LoadResModule();
        callbacks.path = dir.filePath(QStringLiteral("ThinData.favorite"));
        tree.SetCallbacks(&callbacks);
    }

    void Put(const std::string& bytes)
    {
        QFile file(callbacks.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }

    QByteArray FileBytes() const
    {
        QFile file(callbacks.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FakeCallbacks callbacks;
    FavoriteTc tree;
};

TEST_F(TemplateFileOnDisk, NoFileGivesTheSamplesAndWritesNothing)
{
    // With no file the tree falls back to the 19 sample templates in one folder. Loading alone
    // must not create a file, set the modified flag or report a failure.
    tree.LoadFile();
    ASSERT_EQ(tree.Root().children.size(), 1u);
    const FavoriteNode& samples = *tree.Root().children[0];
    EXPECT_EQ(samples.name, QStringLiteral("テンプレート"));
    ASSERT_EQ(samples.children.size(), 19u);
    EXPECT_EQ(samples.children[0]->name, QStringLiteral("記録間隔を１時間に変更 (温度)"));
    EXPECT_EQ(samples.children[11]->name, QStringLiteral("１日毎の最大値 (照度)"));
    EXPECT_EQ(samples.children[18]->name, QStringLiteral("１時間毎の最大値 (パルス)"));
    // Sample 12 pins a full condition: a daily interval followed by the eight values in file
    // order.
    const Condition& pulse = *samples.children[12]->condition;
    EXPECT_EQ(pulse.name, QStringLiteral("１日毎の最大値 (パルス)"));
    EXPECT_EQ((std::vector<std::int64_t>{pulse.interval, pulse.calcMethod, pulse.base, pulse.resultTime,
                                         pulse.invalidMode, pulse.correctOffset, pulse.shiftBack,
                                         pulse.showInDataList, pulse.deleteSource}),
              (std::vector<std::int64_t>{86400000, 2, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_FALSE(tree.IsModified());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(callbacks.failures.empty());
}

TEST_F(TemplateFileOnDisk, VersionOneIsReportedAndMovedAside)
{
    FieldFile file;
    // A version-1 file holding one folder.
    file.Version(1).Folder(QString(), 1).Folder(QStringLiteral("lost"), 0);
    Put(file.bytes.Bytes());
    tree.LoadFile();

    EXPECT_TRUE(tree.Root().children.empty());
    ASSERT_EQ(callbacks.failures.size(), 1u);
    EXPECT_EQ(callbacks.failures[0].caption, QStringLiteral("データ抽出"));
    // The message holds the read-failure text with the code in parentheses, then the path on its
    // own line.
    EXPECT_EQ(callbacks.failures[0].text,
              QStringLiteral("テンプレートの設定ファイルを読み込めませんでした。 (112)\n") + callbacks.path);
    EXPECT_EQ(callbacks.failures[0].owner, &tree);
    // The file is moved aside under a numeric suffix with its bytes unchanged, and the tree stays
    // empty and unmodified.
    EXPECT_FALSE(QFile::exists(callbacks.path));
    const QStringList moved = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ThinData\\.favorite\\.[0-9]+$")).match(moved[0]).hasMatch())
        << moved[0].toStdString();
    QFile kept(dir.filePath(moved[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), file.bytes.Bytes());
    EXPECT_FALSE(tree.IsModified());
}

TEST_F(TemplateFileOnDisk, ACutFileKeepsWhatWasWhole)
{
    FieldFile file;
    file.Version(0).Folder(QString(), 3);
    file.Template(MakeCondition(QStringLiteral("a"), 1000, 0));
    file.Template(MakeCondition(QStringLiteral("b"), 1000, 0));
    file.Template(MakeCondition(QStringLiteral("c"), 1000, 0));
    // Dropping the last 6 bytes removes c's final 32-bit value and 2 bytes of the one before, so
    // the cut lands in code 169. a and b were complete and are kept.
    Put(file.bytes.Head(file.bytes.Size() - 6));
    tree.LoadFile();
    EXPECT_EQ(ChildNames(tree.Root()), (std::vector<QString>{"a", "b"}));
    ASSERT_EQ(callbacks.failures.size(), 1u);
    EXPECT_TRUE(callbacks.failures[0].text.contains(QStringLiteral("(169)")));
}

TEST_F(TemplateFileOnDisk, AFailedSaveKeepsThePreviousFileAndTheModifiedFlag)
{
    FieldFile previous;
    previous.Version(0).Folder(QString(), 1).Template(MakeCondition(QStringLiteral("old"), 1000, 0));
    Put(previous.bytes.Bytes());
    tree.LoadFile();
    tree.FillTree();
    tree.AddTemplate(nullptr, MakeCondition(QStringLiteral("new"), 2000, 0));
    ASSERT_TRUE(tree.IsModified());
    {
        // The save runs while FileSizeLimit(4) is in force and is expected to fail with code 100.
        FileSizeLimit full(4);
        tree.SaveFile();
    }
    ASSERT_EQ(callbacks.failures.size(), 1u);
    EXPECT_EQ(callbacks.failures[0].caption, QStringLiteral("データ抽出"));
    EXPECT_EQ(callbacks.failures[0].text,
              QStringLiteral("テンプレートの設定ファイルを更新できませんでした。 (100)\n") + callbacks.path);
    EXPECT_EQ(callbacks.failures[0].owner, &tree);
    // The old file must be untouched and no partial or temporary file may remain, hidden or not.
    // The tree stays modified, so a later save tries again.
    EXPECT_EQ(FileBytes().toStdString(), previous.bytes.Bytes());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ThinData.favorite")});
    EXPECT_TRUE(tree.IsModified());

    // Without the limit the same save succeeds, clears the flag and writes both templates.
    tree.SaveFile();
    EXPECT_FALSE(tree.IsModified());
    FavoriteNode read;
    TemplateFile::Read(callbacks.path, read);
    EXPECT_EQ(ChildNames(read), (std::vector<QString>{"old", "new"}));
}

TEST_F(TemplateFileOnDisk, AFolderThatCannotTakeTheFileIsReported)
{
    // Saving into a folder that does not exist reports 100.
    callbacks.path = dir.filePath(QStringLiteral("missing/ThinData.favorite"));
    tree.SaveFile();
    ASSERT_EQ(callbacks.failures.size(), 1u);
    EXPECT_TRUE(callbacks.failures[0].text.contains(QStringLiteral("(100)")));

    // A folder standing at the path cannot be read as the file and is moved aside like one.
    callbacks.path = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(callbacks.path));
    // Loading a directory reports 110 and renames it like a broken file, so the path is gone and
    // exactly one directory remains.
    tree.LoadFile();
    ASSERT_EQ(callbacks.failures.size(), 2u);
    EXPECT_TRUE(callbacks.failures[1].text.contains(QStringLiteral("(110)")));
    EXPECT_FALSE(QFileInfo::exists(callbacks.path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

}  // namespace
