/*
 * Implements the application's custom property rows. The drop-down rows (Y axis, conversion, scale
 * type, scrollbar) map list positions to integer values, and the channel rows take the listed
 * channels to show a shared value or the mixed state. Pop-up rows derive from PGPPopupItem: typing
 * changes nothing, the button opens a dialog anchored on the row, and a confirmed dialog updates
 * the in-place text and reports the row to the grid. Axis scale rows store automatic as a zero or
 * negative value whose magnitude is the step. Range and limit rows keep the dialog's results in
 * fields beside the row value.
 */
#include "app/shell/PGPAppItems.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGPBaseEdit.h"
#include "app/shell/DlgPopupAxisRange.h"
#include "app/shell/DlgPopupAxisScale.h"
#include "app/shell/DlgPopupChLimit.h"
#include "app/shell/DlgPopupMenuInputText.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/LabelGenerateAutoTime2.h"
#include "core/graph/ScrollBar.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QLineEdit>

#include <algorithm>
#include <cfloat>
#include <cstdlib>

namespace {

// The definition's text in the conversion list: the expression text, then " (name)" when it has a
// name; the built-in conversion's text is its name.
QString DefinitionText(const std::shared_ptr<PrmScaleExpr>& expression, const ScaleExprInfo& info)
{
    const QString text = FormatScaleExpr(expression);
    // Returns the bare text when there is no expression, for the built-in one, when there is no
    // name, or when the name already equals the text. For example, text "x*2" with name "Gain"
    // gives "x*2 (Gain)".
    if (!expression || expression == info.builtIn || expression->name.isEmpty() || text == expression->name)
        return text;
    return text + QStringLiteral(" (") + expression->name + QLatin1Char(')');
}

bool IsListed(const std::shared_ptr<PrmScaleExpr>& expression, const ScaleExprInfo& info)
{
    // Membership is by pointer identity, either as the built-in conversion or inside the list.
    return expression == info.builtIn || std::find(info.list.begin(), info.list.end(), expression) != info.list.end();
}

// The level texts of the time steps 1 to 35: the string's pattern and its count.
struct StepText {
    unsigned int string;
    int count;
};
// Indexed by code − 1; each pattern's %d takes the count.
constexpr StepText StepTexts[35] = {
    {2480, 10}, {2480, 5}, {2480, 2}, {2479, 1}, {2478, 6}, {2478, 3}, {2478, 2}, {2477, 1},
    {2446, 7},  {2446, 5}, {2446, 3}, {2446, 2}, {2445, 1}, {2444, 12}, {2444, 6}, {2444, 4},
    {2444, 3},  {2444, 2}, {2443, 1}, {2442, 30}, {2442, 20}, {2442, 15}, {2442, 10}, {2442, 5},
    {2442, 3},  {2442, 2}, {2442, 1}, {2441, 30}, {2441, 20}, {2441, 15}, {2441, 10}, {2441, 5},
    {2441, 3},  {2441, 2}, {2441, 1},
};

}  // namespace

QString DateScaleFormatName(int code)
{
    // Codes outside 1 to 35 give empty text.
    if (code < 1 || code > 35)
        return QString();
    const StepText& step = StepTexts[code - 1];
    // For example, code 2 reads StepTexts[1] and puts 5 in place of each %d in its pattern.
    return LoadResString(step.string).replace(QStringLiteral("%d"), QString::number(step.count));
}

// PGPChAxisY

PGPChAxisY::PGPChAxisY(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
}

void PGPChAxisY::SetChannels(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    // The row must be given at least one channel; an empty list throws.
    if (channels.empty())
        throw SeriousError("PGPChAxisY", 45);
    axes.clear();
    // Without a current graph the list stays empty, and no axis can be selected.
    if (const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph())
        axes = vngGraph::GraphStuff::GetYAxes(*graph);
    Options options;
    for (std::size_t i = 0; i < axes.size(); ++i)
        options.emplace_back(FormatAxisCaption(axes[i]), int(i));
    SetOptions(options);

    const std::shared_ptr<vngGraph::Axis> first = channels.front()->GetAxisY();
    const bool shared = std::all_of(channels.begin(), channels.end(),
                                    [&](const std::shared_ptr<AppCh>& ch) { return ch->GetAxisY() == first; });
    if (shared) {
        const auto found = std::find(axes.begin(), axes.end(), first);
        // A shared axis that is not among the graph's Y axes sets -1, which matches no option.
        SetValue(found == axes.end() ? -1 : int(found - axes.begin()));
        AcceptValue(false);
    } else {
        AcceptValue(false);
        valueState = 2;
    }
}

std::shared_ptr<vngGraph::Axis> PGPChAxisY::GetSelectedAxis() const
{
    const int index = m_varValue.toInt();
    // Any index outside the list, such as -1, gives null.
    if (index < 0 || std::size_t(index) >= axes.size())
        return {};
    return axes[std::size_t(index)];
}

// The fixed lists

PGPAxisScaleType::PGPAxisScaleType(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    // The options take the values 0 to 3 in list order.
    SetOptions({{LoadResString(2460), 0}, {LoadResString(2461), 1}, {LoadResString(2462), 2}, {LoadResString(2463), 3}});
}

PGPAxisScrollbar::PGPAxisScrollbar(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    // The values here do not follow list order: they run 1, 0, 2.
    SetOptions({{LoadResString(2042), 1}, {LoadResString(2039), 0}, {LoadResString(2038), 2}});
}

// PGPChScaleExpr

PGPChScaleExpr::PGPChScaleExpr(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
}

void PGPChScaleExpr::RebuildOptions()
{
    const ScaleExprInfo& info = GetAppModel().scaleExprInfo;
    const QString first = DefinitionText(info.builtIn, info);
    // The built-in conversion is always the first option, with value 0.
    Options options{{first, 0}};
    // The channel's own conversion gets value 1, but only when its text differs from the
    // built-in's.
    if (!channelOptionText.isEmpty() && channelOptionText != first)
        options.emplace_back(channelOptionText, 1);
    // Either 1 or 2; list definition i then has value listOffset + i. For example, with a channel
    // option present, the third definition has value 4.
    listOffset = int(options.size());
    for (std::size_t i = 0; i < info.list.size(); ++i)
        options.emplace_back(DefinitionText(info.list[i], info), listOffset + int(i));
    SetOptions(options);
}

void PGPChScaleExpr::SetChannels(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    const ScaleExprInfo& info = GetAppModel().scaleExprInfo;
    channelExpr.reset();
    channelOptionText.clear();
    // Only a single channel can offer its own conversion; with several channels the list holds
    // only the built-in and listed definitions.
    if (channels.size() == 1) {
        channelExpr = channels.front()->GetScaleExpr();
        // Only a conversion that came with the recorded data is the channel's own; the listed
        // definitions are marked in use as well.
        if (channelExpr && channelExpr->fromRecordedData && !IsListed(channelExpr, info))
            channelOptionText = DefinitionText(channelExpr, info);
    }
    RebuildOptions();
    // The options are rebuilt first, and an empty list then shows nothing more.
    if (channels.empty())
        return;
    const std::shared_ptr<PrmScaleExpr>& firstExpr = channels.front()->GetScaleExpr();
    const bool shared = std::all_of(channels.begin(), channels.end(), [&](const std::shared_ptr<AppCh>& ch) {
        return ch->GetScaleExpr() == firstExpr;
    });
    if (!shared) {
        AcceptValue(false);
        valueState = 2;
        return;
    }
    valueState = 0;
    // The option is found by text, taking the first with equal text. If nothing matches, the value
    // stays as it was.
    const QString text = DefinitionText(firstExpr, info);
    const auto found = std::find_if(m_options.begin(), m_options.end(),
                                    [&](const std::pair<QString, int>& option) { return option.first == text; });
    if (found != m_options.end()) {
        SetValue(found->second);
        AcceptValue(false);
    }
}

std::shared_ptr<PrmScaleExpr> PGPChScaleExpr::GetSelectedExpression()
{
    const ScaleExprInfo& info = GetAppModel().scaleExprInfo;
    const int value = m_varValue.toInt();
    if (value == 0)
        return info.builtIn;
    // Value 1 is the channel's own conversion only while that option exists (listOffset 2). With
    // listOffset 1, value 1 is the first listed definition.
    if (value == 1 && listOffset == 2)
        return channelExpr;
    const int index = value - listOffset;
    // A value outside the list is reset to 0, and the built-in conversion is returned.
    if (index < 0 || std::size_t(index) >= info.list.size()) {
        m_varValue = 0;
        return info.builtIn;
    }
    return info.list[std::size_t(index)];
}

// PGPChType

PGPChType::PGPChType(const QString& name, const QString& description, quintptr data)
    : PGPString(name, QString(), description, data)
{
    readOnly = 1;
}

QString PGPChType::GetValueTooltip()
{
    const QString text = FormatProperty();
    // Text containing '&' becomes the tooltip itself; other text takes the base tooltip.
    return text.contains(QLatin1Char('&')) ? text : PGPString::GetValueTooltip();
}

// PGPPopupItem

PGPPopupItem::PGPPopupItem(const QString& name, const QVariant& value, const QString& description, quintptr data)
    : PGPBase(name, value, description, data)
{
    // Every pop-up row shows a button.
    m_bHasButton = true;
}

void PGPPopupItem::OnDrawButton(CDC* dc, CRect rect)
{
    vngMFC::DrawDropDownButton(*this, dc, rect, m_bButtonIsDown);
}

QLineEdit* PGPPopupItem::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    // The in-place editor is read-only, so the value changes only through the pop-up.
    defaultFormat = false;
    return vngMFC::CreateReadOnlyInPlaceEdit(*this, rect);
}

bool PGPPopupItem::TextToVar(const QString&)
{
    // Typed text is accepted and ignored, leaving the value as it was.
    return true;
}

bool PGPPopupItem::ReportsAfterPopup(bool) const
{
    // By default, a confirmed pop-up is reported only when its text changed.
    return false;
}

void PGPPopupItem::PlacePopup(DlgPopupMenu& popup) const
{
    const CRect row = m_pWndList->GetRowRect(this);
    // The anchor is one pixel inside the row's top-left corner, in screen coordinates.
    const QPoint anchor = m_pWndList->viewport()->mapToGlobal(QPoint(row.left + 1, row.top + 1));
    popup.anchorX = anchor.x();
    popup.anchorY = anchor.y();
    popup.anchorKind = 2;
}

void PGPPopupItem::OnClickButton(QPoint)
{
    // Read-only rows and rows outside a grid open no pop-up.
    if (readOnly || !m_pWndList)
        return;
    // Comparing the text before and after the pop-up decides below whether the row counts as
    // changed.
    const QString before = FormatProperty();
    // The button is drawn pressed while the dialog is open.
    m_bButtonIsDown = true;
    Redraw();
    const bool confirmed = RunPopup();
    const QString after = FormatProperty();
    if (confirmed && m_pWndInPlace)
        m_pWndInPlace->setText(after);
    // The pop-up closed, a value chosen or not: the button comes up and the row's editor takes the
    // keys again (a click on the button gave the focus to the grid).
    OnCloseCombo();
    if (!confirmed)
        return;
    // As the standard grid reports a button's change by the row's text.
    const bool textChanged = after != before;
    if (textChanged)
        m_pWndList->OnPropertyChanged(this);
    // A second report goes out for rows whose ReportsAfterPopup asks for it. Range and limit rows
    // ask only when the text stayed the same, so they report once per confirmed pop-up.
    if (ReportsAfterPopup(textChanged))
        m_pWndList->OnPropertyChanged(this);
}

// PGPAxisScaleItem

PGPAxisScaleItem::PGPAxisScaleItem(const QString& name, const QVariant& value, const QString& description,
                                   quintptr data)
    : PGPPopupItem(name, value, description, data)
{
}

bool PGPAxisScaleItem::PushChar(QChar)
{
    // Any key opens the scale pop-up instead of editing text.
    OnClickButton(QPoint());
    return true;
}

bool PGPAxisScaleItem::OnDblClk(QPoint pt)
{
    OnClickButton(pt);
    return true;
}

bool PGPAxisScaleItem::ReportsAfterPopup(bool) const
{
    // Scale rows report after every confirmed pop-up, on top of the report for a changed text.
    return true;
}

// PGPAxisScaleDate

PGPAxisScaleDate::PGPAxisScaleDate(const QString& name, const QString& description, quintptr data)
    : PGPAxisScaleItem(name, QVariant(int(0)), description, data)
{
}

void PGPAxisScaleDate::GetValueText(QString& text)
{
    const int value = m_varValue.toInt();
    // Zero or negative means automatic; a positive value is a step code, shown through
    // DateScaleFormatName.
    text = value <= 0 ? LoadResString(2485) : DateScaleFormatName(value);
}

bool PGPAxisScaleDate::RunPopup()
{
    const int value = m_varValue.toInt();
    DlgPopupAxisScaleDate popup(this, m_pWndList);
    PlacePopup(popup);
    popup.automatic = value <= 0;
    // The dialog gets the level of the stored code's magnitude, whether automatic or not.
    popup.code = vngGraph::ToTimeStepLevel(std::abs(value));
    if (popup.exec() == QDialog::Accepted && popup.changed) {
        // The sign carries the automatic choice: automatic with code 7 is stored as -7.
        SetValue(popup.automatic ? -popup.code : popup.code);
        return true;
    }
    // A cancelled or unchanged pop-up writes the old value back.
    SetValue(value);
    return false;
}

// PGPAxisScaleValue

PGPAxisScaleValue::PGPAxisScaleValue(const QString& name, const QString& description, quintptr data)
    : PGPAxisScaleItem(name, QVariant(0.0), description, data), labelFormat(std::make_shared<vngGraph::LabelFormatValue>())
{
}

QString PGPAxisScaleValue::FormatValue(const vngGraph::LabelFormatValue& format, double value)
{
    // DBL_MAX shows as empty text.
    return value == DBL_MAX ? QString() : format.Format(value);
}

void PGPAxisScaleValue::GetValueText(QString& text)
{
    const double value = m_varValue.toDouble();
    // Zero or negative shows the automatic text; for example, -0.5 is automatic with step 0.5.
    text = value <= 0.0 ? LoadResString(2486) : FormatValue(*labelFormat, value);
}

bool PGPAxisScaleValue::RunPopup()
{
    const double value = m_varValue.toDouble();
    DlgPopupAxisScaleValue popup(this, m_pWndList);
    PlacePopup(popup);
    popup.automatic = value <= 0.0;
    popup.step = std::abs(value);
    popup.stepText = FormatValue(*labelFormat, popup.step);
    popup.minimumStep = minimumStep;
    popup.maximumStep = maximumStep;
    if (popup.exec() == QDialog::Accepted && popup.changed) {
        // The step is kept at 0 or more before the sign is applied. A step of 0 is stored as 0 and
        // then reads as automatic.
        const double step = std::max(popup.step, 0.0);
        SetValue(popup.automatic ? -step : step);
        return true;
    }
    SetValue(value);
    return false;
}

// PGPAxisRange

PGPAxisRange::PGPAxisRange(const QString& name, int displayKind, const QString& description, quintptr data)
    : PGPPopupItem(name, QVariant(QString()), description, data), displayKind(displayKind)
{
}

void PGPAxisRange::SetAxis(const std::shared_ptr<vngGraph::Axis>& axis)
{
    this->axis = axis;
    // A null axis is kept; the row then shows empty range text and opens no pop-up.
    if (!axis)
        return;
    // Copies the axis's current values. The pop-up may replace them until the next SetAxis.
    whole = axis->GetAutoRange();
    maximum = axis->GetScrollBar()->GetDisplayMax();
    minimum = axis->GetScrollBar()->GetDisplayMin();
}

void PGPAxisRange::GetValueText(QString& text)
{
    // displayKind 0 shows whether the whole range is used, 1 the maximum and 2 the minimum; the
    // maximum and minimum are formatted by the axis's label format.
    switch (displayKind) {
    case 0:
        text = LoadResString(whole ? 2040 : 2041);
        break;
    case 1:
    case 2:
        text = axis ? axis->GetLabelFormat()->Format(displayKind == 1 ? maximum : minimum) : QString();
        break;
    default:
        text.clear();
        break;
    }
    // A multi-line label becomes a single line in the row.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool PGPAxisRange::RunPopup()
{
    if (!axis)
        return false;
    // Time axes take start and end from the date dialog; other axes take maximum and minimum.
    if (vngGraph::Axis::IsXType(axis->GetType())) {
        DlgPopupAxisDateRange popup(m_pWndList);
        PlacePopup(popup);
        popup.axis = axis;
        if (popup.exec() != QDialog::Accepted || !popup.changed)
            return false;
        whole = popup.whole;
        maximum = popup.end;
        minimum = popup.start;
    } else {
        DlgPopupAxisValueRange popup(m_pWndList);
        PlacePopup(popup);
        popup.axis = axis;
        if (popup.exec() != QDialog::Accepted || !popup.changed)
            return false;
        whole = popup.whole;
        maximum = popup.maximum;
        minimum = popup.minimum;
    }
    // The new values live in whole, maximum and minimum rather than in the row value, so the row
    // is marked modified here.
    m_bIsModified = true;
    return true;
}

bool PGPAxisRange::ReportsAfterPopup(bool textChanged) const
{
    // Reports only when the text stayed the same, since OnClickButton has already reported a
    // changed text.
    return !textChanged;
}

// PGPChLimit

PGPChLimit::PGPChLimit(const QString& name, int limitKind, const QString& description, quintptr data)
    : PGPPopupItem(name, QVariant(0.0), description, data), limitKind(limitKind)
{
}

void PGPChLimit::SetChannels(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    // Editing needs exactly one channel. With several, OnDrawButton draws no button and
    // OnClickButton opens no pop-up.
    readOnly = channels.size() == 1 ? 0 : 1;
    // Cleared first, so a mixed or empty list leaves no channel: the text is empty and RunPopup
    // does nothing.
    channel.reset();
    if (channels.empty())
        return;
    const auto limitOf = [this](const AppCh& ch) { return limitKind == 0 ? ch.GetUpperLimit() : ch.GetLowerLimit(); };
    const double first = limitOf(*channels.front());
    const bool shared = std::all_of(channels.begin(), channels.end(),
                                    [&](const std::shared_ptr<AppCh>& ch) { return limitOf(*ch) == first; });
    if (!shared) {
        AcceptValue(false);
        valueState = 2;
        return;
    }
    channel = channels.front();
    // Both limits come from the channel, whichever limit this row shows, so OnPropertyChanged can
    // send the pair.
    upper = channel->GetUpperLimit();
    lower = channel->GetLowerLimit();
    // For example, 2 decimal places gives a "%.2f" pattern.
    valueFormat = FormatText(u"%%.%df", channel->GetDecimalPlaces());
    valueState = 0;
}

void PGPChLimit::GetValueText(QString& text)
{
    if (!channel)
        text.clear();
    else
        text = limitKind == 0 ? FormatChUpperLimit(*channel) : FormatChLowerLimit(*channel);
}

void PGPChLimit::OnDrawButton(CDC* dc, CRect rect)
{
    if (!readOnly)
        PGPPopupItem::OnDrawButton(dc, rect);
}

bool PGPChLimit::RunPopup()
{
    if (!channel)
        return false;
    DlgPopupChLimit popup(channel, m_pWndList);
    PlacePopup(popup);
    if (popup.exec() != QDialog::Accepted)
        return false;
    // Limits equal to the dialog's starting values count as no change.
    if (popup.upper == popup.startUpper && popup.lower == popup.startLower)
        return false;
    upper = popup.upper;
    lower = popup.lower;
    m_bIsModified = true;
    return true;
}

bool PGPChLimit::ReportsAfterPopup(bool textChanged) const
{
    return !textChanged;
}

// PGPInputText

PGPInputText::PGPInputText(const QString& name, const QString& value, const QString& description, quintptr data)
    : PGPPopupItem(name, QVariant(value), description, data)
{
}

void PGPInputText::OnDrawButton(CDC* dc, CRect rect)
{
    if (!readOnly)
        PGPPopupItem::OnDrawButton(dc, rect);
}

bool PGPInputText::RunPopup()
{
    DlgPopupMenuInputText popup(m_pWndList);
    PlacePopup(popup);
    popup.text = m_varValue.toString();
    if (popup.exec() != QDialog::Accepted || !popup.changed)
        return false;
    // Empty text is refused unless allowEmpty is set.
    if (popup.text.isEmpty() && !allowEmpty)
        return false;
    SetValue(popup.text);
    m_bIsModified = true;
    return true;
}
