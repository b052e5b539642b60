#pragma once

#include "core/base/Base64.h"
#include "core/base/XmlLiteReader.h"
#include "core/filelib/SampleAllocator.h"

#include <QStringView>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

struct XmlElement;

namespace VnGraphFileLib::kmx {

// The Base64 sample texts of an XML recorded-data file, decoded while the tree reader reads the
// document instead of becoming the texts of their elements: those of the first `data` child of
// every `ch` child of the root. Each element keeps the bytes of its last run of character data
// that is not white space only, as the tree would keep that run as its text.
//
// A run is decoded into room for the bytes its channel claims (count x record size, from the
// `count` and `type` elements before it), so that it is written once, never regrown. The claims
// of a document together reserve at most `byteLimit` bytes, three for every four characters the
// document holds: a claimed count is outside input.
class SampleTexts final : public XmlLiteTextSink
{
public:
    // `byteLimit` 0: nothing is reserved.
    explicit SampleTexts(std::uint64_t byteLimit = 0) : reservable_(byteLimit) {}

    std::string_view ElementName() const override { return "data"; }
    bool Takes(const XmlElement& element) override;
    void BeginRun(const XmlElement& element) override;
    void AppendRun(std::string_view ascii) override;
    void AppendRun(QStringView text) override;
    void EndRun() override;

    // Hands over the bytes that Base64Decode gives for the text the element would have had: none
    // for an empty text, a text that is not Base64 and one longer than INT_MAX characters.
    // Nothing (nullopt) for an element that was not taken, or whose bytes were handed over.
    std::optional<SampleBytes> Take(const XmlElement& element);

private:
    std::map<const XmlElement*, SampleBytes> bytes_;  // of the elements taken
    const XmlElement* element_ = nullptr;  // of the run being read
    Base64Decoder decoder_;
    SampleBytes run_;                      // its bytes so far
    std::uint64_t length_ = 0;             // its characters as the parser counts them
    std::uint64_t reservable_;             // bytes the claims may still reserve
    bool endsWithCr_ = false;              // its last byte piece ended with CR
};

} // namespace VnGraphFileLib::kmx
