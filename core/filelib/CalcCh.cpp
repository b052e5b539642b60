/*
 * Implements CalcCh's stream form, copying and derived values. SaveImpl and LoadImpl handle the
 * same fields in the same order, each with its own step code, followed by the blocks. Each block
 * is preceded by its class-name text, which LoadImpl passes to GChRawDataFactory to build the
 * block before the block reads its own bytes. The copy constructor, GetRawData and SetRawData
 * clone every block, so no block object passes between channels. Count and first and last time are
 * summed or taken from the blocks, not stored.
 */
#include "core/filelib/CalcCh.h"

#include "core/filelib/GChRawData.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <string_view>

namespace VnGraphFileLib {

namespace {

constexpr std::string_view CalcChSaveWhere = "VnGraphFileLib::CalcCh::SaveImpl";
constexpr std::string_view CalcChLoadWhere = "VnGraphFileLib::CalcCh::LoadImpl";
// The function text that saved documents' error reports have always shown for a block's
// class-name text; kept as users and support know it.
constexpr std::string_view BlockNameWhere =
    "VnGraphFileLib::`anonymous-namespace'::<lambda0>::operator ()";

} // namespace

CalcCh::CalcCh(const CalcCh& other)
    : ICh(other)
    , serial_(other.serial_)
    , modelName_(other.modelName_)
    , baseName_(other.baseName_)
    , loggerName_(other.loggerName_)
    , chName_(other.chName_)
    , interval_(other.interval_)
    , type_(other.type_)
    , decimals_(other.decimals_)
    , upperLimit_(other.upperLimit_)
    , lowerLimit_(other.lowerLimit_)
    , timeDiff_(other.timeDiff_)
    , stdBias_(other.stdBias_)
    , dstBias_(other.dstBias_)
    , scaleUnit_(other.scaleUnit_)
    , scaleExpr_(other.scaleExpr_)
{
    // The source's blocks come through its GetRawData, which returns clones, so the copy and the
    // source share no block.
    rawData_ = other.GetRawData();
}

CalcCh::~CalcCh() = default;

void CalcCh::SaveImpl(std::ostream& os)
{
    // The version byte is always 0, the only value LoadImpl accepts.
    Stuff::WriteValue(os, std::uint8_t{0}, 9000, CalcChSaveWhere);
    Stuff::WriteValue(os, serial_, 9001, CalcChSaveWhere);
    Stuff::WriteText(os, modelName_, 9002, CalcChSaveWhere);
    Stuff::WriteText(os, baseName_, 9003, CalcChSaveWhere);
    Stuff::WriteText(os, loggerName_, 9004, CalcChSaveWhere);
    Stuff::WriteText(os, chName_, 9005, CalcChSaveWhere);
    Stuff::WriteValue(os, interval_, 9006, CalcChSaveWhere);
    Stuff::WriteValue(os, type_, 9007, CalcChSaveWhere);
    // decimals_ is an int, but the form fixes 32 bits, so it is widened or kept as i32 before
    // writing.
    Stuff::WriteValue(os, std::int32_t{decimals_}, 9008, CalcChSaveWhere);
    Stuff::WriteValue(os, upperLimit_, 9009, CalcChSaveWhere);
    Stuff::WriteValue(os, lowerLimit_, 9010, CalcChSaveWhere);
    Stuff::WriteValue(os, timeDiff_, 9011, CalcChSaveWhere);
    Stuff::WriteValue(os, stdBias_, 9012, CalcChSaveWhere);
    Stuff::WriteValue(os, dstBias_, 9013, CalcChSaveWhere);
    Stuff::WriteText(os, scaleUnit_, 9014, CalcChSaveWhere);
    Stuff::WriteText(os, scaleExpr_, 9015, CalcChSaveWhere);
    Stuff::WriteValue(os, static_cast<std::uint32_t>(rawData_.size()), 9016, CalcChSaveWhere);
    for (const auto& block : rawData_) {
        // The class-name text goes first so that LoadImpl can create the right block class before
        // that block's bytes are read.
        Stuff::WriteText(os, block->GetClassName(), 9017, BlockNameWhere);
        block->SaveImpl(os);
    }
}

void CalcCh::LoadImpl(std::istream& is)
{
    std::uint8_t version = 0;
    Stuff::ReadValue(is, version, 9020, CalcChLoadWhere);
    // Unlike the field reads, this throw carries an empty function text and code 55.
    if (version != 0)
        throw Result(55, 9021, {});

    Stuff::ReadValue(is, serial_, 9022, CalcChLoadWhere);
    Stuff::ReadText(is, modelName_, 9023, CalcChLoadWhere);
    Stuff::ReadText(is, baseName_, 9024, CalcChLoadWhere);
    Stuff::ReadText(is, loggerName_, 9025, CalcChLoadWhere);
    Stuff::ReadText(is, chName_, 9026, CalcChLoadWhere);
    Stuff::ReadValue(is, interval_, 9027, CalcChLoadWhere);
    Stuff::ReadValue(is, type_, 9028, CalcChLoadWhere);
    std::int32_t decimals = 0;
    Stuff::ReadValue(is, decimals, 9029, CalcChLoadWhere);
    decimals_ = decimals;
    Stuff::ReadValue(is, upperLimit_, 9030, CalcChLoadWhere);
    Stuff::ReadValue(is, lowerLimit_, 9031, CalcChLoadWhere);
    Stuff::ReadValue(is, timeDiff_, 9032, CalcChLoadWhere);
    Stuff::ReadValue(is, stdBias_, 9033, CalcChLoadWhere);
    Stuff::ReadValue(is, dstBias_, 9034, CalcChLoadWhere);
    Stuff::ReadText(is, scaleUnit_, 9035, CalcChLoadWhere);
    Stuff::ReadText(is, scaleExpr_, 9036, CalcChLoadWhere);

    std::uint32_t blockCount = 0;
    Stuff::ReadValue(is, blockCount, 9037, CalcChLoadWhere);
    // Blocks are dropped only after every field up to the count has been read, so a failure before
    // this point leaves the old blocks in place beside the newly read fields.
    rawData_.clear();
    // No room is reserved from the count: a corrupt count ends at the stream's end with 9038.
    for (std::uint32_t i = 0; i < blockCount; ++i) {
        QString className;
        Stuff::ReadText(is, className, 9038, CalcChLoadWhere);
        auto block = GChRawDataFactory::Create(className);
        // The block reads its form from the same stream, right after its name. It is stored only
        // once LoadImpl returns, so a block whose read throws is not kept.
        block->LoadImpl(is);
        rawData_.push_back(std::move(block));
    }
}

QString CalcCh::GetClassName() const
{
    return QStringLiteral("CalcCh");
}

std::shared_ptr<ICh> CalcCh::Clone() const
{
    return std::make_shared<CalcCh>(*this);
}

std::vector<std::shared_ptr<GChRawData>> CalcCh::GetRawData() const
{
    std::vector<std::shared_ptr<GChRawData>> copies;
    copies.reserve(rawData_.size());
    // Callers get clones, so changing a returned block never changes this channel.
    for (const auto& block : rawData_)
        copies.push_back(block->Clone());
    return copies;
}

std::uint32_t CalcCh::GetCount() const
{
    std::uint32_t count = 0;
    for (const auto& block : rawData_)
        count += block->GetCount();
    return count;
}

std::int64_t CalcCh::GetFirstTime() const
{
    // Relies on the blocks being in time order: the front block holds the earliest sample.
    return rawData_.empty() ? -1 : rawData_.front()->GetFirstTime();
}

std::int64_t CalcCh::GetLastTime() const
{
    return rawData_.empty() ? -1 : rawData_.back()->GetLastTime();
}

void CalcCh::SetRawData(const std::vector<std::shared_ptr<GChRawData>>& blocks)
{
    rawData_.clear();
    rawData_.reserve(blocks.size());
    for (const auto& block : blocks)
        rawData_.push_back(block->Clone());

    // With no blocks, type and interval are reset to their unset values rather than keeping the
    // old ones.
    if (rawData_.empty()) {
        type_ = 0;
        interval_ = -1;
        return;
    }
    const GChRawData& first = *rawData_.front();
    type_ = first.GetType();
    interval_ = first.GetInterval();
    // For example, blocks with type 7 and intervals 1000 and 2000 leave type 7 and interval -1.
    for (const auto& block : rawData_) {
        if (block->GetType() != first.GetType())
            type_ = 0;
        if (block->GetInterval() != first.GetInterval())
            interval_ = -1;
    }
}

} // namespace VnGraphFileLib
