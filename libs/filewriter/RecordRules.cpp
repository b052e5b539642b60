/*
 * Free helpers with no shared state, called by the parsers and builders as they fill channel
 * records. They decide whether each limit is switched on, work out the time of the first sample,
 * split interleaved frames, pack cumulative entries and turn raw bytes or ANSI text into strings.
 */
#include "libs/filewriter/RecordRules.h"

#include "core/base/TextConv.h"
#include "libs/filewriter/LeBytes.h"

#include <QByteArray>

#include <algorithm>

namespace vnfl {

namespace {

bool OneOf(std::uint16_t value, std::initializer_list<std::uint16_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

void SetLimits(KmxChRecord& record, std::uint16_t lower, std::uint16_t upper,
               std::initializer_list<std::uint16_t> lowerOff, std::initializer_list<std::uint16_t> upperOff)
{
    record.lower_limit = lower;
    record.upper_limit = upper;
    // Example: a lower value of 0xF060 with lowerOff {0xF060} is off. A lower and upper of 100
    // each switch both limits off, because a limit equal to the other one counts as unused.
    record.lower_on = !OneOf(lower, lowerOff) && lower != upper ? 1 : 0;
    record.upper_on = !OneOf(upper, upperOff) && upper != lower ? 1 : 0;
}

void SetCumulativeLimits(KmxChRecord& record, std::uint16_t upper)
{
    record.lower_limit = 0;
    record.lower_on = 0;
    record.upper_limit = upper;
    record.upper_on = upper != 0 ? 1 : 0;
}

std::uint64_t FirstSampleTime(std::int64_t last, std::int32_t count, std::uint16_t interval)
{
    if (count <= 1)
        return static_cast<std::uint64_t>(last);
    // Example: last 1000, count 10 and interval 60 give a span of 540, so the first time is 460.
    const auto span = static_cast<std::int32_t>(static_cast<std::int64_t>(count - 1) * interval);
    return static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(static_cast<std::int64_t>(span));
}

void SplitFrames(std::span<const std::uint8_t> frames, std::vector<std::uint8_t>& a, std::vector<std::uint8_t>& b)
{
    // Each whole frame gives two bytes to each channel. For example, 10 bytes hold 2 frames, so
    // half is 4 and the loop skips the 2 trailing bytes.
    const std::size_t half = frames.size() / 4 * 2;
    a.clear();
    b.clear();
    a.reserve(half);
    b.reserve(half);
    for (std::size_t i = 0; i + 4 <= frames.size(); i += 4) {
        a.push_back(frames[i]);
        a.push_back(frames[i + 1]);
        b.push_back(frames[i + 2]);
        b.push_back(frames[i + 3]);
    }
}

std::vector<std::uint8_t> CumulativeEntry(std::uint64_t time, std::span<const std::uint8_t> value)
{
    std::vector<std::uint8_t> entry;
    entry.reserve(8 + value.size());
    // The time is written lowest byte first, so the entry is 8 bytes of time followed by the
    // value.
    for (int shift = 0; shift < 64; shift += 8)
        entry.push_back(static_cast<std::uint8_t>(time >> shift));
    entry.insert(entry.end(), value.begin(), value.end());
    return entry;
}

std::string FixedText(std::span<const std::uint8_t> block, std::size_t offset, std::size_t width)
{
    // The field goes through CheckField before subspan, because subspan does no bounds check of
    // its own.
    CheckField(block, offset, width);
    const auto field = block.subspan(offset, width);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

QString AnsiToQString(const char* text)
{
    return MultiByteToWString(text, CP_ACP);
}

QString AnsiToQString(const std::string& text)
{
    // Passing the size keeps the string's full length, embedded zero bytes included.
    return MultiByteToWString(QByteArray(text.data(), static_cast<qsizetype>(text.size())), CP_ACP);
}

std::string NarrowText(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::vector<std::uint8_t> CopyBytes(const std::uint8_t* data, std::size_t size)
{
    // When size is 0 the pointer is never read, so a null data pointer is accepted.
    if (size == 0)
        return {};
    return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace vnfl
