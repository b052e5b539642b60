/*
 * Decodes Base64 sample texts while the tree reader parses. Takes marks the handled `data`
 * elements. BeginRun, AppendRun and EndRun decode one run of character data into the entry of the
 * element being read, and EndRun resets what BeginRun set. Take later hands each entry's bytes
 * over once.
 */
#include "core/filelib/KmxSampleTexts.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/filelib/FileKmxChRawData.h"

#include <algorithm>
#include <climits>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib::kmx {

namespace {

// The sample bytes the channel of a taken `data` element claims; 0 unless its count and type came
// before it.
std::uint64_t ClaimedBytes(const XmlElement& data)
{
    const XmlElement* count = data.parent->FindChild(u"count"_s);
    const XmlElement* type = data.parent->FindChild(u"type"_s);
    if (count == nullptr || type == nullptr)
        return 0;
    // A count of 100 and a record size of 4 claim 400 bytes.
    return std::uint64_t{static_cast<std::uint32_t>(ParseCInt(count->text))} *
           FileKmxChRawData::RecordSize(static_cast<std::uint32_t>(ParseCInt(type->text)));
}

} // namespace

bool SampleTexts::Takes(const XmlElement& element)
{
    const XmlElement* ch = element.parent;
    // Only the `data` child that FindChild returns is taken, and only when its `ch` parent sits
    // directly under the root element, which has no parent.
    const bool taken = ch != nullptr && ch->name == u"ch"_s && ch->parent != nullptr && ch->parent->parent == nullptr &&
                       ch->FindChild(u"data"_s) == &element;
    // try_emplace leaves bytes already stored untouched, and a taken element that never gets text
    // still answers Take with empty bytes.
    if (taken)
        bytes_.try_emplace(&element);
    return taken;
}

void SampleTexts::BeginRun(const XmlElement& element)
{
    element_ = &element;
    // A budget of 300 and a claim of 400 reserve 300, leaving 0 for later claims.
    const std::uint64_t room = std::min(ClaimedBytes(element), reservable_);
    run_.reserve(static_cast<std::size_t>(room));
    reservable_ -= room;
}

void SampleTexts::AppendRun(std::string_view ascii)
{
    decoder_.Add(ascii, run_);
    // The parser reads CR LF as one line feed.
    length_ += ascii.size();
    // "ab\r\ncd" adds 6 and subtracts 1. An LF that opens a piece checks whether the previous
    // piece ended with CR.
    for (std::size_t lf = ascii.find('\n'); lf != std::string_view::npos; lf = ascii.find('\n', lf + 1)) {
        if (lf > 0 ? ascii[lf - 1] == '\r' : endsWithCr_)
            --length_;
    }
    if (!ascii.empty())
        endsWithCr_ = ascii.back() == '\r';
}

void SampleTexts::AppendRun(QStringView text)
{
    decoder_.Add(text, run_);
    length_ += static_cast<std::uint64_t>(text.size());
    endsWithCr_ = false;
}

void SampleTexts::EndRun()
{
    // HasText is read before Finish. A run without text leaves the element's earlier bytes in
    // place.
    const bool hasText = decoder_.HasText();
    const bool base64 = decoder_.Finish(run_);
    if (hasText) {
        SampleBytes& kept = bytes_[element_];
        // Text that is not Base64, or is longer than INT_MAX characters, replaces earlier bytes
        // with empty ones.
        kept = base64 && length_ <= INT_MAX ? std::move(run_) : SampleBytes();
    }
    run_ = {};
    length_ = 0;
    endsWithCr_ = false;
    element_ = nullptr;
}

std::optional<SampleBytes> SampleTexts::Take(const XmlElement& element)
{
    const auto found = bytes_.find(&element);
    if (found == bytes_.end())
        return std::nullopt;
    // The entry is erased, so a second Take gives nullopt.
    SampleBytes bytes = std::move(found->second);
    bytes_.erase(found);
    return bytes;
}

} // namespace VnGraphFileLib::kmx
