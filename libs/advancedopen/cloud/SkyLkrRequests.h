#pragma once

// The Sky Locker commands: each fixes its command name and version tag, writes its form
// parameters, reads the answer with its parser and keeps the parsed results for its task.

#include "libs/advancedopen/cloud/SkyLkrBlocks.h"
#include "libs/advancedopen/cloud/SkyLkrParsers.h"
#include "libs/advancedopen/cloud/SkyLkrRequest.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace SkyLkr {

// "list": the stored files of one data kind.
class LISTRequest final : public SkyLkrRequest {
public:
    LISTRequest();
    // Kind text "kmx", "kmp" or "xml" (exactly); another throws Exception (E_INVALIDARG) before
    // anything is sent.
    void Send(const QString& userId, const QString& password, const QString& kind);

    int DataKind() const { return m_dataKind; }
    std::vector<std::shared_ptr<LISTValue>>& Values() { return m_values; }

    std::string GetParameters() const override;
    int ParseAnswer(std::vector<std::uint8_t>& answer) override;

private:
    int m_dataKind = 0;
    std::vector<std::shared_ptr<LISTValue>> m_values;
};

// "fget": stored files by id, with gzip offered.
class FGETRequest final : public SkyLkrRequest {
public:
    FGETRequest();

    void SetDataKind(int kind) { m_dataKind = kind; }
    void SetFileIds(std::vector<std::uint32_t> ids) { m_fileIds = std::move(ids); }
    int DataKind() const { return m_dataKind; }
    const std::vector<std::uint32_t>& FileIds() const { return m_fileIds; }
    // The values point into the answer data.
    std::vector<std::shared_ptr<FGETValue>>& Values() { return m_values; }

    std::string GetHeaders() const override;
    std::string GetParameters() const override;
    int ParseAnswer(std::vector<std::uint8_t>& answer) override;

private:
    int m_dataKind = 0;
    std::vector<std::uint32_t> m_fileIds;
    std::vector<std::shared_ptr<FGETValue>> m_values;
};

// "hx4rinfo", "ks6rinfo": the devices of the user.
template <typename Parser, typename Value>
class RINFORequestOf : public SkyLkrRequest {
public:
    std::vector<std::shared_ptr<Value>>& Values() { return m_values; }

    std::string GetParameters() const override { return m_parameters; }
    int ParseAnswer(std::vector<std::uint8_t>& answer) override;

protected:
    RINFORequestOf(const std::string& command, const std::string& versionTag, std::string parameters);

private:
    std::string m_parameters;
    std::vector<std::shared_ptr<Value>> m_values;
};

class HX4RINFORequest final : public RINFORequestOf<HX4RINFOParser, HX4RINFOValue> {
public:
    HX4RINFORequest();
};
class KS6RINFORequest final : public RINFORequestOf<KS6RINFOParser, KS6RINFOValue> {
public:
    KS6RINFORequest();
};

// "hx4dlist", "ks6dlist": the data entries of the devices between two bounds.
template <typename Parser, typename Value>
class DLISTRequestOf : public SkyLkrRequest {
public:
    // UTC seconds; -1 = none (sent as 0 and 9999999999).
    void SetBounds(std::int64_t first, std::int64_t last)
    {
        m_firstBound = first;
        m_lastBound = last;
    }
    std::int64_t FirstBound() const { return m_firstBound; }
    std::int64_t LastBound() const { return m_lastBound; }
    std::vector<std::shared_ptr<Value>>& Values() { return m_values; }

    std::string GetParameters() const override;
    int ParseAnswer(std::vector<std::uint8_t>& answer) override;

protected:
    using SkyLkrRequest::SkyLkrRequest;

private:
    std::int64_t m_firstBound = -1;
    std::int64_t m_lastBound = -1;
    std::vector<std::shared_ptr<Value>> m_values;
};

class HX4DLISTRequest final : public DLISTRequestOf<HX4DLISTParser, HX4DLISTValue> {
public:
    HX4DLISTRequest();
};
class KS6DLISTRequest final : public DLISTRequestOf<KS6DLISTParser, KS6DLISTValue> {
public:
    KS6DLISTRequest();
};

// "hx4dldata", "ks6dldata": one page of a device's samples, with gzip offered.
template <typename Parser, typename Record>
class DLDATARequestOf : public SkyLkrRequest {
public:
    static constexpr int kLimit = 0xFFFF;

    // Throws Exception (E_INVALIDARG) for a serial of another device family or first > last.
    void Send(const QString& userId, const QString& password, std::int64_t first, std::int64_t last,
              std::uint32_t serial);

    std::uint32_t Serial() const { return m_serial; }
    std::int64_t FirstTime() const { return m_firstTime; }
    std::int64_t LastTime() const { return m_lastTime; }
    // Where the next page starts; 0 when the range is complete.
    std::uint64_t Next() const { return m_next; }
    std::deque<Record>& Records() { return m_records; }

    std::string GetHeaders() const override;
    std::string GetParameters() const override;
    int ParseAnswer(std::vector<std::uint8_t>& answer) override;

protected:
    DLDATARequestOf(const std::string& command, const std::string& versionTag);
    // Whether the serial's model code belongs to the command's family.
    virtual bool TakesModel(std::uint32_t modelCode) const = 0;

private:
    std::uint32_t m_serial = 0;
    std::int64_t m_firstTime = 0;
    std::int64_t m_lastTime = 0;
    std::uint64_t m_next = 0;
    int m_limit = kLimit;
    std::deque<Record> m_records;
};

class HX4DLDATARequest final : public DLDATARequestOf<HX4DLDATAParser, HX4DLDATARecord> {
public:
    HX4DLDATARequest();

private:
    bool TakesModel(std::uint32_t modelCode) const override;
};
class KS6DLDATARequest final : public DLDATARequestOf<KS6DLDATAParser, KS6DLDATARecord> {
public:
    KS6DLDATARequest();

private:
    bool TakesModel(std::uint32_t modelCode) const override;
};

// Joins a page's records into blocks of consecutive samples: each record goes to the newest block
// that takes it, else to a new block.
void CollectHX4Blocks(std::vector<HX4DLDATABlock>& blocks, const std::deque<HX4DLDATARecord>& records);
// As CollectHX4Blocks for the records numbered other than 0; those numbered 0 go to the monitor
// run, which a record not later than its last one replaces.
void CollectKS6Blocks(std::vector<KS6DLDATABlock>& blocks, KS6DLDATAMonitor& monitor,
                      const std::deque<KS6DLDATARecord>& records);

} // namespace SkyLkr
