/*
 * Drives the file forms VnCryptFunc_EnCode and VnCryptFunc_DeCode against a fresh temporary folder
 * for each test. The fixture creates the folder with mkdtemp, builds paths inside it and removes
 * it afterwards. Its Names helper lets each test check that no stray file was left behind. The
 * tests pin the coded size, in-place encoding, the result codes -1 to -5, and which failures still
 * write output. A last-write time far from the stamp gives -5 with the output written, while key
 * and damage failures write nothing.
 */
#include "VnCryptFunc.h"

#include "libs/codec/CodecFile.h"
#include "libs/codec/CodecTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using codecTest::RandomBytes;

// A coded file is the input length plus this, so 63 bytes code to 113.
constexpr std::size_t kOverhead = 50;

class CodecFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in the string's own writable buffer. A null return
        // stops the test before m_dir is set.
        std::string pattern = (fs::temp_directory_path() / "codec-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // Removes the folder with everything the test left in it, so each test starts from an empty
    // one.
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    static void WriteFile(const std::string& path, const Bytes& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names in the folder: a failed call must leave no temporary file behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void SetLastWriteTime(const std::string& path, std::chrono::seconds fromNow)
    {
        // Sets both the access time and the modification time (the two timespec entries) to now
        // plus fromNow, in whole seconds. fromNow may be negative.
        const auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + fromNow);
        const struct timespec times[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    fs::path m_dir;
};

TEST_F(CodecFile, RoundTrips)
{
    // Each size seeds its own reproducible bytes. Size 0 checks that an empty file still codes to
    // 50 bytes.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{1000},
                                   std::size_t{200000}}) {
        SCOPED_TRACE(size);
        const Bytes data = RandomBytes(size, static_cast<std::uint32_t>(size));
        WriteFile(Path("plain"), data);
        ASSERT_EQ(VnCryptFunc_EnCode(Path("plain").c_str(), Path("coded").c_str(), "alpha", "beta"), 0);
        EXPECT_EQ(fs::file_size(Path("coded")), size + kOverhead);
        ASSERT_EQ(VnCryptFunc_DeCode(Path("coded").c_str(), Path("decoded").c_str(), "alpha", "beta"), 0);
        EXPECT_EQ(ReadFile(Path("decoded")), data);
        // Only the three named files may remain, so any temporary file the calls used must be
        // gone.
        EXPECT_EQ(Names(), (std::vector<std::string>{"coded", "decoded", "plain"}));
    }
}

TEST_F(CodecFile, ReplacesAnExistingOutputAndEncodesInPlace)
{
    const Bytes data = RandomBytes(300);
    WriteFile(Path("file"), data);
    WriteFile(Path("decoded"), RandomBytes(5000, 9));
    // Input and output are the same path, so the coded result must replace the plain file. The
    // decoded target already holds 5000 unrelated bytes, and the 300 decoded ones must fully
    // replace them.
    ASSERT_EQ(VnCryptFunc_EnCode(Path("file").c_str(), Path("file").c_str(), "alpha", "beta"), 0);
    ASSERT_EQ(VnCryptFunc_DeCode(Path("file").c_str(), Path("decoded").c_str(), "alpha", "beta"), 0);
    EXPECT_EQ(ReadFile(Path("decoded")), data);
}

TEST_F(CodecFile, MissingInputGivesMinusOne)
{
    EXPECT_EQ(VnCryptFunc_EnCode(Path("missing").c_str(), Path("out").c_str(), "alpha", "beta"), -1);
    EXPECT_EQ(VnCryptFunc_DeCode(Path("missing").c_str(), Path("out").c_str(), "alpha", "beta"), -1);
    // A folder given as input is treated like a missing file.
    EXPECT_EQ(VnCryptFunc_EnCode(m_dir.c_str(), Path("out").c_str(), "alpha", "beta"), -1);
    EXPECT_TRUE(Names().empty());
}

TEST_F(CodecFile, OutputThatCannotBeWrittenGivesMinusTwo)
{
    WriteFile(Path("plain"), RandomBytes(100));
    ASSERT_EQ(VnCryptFunc_EnCode(Path("plain").c_str(), Path("coded").c_str(), "alpha", "beta"), 0);
    fs::create_directory(Path("folder"));
    // A path in a missing folder, an existing folder and an empty path each give -2 in both
    // directions.
    for (const std::string& out : {Path("no-such-folder/out"), Path("folder"), std::string()}) {
        SCOPED_TRACE(out);
        EXPECT_EQ(VnCryptFunc_EnCode(Path("plain").c_str(), out.c_str(), "alpha", "beta"), -2);
        EXPECT_EQ(VnCryptFunc_DeCode(Path("coded").c_str(), out.c_str(), "alpha", "beta"), -2);
    }
    // Nothing may be created inside the folder that was passed as the output.
    EXPECT_TRUE(fs::is_empty(Path("folder")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"coded", "folder", "plain"}));
}

TEST_F(CodecFile, StampFarFromTheLastWriteTimeGivesMinusFiveAfterWriting)
{
    const Bytes data = RandomBytes(77);
    WriteFile(Path("plain"), data);
    const auto tolerance = std::chrono::seconds(vnCrypt::kStampToleranceSeconds);
    // Shifts within half the tolerance in either direction decode with 0. One hour past the
    // tolerance in either direction, or 400 days back, gives -5.
    const struct {
        std::chrono::seconds shift;
        int expected;
    } cases[] = {
        {-tolerance / 2, 0},
        {tolerance / 2, 0},
        {-tolerance - std::chrono::hours(1), -5},
        {tolerance + std::chrono::hours(1), -5},
        {-std::chrono::hours(24 * 400), -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift.count());
        // Removing the previous pass's output makes the comparison below prove that every pass
        // wrote the decoded data, including the passes that give -5.
        fs::remove(Path("decoded"));
        ASSERT_EQ(VnCryptFunc_EnCode(Path("plain").c_str(), Path("coded").c_str(), "alpha", "beta"), 0);
        // The time is moved after encoding, so the file's last write time no longer lies near its
        // stamp.
        SetLastWriteTime(Path("coded"), c.shift);
        EXPECT_EQ(VnCryptFunc_DeCode(Path("coded").c_str(), Path("decoded").c_str(), "alpha", "beta"), c.expected);
        EXPECT_EQ(ReadFile(Path("decoded")), data);
    }
}

TEST_F(CodecFile, FailedChecksWriteNoOutput)
{
    WriteFile(Path("plain"), RandomBytes(64));
    ASSERT_EQ(VnCryptFunc_EnCode(Path("plain").c_str(), Path("coded").c_str(), "alpha", "beta"), 0);
    Bytes damaged = ReadFile(Path("coded"));
    // One flipped bit must be reported as damage (-4), not as a key mismatch.
    damaged[10] ^= 0x01;
    WriteFile(Path("damaged"), damaged);
    const Bytes coded = ReadFile(Path("coded"));
    // 49 bytes is one short of the 50-byte overhead, so not even an empty payload fits.
    WriteFile(Path("short"), Bytes(coded.begin(), coded.begin() + 49));
    WriteFile(Path("empty"), Bytes());
    const Bytes previous = RandomBytes(10, 3);
    WriteFile(Path("previous"), previous);

    const struct {
        const char* input;
        const char* first;
        int expected;
    } cases[] = {
        {"coded", "alphb", -3},
        {"damaged", "alpha", -4},
        {"short", "alpha", -4},
        {"empty", "alpha", -4},
    };
    // For each failure, an absent output must stay absent, and an existing output must keep its
    // earlier bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(VnCryptFunc_DeCode(Path(c.input).c_str(), Path("out").c_str(), c.first, "beta"), c.expected);
        EXPECT_FALSE(fs::exists(Path("out")));
        EXPECT_EQ(VnCryptFunc_DeCode(Path(c.input).c_str(), Path("previous").c_str(), c.first, "beta"), c.expected);
        EXPECT_EQ(ReadFile(Path("previous")), previous);
    }
    // No temporary file remains after any of the failed calls.
    EXPECT_EQ(Names(), (std::vector<std::string>{"coded", "damaged", "empty", "plain", "previous", "short"}));
}

}  // namespace
