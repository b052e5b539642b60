/*
 * Reads an XML recorded-data document into channel fields. Sr_file checks the format and version
 * attributes and picks either the first-schema readers or the _120 readers. It then offers each
 * root child to the base reader and to a fresh channel reader. Each reader offers its children to
 * the field readers and only afterwards checks, through Require, that every field was present and
 * not empty; tags tell the checks apart. MakeFields turns a loaded channel into FileKmxCh fields,
 * converting minutes and seconds to milliseconds.
 */
#include "core/filelib/KmxSchema.h"

#include "core/base/Base64.h"
#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/filelib/FileKmxChRawData.h"
#include "core/filelib/KmxSampleTexts.h"
#include "core/filelib/Result.h"
#include "core/filelib/VnChType.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib::kmx {

namespace {

// Every failed check throws error 55 with the tag naming the check.
void Require(bool ok, int tag)
{
    if (!ok)
        throw Result(55, tag, {});
}

// C _wtoi64: leading white space, an optional sign, decimal digits up to the first other
// character; no digits give 0; beyond the range the nearest end.
std::int64_t ParseCInt64(QStringView text)
{
    qsizetype i = 0;
    auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (i < text.size() && isSpace(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // A minus sign allows one more in magnitude, 2^63, so "-9223372036854775808" parses exactly.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const unsigned digit = text[i].unicode() - u'0';
        // This tests whether magnitude x 10 + digit would exceed limit without overflowing.
        // "99999999999999999999" stops at INT64_MAX.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // Negated as unsigned, so 2^63 becomes INT64_MIN without overflow; "  -12x" gives -12.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Offers `element` to each reader in turn until one accepts it.
template <typename... Readers>
void Offer(const XmlElement& element, Readers&... readers)
{
    (readers.TryLoad(element) || ...);
}

} // namespace

void Sr_base::Load(const XmlElement& element)
{
    // Children no reader accepts are ignored, and checks run only after all children were offered.
    for (const XmlElement* child : element.children)
        Offer(*child, serial, name);
    Require(serial.IsLoaded(), 8070);
    Require(!serial.IsEmpty(), 8071);
    Require(name.IsLoaded(), 8072);
}

void Sr_base_120::Load(const XmlElement& element)
{
    for (const XmlElement* child : element.children)
        Offer(*child, serial, name, model);
    Require(serial.IsLoaded(), 8073);
    Require(!serial.IsEmpty(), 8074);
    // The system's own writer leaves the model empty for some devices: an empty one is kept.
    Require(model.IsLoaded(), 8075);
    Require(name.IsLoaded(), 8077);
}

void Sr_ch_serial::Load(const XmlElement& element)
{
    // The text is parsed with 0x put in front of it.
    value = ParseCUnsignedLong(QString(u"0x"_s + element.text), 0);
}

void Sr_ch_name::Load(const XmlElement& element)
{
    loggerName = element.text;
    const auto tag = element.attributes.find(u"tag"_s);
    // A non-empty tag attribute names the channel directly; the structure checks below run only
    // without one.
    if (tag != element.attributes.end() && !tag->second.isEmpty()) {
        chName = tag->second;
        return;
    }

    const XmlElement* ch = element.parent;
    if (ch == nullptr)
        throw Result(55, 8050, {});
    const XmlElement* numElement = ch->FindChild(u"num"_s);
    if (numElement == nullptr)
        throw Result(55, 8051, {});
    const XmlElement* serialElement = ch->FindChild(u"serial"_s);
    if (serialElement == nullptr)
        throw Result(55, 8053, {});
    const XmlElement* root = ch->parent;
    if (root == nullptr)
        throw Result(55, 8052, {});

    int sameSerial = 0;
    // Any `ch` under the root without a serial throws 8053, even one unrelated to this channel.
    for (const XmlElement* other : root->FindChildren(u"ch"_s)) {
        const XmlElement* otherSerial = other->FindChild(u"serial"_s);
        if (otherSerial == nullptr)
            throw Result(55, 8053, {});
        if (otherSerial->text == serialElement->text)
            ++sameSerial;
    }
    // The channel's own serial counts as one match. Two channels with the same serial and num 2
    // give "Ch.2"; a serial used once gives an empty name.
    chName = sameSerial >= 2 ? u"Ch."_s + numElement->text : QString();
}

void Sr_ch_unix_time::Load(const XmlElement& element)
{
    value = ParseCInt64(element.text);
}

void Sr_ch_interval::Load(const XmlElement& element)
{
    // Empty text gives -1, the value for samples with their own times; "60" gives 60000.
    value = element.text.isEmpty() ? -1 : std::int64_t{ParseCInt(element.text)} * 1000;
}

void Sr_ch_data::Load(const XmlElement& element)
{
    // Cleared first, so a second load never keeps earlier bytes.
    bytes.clear();
    if (samples != nullptr) {
        // Bytes decoded by the sink during parsing are preferred. The element's text is decoded
        // only when the sink did not take the element or already handed its bytes over.
        if (auto taken = samples->Take(element)) {
            bytes = std::move(*taken);
            return;
        }
    }
    const QString& text = element.text;
    if (text.isEmpty() || text.size() > INT_MAX)
        return;
    // Four characters decode to at most three bytes.
    const qsizetype capacity = std::min<qsizetype>((text.size() / 4 + 1) * 3, INT_MAX);
    bytes.resize(static_cast<std::size_t>(capacity));
    const int decoded = Base64Decode(text.constData(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(capacity));
    bytes.resize(static_cast<std::size_t>(decoded));
}

double Sr_ch_upper_limit_impl::ToLimit(double none) const
{
    // Empty or a no-data code both give `none`.
    if (IsEmpty())
        return none;
    // The sample forms never throw: a type whose codes are wider than 16 bits reads as no data.
    const auto& chType = varnel::detail::GetChType(type);
    if (chType.SampleIsNoData(raw, 2))
        return none;
    return chType.SampleToDouble(raw, 2);
}

void Sr_ch_upper_limit_impl::Load(const XmlElement& element)
{
    // Empty text leaves raw unchanged. Wider values keep their low 16 bits, so "70000" gives 4464.
    if (!element.text.isEmpty())
        raw = static_cast<std::uint16_t>(ParseCInt(element.text));
}

void Sr_ch::Load(const XmlElement& element)
{
    // Each child goes to the first field reader that accepts it.
    for (const XmlElement* child : element.children)
        Offer(*child, serial, name, num, time_diff, std_bias, dst_bias, time_zone, type, unix_time,
              data_id, interval, count, data, upper_limit, lower_limit);

    // A count of 0 relaxes the type, start time, data id, interval and data checks below.
    const bool countZero = count.value == 0;
    Require(serial.IsLoaded(), 8011);
    Require(!serial.IsEmpty(), 8012);
    Require(name.IsLoaded(), 8013);
    Require(num.IsLoaded(), 8014);
    Require(!num.IsEmpty(), 8015);
    Require(time_diff.IsLoaded(), 8016);
    Require(!time_diff.IsEmpty(), 8017);
    Require(std_bias.IsLoaded(), 8018);
    Require(!std_bias.IsEmpty(), 8019);
    Require(dst_bias.IsLoaded(), 8020);
    Require(!dst_bias.IsEmpty(), 8021);
    Require(time_zone.IsLoaded(), 8022);
    Require(type.IsLoaded(), 8023);
    Require(!type.IsEmpty() || countZero, 8024);
    // The limits need the type code before ToLimit runs in MakeFields.
    const auto typeCode = static_cast<std::uint32_t>(type.value);
    upper_limit.type = typeCode;
    lower_limit.type = typeCode;
    Require(unix_time.IsLoaded(), 8025);
    Require(!unix_time.IsEmpty() || countZero, 8026);
    // Types with their own sample times need neither data id nor interval.
    const bool ownTimes = FileKmxChRawData::HasOwnTimes(typeCode);
    Require(data_id.IsLoaded(), 8027);
    Require(!data_id.IsEmpty() || countZero || ownTimes, 8028);
    Require(interval.IsLoaded(), 8029);
    Require(!interval.IsEmpty() || countZero || ownTimes, 8030);
    Require(count.IsLoaded(), 8031);
    Require(!count.IsEmpty(), 8032);
    Require(data.IsLoaded(), 8033);
    Require(!data.bytes.empty() || countZero, 8034);
    // The product is computed in 64 bits so a large count cannot wrap. More bytes than needed are
    // accepted.
    const std::uint64_t needed =
        std::uint64_t{static_cast<std::uint32_t>(count.value)} * FileKmxChRawData::RecordSize(typeCode);
    Require(data.bytes.size() >= needed, 8037);
    Require(upper_limit.IsLoaded(), 8035);
    Require(lower_limit.IsLoaded(), 8036);
}

FileKmxCh::Fields Sr_ch::MakeFields()
{
    FileKmxCh::Fields f;
    f.serial = serial.value;
    f.loggerName = name.loggerName;
    f.chName = name.chName;
    // Minutes become milliseconds: 540 gives 32400000.
    f.timeDiff = std::int64_t{time_diff.value} * 60000;
    f.stdBias = std::int64_t{std_bias.value} * 60000;
    f.dstBias = std::int64_t{dst_bias.value} * 60000;
    f.timeZone = time_zone.value;
    f.type = static_cast<std::uint32_t>(type.value);
    f.startTime = unix_time.value;
    f.dataCode = static_cast<std::uint32_t>(data_id.value);
    f.interval = interval.value;
    f.count = static_cast<std::uint32_t>(count.value);
    // The bytes are moved out, so a second call gets none.
    f.bytes = std::move(data.bytes);
    f.upperLimit = upper_limit.ToLimit(DBL_MAX);
    f.lowerLimit = lower_limit.ToLimit(-DBL_MAX);
    f.chNumber = static_cast<std::uint32_t>(num.value);
    return f;
}

std::shared_ptr<FileKmxCh> Sr_ch::MakeCh()
{
    return std::make_shared<FileKmxCh>(MakeFields());
}

void Sr_ch_120::Load(const XmlElement& element)
{
    // Base checks run before the extra children are read; the second pass offers only the fields
    // this schema adds.
    Sr_ch::Load(element);
    for (const XmlElement* child : element.children)
        Offer(*child, model, scale_expr, record_prop);
    // The system's own writer leaves the model empty for some devices: an empty one is kept.
    Require(model.IsLoaded(), 8040);
    Require(scale_expr.IsLoaded(), 8042);
    Require(record_prop.IsLoaded(), 8043);
}

std::shared_ptr<FileKmxCh> Sr_ch_120::MakeCh()
{
    FileKmxCh::Fields f = MakeFields();
    f.modelName = model.value;
    f.scaleExpr = scale_expr.value;
    // Types 589 and 590 always get interval -1, whatever the file says.
    if (f.type == 589 || f.type == 590)
        f.interval = -1;
    return std::make_shared<FileKmxCh>(std::move(f));
}

void Sr_file::Load(const XmlElement& element)
{
    const auto attribute = [&element](const QString& key) -> const QString* {
        const auto found = element.attributes.find(key);
        return found != element.attributes.end() ? &found->second : nullptr;
    };
    const QString* formatText = attribute(u"format"_s);
    if (formatText == nullptr)
        throw Result(53, 8000, {});
    const QString* versionText = attribute(u"version"_s);
    if (versionText == nullptr)
        throw Result(53, 8001, {});
    format = *formatText;
    version = *versionText;

    // Only versions "1.00" and "1.10" use the first schema; every other version uses the _120
    // readers and may carry a name.
    const bool firstSchema = version == u"1.00"_s || version == u"1.10"_s;
    if (!firstSchema) {
        if (const QString* nameText = attribute(u"name"_s))
            name = *nameText;
    }
    if (version != u"1.00"_s) {
        // A sample attribute ends loading before the format check, leaving no base reader and no
        // channels.
        if (const QString* sampleText = attribute(u"sample"_s)) {
            sample = *sampleText;
            return;
        }
    }

    // Current readings are refused with code 1, any other unknown format with 55.
    if (format == u"current_readings"_s)
        throw Result(1, 8003, {});
    if (format != u"recorded_data"_s)
        throw Result(55, 8004, {});

    auto newCh = [this, firstSchema]() -> std::unique_ptr<Sr_ch> {
        std::unique_ptr<Sr_ch> ch = firstSchema ? std::make_unique<Sr_ch>() : std::make_unique<Sr_ch_120>();
        // Every channel reader shares the sink, so it can take pre-decoded bytes.
        ch->data.samples = samples;
        return ch;
    };
    base = firstSchema ? std::make_unique<Sr_base>() : std::make_unique<Sr_base_120>();
    auto ch = newCh();
    // The base reader is offered each child first. An accepted channel is stored and a fresh
    // reader replaces it, while rejected children are ignored.
    for (const XmlElement* child : element.children) {
        if (base->TryLoad(*child))
            continue;
        if (ch->TryLoad(*child)) {
            chs.push_back(std::move(ch));
            ch = newCh();
        }
    }
    // A document without the base element fails even when it has channels.
    if (!base->IsLoaded())
        throw Result(55, 8002, {});
}

} // namespace VnGraphFileLib::kmx
