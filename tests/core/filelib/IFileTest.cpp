/*
 * Tests IFile's file and stream entry points through BytesFile, a minimal IFile whose stream form
 * is a u32 count followed by that many bytes, and whose save can be made to fail in chosen ways.
 * Each TEST_F gets a fresh temporary directory from the fixture. Each checks the Result code,
 * position and source through ExpectResult, and often the directory listing too. Together they
 * show that a save either replaces the target whole or leaves it byte for byte as before, with no
 * temporary file left behind. The expected codes are 0 for success, 50 for a path that cannot be
 * opened, 51 for a failed save, 52 for a failed load and 53 for something that is not a regular
 * file.
 */
#include "core/filelib/IFile.h"
#include "DeviceFileTestSupport.h"
#include "core/filelib/Stuff.h"
#include "support/FileSizeLimit.h"
#include "support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using VnGraphFileLib::Result;
using DeviceFileTestSupport::ExpectResult;
namespace Stuff = VnGraphFileLib::Stuff;

namespace {

// A file whose stream form is a u32 byte count and the bytes. Its save can be made to fail after
// writing more bytes than one buffer holds, so the failure happens with bytes already on disk.
class BytesFile final : public VnGraphFileLib::IFile
{
public:
    // ThrowsOther escapes SaveFile as the original exception. LeavesStreamBad throws nothing, yet
    // the tests expect code 51 with position 0 and an empty source.
    enum class Failure { None, ThrowsResult, ThrowsOther, LeavesStreamBad };

    explicit BytesFile(std::vector<std::uint8_t> bytes = {}, Failure failure = Failure::None)
        : bytes(std::move(bytes)), failure_(failure)
    {
    }

    void SaveImpl(std::ostream& os) override
    {
        // The numbers 1, 2, 11 and 12 given to Stuff calls come back as the position of a failing
        // Result; the full-disk test, for instance, expects position 2 from WriteBinary.
        Stuff::WriteValue(os, static_cast<std::uint32_t>(bytes.size()), 1, "BytesFile::SaveImpl");
        Stuff::WriteBinary(os, bytes, 2);
        // The failure comes after every byte is written, so a large vector has already gone
        // through the save buffer when the save fails.
        switch (failure_) {
        case Failure::None:
            break;
        case Failure::ThrowsResult:
            throw Result(51, 77, "BytesFile::SaveImpl");
        case Failure::ThrowsOther:
            throw std::runtime_error("broken");
        case Failure::LeavesStreamBad:
            os.setstate(std::ios::badbit);
            break;
        }
    }

    void LoadImpl(std::istream& is) override
    {
        std::uint32_t count = 0;
        // A stream shorter than 4 bytes fails here with position 11. A count larger than the bytes
        // that remain fails in ReadBinary with position 12.
        Stuff::ReadValue(is, count, 11, "BytesFile::LoadImpl");
        Stuff::ReadBinary("BytesFile::LoadImpl", is, count, bytes, 12);
    }

    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> GetChannels() override { return {}; }

    std::vector<std::uint8_t> bytes;

private:
    Failure failure_;
};

// Byte i is seed + 13*i modulo 256, so seed 1 gives 1, 14, 27 and wraps at i = 20 to 5. Different
// seeds give different contents, so old file contents cannot pass for new ones.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    return bytes;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, which never equals the non-empty
    // contents the tests compare against.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class IFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QStringList Entries() const
    {
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // still make the listing comparisons fail.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir;
};

TEST_F(IFileTest, SaveFileThenLoadFileRoundTripWithAWideName)
{
    const QString path = dir.filePath(u"データ ファイル.kmf"_s);
    BytesFile saved(Pattern(200'000, 1));
    ExpectResult(saved.SaveFile(path), 0, 0, "");

    BytesFile loaded;
    ExpectResult(loaded.LoadFile(path), 0, 0, "");
    EXPECT_EQ(loaded.bytes, saved.bytes);

    BytesFile replacement(Pattern(10, 2));
    ExpectResult(replacement.SaveFile(path), 0, 0, "");
    ExpectResult(loaded.LoadFile(path), 0, 0, "");
    EXPECT_EQ(loaded.bytes, replacement.bytes);
    // Only the target is listed, so replacing an existing file left nothing beside it.
    EXPECT_EQ(Entries(), QStringList{u"データ ファイル.kmf"_s});
}

TEST_F(IFileTest, FailedSaveLeavesThePreviousFileAndNoTemporaryFile)
{
    const QString path = dir.filePath(u"doc.kmf"_s);
    ASSERT_EQ(BytesFile(Pattern(1000, 3)).SaveFile(path).code, 0);
    const QByteArray before = ReadAll(path);

    // More bytes than the save buffer holds, so part of the new file is on disk when it fails.
    const std::vector<std::uint8_t> big = Pattern(300'000, 4);

    ExpectResult(BytesFile(big, BytesFile::Failure::ThrowsResult).SaveFile(path), 51, 77,
                 "BytesFile::SaveImpl");
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Entries(), QStringList{u"doc.kmf"_s});

    // A bad stream after writing, with no exception, is still reported as code 51 and keeps the
    // old file.
    ExpectResult(BytesFile(big, BytesFile::Failure::LeavesStreamBad).SaveFile(path), 51, 0, "");
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Entries(), QStringList{u"doc.kmf"_s});

    // The exception passes through SaveFile, yet the checks below show the old file is still in
    // place and no temporary file is left.
    EXPECT_THROW(BytesFile(big, BytesFile::Failure::ThrowsOther).SaveFile(path), std::runtime_error);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Entries(), QStringList{u"doc.kmf"_s});
}

TEST_F(IFileTest, AFullDiskFailsTheSaveAndKeepsThePreviousFile)
{
    const QString path = dir.filePath(u"doc.kmf"_s);
    ASSERT_EQ(BytesFile(Pattern(10, 3)).SaveFile(path).code, 0);
    const QByteArray before = ReadAll(path);
    // Small enough to stay in Qt's own write buffer until the file is committed.
    {
        // The limit lasts only for this block, so the reads and listing below run without it.
        FileSizeLimit full(100);
        ExpectResult(BytesFile(Pattern(1000, 4)).SaveFile(path), 51, 0, "");
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Entries(), QStringList{u"doc.kmf"_s});
    // A block larger than the save buffer, written to the file at once.
    {
        FileSizeLimit full(100'000);
        ExpectResult(BytesFile(Pattern(300'000, 4)).SaveFile(path), 51, 2, "VnGraphFileLib::Stuff::WriteBinary");
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Entries(), QStringList{u"doc.kmf"_s});
}

TEST_F(IFileTest, SaveFileWhereTheTargetCannotBeCreatedGives50)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
    // A missing parent folder, an existing folder and an empty path each give 50, and nothing is
    // created in either folder.
    const QString paths[] = {dir.filePath(u"missing/doc.kmf"_s), dir.filePath(u"folder"_s), QString()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ExpectResult(BytesFile(Pattern(10, 5)).SaveFile(path), 50, 0, "");
    }
    EXPECT_EQ(Entries(), QStringList{u"folder"_s});
    EXPECT_TRUE(QDir(dir.filePath(u"folder"_s)).isEmpty());
}

TEST_F(IFileTest, LoadFileThatCannotBeOpenedGives50)
{
    // A missing file, a directory and an empty path each give 50.
    const QString paths[] = {dir.filePath(u"missing.kmf"_s), dir.path(), QString()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        BytesFile file;
        ExpectResult(file.LoadFile(path), 50, 0, "");
    }
}

// A FIFO, a device and links to them are refused as files of no known kind, without an open: a
// FIFO's open would wait for a writer for good. A link to a regular file loads.
TEST_F(IFileTest, LoadFileRefusesWhatIsNoRegularFileWithoutOpeningIt)
{
    const QString fifo = dir.filePath(u"pipe.kmf"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString regular = dir.filePath(u"saved.kmf"_s);
    ExpectResult(BytesFile(Pattern(3, 1)).SaveFile(regular), 0, 0, "");
    // The link to the regular file is the case that must still load, so refusal depends on what
    // the path leads to, not on whether it is a link.
    for (const auto& [link, target] : {std::pair{u"pipe-link.kmf"_s, fifo}, std::pair{u"null.kmf"_s, u"/dev/null"_s},
                                       std::pair{u"saved-link.kmf"_s, regular}})
        ASSERT_TRUE(QFile::link(target, dir.filePath(link)));

    const Watchdog watchdog("a load of a FIFO");
    for (const QString& name : {u"pipe.kmf"_s, u"pipe-link.kmf"_s, u"null.kmf"_s}) {
        SCOPED_TRACE(name.toStdString());
        BytesFile file;
        ExpectResult(file.LoadFile(dir.filePath(name)), 53, 0, "");
    }
    BytesFile linked;
    ExpectResult(linked.LoadFile(dir.filePath(u"saved-link.kmf"_s)), 0, 0, "");
    EXPECT_EQ(linked.bytes, Pattern(3, 1));
}

TEST_F(IFileTest, LoadFileReturnsTheResultThatLoadImplThrows)
{
    const QString path = dir.filePath(u"short.kmf"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The count is 5 in little-endian order but only 3 bytes follow, so ReadValue succeeds and
        // ReadBinary fails, giving 52 at position 12.
        file.write(QByteArray("\x05\x00\x00\x00" "abc", 7));
    }
    BytesFile file;
    ExpectResult(file.LoadFile(path), 52, 12, "BytesFile::LoadImpl");
}

TEST(IFileStreams, SaveAndLoadReturnTheOutcome)
{
    std::ostringstream os;
    ExpectResult(BytesFile({7, 8}).Save(os), 0, 0, "");
    // The count 2 as four little-endian bytes, then the bytes 7 and 8: six bytes in all.
    EXPECT_EQ(os.str(), std::string("\x02\x00\x00\x00\x07\x08", 6));

    std::ostringstream failing;
    ExpectResult(BytesFile({7}, BytesFile::Failure::ThrowsResult).Save(failing), 51, 77,
                 "BytesFile::SaveImpl");

    BytesFile loaded;
    std::istringstream whole(os.str());
    ExpectResult(loaded.Load(whole), 0, 0, "");
    EXPECT_EQ(loaded.bytes, (std::vector<std::uint8_t>{7, 8}));

    // Three bytes cannot hold the 4-byte count, so the load fails at position 11 rather than 12.
    std::istringstream cut(os.str().substr(0, 3));
    ExpectResult(loaded.Load(cut), 52, 11, "BytesFile::LoadImpl");
}

} // namespace
