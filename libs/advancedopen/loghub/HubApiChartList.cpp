/*
 * Builds the chart-list request body and turns the answer into HubLoggerInfo records. Prepare
 * snapshots the call's fields into requestCopy. Send hands that copy to SendRequest, which keeps
 * it so ParseResponse knows the answer's form (merge or per chart) and the type to stamp on each
 * record. Each form reports its own error codes: -2xx when merged, -4xx per chart.
 */
#include "libs/advancedopen/loghub/HubApiChartList.h"

#include "libs/advancedopen/loghub/HubApiChartValue.h"
#include "libs/advancedopen/loghub/HubJson.h"

namespace vnadvopen {

namespace {

// The codes of one record's members, per answer form.
struct RecordCodes {
    // The code passed with each member's read, one set per answer form.
    int model, name, first, last, timeDiff;
};
constexpr RecordCodes kLoggerCodes{-223, -224, -225, -226, -227};
constexpr RecordCodes kChartCodes{-432, -433, -434, -435, -436};

void ReadRecord(const picojson::object& object, const RecordCodes& codes, HubLoggerInfo& info)
{
    using namespace hubjson;
    info.model = Text(object, "model", codes.model);
    info.name = Text(object, "name", codes.name);
    info.first = UInt32(object, "first", codes.first);
    info.last = UInt32(object, "last", codes.last);
    info.timeDiff = Int32(object, "timeDiff", codes.timeDiff);
}

}  // namespace

HRESULT HubApiChartListRequest::SendRequest(const HubChartListQuery& query)
{
    requestCopy = query;
    records.clear();
    return SendWith(HubJsonHeaderText(), BuildBody(query));
}

std::vector<std::uint8_t> HubApiChartListRequest::BuildBody(const HubChartListQuery& query)
{
    picojson::object body;
    // A zero or negative bound is left out. A positive one is sent as its low 32 bits.
    if (query.first > 0)
        body["firstLocaltime"] = picojson::value(double(std::uint32_t(query.first)));
    if (query.last > 0)
        body["lastLocaltime"] = picojson::value(double(std::uint32_t(query.last)));
    body["merge"] = picojson::value(query.merge);
    // Only type 1 sends a type member, and type 0 sends none.
    if (query.type == 1)
        body["type"] = picojson::value(std::string("current"));
    return HubCompactJson(body);
}

void HubApiChartListRequest::ParseResponse()
{
    using namespace hubjson;
    const bool merge = requestCopy.merge;
    picojson::value holder;
    const picojson::object* found = HubParseObject(answer, holder);
    // When the answer is not a JSON object, the empty object makes the status read report its own
    // code (-210 or -400).
    static const picojson::object kNothing;
    const picojson::object& root = found ? *found : kNothing;
    const std::int32_t status = Int32(root, "status", merge ? -210 : -400);
    // The merged form reports -211 for any status other than 200. The per-chart form reports the
    // status itself as the code.
    if (status != 200)
        throw ParseResponseError{merge ? -211 : status, {}};
    const picojson::array& result = Array(root, "result", merge ? -220 : -410);
    for (const picojson::value& element : result) {
        if (merge) {
            const picojson::object& logger = Object(element, -221);
            HubLoggerInfo info;
            info.serial = Serial(logger, "serial", -222);
            ReadRecord(logger, kLoggerCodes, info);
            info.type = requestCopy.type;
            records.push_back(std::make_shared<HubLoggerInfo>(std::move(info)));
            continue;
        }
        const picojson::object& logger = Object(element, -420);
        const std::uint32_t serial = Serial(logger, "serial", -421);
        // Every chart record takes its logger's serial and adds the chart's key.
        for (const picojson::value& chart : Array(logger, "infos", -422)) {
            const picojson::object& object = Object(chart, -430);
            HubLoggerInfo info;
            info.serial = serial;
            info.key = Utf8(object, "key", -431);
            ReadRecord(object, kChartCodes, info);
            info.type = requestCopy.type;
            records.push_back(std::make_shared<HubLoggerInfo>(std::move(info)));
        }
    }
}

void HubApiChartList::Prepare()
{
    // A non-zero merge becomes true. Clearing charts keeps a rerun from showing an earlier run's
    // records.
    requestCopy = {merge != 0, first, last, type};
    charts.clear();
}

}  // namespace vnadvopen
