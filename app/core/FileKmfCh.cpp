/*
 * Reads and writes one channel record of the graph document, and converts between such a record
 * and the application's channel. SaveImpl and LoadImpl walk the same field order. Each field is
 * checked through Written or Read, so the first field that fails throws a Result carrying that
 * field's own tag. The recorded channel comes last: its class name first, then its own stream
 * form, so that LoadImpl can rebuild it through the class-name factory. FillFromAppCh captures a
 * channel before a save, and ToAppCh applies a loaded record to a fresh channel.
 */
#include "app/core/FileKmfCh.h"

#include "app/core/AppCh.h"
#include "app/core/FileKmf.h"
#include "app/core/FileKmfStream.h"
#include "core/filelib/ChClassTables.h"
#include "core/filelib/EmptyCh.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Result.h"

#include <array>
#include <cfloat>
#include <typeinfo>

namespace {

constexpr char kSaveWhere[] = "FileKmfCh::SaveImpl";
constexpr char kLoadWhere[] = "FileKmfCh::LoadImpl";
constexpr std::array<char, 3> kTag = {'C', 'h', 'D'};


// Save-side check: a false outcome throws code 51 with the field's tag and the save location.
void Written(bool good, int tag)
{
    CheckKmf(good, 51, tag, kSaveWhere);
}

// Load-side check: a false outcome throws code 52 with the field's tag and the load location.
void Read(bool good, int tag)
{
    CheckKmf(good, 52, tag, kLoadWhere);
}

// The conversion's texts in stream order: the two points, slope, intercept, unit and name.
std::array<QString*, 8> ScaleTexts(PrmScaleExpr& e)
{
    // SaveImpl and LoadImpl both iterate this one array, so the eight texts are written and read
    // in the same order. Their tags advance by one per text: 5212 to 5219 on save, 5252 to 5259 on
    // load.
    return {&e.inputX1, &e.inputY1, &e.inputX2, &e.inputY2, &e.inputSlope, &e.inputIntercept, &e.unit, &e.name};
}

}  // namespace

FileKmfCh::FileKmfCh() = default;

void FileKmfCh::SaveImpl(std::ostream& os)
{
    Written(bool(os.write(kTag.data(), kTag.size())), 5200);
    Written(WriteZeroBytes(os, 3), 5201);
    Written(WriteU8(os, std::uint8_t(scaleExpr.expression.significantFigures)), 5221);
    Written(WriteU8(os, valueKind), 5221);
    Written(WriteU8(os, displayFlags), 5202);
    Written(WriteU8(os, axisX), 5203);
    Written(WriteU8(os, axisY), 5204);
    Written(WriteZeroBytes(os, 5), 5205);
    Written(WriteWString(os, name), 5206);
    Written(WriteU8(os, decimalPlaces), 5207);
    Written(WriteF64(os, upperLimit), 5208);
    Written(WriteF64(os, lowerLimit), 5209);
    Written(WriteF64(os, reserved), 5210);
    // Bit 0x01 is set when fromRecordedData is nonzero, and bit 0x02 when inputMode is 0. For
    // example, fromRecordedData 1 with inputMode 1 gives 0x01, and LoadImpl turns that back into
    // inputMode 1 because 0x02 is absent.
    const std::uint8_t scaleFlags = (scaleExpr.fromRecordedData != 0 ? kFromRecordedData : 0)
                                    | (scaleExpr.inputMode == 0 ? kTwoPointInput : 0);
    Written(WriteU8(os, scaleFlags), 5211);
    int textTag = 5212;
    for (const QString* text : ScaleTexts(scaleExpr))
        Written(WriteWString(os, *text), textTag++);

    // An empty generic channel stands in when there is none, so a class name and a body are always
    // present for LoadImpl to create and read.
    const std::shared_ptr<VnGraphFileLib::ICh> data = ch ? ch : VnGraphFileLib::MakeGCh(VnGraphFileLib::EmptyCh());
    Written(WriteWString(os, data->GetClassName()), 5220);
    data->SaveImpl(os);
}

void FileKmfCh::LoadImpl(std::istream& is)
{
    std::array<char, 3> tag{};
    // The tag comparison is part of the read check, so a short read and a foreign tag both throw
    // with tag 5240.
    Read(is.read(tag.data(), tag.size()) && tag == kTag, 5240);
    Read(SkipBytes(is, 3), 5241);
    std::uint8_t figures = 0;
    Read(ReadU8(is, figures), 5263);
    Read(ReadU8(is, valueKind), 5263);
    // Out-of-range counts fall back to 9: 0 gives 9, 12 gives 9, and 5 stays 5.
    scaleExpr.expression.significantFigures = figures == 0 || figures > 8 ? 9 : figures;
    Read(ReadU8(is, displayFlags), 5242);
    Read(ReadU8(is, axisX), 5243);
    Read(ReadU8(is, axisY), 5244);
    Read(SkipBytes(is, 5), 5245);
    Read(ReadWString(is, name), 5246);
    Read(ReadU8(is, decimalPlaces), 5247);
    Read(ReadF64(is, upperLimit), 5248);
    Read(ReadF64(is, lowerLimit), 5249);
    Read(ReadF64(is, reserved), 5250);
    std::uint8_t scaleFlags = 0;
    Read(ReadU8(is, scaleFlags), 5251);
    scaleExpr.fromRecordedData = (scaleFlags & kFromRecordedData) != 0 ? 1 : 0;
    // This inverts the save-side mapping: with bit 0x02 set the mode is 0, otherwise it is 1.
    scaleExpr.inputMode = (scaleFlags & kTwoPointInput) != 0 ? 0 : 1;
    int textTag = 5252;
    for (QString* text : ScaleTexts(scaleExpr))
        Read(ReadWString(is, *text), textTag++);
    // Compute rebuilds the conversion from the texts just read; its outcome is not looked at.
    scaleExpr.Compute();

    QString className;
    Read(ReadWString(is, className), 5260);
    const std::shared_ptr<VnGraphFileLib::ICh> data = VnGraphFileLib::CreateChByClassName(className);
    // An unknown class name gives no channel and throws before any of the channel's body bytes are
    // read.
    CheckKmf(data != nullptr, 53, 5261, kLoadWhere);
    data->LoadImpl(is);
    // A generic channel, as documents hold them, is its own copy.
    const VnGraphFileLib::ICh& loaded = *data;
    // typeid on the dereferenced object compares dynamic types. A loaded GCh is kept as it is; any
    // other class is copied into a generic channel.
    ch = typeid(loaded) == typeid(VnGraphFileLib::GCh) ? data : VnGraphFileLib::MakeGCh(loaded);
}

bool FileKmfCh::FillFromAppCh(const AppCh& channel)
{
    // Visible gives 0x01 and a nonzero data-table flag adds 0x02, so a channel shown in both gives
    // 0x03.
    displayFlags = std::uint8_t((channel.IsVisible() ? kShownInGraph : 0)
                                | (channel.visibleDataTable != 0 ? kShownInDataTable : 0));
    // The ids come from the current graph and are cut to one byte; an axis outside the graph gives
    // 0.
    axisX = std::uint8_t(GetAxisIdInGraph(channel.GetAxisX()));
    axisY = std::uint8_t(GetAxisIdInGraph(channel.GetAxisY()));
    name = channel.GetName();
    decimalPlaces = std::uint8_t(channel.GetDecimalPlaces());
    upperLimit = channel.GetUpperLimit();
    lowerLimit = channel.GetLowerLimit();
    scaleExpr = channel.GetScaleExpr() ? *channel.GetScaleExpr() : PrmScaleExpr();
    ch = VnGraphFileLib::MakeGCh(*channel.GetCh());
    // Only the low byte of the user kind is kept: 0x105 is stored as 0x05.
    valueKind = std::uint8_t(channel.kind.userKind & 0xFF);
    return true;
}

void FileKmfCh::ToAppCh(AppCh& channel, std::uint8_t documentUnit, int displayUnit) const
{
    // The recorded channel is set first, in the display unit, and the fields below then adjust it.
    channel.SetCh(ch, displayUnit);
    const bool shown = (displayFlags & kShownInGraph) != 0;
    // The visible flag is toggled by XOR only when it differs from the record, so a channel that
    // already matches is not invalidated.
    if (shown != channel.IsVisible()) {
        channel.SetFlags(channel.GetFlags() ^ vngGraph::Glyph::FlagVisible);
        channel.Invalidate(0x44);
    }
    channel.visibleDataTable = (displayFlags & kShownInDataTable) != 0 ? 1 : 0;
    channel.name = name;
    channel.SetDecimalPlaces(decimalPlaces);
    // The limits are stored as the saving application showed them, in the unit its header names.
    if (documentUnit == FileKmfFileHeader::kCelsius)
        channel.SetLimits(upperLimit, lowerLimit, kCelsiusUnit);
    else if (documentUnit == FileKmfFileHeader::kFahrenheit)
        channel.SetLimits(upperLimit, lowerLimit, kFahrenheitUnit);
    else
        channel.SetLimits(upperLimit, lowerLimit);
    // Only a conversion marked fromRecordedData is copied; otherwise null is passed.
    channel.SetScaleExpr(scaleExpr.fromRecordedData != 0 ? std::make_shared<PrmScaleExpr>(scaleExpr) : nullptr);
    // A value kind of 0 means the device type, so the kind that SetCh gave the channel stays as it
    // is.
    if (valueKind != 0) {
        channel.kind = AppCh::Kind{false, 0, valueKind};
        // A temperature kind follows the display unit as a recorded one does; for any other kind
        // the values are taken again without the recorded type's conversion.
        if (!channel.SetViewUnit(displayUnit == kFahrenheitUnit ? kFahrenheitUnit : kCelsiusUnit))
            channel.Update();
    }
}
