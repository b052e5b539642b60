#pragma once

// The parsers of the Sky Locker replies, one per reply kind. Each object serves one answer.

#include "libs/advancedopen/cloud/SkyLkrBlocks.h"
#include "libs/advancedopen/cloud/SkyLkrRequestParser.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace SkyLkr {

// "SLLT": the stored files of one data kind; only records of the listing user are kept.
class LISTParser final : public SkyLkrRequestParser {
public:
    LISTParser(const QString& userId, int dataKind);
    std::vector<std::shared_ptr<LISTValue>>& Values() { return m_values; }

private:
    int ParseBody(const char* first, const char* end) override;

    QString m_userId;
    int m_dataKind;
    std::vector<std::shared_ptr<LISTValue>> m_values;
};

// The parsers of lines with a fixed field count, each line one value.
template <typename Value>
class LineParser : public SkyLkrRequestParser {
public:
    std::vector<std::shared_ptr<Value>>& Values() { return m_values; }

protected:
    using SkyLkrRequestParser::SkyLkrRequestParser;

private:
    int ParseBody(const char* first, const char* end) override;

    std::vector<std::shared_ptr<Value>> m_values;
};

// "SLDL": data entries of a device.
class HX4DLISTParser final : public LineParser<HX4DLISTValue> {
public:
    HX4DLISTParser();
};
class KS6DLISTParser final : public LineParser<KS6DLISTValue> {
public:
    KS6DLISTParser();
};

// "SLRI": device information.
class HX4RINFOParser final : public LineParser<HX4RINFOValue> {
public:
    HX4RINFOParser();
};
class KS6RINFOParser final : public LineParser<KS6RINFOValue> {
public:
    KS6RINFOParser();
};

// "SLFG": the requested files, one value per requested id in request order. The values point
// into the answer data.
class FGETParser final : public SkyLkrRequestParser {
public:
    explicit FGETParser(std::vector<std::uint32_t> fileIds);
    std::vector<std::shared_ptr<FGETValue>>& Values() { return m_values; }

private:
    int ParseBody(const char* first, const char* end) override;

    std::vector<std::uint32_t> m_fileIds;
    std::vector<std::shared_ptr<FGETValue>> m_values;
};

// "SLDD": one page of samples, read into the request's record queue.
template <typename Record>
class DLDATAParser : public SkyLkrRequestParser {
public:
    // The UTC time the next page starts from; 0 when the range is complete.
    std::uint32_t Continuation() const { return m_continuation; }

protected:
    explicit DLDATAParser(std::deque<Record>& records);

private:
    int ParseBody(const char* first, const char* end) override;

    std::deque<Record>& m_records;
    std::uint32_t m_continuation = 0;
};

class HX4DLDATAParser final : public DLDATAParser<HX4DLDATARecord> {
public:
    explicit HX4DLDATAParser(std::deque<HX4DLDATARecord>& records) : DLDATAParser(records) {}
};
class KS6DLDATAParser final : public DLDATAParser<KS6DLDATARecord> {
public:
    explicit KS6DLDATAParser(std::deque<KS6DLDATARecord>& records) : DLDATAParser(records) {}
};

} // namespace SkyLkr
