/*
 * Builds the chart-value request body, reads the reply into a HubChart and drives one chart's
 * download page by page. StartChart runs once per chart and sets the server and the whole range.
 * Each page then goes through StartPage, Prepare, Send and OnComplete on the worker, and JudgePage
 * back on the dialog. OnComplete merges every good page into mergedChart. JudgePage hands the raw
 * answer to the host, then moves currentLast back before the earliest time seen so far, so the
 * next Prepare asks for an older page.
 */
#include "libs/advancedopen/loghub/HubApiChartValue.h"

#include "libs/advancedopen/loghub/HubJson.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include <utility>

namespace vnadvopen {

QString HubJsonHeaderText()
{
    // Every header line ends in CRLF, including the last.
    return QStringLiteral("Accept: application/json, text/plain, */*\r\n"
                          "Accept-Encoding: gzip, deflate\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n");
}

HRESULT HubApiChartValueRequest::SendRequest(const HubLoggerInfo& chartInfo)
{
    // The info is kept on the request as well as being used for the body.
    info = chartInfo;
    return SendWith(HubJsonHeaderText(), BuildBody(info));
}

std::vector<std::uint8_t> HubApiChartValueRequest::BuildBody(const HubLoggerInfo& info)
{
    picojson::object body;
    body["first"] = picojson::value(double(info.first));
    body["format"] = picojson::value(std::string("rawdata"));
    // A non-empty key is sent instead of the serial; otherwise the serial goes as eight upper-case
    // hex digits, e.g. 0x1A2B becomes "00001A2B".
    if (!info.key.isEmpty())
        body["key"] = picojson::value(info.key.toStdString());
    else
        body["serial"] = picojson::value(QString::asprintf("%08X", info.serial).toStdString());
    body["last"] = picojson::value(double(info.last));
    // A limit of zero or less leaves the member out, so the server's own limit applies.
    if (info.limit > 0)
        body["limit"] = picojson::value(double(info.limit));
    // Any type other than 1 sends no "type" member at all.
    if (info.type == 1)
        body["type"] = picojson::value(std::string("current"));
    return HubCompactJson(body);
}

namespace {

// The "msg" texts of the objects of "errors", one per line.
QString ErrorMessages(const picojson::object& root)
{
    QStringList messages;
    const auto errors = root.find("errors");
    // An absent or non-array "errors" gives empty text; entries that are not objects, or have no
    // text "msg", are skipped.
    if (errors == root.end() || !errors->second.is<picojson::array>())
        return {};
    for (const picojson::value& error : errors->second.get<picojson::array>()) {
        if (!error.is<picojson::object>())
            continue;
        const picojson::object& object = error.get<picojson::object>();
        const auto msg = object.find("msg");
        if (msg != object.end() && msg->second.is<std::string>())
            messages.append(QString::fromStdString(msg->second.get<std::string>()));
    }
    return messages.join(u'\n');
}

// The array member `name` of `object` (a value already read as an object), checked as the
// readers check it and open to change.
picojson::array& CheckedArray(picojson::value& object, const char* name, int code)
{
    // Array throws with `code` when the member is missing or not an array. The non-const lookup
    // then returns the tree's own array, so readers can clear parts of it.
    hubjson::Array(object.get<picojson::object>(), name, code);
    return object.get<picojson::object>()[name].get<picojson::array>();
}

// A block's samples: their Base64 text in the tree is dropped as soon as it is read, so that the
// page's text, its tree and its samples are never all held at once.
std::shared_ptr<HubChart::Block> ReadBlock(picojson::value& value)
{
    using namespace hubjson;
    const picojson::object& object = Object(value, -420);
    auto block = std::make_shared<HubChart::Block>();
    block->connect = Bool(object, "connect", -436);
    const QString text = Text(object, "data", -436);
    // The text has already been copied into `text`, so replacing the tree's value with null frees
    // the Base64 string before decoding.
    value.get<picojson::object>()["data"] = picojson::value();
    const std::vector<unsigned char> data = Base64DecodeToBytes(text);
    block->data.assign(data.begin(), data.end());
    block->first = UInt32(object, "first", -434);
    block->interval = Int32(object, "interval", -434);
    block->type = Int32(object, "type", -434);
    return block;
}

std::shared_ptr<HubChart::Ch> ReadChannel(picojson::value& value)
{
    using namespace hubjson;
    const picojson::object& object = Object(value, -420);
    auto ch = std::make_shared<HubChart::Ch>();
    ch->chNumber = Int32(object, "chNumber", -436);
    ch->chName = Text(object, "chName", -433);
    // Blocks are appended in answer order; each block's Base64 text is released as it is read.
    for (picojson::value& block : CheckedArray(value, "blocks", -410))
        ch->blocks.push_back(ReadBlock(block));
    return ch;
}

}  // namespace

void HubApiChartValueRequest::ParseResponse()
{
    using namespace hubjson;
    // Error codes: -100 empty answer, -101 not a JSON object, -400 missing status. A status other
    // than 200 is thrown as its own code, with the joined error messages.
    if (answer.empty())
        throw ParseResponseError{-100, {}};
    picojson::value holder;
    const picojson::object* root = HubParseObject(answer, holder);
    if (!root)
        throw ParseResponseError{-101, {}};
    const std::int32_t status = Int32(*root, "status", -400);
    if (status != 200)
        throw ParseResponseError{status, ErrorMessages(*root)};
    // Object throws -410 when "result" is missing; the result is then taken again through the
    // non-const holder, so ReadBlock can clear its data.
    Object(*root, "result", -410);
    picojson::value& resultValue = holder.get<picojson::object>()["result"];
    const picojson::object& result = resultValue.get<picojson::object>();
    auto parsed = std::make_shared<HubChart>();
    parsed->serial = Serial(result, "serial", -421);
    parsed->model = Text(result, "model", -432);
    parsed->loggerName = Text(result, "loggerName", -433);
    parsed->timeDiff = Int32(result, "timeDiff", -436);
    for (picojson::value& ch : CheckedArray(resultValue, "channels", -410))
        parsed->channels.push_back(ReadChannel(ch));
    // `chart` is replaced only after the whole tree has been read, so a throw leaves the previous
    // chart in place.
    chart = std::move(parsed);
}

void HubApiChartValue::Prepare()
{
    // The chart's own range is overwritten with the current one, so each page asks for the moving
    // range and the type StartChart set.
    requestCopy = chart;
    requestCopy.first = currentFirst;
    requestCopy.last = currentLast;
    requestCopy.limit = currentLimit;
    requestCopy.type = currentType;
}

HRESULT HubApiChartValue::Send(HubApiChartValueRequest& request)
{
    return request.SendRequest(requestCopy);
}

void HubApiChartValue::OnComplete(HubApiChartValueRequest& request)
{
    // A failed exchange leaves mergedChart untouched and only keeps the error text, which
    // JudgePage turns into Failed.
    if (request.resultCode != 200) {
        errorText = request.errorText;
        return;
    }
    answer = std::move(request.answer);
    // The first page's chart is shared, not copied, and becomes the merged chart; later, older
    // pages are merged in front of it.
    if (mergedChart)
        mergedChart->Merge(*request.chart);
    else
        mergedChart = request.chart;
}

void HubApiChartValue::StartChart(WinHttpHelper::Session* httpSession, const QString& serverAddress,
                                  int serverPort, std::int32_t valueLimit)
{
    session = httpSession;
    server = serverAddress;
    port = serverPort;
    path = QStringLiteral("/api/chart-value/");
    mergedChart.reset();
    // The previous chart's earliest time is forgotten, so the first page of this chart is never
    // judged against it.
    m_previousEarliest = -1;
    currentFirst = chart.first;
    currentLast = chart.last;
    currentLimit = valueLimit;
    currentType = chart.type;
}

void HubApiChartValue::StartPage()
{
    running = 1;
    cancel = 0;
    resultCode = 0;
    exchangeResult = 0;
    errorText.clear();
    answer.clear();
}

HubPageStep HubApiChartValue::JudgePage(
    const std::function<std::int64_t(const std::vector<std::uint8_t>&)>& handToHost)
{
    // A page fails on a negative exchange result, a status other than 200, any error text, or no
    // chart merged yet.
    if (exchangeResult < 0 || resultCode != 200 || !errorText.isEmpty() || !mergedChart)
        return HubPageStep::Failed;
    // With an empty answer the host is not asked, and the page counts as accepted.
    if (!answer.empty()) {
        const std::int64_t host = handToHost(answer);
        if (host == -1)
            return HubPageStep::Repeat;
        if (host == -2 || host == -3)
            return HubPageStep::Aborted;
    }
    const std::int64_t earliest = mergedChart->GetEarliestTime();
    // A page whose earliest time is not older than the last page's ends the chart. For example, a
    // previous 5000 and a new 5000 gives Complete.
    if (earliest == -1 || (m_previousEarliest != -1 && earliest >= m_previousEarliest))
        return HubPageStep::Complete;
    m_previousEarliest = earliest;
    // With earliest 5000, currentLast becomes 4999; NextPage follows if currentFirst is below
    // 4999, e.g. 1000, else Complete.
    currentLast = std::uint32_t(earliest - 1);
    return std::int64_t(currentFirst) < earliest - 1 ? HubPageStep::NextPage : HubPageStep::Complete;
}

}  // namespace vnadvopen
