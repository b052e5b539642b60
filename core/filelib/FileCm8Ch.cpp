/*
 * Reads and writes one channel section of a voltage/pulse logger file. Loading reads the header,
 * then word count x 2 sample bytes, checks the run-length expansion limit and skips the zero
 * padding; saving first checks that the stored bytes still match the word count. The getters
 * derive type, decimals, interval and times from header fields. Raw data and value lists expand
 * run words, and value lists decode every other word through FileCm8ChRawData::DecodeValue.
 */
#include "core/filelib/FileCm8Ch.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/FileCm8ChRawData.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/Markers.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {


namespace {

// Function texts passed in the Result errors these methods throw.
constexpr const char* FileCm8ChLoadWhere = "VnGraphFileLib::FileCm8Ch::LoadImpl";
constexpr const char* FileCm8ChSaveWhere = "VnGraphFileLib::FileCm8Ch::SaveImpl";

// Sections are padded with zero bytes to a multiple of this, counted from the first sample byte.
constexpr std::uint64_t SectionAlignment = 16;

// A run word stands for (word AND RunLengthMask) samples without a value.
constexpr std::uint16_t FirstRunWord = 0xF001;
// For example, 0xF005 & 0x0FFF stands for 5 samples without a value, and 0xF000 and 0xFFF0 are not
// run words.
constexpr std::uint16_t LastRunWord = 0xFFEF;
constexpr std::uint16_t RunLengthMask = 0x0FFF;

bool IsRunWord(std::uint16_t word)
{
    return word >= FirstRunWord && word <= LastRunWord;
}

// For example, 10 sample bytes need 6 padding bytes, and 32 need 0, because the outer % turns 16
// into 0.
std::uint64_t PaddingAfter(std::uint64_t sampleBytes)
{
    return (SectionAlignment - sampleBytes % SectionAlignment) % SectionAlignment;
}

std::shared_ptr<ICh> CreateFileCm8Ch()
{
    return std::make_shared<FileCm8Ch>();
}

// Every kind flag whose channels are FileCm8Ch, entered while the program starts.
struct Registration
{
    // Cm8 uses RegisterChClass, while Cmq and Qbs use RegisterChKind, each with the same factory.
    Registration()
    {
        RegisterChClass(FileKindCm8, &CreateFileCm8Ch);
        RegisterChKind(FileKindCmq, &CreateFileCm8Ch);
        RegisterChKind(FileKindQbs, &CreateFileCm8Ch);
    }
};

const Registration registration;

struct KindInfo
{
    std::uint32_t type;
    int decimals;          // when not scaled
    int decimalsIfScaled;
};

// Kinds not listed here get type 0 with 1 decimal. For example, kind 2 gives type 352 with 0
// decimals, or 3 when scaled.
KindInfo LookUpKind(std::int8_t kind)
{
    switch (kind) {
    case 0:
    case 1:
        return {384, 3, 3};
    case 2:
    case 3:
        return {352, 0, 3};
    case 5:
        return {13, 1, 1};
    case 6:
        return {209, 1, 1};
    case 7:
        return {416, 1, 1};
    case 10:
        return {129, 2, 2};
    case 11:
        return {146, 4, 4};
    case 12:
        return {78, 0, 3};
    case 13:
        return {77, 0, 3};
    case 26:
        return {65, 1, 1};
    case 27:
        return {1002, 1, 1};
    case 28:
        return {1003, 1, 1};
    case 29:
        return {1001, 0, 3};
    case 30:
        return {73, 2, 2};
    case 31:
        return {85, 3, 3};
    case 32:
        return {66, 0, 0};
    default:
        return {0, 1, 1};
    }
}

} // namespace

void FileCm8Ch::SaveImpl(std::ostream& os)
{
    const std::uint64_t sampleBytes = std::uint64_t{header_.GetWordCount()} * 2;
    // The check comes before the header is written, so a mismatch leaves the stream untouched.
    if (samples_.size() != sampleBytes)
        throw Result(56, 2302, FileCm8ChSaveWhere);
    header_.SaveImpl(os);
    if (samples_.empty())
        return;
    Stuff::WriteBinary(os, samples_, 2300);
    const std::array<std::uint8_t, SectionAlignment> zeros{};
    // Writes only the first PaddingAfter bytes of the zero array, for example 6 of them after 10
    // sample bytes.
    Stuff::WriteBinary(os, std::span(zeros).first(PaddingAfter(sampleBytes)), 2301);
}

void FileCm8Ch::LoadImpl(std::istream& is)
{
    // Cleared first so that a failed load never keeps samples from an earlier section.
    samples_.clear();
    header_.LoadImpl(is);
    const std::uint64_t sampleBytes = std::uint64_t{header_.GetWordCount()} * 2;
    if (sampleBytes == 0)
        return;
    Stuff::ReadBinary(FileCm8ChLoadWhere, is, static_cast<std::int64_t>(sampleBytes), samples_, 2310);
    // The limit is checked before the padding is skipped. The cleared store no longer matches the
    // word count, so SaveImpl then throws 2302 and GetValueList returns -2.
    if (IsRunLengthCoded() && CountSamples() > MaxExpandedCount) {
        samples_.clear();
        throw Result(56, 2312, FileCm8ChLoadWhere);
    }
    Stuff::SkipBinary(FileCm8ChLoadWhere, is, static_cast<std::int64_t>(PaddingAfter(sampleBytes)), 2311);
}

QString FileCm8Ch::GetClassName() const
{
    return u"FileCm8Ch"_s;
}

std::shared_ptr<ICh> FileCm8Ch::Clone() const
{
    return std::make_shared<FileCm8Ch>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileCm8Ch::GetRawData() const
{
    auto block = MakeEmptyBlock();
    // Run words are expanded here, so the block holds one word per sample.
    if (IsRunLengthCoded())
        block->GetStore() = ExpandRuns();
    else
        block->AppendBytes(samples_);
    return {block};
}

std::vector<std::shared_ptr<GChRawData>> FileCm8Ch::TakeRawData()
{
    if (IsRunLengthCoded())
        return GetRawData();
    auto block = MakeEmptyBlock();
    // Afterwards samples_ is empty while the header's word count is unchanged, so SaveImpl throws
    // and GetValueList returns -2.
    block->GetStore() = ByteStore(std::exchange(samples_, {}));
    return {block};
}

ByteStore FileCm8Ch::ExpandRuns() const
{
    ByteStore store;
    // Reserves 2 bytes per sample, as GetCount counts them.
    store.reserve(std::size_t{GetCount()} * 2);
    for (std::size_t i = 0; i < GetStoredWords(); ++i) {
        const std::uint16_t word = GetStoredWord(i);
        if (IsRunWord(word)) {
            for (std::uint16_t n = word & RunLengthMask; n > 0; --n) {
                // Each no-value sample is written little-endian: 0x01, then 0xF0.
                store.push_back(FirstRunWord & 0xFF);
                store.push_back(FirstRunWord >> 8);
            }
        } else {
            // Every other word is copied unchanged, byte for byte.
            store.push_back(samples_[2 * i]);
            store.push_back(samples_[2 * i + 1]);
        }
    }
    return store;
}

std::shared_ptr<GChRawData> FileCm8Ch::MakeEmptyBlock() const
{
    auto block = std::make_shared<FileCm8ChRawData>();
    block->SetType(GetType());
    block->SetCount(GetCount());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    // This channel has no counter, so both counter fields are 0.
    block->SetCounterFlag(0);
    block->SetCounter(0);
    block->SetInterval(GetInterval());
    block->SetScaleFactor(header_.GetScaleFactor());
    block->SetScaleOffset(header_.GetScaleOffset());
    return {block};
}

QString FileCm8Ch::GetChName() const
{
    return header_.GetChName();
}

std::int64_t FileCm8Ch::GetInterval() const
{
    const std::int64_t field = header_.GetIntervalField();
    // For example, field 5 gives 5000 ms when the flag is 0, and 5 ms when it is nonzero.
    return header_.GetIntervalFlag() != 0 ? field : field * 1000;
}

std::uint32_t FileCm8Ch::GetCount() const
{
    if (!IsRunLengthCoded())
        return header_.GetWordCount();
    // A loaded channel never passes MaxExpandedCount.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(CountSamples(), std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t FileCm8Ch::GetType() const
{
    return LookUpKind(header_.GetKind()).type;
}

int FileCm8Ch::GetDecimals() const
{
    const KindInfo info = LookUpKind(header_.GetKind());
    return IsScaled() ? info.decimalsIfScaled : info.decimals;
}

double FileCm8Ch::GetUpperLimit() const
{
    return DBL_MAX;
}

double FileCm8Ch::GetLowerLimit() const
{
    return -DBL_MAX;
}

std::int64_t FileCm8Ch::GetFirstTime() const
{
    // Tested on the header's word count, so a channel whose samples were taken still has times.
    if (header_.GetWordCount() == 0)
        return -1;
    // For example, start 1,000,000 s and start offset 30 give 1,000,030,000 ms.
    return (GetStartSeconds() + header_.GetStartOffset()) * 1000;
}

std::int64_t FileCm8Ch::GetLastTime() const
{
    const std::int64_t first = GetFirstTime();
    if (first == -1)
        return -1;
    const std::uint32_t count = GetCount();
    if (count < 2)
        return first;
    // For example, first 1,000,000 ms, interval 60000 and count 3 give 1,120,000 ms, combined
    // through WrapMul and WrapAdd.
    return WrapAdd(first, WrapMul(GetInterval(), std::int64_t{count} - 1));
}

std::int64_t FileCm8Ch::GetTimeDiff() const
{
    // The same int64 maximum for every channel, from no header field; likewise for the two biases
    // below.
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t FileCm8Ch::GetStdBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t FileCm8Ch::GetDstBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

QString FileCm8Ch::GetScaleUnit() const
{
    return header_.GetScaleUnit();
}

int FileCm8Ch::GetValueList(ValueList* list) const
{
    if (list == nullptr)
        return -1;
    if (samples_.size() != std::uint64_t{header_.GetWordCount()} * 2)
        return -2;
    // GetCount counts run words the same way the loop below emits pairs, so each slot is filled
    // exactly once.
    list->resize(GetCount());
    if (list->empty())
        return 0;

    const std::uint32_t type = GetType();
    const double factor = header_.GetScaleFactor();
    const double offset = header_.GetScaleOffset();
    const std::int64_t interval = GetInterval();
    const bool runLengthCoded = IsRunLengthCoded();
    // Kept in milliseconds and stepped by one interval per sample, while each pair stores seconds:
    // 1,000,030,000 ms becomes 1000030.0.
    std::int64_t time = GetFirstTime();
    auto pair = list->begin();
    const auto add = [&](double value) {
        *pair++ = {time / 1000.0, value};
        time = WrapAdd(time, interval);
    };
    for (std::size_t i = 0; i < GetStoredWords(); ++i) {
        const std::uint16_t word = GetStoredWord(i);
        // Outside kinds 27 to 29, a word in the run range is decoded as an ordinary value.
        if (runLengthCoded && IsRunWord(word)) {
            for (std::uint16_t n = word & RunLengthMask; n > 0; --n)
                add(NoValueMarker);
        } else {
            add(FileCm8ChRawData::DecodeValue(type, word, factor, offset));
        }
    }
    return 0;
}

bool FileCm8Ch::IsRunLengthCoded() const
{
    const std::int8_t kind = header_.GetKind();
    // These are the same three kinds that LookUpKind gives types 1002, 1003 and 1001.
    return kind >= 27 && kind <= 29;
}

std::int64_t FileCm8Ch::GetStartSeconds() const
{
    std::int64_t start = header_.GetStartTime();
    // A stored start of 0 falls back to the start digits, and digits that do not convert give 0.
    if (start == 0) {
        const std::optional<std::int64_t> local = header_.GetStartDigitsTime();
        if (!local)
            return 0;
        start = *local;
    }
    const std::int8_t kind = header_.GetKind();
    if (kind == 2 || kind == 3)
        start += GetInterval() / 1000;
    return start;
}

std::uint64_t FileCm8Ch::CountSamples() const
{
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < GetStoredWords(); ++i) {
        const std::uint16_t word = GetStoredWord(i);
        // For example, words 0x0010, 0xF003, 0x0020 count 1 + 3 + 1 = 5.
        count += IsRunWord(word) ? word & RunLengthMask : 1;
    }
    return count;
}

std::uint16_t FileCm8Ch::GetStoredWord(std::size_t index) const
{
    // Byte 2i is the low byte and byte 2i+1 the high byte.
    return static_cast<std::uint16_t>(samples_[2 * index] | samples_[2 * index + 1] << 8);
}

bool FileCm8Ch::IsScaled() const
{
    // Exact comparisons: only factor 1.0 with offset 0.0 counts as not scaled, which selects the
    // unscaled decimals.
    return header_.GetScaleFactor() != 1.0 || header_.GetScaleOffset() != 0.0;
}

} // namespace VnGraphFileLib
