#pragma once

#include "core/filelib/FileKmxCh.h"
#include "core/filelib/SrElementLoad.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The element readers of the XML recorded-data file. Each check that fails throws
// VnGraphFileLib::Result {code, tag, ""}; the codes and tags are noted at each reader.
namespace VnGraphFileLib::kmx {

class Sr_base_serial : public SrElementLoadStr
{
public:
    Sr_base_serial() : SrElementLoadStr(QStringLiteral("serial")) {}
};

class Sr_base_name : public SrElementLoadStr
{
public:
    Sr_base_name() : SrElementLoadStr(QStringLiteral("name")) {}
};

class Sr_base_model : public SrElementLoadStr
{
public:
    Sr_base_model() : SrElementLoadStr(QStringLiteral("model")) {}
};

// "base" of the versions 1.00 and 1.10: `serial` (required, not empty) and `name` (required).
// Refusals {55}: serial missing 8070, serial empty 8071, name missing 8072.
class Sr_base : public SrElementLoadOnce
{
public:
    Sr_base() : SrElementLoadOnce(QStringLiteral("base")) {}

    Sr_base_serial serial;
    Sr_base_name name;

protected:
    void Load(const XmlElement& element) override;
};

// "base" of every later version: also `model` (required; its text, even empty, is kept for
// nothing else). Refusals {55}: serial missing 8073, serial empty 8074, model missing 8075,
// name missing 8077.
class Sr_base_120 : public Sr_base
{
public:
    Sr_base_model model;

protected:
    void Load(const XmlElement& element) override;
};

// The hexadecimal text as an unsigned 32-bit number ("FF" is 255; not a number gives 0).
class Sr_ch_serial : public SrElementLoadOnce
{
public:
    Sr_ch_serial() : SrElementLoadOnce(QStringLiteral("serial")) {}

    std::uint32_t value = 0;

protected:
    void Load(const XmlElement& element) override;
};

// The logger name (the text) and the channel name (the `tag` attribute). Without a tag the
// channel name is "Ch." and the `num` text when another `ch` of the root has the same `serial`
// text, else empty. Refusals {55}: no parent `ch` 8050, no `num` in it 8051, no root above it
// 8052, a `ch` of the root without `serial` 8053.
class Sr_ch_name : public SrElementLoadOnce
{
public:
    Sr_ch_name() : SrElementLoadOnce(QStringLiteral("name")) {}

    QString loggerName;
    QString chName;

protected:
    void Load(const XmlElement& element) override;
};

class Sr_ch_num : public SrElementLoadInt
{
public:
    Sr_ch_num() : SrElementLoadInt(QStringLiteral("num")) {}
};

// Minutes.
class Sr_ch_time_diff : public SrElementLoadInt
{
public:
    Sr_ch_time_diff() : SrElementLoadInt(QStringLiteral("time_diff")) {}
};

// Minutes.
class Sr_ch_std_bias : public SrElementLoadInt
{
public:
    Sr_ch_std_bias() : SrElementLoadInt(QStringLiteral("std_bias")) {}
};

// Minutes.
class Sr_ch_dst_bias : public SrElementLoadInt
{
public:
    Sr_ch_dst_bias() : SrElementLoadInt(QStringLiteral("dst_bias")) {}
};

class Sr_ch_time_zone : public SrElementLoadStr
{
public:
    Sr_ch_time_zone() : SrElementLoadStr(QStringLiteral("time_zone")) {}
};

class Sr_ch_type : public SrElementLoadInt
{
public:
    Sr_ch_type() : SrElementLoadInt(QStringLiteral("type")) {}
};

// Seconds since 1970-01-01 UTC, read as a 64-bit C _wtoi64 (beyond its range the nearest end).
class Sr_ch_unix_time : public SrElementLoadOnce
{
public:
    Sr_ch_unix_time() : SrElementLoadOnce(QStringLiteral("unix_time")) {}

    std::int64_t value = 0;

protected:
    void Load(const XmlElement& element) override;
};

class Sr_ch_data_id : public SrElementLoadInt
{
public:
    Sr_ch_data_id() : SrElementLoadInt(QStringLiteral("data_id")) {}
};

// Milliseconds: the text's seconds x 1000; -1 for an empty element.
class Sr_ch_interval : public SrElementLoadOnce
{
public:
    Sr_ch_interval() : SrElementLoadOnce(QStringLiteral("interval")) {}

    std::int64_t value = -1;

protected:
    void Load(const XmlElement& element) override;
};

class Sr_ch_count : public SrElementLoadInt
{
public:
    Sr_ch_count() : SrElementLoadInt(QStringLiteral("count")) {}
};

class SampleTexts;

// The bytes of the Base64 text; none for an empty element or a text that is not Base64.
class Sr_ch_data : public SrElementLoadOnce
{
public:
    Sr_ch_data() : SrElementLoadOnce(QStringLiteral("data")) {}

    SampleBytes bytes;
    // Where the texts of the elements that the tree reader did not keep were decoded; null: none.
    SampleTexts* samples = nullptr;

protected:
    void Load(const XmlElement& element) override;
};

// A limit as a raw code of the channel's type: the low 16 bits of the text read as _wtoi, read
// only from a non-empty text. `type` is the channel's type code, set once it is known.
class Sr_ch_upper_limit_impl : public SrElementLoadOnce
{
public:
    using SrElementLoadOnce::SrElementLoadOnce;

    std::uint16_t raw = 0;
    std::uint32_t type = 0;

    // The limit in the type's unit; `none` for an empty element and for the no-data code.
    double ToLimit(double none) const;

protected:
    void Load(const XmlElement& element) override;
};

class Sr_ch_upper_limit : public Sr_ch_upper_limit_impl
{
public:
    Sr_ch_upper_limit() : Sr_ch_upper_limit_impl(QStringLiteral("upper_limit")) {}
};

class Sr_ch_lower_limit : public Sr_ch_upper_limit_impl
{
public:
    Sr_ch_lower_limit() : Sr_ch_upper_limit_impl(QStringLiteral("lower_limit")) {}
};

class Sr_ch_model : public SrElementLoadStr
{
public:
    Sr_ch_model() : SrElementLoadStr(QStringLiteral("model")) {}
};

class Sr_ch_scale_expr : public SrElementLoadStr
{
public:
    Sr_ch_scale_expr() : SrElementLoadStr(QStringLiteral("scale_expr")) {}
};

class Sr_ch_record_prop : public SrElementLoadStr
{
public:
    Sr_ch_record_prop() : SrElementLoadStr(QStringLiteral("record_prop")) {}
};

// "ch" of the versions 1.00 and 1.10. Each child goes to the first reader that accepts it; then
// every reader is checked in the order of the members below. Refusals {55}: a missing element
// 8011, 8013, 8014, 8016, 8018, 8020, 8022, 8023, 8025, 8027, 8029, 8031, 8033, 8035, 8036 (in
// that order); an empty serial 8012, num 8015, time_diff 8017, std_bias 8019, dst_bias 8021,
// count 8032; with a count other than 0 an empty type 8024, unix_time 8026, and, unless the
// type's samples carry their own times, data_id 8028 and interval 8030; no data bytes 8034;
// fewer data bytes than count x record size 8037.
class Sr_ch : public SrElementLoadOnce
{
public:
    Sr_ch() : SrElementLoadOnce(QStringLiteral("ch")) {}

    // A new channel filled from the elements read; the sample bytes move into it.
    virtual std::shared_ptr<FileKmxCh> MakeCh();

    Sr_ch_serial serial;
    Sr_ch_name name;
    Sr_ch_num num;
    Sr_ch_time_diff time_diff;
    Sr_ch_std_bias std_bias;
    Sr_ch_dst_bias dst_bias;
    Sr_ch_time_zone time_zone;
    Sr_ch_type type;
    Sr_ch_unix_time unix_time;
    Sr_ch_data_id data_id;
    Sr_ch_interval interval;
    Sr_ch_count count;
    Sr_ch_data data;
    Sr_ch_upper_limit upper_limit;
    Sr_ch_lower_limit lower_limit;

protected:
    void Load(const XmlElement& element) override;
    // The channel's values; the sample bytes move into them.
    FileKmxCh::Fields MakeFields();
};

// "ch" of every later version: also `model` (required; its text, even empty, becomes the model
// name), `scale_expr` (required) and `record_prop` (required, used for nothing). Types 589 and
// 590 always get the interval -1. Refusals {55} after those of Sr_ch: model missing 8040,
// scale_expr missing 8042, record_prop missing 8043.
class Sr_ch_120 : public Sr_ch
{
public:
    std::shared_ptr<FileKmxCh> MakeCh() override;

    Sr_ch_model model;
    Sr_ch_scale_expr scale_expr;
    Sr_ch_record_prop record_prop;

protected:
    void Load(const XmlElement& element) override;
};

// The root "file". Attributes: `format` (required: {53, 8000}), `version` (required: {53, 8001};
// "1.00" and "1.10" choose the first schema, every other text the extended one), `name` (kept
// unless the version is "1.00" or "1.10"), `sample` (unless the version is "1.00": kept, and then
// nothing else is read). Format "recorded_data" reads `base` (required: {55, 8002}) and every
// `ch`; "current_readings" is refused with {1, 8003}, any other text with {55, 8004}.
class Sr_file : public SrElementLoadOnce
{
public:
    Sr_file() : SrElementLoadOnce(QStringLiteral("file")) {}

    QString format;
    QString version;
    QString sample;
    QString name;
    std::unique_ptr<Sr_base> base;            // null until the format is read
    std::vector<std::unique_ptr<Sr_ch>> chs;  // the loaded ch readers, in document order
    SampleTexts* samples = nullptr;           // handed to the data readers of the channels

protected:
    void Load(const XmlElement& element) override;
};

} // namespace VnGraphFileLib::kmx
