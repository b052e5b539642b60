/*
 * Turns each Sky Locker command into form parameters and reads its answer back through the
 * matching parser. Every request follows the same path: Send or SendRequest posts the form built
 * by GetParameters and GetHeaders, and ParseAnswer runs a parser over the answer. ParseAnswer then
 * hands the status word and message to SetAnswer and keeps the parsed values, or for data pages
 * the records and the continuation. The HX4 and KS6 variants share one template each and differ
 * only in command name, version tag, parameters and the model codes they accept. CollectHX4Blocks
 * and CollectKS6Blocks then join the records of the pages into blocks.
 */
#include "libs/advancedopen/cloud/SkyLkrRequests.h"

#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include <QByteArray>

namespace SkyLkr {

using varnel::WinHttp::Exception;

namespace {

// Version tags given to SkyLkrRequest: the list and file commands use the first, and each device
// family its own.
const std::string kWebVersion = "varnel/1.0";
const std::string kHx4Version = "ks4hx/1.01";
const std::string kKs6Version = "ks6/1.00";

// The form header with gzip offered, for the answers that can be large.
std::string GzipFormHeaders()
{
    return "Content-Type: application/x-www-form-urlencoded\r\nAccept-Encoding: gzip, deflate";
}

// Marked noreturn so that a call can end a branch, as in LISTRequest::Send, with nothing sent. The
// exception carries an empty message.
[[noreturn]] void ThrowInvalidArgument()
{
    throw Exception{varnel::WinHttp::kE_INVALIDARG, {}};
}

// "data=kmx", "data=kmp", "data=xml"; empty for another kind.
std::string DataTerm(int kind)
{
    switch (kind) {
    case kDataKindKmx:
        return "data=kmx";
    case kDataKindKmp:
        return "data=kmp";
    case kDataKindXml:
        return "data=xml";
    default:
        return {};
    }
}

// Runs the parser over the answer (its appended 0 byte included) and keeps its outcome.
template <typename Parser>
int RunParser(Parser& parser, const std::vector<std::uint8_t>& answer)
{
    // The vector holds bytes, so its data is viewed as chars; the range covers the whole vector,
    // the trailing 0 byte included.
    const auto* first = reinterpret_cast<const char*>(answer.data());
    return parser.Parse(first, first + answer.size());
}

template <typename Block, typename Record>
void CollectInto(std::vector<Block>& blocks, const Record& record)
{
    // Searching from the newest block backwards gives a record to the latest block that accepts
    // it, before any older one.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        if (it->TryAppend(record))
            return;
    }
    // No block took the record, so it starts a new, default-constructed block at the end.
    blocks.emplace_back().TryAppend(record);
}

} // namespace

LISTRequest::LISTRequest() : SkyLkrRequest("list", kWebVersion)
{
}

void LISTRequest::Send(const QString& userId, const QString& password, const QString& kind)
{
    // Cleared before the kind check, so a rejected kind also leaves no values from an earlier
    // answer.
    m_values.clear();
    if (kind == u"kmx")
        m_dataKind = kDataKindKmx;
    else if (kind == u"kmp")
        m_dataKind = kDataKindKmp;
    else if (kind == u"xml")
        m_dataKind = kDataKindXml;
    else
        ThrowInvalidArgument();
    // Reached only with a valid kind, so GetParameters never sees a kind outside the three.
    SendRequest(userId, password);
}

std::string LISTRequest::GetParameters() const
{
    return DataTerm(m_dataKind);
}

int LISTRequest::ParseAnswer(std::vector<std::uint8_t>& answer)
{
    // The parser is given the user id and the data kind together with the answer.
    LISTParser parser(UserId(), m_dataKind);
    const int result = RunParser(parser, answer);
    // The status and message are stored even when the parse fails, so the caller can read why.
    SetAnswer(parser.StatusWord(), parser.Message());
    m_values = std::move(parser.Values());
    return result;
}

FGETRequest::FGETRequest() : SkyLkrRequest("fget", kWebVersion, kReplyLimitFiles)
{
}

std::string FGETRequest::GetHeaders() const
{
    return GzipFormHeaders();
}

std::string FGETRequest::GetParameters() const
{
    // Only kmx and kmp add a data term, so an xml fetch starts with the '/'. For example kind kmp
    // with ids {5, 12} gives "data=kmp/5,12", and no ids gives "data=kmp/".
    std::string parameters = m_dataKind == kDataKindKmx || m_dataKind == kDataKindKmp ? DataTerm(m_dataKind) : "";
    parameters += '/';
    for (std::size_t i = 0; i < m_fileIds.size(); ++i) {
        if (i > 0)
            parameters += ',';
        parameters += std::to_string(m_fileIds[i]);
    }
    return parameters;
}

int FGETRequest::ParseAnswer(std::vector<std::uint8_t>& answer)
{
    FGETParser parser(m_fileIds);
    const int result = RunParser(parser, answer);
    SetAnswer(parser.StatusWord(), parser.Message());
    m_values = std::move(parser.Values());
    return result;
}

template <typename Parser, typename Value>
RINFORequestOf<Parser, Value>::RINFORequestOf(const std::string& command, const std::string& versionTag,
                                              std::string parameters)
    : SkyLkrRequest(command, versionTag), m_parameters(std::move(parameters))
{
}

template <typename Parser, typename Value>
int RINFORequestOf<Parser, Value>::ParseAnswer(std::vector<std::uint8_t>& answer)
{
    Parser parser;
    const int result = RunParser(parser, answer);
    SetAnswer(parser.StatusWord(), parser.Message());
    m_values = std::move(parser.Values());
    return result;
}

HX4RINFORequest::HX4RINFORequest() : RINFORequestOf("hx4rinfo", kHx4Version, "limit=4hx")
{
}

KS6RINFORequest::KS6RINFORequest() : RINFORequestOf("ks6rinfo", kKs6Version, "limit=all")
{
}

template <typename Parser, typename Value>
std::string DLISTRequestOf<Parser, Value>::GetParameters() const
{
    // Any negative bound, not only -1, is sent as the open end. For example bounds (-1, 500) give
    // "data=0/500".
    return "data=" + std::to_string(m_firstBound < 0 ? 0 : m_firstBound) + '/'
           + std::to_string(m_lastBound < 0 ? 9999999999 : m_lastBound);
}

template <typename Parser, typename Value>
int DLISTRequestOf<Parser, Value>::ParseAnswer(std::vector<std::uint8_t>& answer)
{
    Parser parser;
    const int result = RunParser(parser, answer);
    SetAnswer(parser.StatusWord(), parser.Message());
    m_values = std::move(parser.Values());
    return result;
}

HX4DLISTRequest::HX4DLISTRequest() : DLISTRequestOf("hx4dlist", kHx4Version)
{
}

KS6DLISTRequest::KS6DLISTRequest() : DLISTRequestOf("ks6dlist", kKs6Version)
{
}

template <typename Parser, typename Record>
DLDATARequestOf<Parser, Record>::DLDATARequestOf(const std::string& command, const std::string& versionTag)
    : SkyLkrRequest(command, versionTag, kReplyLimitDataPage)
{
}

template <typename Parser, typename Record>
void DLDATARequestOf<Parser, Record>::Send(const QString& userId, const QString& password, std::int64_t first,
                                           std::int64_t last, std::uint32_t serial)
{
    // Checked before any member changes, so a rejected call keeps the serial and times of the
    // previous send. Equal first and last times pass.
    if (!TakesModel(vnadvopen::ModelCodeOfSerial(serial)) || first > last)
        ThrowInvalidArgument();
    m_serial = serial;
    m_firstTime = first;
    m_lastTime = last;
    SendRequest(userId, password);
}

template <typename Parser, typename Record>
std::string DLDATARequestOf<Parser, Record>::GetHeaders() const
{
    return GzipFormHeaders();
}

template <typename Parser, typename Record>
std::string DLDATARequestOf<Parser, Record>::GetParameters() const
{
    // The serial is written as upper-case hex padded to 8 digits. For example serial 0xAB12, times
    // 100 and 200 give "data=0000AB12/100/200&limit=65535".
    return "data=" + QByteArray::number(m_serial, 16).toUpper().rightJustified(8, '0').toStdString() + '/'
           + std::to_string(m_firstTime) + '/' + std::to_string(m_lastTime) + "&limit=" + std::to_string(m_limit);
}

template <typename Parser, typename Record>
int DLDATARequestOf<Parser, Record>::ParseAnswer(std::vector<std::uint8_t>& answer)
{
    // The parser receives m_records directly instead of values being moved out afterwards.
    Parser parser(m_records);
    const int result = RunParser(parser, answer);
    SetAnswer(parser.StatusWord(), parser.Message());
    // The continuation is kept whatever the result; the caller uses Next to decide whether to ask
    // for another page.
    m_next = parser.Continuation();
    return result;
}

HX4DLDATARequest::HX4DLDATARequest() : DLDATARequestOf("hx4dldata", kHx4Version)
{
}

bool HX4DLDATARequest::TakesModel(std::uint32_t modelCode) const
{
    return (modelCode >= 9 && modelCode <= 14) || (modelCode >= 26 && modelCode <= 31);
}

KS6DLDATARequest::KS6DLDATARequest() : DLDATARequestOf("ks6dldata", kKs6Version)
{
}

bool KS6DLDATARequest::TakesModel(std::uint32_t modelCode) const
{
    return (modelCode >= 22 && modelCode <= 24) || (modelCode >= 32 && modelCode <= 34);
}

void CollectHX4Blocks(std::vector<HX4DLDATABlock>& blocks, const std::deque<HX4DLDATARecord>& records)
{
    for (const HX4DLDATARecord& record : records)
        CollectInto(blocks, record);
}

void CollectKS6Blocks(std::vector<KS6DLDATABlock>& blocks, KS6DLDATAMonitor& monitor,
                      const std::deque<KS6DLDATARecord>& records)
{
    for (const KS6DLDATARecord& record : records) {
        // Records numbered 0 never enter blocks; they feed only the monitor run.
        if (record.number != 0) {
            CollectInto(blocks, record);
        } else if (!monitor.TryAppend(record)) {
            // A time that does not go on starts the run anew.
            monitor = KS6DLDATAMonitor();
            monitor.TryAppend(record);
        }
    }
}

// The template members are defined only in this file, so these six instantiations are what other
// files link against.
template class RINFORequestOf<HX4RINFOParser, HX4RINFOValue>;
template class RINFORequestOf<KS6RINFOParser, KS6RINFOValue>;
template class DLISTRequestOf<HX4DLISTParser, HX4DLISTValue>;
template class DLISTRequestOf<KS6DLISTParser, KS6DLISTValue>;
template class DLDATARequestOf<HX4DLDATAParser, HX4DLDATARecord>;
template class DLDATARequestOf<KS6DLDATAParser, KS6DLDATARecord>;

} // namespace SkyLkr
