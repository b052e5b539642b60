/*
 * Parses Log Hub JSON pages into a HubChart and merges older pages into it. Parse reads the
 * document top-down through ReadChannel and ReadBlock. Every missing or ill-typed key throws a
 * Result through Refuse, and the single try in Parse turns that into its return value, so the
 * nested readers need no error paths. All values are built in locals and assigned to the members
 * only at the end, which leaves the chart unchanged on any refusal. Update parses into a separate
 * chart, checks it against this one, then moves its channels' blocks across.
 */
#include "core/filelib/HubChart.h"

#include "core/base/Base64.h"
#include "core/base/Json.h"
#include "core/base/TextConv.h"
#include "core/filelib/HubChRawData.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <limits>
#include <utility>

namespace VnGraphFileLib {

namespace {

constexpr int StatusOk = 200;

[[noreturn]] void Refuse(int code, int tag)
{
    throw Result(code, tag, {});
}

// The bytes that Base64 text stands for; empty for text that is not Base64.
std::vector<std::uint8_t> DecodeData(const QString& text)
{
    // Base64Decode takes int lengths, hence the INT_MAX bound.
    if (text.isEmpty() || text.size() > INT_MAX)
        return {};
    // Every 4 characters decode to at most 3 bytes, and the 3 extra bytes cover a tail that is not
    // a multiple of 4. Example: 8 characters get a 9-byte buffer and decode to at most 6 bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(text.size() / 4 * 3 + 3));
    const int decoded = Base64Decode(text.constData(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(decoded));
    return bytes;
}

// The "msg" texts of the "errors" objects, joined by line feeds; elements without a text "msg"
// are skipped, and a missing or malformed "errors" gives an empty text.
QString ErrorMessages(const picojson::object& root)
{
    const picojson::array* errors = nullptr;
    if (JsonGetArray(root, "errors", &errors) != 0)
        return {};
    QStringList messages;
    for (const picojson::value& error : *errors) {
        QString message;
        if (error.is<picojson::object>() && JsonGetString(error.get<picojson::object>(), "msg", message) == 0)
            messages.append(message);
    }
    return messages.join(u'\n');
}

// An optional key: absent when missing or null, else the getter must succeed.
template <typename Getter, typename T>
void ReadOptional(const picojson::object& object, const char* key, Getter get, std::optional<T>& out,
                  int tag)
{
    const picojson::value* value = JsonFindPath(object, key);
    if (value == nullptr || value->is<picojson::null>())
        return;
    T read{};
    // A value that is present but of the wrong type refuses with `tag` rather than being ignored.
    if (get(object, key, read) != 0)
        Refuse(52, tag);
    out = std::move(read);
}

std::shared_ptr<HubBlock> ReadBlock(const picojson::value& value)
{
    if (!value.is<picojson::object>())
        Refuse(52, 7330);
    const picojson::object& object = value.get<picojson::object>();
    auto block = std::make_shared<HubBlock>();
    if (JsonGetBool(object, "connect", block->connect) != 0)
        Refuse(52, 7331);
    QString data;
    if (JsonGetString(object, "data", data) != 0)
        Refuse(52, 7332);
    block->data = DecodeData(data);
    // Read as a 32-bit unsigned value and then widened, so a block's first time is 0..4294967295
    // seconds.
    unsigned int first = 0;
    if (JsonGetUInt(object, "first", first) != 0)
        Refuse(52, 7333);
    block->first = first;
    if (JsonGetInt(object, "interval", block->interval) != 0)
        Refuse(52, 7334);
    if (JsonGetInt(object, "type", block->type) != 0)
        Refuse(52, 7335);
    ReadOptional(object, "scaleExpr", JsonGetString, block->scaleExpr, 7336);
    // Keeps HubBlock's rule that scaleExpr is never an empty text: an empty text counts as absent.
    if (block->scaleExpr && block->scaleExpr->isEmpty())
        block->scaleExpr.reset();
    ReadOptional(object, "upperLimit", JsonGetUInt, block->upperLimit, 7337);
    ReadOptional(object, "lowerLimit", JsonGetUInt, block->lowerLimit, 7338);
    return block;
}

std::shared_ptr<HubCh> ReadChannel(const picojson::value& value)
{
    if (!value.is<picojson::object>())
        Refuse(52, 7320);
    const picojson::object& object = value.get<picojson::object>();
    auto ch = std::make_shared<HubCh>();
    if (JsonGetInt(object, "chNumber", ch->chNumber) != 0)
        Refuse(52, 7321);
    if (JsonGetString(object, "chName", ch->chName) != 0)
        Refuse(52, 7322);
    const picojson::array* blocks = nullptr;
    if (JsonGetArray(object, "blocks", &blocks) != 0)
        Refuse(52, 7323);
    ch->blocks.reserve(blocks->size());
    for (const picojson::value& block : *blocks)
        ch->blocks.push_back(ReadBlock(block));
    return ch;
}

std::int32_t LastChNumber(const std::vector<std::shared_ptr<HubCh>>& channels)
{
    // The number of the last channel in list order, not the largest; 0 when there are no channels.
    return channels.empty() ? 0 : channels.back()->chNumber;
}

} // namespace

std::uint32_t HubBlock::GetElementCount() const
{
    const std::uint32_t size = HubChRawData::ElementSizeOf(static_cast<std::uint32_t>(type));
    // Trailing bytes that fill no element are not counted, and the size-0 test avoids a division
    // by zero.
    return size == 0 ? 0 : static_cast<std::uint32_t>(data.size() / size);
}

std::int64_t HubBlock::GetLastSampleTime() const
{
    const std::uint32_t n = GetElementCount();
    if (n <= 1)
        return first;
    // Example: first 1000, 4 elements, interval 60 gives 1000 + 3 x 60 = 1180.
    return first + (std::int64_t{n} - 1) * interval;
}

Result HubChart::Parse(const char* bytes, std::size_t count)
{
    try {
        if (bytes == nullptr)
            Refuse(56, 7300);
        if (count == 0)
            Refuse(56, 7301);
        picojson::value document;
        JsonParse(document, bytes, count);
        if (!document.is<picojson::object>())
            Refuse(56, 7302);
        const picojson::object& root = document.get<picojson::object>();

        int status = 0;
        if (JsonGetInt(root, "status", status) != 0)
            Refuse(52, 7310);
        // A status other than 200 is a normal return, not a throw. The status itself becomes the
        // tag and the error texts become the message.
        if (status != StatusOk)
            return Result(52, status, WideToAnsi(ErrorMessages(root)));

        const picojson::value* resultValue = JsonFindPath(root, "result");
        if (resultValue == nullptr || !resultValue->is<picojson::object>())
            Refuse(52, 7311);
        const picojson::object& result = resultValue->get<picojson::object>();

        QString serialText;
        if (JsonGetString(result, "serial", serialText) != 0)
            Refuse(52, 7312);
        // Hexadecimal digits read like C strtoul with base 0 after a "0x" prefix: text that is
        // not hexadecimal (a "0x" of its own included) gives 0, more than 32 bits 0xFFFFFFFF.
        const std::uint32_t serial = ParseCUnsignedLong(QStringLiteral("0x") + serialText, 0);
        QString modelName;
        if (JsonGetString(result, "model", modelName) != 0)
            Refuse(52, 7313);
        QString loggerName;
        if (JsonGetString(result, "loggerName", loggerName) != 0)
            Refuse(52, 7314);
        int timeDiff = 0;
        if (JsonGetInt(result, "timeDiff", timeDiff) != 0)
            Refuse(52, 7315);
        const picojson::array* channelValues = nullptr;
        if (JsonGetArray(result, "channels", &channelValues) != 0)
            Refuse(52, 7316);

        std::vector<std::shared_ptr<HubCh>> channels;
        channels.reserve(channelValues->size());
        for (const picojson::value& value : *channelValues)
            channels.push_back(ReadChannel(value));
        // Example: with three channels, an unnamed second one becomes "Ch.2"; a single unnamed
        // channel keeps its empty name.
        if (channels.size() >= 2) {
            for (std::size_t i = 0; i < channels.size(); ++i) {
                if (channels[i]->chName.isEmpty())
                    channels[i]->chName = QStringLiteral("Ch.%1").arg(i + 1);
            }
        }

        // Members change only here, after every read has succeeded.
        serial_ = serial;
        modelName_ = std::move(modelName);
        loggerName_ = std::move(loggerName);
        timeDiff_ = timeDiff;
        channels_ = std::move(channels);
        return {};
    } catch (const Result& refusal) {
        return refusal;
    }
}

Result HubChart::Update(const char* bytes, std::size_t count)
{
    HubChart page;
    // Parsing into a separate chart keeps this one untouched when the page is refused.
    const Result parsed = page.Parse(bytes, count);
    if (parsed.code != 0)
        return parsed;
    if (page.serial_ != serial_)
        return Result(56, 7350, {});
    // The whole page must lie before this chart. A chart without blocks has first time 0, while a
    // page's last time is at least 0, so a merge into it is always refused with 7352.
    if (page.GetLastTime() >= GetFirstTime())
        return Result(56, 7352, {});

    // Only the numbers the page really holds are walked, so a huge channel number costs nothing.
    const std::int32_t last = std::max(LastChNumber(channels_), LastChNumber(page.channels_));
    // Example: chart channels 1, 2 and page channels 0, 1, 3, 3 give last 3 and numbers 1, 3.
    // Channel 0 and the second channel 3 are dropped.
    std::vector<std::int32_t> numbers;
    for (const auto& ch : page.channels_) {
        if (ch->chNumber >= 1 && ch->chNumber <= last)
            numbers.push_back(ch->chNumber);
    }
    std::ranges::sort(numbers);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    for (const std::int32_t number : numbers) {
        // Each number came from the page, so FindCh finds the page's first channel of that number
        // here.
        std::shared_ptr<HubCh> older = page.FindCh(number);
        if (const std::shared_ptr<HubCh> held = FindCh(number))
            held->blocks.insert(held->blocks.begin(), older->blocks.begin(), older->blocks.end());
        else
            InsertCh(std::move(older));
    }
    return {};
}

std::int64_t HubChart::GetFirstTime() const
{
    // Empty until a channel with blocks is seen; the value_or(max) start lets the first such
    // channel set it outright.
    std::optional<std::int64_t> firstTime;
    for (const auto& ch : channels_) {
        if (!ch->blocks.empty())
            firstTime = std::min(firstTime.value_or(std::numeric_limits<std::int64_t>::max()),
                                 ch->blocks.front()->first);
    }
    return firstTime.value_or(0);
}

std::int64_t HubChart::GetLastTime() const
{
    // Starting at 0 floors the result: a last sample time below 0, as a negative interval can
    // give, is never returned.
    std::int64_t lastTime = 0;
    for (const auto& ch : channels_) {
        if (!ch->blocks.empty())
            lastTime = std::max(lastTime, ch->blocks.back()->GetLastSampleTime());
    }
    return lastTime;
}

std::shared_ptr<HubCh> HubChart::FindCh(std::int32_t chNumber) const
{
    // Linear search by chNumber; when numbers repeat, the first in list order wins.
    const auto found = std::ranges::find(channels_, chNumber, &HubCh::chNumber);
    return found != channels_.end() ? *found : nullptr;
}

void HubChart::InsertCh(std::shared_ptr<HubCh> ch)
{
    // Keeps an ascending list ascending; a channel whose number is already held goes before the
    // held one.
    const auto at = std::ranges::find_if(channels_, [&](const std::shared_ptr<HubCh>& held) {
        return held->chNumber >= ch->chNumber;
    });
    channels_.insert(at, std::move(ch));
}

} // namespace VnGraphFileLib
