#pragma once

#include "core/filelib/ByteStore.h"
#include "core/filelib/FileCm8ChHeader.h"
#include "core/filelib/ICh.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

// One channel section of a voltage/pulse logger file: the 256-byte channel header, then the
// channel's 16-bit sample words, then zero bytes up to the next multiple of 16 counted from the
// first sample byte. Every getter answers from the header and the stored words.
//
// Measurement kinds 27 to 29 store their samples run-length coded: a word from 0xF001 to 0xFFEF
// stands for (word AND 0x0FFF) samples without a value.
class FileCm8Ch : public ICh
{
public:
    // (time in seconds since 1970 UTC, value) pairs; the value NoValueMarker for no value.
    using ValueList = std::deque<std::pair<double, double>>;

    // The most samples the run-length coded channels of one file may expand to, each channel
    // alone and all of them together: 64 Mi samples (128 MiB of device words, more than two
    // years of one-second samples), far more than the loggers record and far below what would
    // exhaust memory.
    static constexpr std::uint64_t MaxExpandedCount = std::uint64_t{1} << 26;

    // An all-zero header and no sample words.
    FileCm8Ch() = default;

    // Writes the section. Throws {56, 2302, "VnGraphFileLib::FileCm8Ch::SaveImpl"} before
    // writing anything when the stored sample bytes are not word count x 2 (a channel left by a
    // failed load), the header's {51, 2200} and {51, 2300/2301,
    // "VnGraphFileLib::Stuff::WriteBinary"} when writing the samples or the padding fails.
    void SaveImpl(std::ostream& os) override;
    // Reads a section (function text "VnGraphFileLib::FileCm8Ch::LoadImpl"): the header's
    // {52, 2210}; {52, 2310} when fewer than word count x 2 sample bytes follow; {52, 2311} when
    // the stream fails while skipping the padding (a stream that ends within it is no failure);
    // {56, 2312} when a run-length coded channel expands to more than MaxExpandedCount samples,
    // after which the channel holds no sample words. The sample store grows only with bytes that
    // arrive.
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One FileCm8ChRawData: the samples (run words expanded to no-value words 0xF001), type,
    // count, times, interval, scale factor and offset of this channel.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    // The same block; one that is not run-length coded takes the samples over, and the channel
    // keeps none.
    std::vector<std::shared_ptr<GChRawData>> TakeRawData();

    std::uint32_t GetSerial() const override { return 0; }
    QString GetModelName() const override { return {}; }
    QString GetBaseName() const override { return {}; }
    QString GetLoggerName() const override { return {}; }
    QString GetChName() const override;
    // Milliseconds: the interval field, x 1000 when the unit flag is 0.
    std::int64_t GetInterval() const override;
    // The number of samples, run words counted by the samples they stand for.
    std::uint32_t GetCount() const override;
    std::uint32_t GetType() const override;
    int GetDecimals() const override;
    double GetUpperLimit() const override;
    double GetLowerLimit() const override;
    // -1 when the channel has no sample words.
    std::int64_t GetFirstTime() const override;
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override;
    std::int64_t GetStdBias() const override;
    std::int64_t GetDstBias() const override;
    QString GetScaleUnit() const override;
    QString GetScaleExpr() const override { return {}; }
    int GetChNumber() const override { return 0; }

    // Replaces `list` with one pair per sample: 0; -1 for a null list, -2 (list untouched) when
    // the stored sample bytes are not word count x 2.
    int GetValueList(ValueList* list) const;

    // Whether the samples are run-length coded (measurement kinds 27 to 29).
    bool IsRunLengthCoded() const;

private:
    // The start in seconds since 1970 UTC: the stored start time, else the start digits as
    // local time (0 when they do not convert), plus one interval for the pulse kinds.
    std::int64_t GetStartSeconds() const;
    // The stored samples counted as GetCount counts them, without a limit.
    std::uint64_t CountSamples() const;
    std::size_t GetStoredWords() const { return samples_.size() / 2; }
    std::uint16_t GetStoredWord(std::size_t index) const;
    bool IsScaled() const;
    // The channel's block without its samples.
    std::shared_ptr<GChRawData> MakeEmptyBlock() const;
    // The stored words with every run word replaced by its run of the first run word.
    ByteStore ExpandRuns() const;

    FileCm8ChHeader header_;
    // The sample words as stored, 2 bytes a word, little-endian.
    SampleBytes samples_;
};

} // namespace VnGraphFileLib
