/*
 * Implements the axis property commands declared alongside. Each is a SetterCmd over the axis with
 * a static Read and Write pair, and the decimal-places command adds an Applies test. The
 * constructors only forward a name string, the axis and the new value to SetterCmd. Read and Write
 * look up the part that holds the property from the axis on every call, through the
 * anonymous-namespace helpers for the visible bit and the three text drawers. Font name, style and
 * size writes reuse the GdiDrawStr command writers, so their change test and font rebuild live in
 * one place; colour writes call SetTextColor directly.
 */
#include "core/graph/edit/AxisSetterCmds.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/edit/DrawerSetterCmds.h"

namespace vngGraph {
namespace {

// The visible bit of a glyph as a BOOL.
int VisibleBit(const Glyph& glyph)
{
    // The mask keeps the flag's own value, so a visible glyph reads as that value and not
    // necessarily as 1; only zero versus nonzero carries meaning, which fits the BOOL convention
    // of the commands.
    return int(glyph.GetFlags() & Glyph::FlagVisible);
}

// Sets or clears the visible bit without notifying.
void StoreVisibleBit(Glyph& glyph, int visible)
{
    // Read-modify-write, so any other bits set in the flag word are kept unchanged and only the
    // visible bit follows the argument. The callers send their own notification afterwards.
    const std::uint32_t flags = glyph.GetFlags();
    glyph.SetFlags(visible != 0 ? flags | Glyph::FlagVisible : flags & ~Glyph::FlagVisible);
}

// The caption's text without the runs of '[' and ']' at its two ends.
QString StripBrackets(const QString& text)
{
    // Only the two ends are trimmed, and both loops stop once begin reaches end: "[[km]]" gives
    // "km", "a[b]" gives "a[b", "[]" gives an empty string, and "k[m" is returned whole.
    const auto bracket = [](QChar c) { return c == u'[' || c == u']'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && bracket(text[begin]))
        ++begin;
    while (end > begin && bracket(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The drawer helpers dereference without a check, so every command that uses them requires the
// axis to have that part and the part to have its drawer.
GdiDrawStr& TitleDrawer(const Axis& axis)
{
    return *axis.GetAxisTitle()->GetDrawer();
}

// The tick-label drawer is reached directly on the axis, not through a child caption as with the
// title and the unit.
GdiDrawStr& LabelDrawer(const Axis& axis)
{
    return *axis.GetLabelDrawStr();
}

GdiDrawStr& UnitDrawer(const Axis& axis)
{
    return *axis.GetUnit()->GetDrawer();
}

} // namespace

// Every constructor below has this shape: the string given to SetterCmd is the class's own name,
// followed by the axis and the value to be written.
AxisCmdSetAutoRange::AxisCmdSetAutoRange(std::shared_ptr<Axis> axis, int autoRange)
    : SetterCmd(QStringLiteral("AxisCmdSetAutoRange"), std::move(axis), autoRange)
{
}
// Read and Write keep no state of their own; everything goes through the axis passed in, and the
// notification for this property comes from Axis::SetAutoRange itself.
int AxisCmdSetAutoRange::Read(const Axis& axis)
{
    return axis.GetAutoRange();
}
void AxisCmdSetAutoRange::Write(Axis& axis, const int& autoRange)
{
    axis.SetAutoRange(autoRange);
}

AxisCmdSetDecimalPlaces::AxisCmdSetDecimalPlaces(std::shared_ptr<Axis> axis, int decimalPlaces)
    : SetterCmd(QStringLiteral("AxisCmdSetDecimalPlaces"), std::move(axis), decimalPlaces)
{
}
// False while the axis has no LabelFormatValue. Read dereferences that format without a check, so
// it relies on this test holding.
bool AxisCmdSetDecimalPlaces::Applies(const Axis& axis)
{
    return axis.GetLabelFormatValue() != nullptr;
}
int AxisCmdSetDecimalPlaces::Read(const Axis& axis)
{
    return axis.GetLabelFormatValue()->GetDecimalPlaces();
}
void AxisCmdSetDecimalPlaces::Write(Axis& axis, const int& decimalPlaces)
{
    // The format is checked again here, so a write to an axis that has no LabelFormatValue does
    // nothing.
    if (const std::shared_ptr<LabelFormatValue> format = axis.GetLabelFormatValue())
        format->SetDecimalPlaces(decimalPlaces);
}

AxisCmdSetAxisCursorVisible::AxisCmdSetAxisCursorVisible(std::shared_ptr<Axis> axis, int visible)
    : SetterCmd(QStringLiteral("AxisCmdSetAxisCursorVisible"), std::move(axis), visible)
{
}
int AxisCmdSetAxisCursorVisible::Read(const Axis& axis)
{
    // The cursor is dereferenced without a check, so the axis must have one.
    return VisibleBit(*axis.GetAxisCursor());
}
void AxisCmdSetAxisCursorVisible::Write(Axis& axis, const int& visible)
{
    // The bit is stored before Notify, so observers already see the new visibility when they are
    // told. The notification goes out from the cursor, not from the axis.
    const std::shared_ptr<AxisCursor> cursor = axis.GetAxisCursor();
    StoreVisibleBit(*cursor, visible);
    cursor->Notify(Glyph::FlagRedrawPlot);
}

AxisCmdSetScaleDrawType::AxisCmdSetScaleDrawType(std::shared_ptr<Axis> axis, int type)
    : SetterCmd(QStringLiteral("AxisCmdSetScaleDrawType"), std::move(axis), type)
{
}
int AxisCmdSetScaleDrawType::Read(const Axis& axis)
{
    return axis.GetAxisDrawer()->GetScaleDrawType();
}
void AxisCmdSetScaleDrawType::Write(Axis& axis, const int& type)
{
    const std::shared_ptr<AxisDrawer> drawer = axis.GetAxisDrawer();
    // The equality test skips both the store and the FlagRedraw notification: writing 2 over a
    // stored 2 causes no redraw, while writing 1 over a stored 2 stores 1 and then notifies the
    // drawer.
    if (drawer->GetScaleDrawType() == type)
        return;
    drawer->SetScaleDrawType(type);
    drawer->Notify(Glyph::FlagRedraw);
}

AxisCmdSetSubscaleDrawType::AxisCmdSetSubscaleDrawType(std::shared_ptr<Axis> axis, int type)
    : SetterCmd(QStringLiteral("AxisCmdSetSubscaleDrawType"), std::move(axis), type)
{
}
int AxisCmdSetSubscaleDrawType::Read(const Axis& axis)
{
    return axis.GetAxisDrawer()->GetSubscaleDrawType();
}
void AxisCmdSetSubscaleDrawType::Write(Axis& axis, const int& type)
{
    const std::shared_ptr<AxisDrawer> drawer = axis.GetAxisDrawer();
    // Same change test as the main tick type, applied to the sub tick field of the same drawer.
    if (drawer->GetSubscaleDrawType() == type)
        return;
    drawer->SetSubscaleDrawType(type);
    drawer->Notify(Glyph::FlagRedraw);
}

AxisCmdSetScaleInterval::AxisCmdSetScaleInterval(std::shared_ptr<Axis> axis, double interval)
    : SetterCmd(QStringLiteral("AxisCmdSetScaleInterval"), std::move(axis), interval)
{
}
double AxisCmdSetScaleInterval::Read(const Axis& axis)
{
    // The interval is the axis' scale band, passed through with no conversion in either direction.
    return axis.GetScaleBand();
}
void AxisCmdSetScaleInterval::Write(Axis& axis, const double& interval)
{
    // No equality test here; whether an unchanged value still notifies is up to
    // Axis::SetScaleBand.
    axis.SetScaleBand(interval);
}

AxisCmdSetSubscaleInterval::AxisCmdSetSubscaleInterval(std::shared_ptr<Axis> axis,
                                                       double interval)
    : SetterCmd(QStringLiteral("AxisCmdSetSubscaleInterval"), std::move(axis), interval)
{
}
double AxisCmdSetSubscaleInterval::Read(const Axis& axis)
{
    // Sub tick counterpart, reading and writing the subscale band.
    return axis.GetSubscaleBand();
}
void AxisCmdSetSubscaleInterval::Write(Axis& axis, const double& interval)
{
    axis.SetSubscaleBand(interval);
}

AxisCmdSetTitleVisible::AxisCmdSetTitleVisible(std::shared_ptr<Axis> axis, int visible)
    : SetterCmd(QStringLiteral("AxisCmdSetTitleVisible"), std::move(axis), visible)
{
}
int AxisCmdSetTitleVisible::Read(const Axis& axis)
{
    return VisibleBit(*axis.GetAxisTitle());
}
void AxisCmdSetTitleVisible::Write(Axis& axis, const int& visible)
{
    // Unlike the cursor command, the caption is told through Update with no sender rather than
    // through Notify.
    const std::shared_ptr<AxisTitle> title = axis.GetAxisTitle();
    StoreVisibleBit(*title, visible);
    title->Update(nullptr, Glyph::FlagRedrawPlot);
}

AxisCmdSetUnitVisible::AxisCmdSetUnitVisible(std::shared_ptr<Axis> axis, int visible)
    : SetterCmd(QStringLiteral("AxisCmdSetUnitVisible"), std::move(axis), visible)
{
}
int AxisCmdSetUnitVisible::Read(const Axis& axis)
{
    return VisibleBit(*axis.GetUnit());
}
void AxisCmdSetUnitVisible::Write(Axis& axis, const int& visible)
{
    // Same sequence as the title: the bit is stored first, then the unit caption gets Update with
    // FlagRedrawPlot.
    const std::shared_ptr<AxisUnit> unit = axis.GetUnit();
    StoreVisibleBit(*unit, visible);
    unit->Update(nullptr, Glyph::FlagRedrawPlot);
}

AxisCmdSetTitleText::AxisCmdSetTitleText(std::shared_ptr<Axis> axis, const QString& text)
    : SetterCmd(QStringLiteral("AxisCmdSetTitleText"), std::move(axis), text)
{
}
QString AxisCmdSetTitleText::Read(const Axis& axis)
{
    // The title text is read and written as stored, with no bracket handling.
    return axis.GetAxisTitle()->GetText();
}
void AxisCmdSetTitleText::Write(Axis& axis, const QString& text)
{
    axis.GetAxisTitle()->SetText(text);
}

AxisCmdSetUnitText::AxisCmdSetUnitText(std::shared_ptr<Axis> axis, const QString& text)
    : SetterCmd(QStringLiteral("AxisCmdSetUnitText"), std::move(axis), text)
{
}
QString AxisCmdSetUnitText::Read(const Axis& axis)
{
    // Example: a caption "[[km]]" reads as "km", and so does a plain "km".
    return StripBrackets(axis.GetUnit()->GetText());
}
void AxisCmdSetUnitText::Write(Axis& axis, const QString& text)
{
    // Empty text stores "[]". A read after this write returns the text minus any brackets at its
    // ends: writing "[x" stores "[[x]", which reads back as "x".
    axis.GetUnit()->SetText(u'[' + text + u']');
}

AxisCmdSetTitleFontName::AxisCmdSetTitleFontName(std::shared_ptr<Axis> axis, const QString& name)
    : SetterCmd(QStringLiteral("AxisCmdSetTitleFontName"), std::move(axis), name)
{
}
QString AxisCmdSetTitleFontName::Read(const Axis& axis)
{
    // The title drawer is the text drawer of the axis title caption, looked up again on each call
    // through TitleDrawer.
    return TitleDrawer(axis).GetFontName();
}
void AxisCmdSetTitleFontName::Write(Axis& axis, const QString& name)
{
    // Delegates to the drawer command's static writer, so the same change test and font rebuild
    // apply as when a GdiDrawStr is edited directly.
    GdiDrawStrCmdSetFontName::Write(TitleDrawer(axis), name);
}

AxisCmdSetTitleFontStyle::AxisCmdSetTitleFontStyle(std::shared_ptr<Axis> axis, int style)
    : SetterCmd(QStringLiteral("AxisCmdSetTitleFontStyle"), std::move(axis), style)
{
}
int AxisCmdSetTitleFontStyle::Read(const Axis& axis)
{
    return TitleDrawer(axis).GetFontStyle();
}
void AxisCmdSetTitleFontStyle::Write(Axis& axis, const int& style)
{
    // Same delegation as the font name, here with the style writer.
    GdiDrawStrCmdSetFontStyle::Write(TitleDrawer(axis), style);
}

AxisCmdSetTitleFontSize::AxisCmdSetTitleFontSize(std::shared_ptr<Axis> axis, int size)
    : SetterCmd(QStringLiteral("AxisCmdSetTitleFontSize"), std::move(axis), size)
{
}
int AxisCmdSetTitleFontSize::Read(const Axis& axis)
{
    return TitleDrawer(axis).GetFontSize();
}
void AxisCmdSetTitleFontSize::Write(Axis& axis, const int& size)
{
    // Same delegation again, with the size writer.
    GdiDrawStrCmdSetFontSize::Write(TitleDrawer(axis), size);
}

AxisCmdSetTitleFontColor::AxisCmdSetTitleFontColor(std::shared_ptr<Axis> axis, COLORREF color)
    : SetterCmd(QStringLiteral("AxisCmdSetTitleFontColor"), std::move(axis), color)
{
}
COLORREF AxisCmdSetTitleFontColor::Read(const Axis& axis)
{
    // The colour is read from the same title drawer as the font settings.
    return TitleDrawer(axis).GetTextColor();
}
void AxisCmdSetTitleFontColor::Write(Axis& axis, const COLORREF& color)
{
    // Colour bypasses the GdiDrawStr command writers: SetTextColor is called on the drawer
    // directly, and no font rebuild follows.
    TitleDrawer(axis).SetTextColor(color);
}

AxisCmdSetLabelFontName::AxisCmdSetLabelFontName(std::shared_ptr<Axis> axis, const QString& name)
    : SetterCmd(QStringLiteral("AxisCmdSetLabelFontName"), std::move(axis), name)
{
}
QString AxisCmdSetLabelFontName::Read(const Axis& axis)
{
    // The label commands use the drawer returned by Axis::GetLabelDrawStr; apart from that, they
    // match the title commands one for one.
    return LabelDrawer(axis).GetFontName();
}
void AxisCmdSetLabelFontName::Write(Axis& axis, const QString& name)
{
    // Same shared writer as the title font name, aimed at the tick-label drawer.
    GdiDrawStrCmdSetFontName::Write(LabelDrawer(axis), name);
}

AxisCmdSetLabelFontStyle::AxisCmdSetLabelFontStyle(std::shared_ptr<Axis> axis, int style)
    : SetterCmd(QStringLiteral("AxisCmdSetLabelFontStyle"), std::move(axis), style)
{
}
int AxisCmdSetLabelFontStyle::Read(const Axis& axis)
{
    return LabelDrawer(axis).GetFontStyle();
}
void AxisCmdSetLabelFontStyle::Write(Axis& axis, const int& style)
{
    GdiDrawStrCmdSetFontStyle::Write(LabelDrawer(axis), style);
}

AxisCmdSetLabelFontSize::AxisCmdSetLabelFontSize(std::shared_ptr<Axis> axis, int size)
    : SetterCmd(QStringLiteral("AxisCmdSetLabelFontSize"), std::move(axis), size)
{
}
int AxisCmdSetLabelFontSize::Read(const Axis& axis)
{
    return LabelDrawer(axis).GetFontSize();
}
void AxisCmdSetLabelFontSize::Write(Axis& axis, const int& size)
{
    GdiDrawStrCmdSetFontSize::Write(LabelDrawer(axis), size);
}

AxisCmdSetLabelFontColor::AxisCmdSetLabelFontColor(std::shared_ptr<Axis> axis, COLORREF color)
    : SetterCmd(QStringLiteral("AxisCmdSetLabelFontColor"), std::move(axis), color)
{
}
COLORREF AxisCmdSetLabelFontColor::Read(const Axis& axis)
{
    return LabelDrawer(axis).GetTextColor();
}
void AxisCmdSetLabelFontColor::Write(Axis& axis, const COLORREF& color)
{
    // Direct colour store on the label drawer, as for the title.
    LabelDrawer(axis).SetTextColor(color);
}

AxisCmdSetUnitFontName::AxisCmdSetUnitFontName(std::shared_ptr<Axis> axis, const QString& name)
    : SetterCmd(QStringLiteral("AxisCmdSetUnitFontName"), std::move(axis), name)
{
}
QString AxisCmdSetUnitFontName::Read(const Axis& axis)
{
    // The unit commands target the unit caption's drawer; the bracket wrapping done by
    // AxisCmdSetUnitText does not touch these font settings.
    return UnitDrawer(axis).GetFontName();
}
void AxisCmdSetUnitFontName::Write(Axis& axis, const QString& name)
{
    GdiDrawStrCmdSetFontName::Write(UnitDrawer(axis), name);
}

AxisCmdSetUnitFontStyle::AxisCmdSetUnitFontStyle(std::shared_ptr<Axis> axis, int style)
    : SetterCmd(QStringLiteral("AxisCmdSetUnitFontStyle"), std::move(axis), style)
{
}
int AxisCmdSetUnitFontStyle::Read(const Axis& axis)
{
    return UnitDrawer(axis).GetFontStyle();
}
void AxisCmdSetUnitFontStyle::Write(Axis& axis, const int& style)
{
    GdiDrawStrCmdSetFontStyle::Write(UnitDrawer(axis), style);
}

AxisCmdSetUnitFontSize::AxisCmdSetUnitFontSize(std::shared_ptr<Axis> axis, int size)
    : SetterCmd(QStringLiteral("AxisCmdSetUnitFontSize"), std::move(axis), size)
{
}
int AxisCmdSetUnitFontSize::Read(const Axis& axis)
{
    return UnitDrawer(axis).GetFontSize();
}
void AxisCmdSetUnitFontSize::Write(Axis& axis, const int& size)
{
    // Same shared size writer, aimed at the unit drawer.
    GdiDrawStrCmdSetFontSize::Write(UnitDrawer(axis), size);
}

AxisCmdSetUnitFontColor::AxisCmdSetUnitFontColor(std::shared_ptr<Axis> axis, COLORREF color)
    : SetterCmd(QStringLiteral("AxisCmdSetUnitFontColor"), std::move(axis), color)
{
}
COLORREF AxisCmdSetUnitFontColor::Read(const Axis& axis)
{
    return UnitDrawer(axis).GetTextColor();
}
void AxisCmdSetUnitFontColor::Write(Axis& axis, const COLORREF& color)
{
    // Direct colour store on the unit drawer, as for the title and labels.
    UnitDrawer(axis).SetTextColor(color);
}

} // namespace vngGraph
