/*
 * Checks WriteStateFile and ReadStateFile on real files in a temporary folder. A written file
 * starts with a four-byte little-endian time word holding the current seconds since the epoch. A
 * compressed member follows, and its first bytes must not be the gzip magic. The tests pin the
 * result codes for missing, empty, short and undecodable files, show that a plain gzip member
 * reads only after a zero time word, and show that a failed write leaves the old file unchanged.
 */
#include "AdvOpenTestSupport.h"
#include "support/FileSizeLimit.h"

#include "core/io/ZStream.h"
#include "libs/advancedopen/window/StateFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstring>
#include <sstream>

namespace {

using namespace vnadvopen;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a missing file compares unequal to
    // any stored content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<char> Payload(const char* text)
{
    return std::vector<char>(text, text + std::strlen(text));
}

TEST(StateFile, WhatIsWrittenReadsBackAndHidesTheGzipMagic)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.hub"));
    const std::vector<char> payload = Payload("<?xml version=\"1.0\" encoding=\"UTF-8\"?><hub><server addr=\"x\"/></hub>");
    ASSERT_EQ(WriteStateFile(payload, path), 0);

    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 8);
    std::uint32_t t = 0;
    // Assembles the time word little-endian: the bytes 10 20 30 40 (hex) give 0x40302010.
    for (int i = 0; i < 4; ++i)
        t |= std::uint32_t(std::uint8_t(bytes[i])) << (8 * i);
    // Allows five seconds between the write and this check, so a slow run still passes.
    EXPECT_NEAR(double(t), double(std::uint32_t(QDateTime::currentSecsSinceEpoch())), 5.0);
    EXPECT_NE(bytes.mid(4, 3), QByteArray("\x1f\x8b\x08", 3));
    // The member starts at byte 4, so this is offset 9 of its header, which is expected to hold
    // 11.
    EXPECT_EQ(std::uint8_t(bytes[4 + 9]), 11) << "operating-system byte";

    std::vector<char> read;
    ASSERT_EQ(ReadStateFile(read, path), 0);
    EXPECT_EQ(read, payload);
}

TEST(StateFile, APlainGzipMemberReadsOnlyWithTimeWordZero)
{
    QTemporaryDir dir;
    std::ostringstream compressed;
    {
        ozstream zip(compressed);
        zip << "payload";
    }
    const QByteArray member = QByteArray::fromStdString(compressed.str());
    const QString path = dir.filePath(QStringLiteral("plain"));
    std::vector<char> read;

    // A plain gzip member behind a nonzero time word (5) is refused with -3. The same member
    // behind four zero bytes reads back.
    ASSERT_TRUE(aotest::WriteBytes(path, QByteArray("\x05\x00\x00\x00", 4) + member));
    EXPECT_EQ(ReadStateFile(read, path), -3);
    ASSERT_TRUE(aotest::WriteBytes(path, QByteArray(4, '\0') + member));
    ASSERT_EQ(ReadStateFile(read, path), 0);
    EXPECT_EQ(read, Payload("payload"));
}

TEST(StateFile, FailuresKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.skylkr"));
    ASSERT_EQ(WriteStateFile(Payload("old state"), path), 0);
    const QByteArray old = ReadAll(path);

    // An empty payload is refused, and the old file is left as it was.
    EXPECT_EQ(WriteStateFile({}, path), StateFileEmptyPayload);
    EXPECT_EQ(ReadAll(path), old);
    {
        const FileSizeLimit limit(16);
        // While the FileSizeLimit of 16 is in scope, the 100000-byte write is expected to fail and
        // the old content must survive.
        EXPECT_EQ(WriteStateFile(std::vector<char>(100000, 'x'), path), StateFileWriteFailed);
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(WriteStateFile(Payload("x"), dir.filePath(QStringLiteral("missing/folder/file"))), StateFileCannotOpen);

    std::vector<char> read;
    ASSERT_EQ(ReadStateFile(read, path), 0);
    EXPECT_EQ(read, Payload("old state"));
}

TEST(StateFile, ReadingShortEmptyOrMissingFiles)
{
    QTemporaryDir dir;
    // The vector starts non-empty so the loop below can see that each -3 read leaves it empty.
    std::vector<char> read = Payload("kept");
    EXPECT_EQ(ReadStateFile(read, dir.filePath(QStringLiteral("missing"))), -1);
    const QString path = dir.filePath(QStringLiteral("state"));
    ASSERT_TRUE(aotest::WriteBytes(path, QByteArray()));
    EXPECT_EQ(ReadStateFile(read, path), -2);
    // Files of 1 to 7 bytes all give -3. So do 64 bytes of 0x01, which are long enough but are not
    // a member.
    for (int size = 1; size <= 7; ++size) {
        ASSERT_TRUE(aotest::WriteBytes(path, QByteArray(size, '\x1f')));
        EXPECT_EQ(ReadStateFile(read, path), -3) << size;
        EXPECT_TRUE(read.empty());
    }
    ASSERT_TRUE(aotest::WriteBytes(path, QByteArray(64, '\x01')));
    EXPECT_EQ(ReadStateFile(read, path), -3);
}

TEST(StateFile, ADamagedMemberGivesWhatWasExpandedBeforeTheDamage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state"));
    std::vector<char> payload;
    for (int i = 0; i < 20000; ++i)
        payload.push_back(char('a' + (i * 7919) % 26));
    ASSERT_EQ(WriteStateFile(payload, path), 0);
    QByteArray bytes = ReadAll(path);
    bytes.truncate(bytes.size() / 2);
    ASSERT_TRUE(aotest::WriteBytes(path, bytes));
    std::vector<char> read;
    // A member cut in half still reads with 0, giving a non-empty strict prefix of the payload.
    ASSERT_EQ(ReadStateFile(read, path), 0);
    ASSERT_GT(read.size(), 0u);
    ASSERT_LT(read.size(), payload.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), payload.begin()));
}

}  // namespace
