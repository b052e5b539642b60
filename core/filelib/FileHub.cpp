/*
 * Reads Log Hub chart answers into one shared HubChart and hands its channels out as HubGCh
 * objects. LoadImpl replaces the chart with one page read from a stream. ParseHubChart builds the
 * chart from the first page and merges later pages into it. GetChannels wraps whatever chart is
 * held, and writing is not supported.
 */
#include "core/filelib/FileHub.h"

#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/HubChRawData.h"
#include "core/filelib/HubGCh.h"
#include "core/filelib/ThrowNotImplemented.h"

#include <iterator>
#include <string>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

// Here, because every program that reads Log Hub answers links this file.
const GChRawDataFactory::Registrar<HubChRawData> registerHubChRawData(u"HubChRawData"_s);

} // namespace

void FileHub::SaveImpl(std::ostream&)
{
    ThrowNotImplemented();
}

void FileHub::LoadImpl(std::istream& is)
{
    // The whole remaining stream becomes one byte string.
    const std::string bytes{std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>()};
    if (bytes.empty())
        throw Result(52, 8200, {});
    // The new chart replaces the old one before parsing, so a refused page leaves this fresh chart
    // held, not the previous one.
    chart_ = std::make_shared<HubChart>();
    const Result parsed = chart_->Parse(bytes.data(), bytes.size());
    // The Result itself is thrown; code 0 means the page was accepted.
    if (parsed.code != 0)
        throw parsed;
}

Result FileHub::ParseHubChart(const char* bytes, std::size_t count)
{
    if (!chart_) {
        chart_ = std::make_shared<HubChart>();
        return chart_->Parse(bytes, count);
    }
    // Pages after the first are merged into the existing chart instead of replacing it.
    return chart_->Update(bytes, count);
}

std::vector<std::shared_ptr<ICh>> FileHub::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    if (!chart_)
        return channels;
    channels.reserve(chart_->GetChannels().size());
    for (const auto& ch : chart_->GetChannels())
        channels.push_back(std::make_shared<HubGCh>(*chart_, *ch));
    return channels;
}

} // namespace VnGraphFileLib
