#pragma once

// The application's own rows of the property pane's channel and axis grids, beside the item
// library's: three fixed lists, a channel's Y axis and scale conversion, the read-only channel
// type, and rows that show a value as text and edit it in a pop-up opened from their drop-down
// button (axis range, scale interval by time step or by number, channel limits, free text). Each
// leaves its new value in itself and tells its grid; the grid turns the change into a command.

#include "kits/propgrid/PGPDropDownList.h"
#include "kits/propgrid/PGPString.h"

#include <cfloat>
#include <memory>
#include <vector>

class AppCh;
class DlgPopupMenu;
class PrmScaleExpr;

namespace vngGraph {
class Axis;
class LabelFormatValue;
}

// The Y axis of the selected channels: the graph's Y axes (left ones first), shown by their
// captions; the value is the chosen axis's index.
class PGPChAxisY : public vngMFC::PGPDropDownList {
public:
    PGPChAxisY(const QString& name, const QString& description = QString(), quintptr data = 0);

    // Rebuilds the options from the current graph; the row shows the channels' common axis, or
    // the mixed text when they lie on different axes. An empty list is a broken invariant
    // (SeriousError "PGPChAxisY", 45).
    void SetChannels(const std::vector<std::shared_ptr<AppCh>>& channels);
    // The axis at the value's index; empty when the index is outside the list.
    std::shared_ptr<vngGraph::Axis> GetSelectedAxis() const;

    std::vector<std::shared_ptr<vngGraph::Axis>> axes;  // in option order
};

// The axis's tick draw type: "なし" 0, "内側" 1, "外側" 2, "交差" 3.
class PGPAxisScaleType : public vngMFC::PGPDropDownList {
public:
    PGPAxisScaleType(const QString& name, const QString& description = QString(), quintptr data = 0);
};

// The scroll bar's display: "表示する" 1, "表示しない" 0, "自動的に隠す" 2.
class PGPAxisScrollbar : public vngMFC::PGPDropDownList {
public:
    PGPAxisScrollbar(const QString& name, const QString& description = QString(), quintptr data = 0);
};

// The scale conversion of the selected channels: the built-in one (value 0), the conversion a
// single channel brought with its recorded data (value 1, when there is one), then the
// application's list from listOffset on.
class PGPChScaleExpr : public vngMFC::PGPDropDownList {
public:
    PGPChScaleExpr(const QString& name, const QString& description = QString(), quintptr data = 0);

    void SetChannels(const std::vector<std::shared_ptr<AppCh>>& channels);
    // The conversion of the value; never empty (the built-in one for an index outside the list,
    // which also resets the value to 0).
    std::shared_ptr<PrmScaleExpr> GetSelectedExpression();

    std::shared_ptr<PrmScaleExpr> channelExpr;  // a single channel's own conversion
    QString channelOptionText;
    int listOffset = 1;

private:
    void RebuildOptions();
};

// The read-only row of a channel's type; a value with an ampersand shows whole as its tool tip.
class PGPChType : public vngMFC::PGPString {
public:
    PGPChType(const QString& name, const QString& description = QString(), quintptr data = 0);

    QString GetValueTooltip() override;
};

// A row whose value shows as text and is edited in a pop-up opened from its drop-down button.
// Typing changes nothing.
class PGPPopupItem : public vngMFC::PGPBase {
public:
    PGPPopupItem(const QString& name, const QVariant& value, const QString& description, quintptr data);

    void OnDrawButton(CDC* dc, CRect rect) override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    bool TextToVar(const QString& text) override;
    // Opens the pop-up (not when read-only); the grid hears of a confirmed change whose text
    // differs, and the item may report it once more (ReportsAfterPopup).
    void OnClickButton(QPoint pt) override;

protected:
    // Runs the pop-up; true when it confirmed a change, which it has put into the item.
    virtual bool RunPopup() = 0;
    // Whether the item itself reports a confirmed change, given whether its text changed.
    virtual bool ReportsAfterPopup(bool textChanged) const;
    // Anchors the pop-up's top-right corner one pixel right of and below the row's top-left
    // corner.
    void PlacePopup(DlgPopupMenu& popup) const;
};

// A scale interval of an axis: v > 0 fixed, v <= 0 automatic keeping the last fixed interval as
// -v. A double click or any key opens the pop-up; after every confirmed change the item reports
// itself (besides the grid's report of a changed text).
class PGPAxisScaleItem : public PGPPopupItem {
public:
    PGPAxisScaleItem(const QString& name, const QVariant& value, const QString& description, quintptr data);

    bool PushChar(QChar ch) override;
    bool OnDblClk(QPoint pt) override;

protected:
    bool ReportsAfterPopup(bool textChanged) const override;
};

// The time step of a time axis, a level 1 to 44. Shows "自動" or the level's text.
class PGPAxisScaleDate : public PGPAxisScaleItem {
public:
    PGPAxisScaleDate(const QString& name, const QString& description = QString(), quintptr data = 0);

    void GetValueText(QString& text) override;

protected:
    bool RunPopup() override;
};

// The number step of a value axis. Shows "自動" or the step by the item's label format.
class PGPAxisScaleValue : public PGPAxisScaleItem {
public:
    PGPAxisScaleValue(const QString& name, const QString& description = QString(), quintptr data = 0);

    // The label text of the value; empty for the largest double (no value).
    static QString FormatValue(const vngGraph::LabelFormatValue& format, double value);

    // Set by the owner (the axis's decimal places).
    std::shared_ptr<vngGraph::LabelFormatValue> labelFormat;
    // The fixed steps the pop-up accepts; set by the owner (what the axis can label).
    double minimumStep = 1e-6;
    double maximumStep = DBL_MAX;

    void GetValueText(QString& text) override;

protected:
    bool RunPopup() override;
};

// One of the three rows of an axis's range: displayKind 0 whole-range mode, 1 maximum,
// 2 minimum. The grid reads whole, maximum and minimum after a change.
class PGPAxisRange : public PGPPopupItem {
public:
    PGPAxisRange(const QString& name, int displayKind, const QString& description = QString(), quintptr data = 0);

    // Copies the axis's whole-range flag and displayed range.
    void SetAxis(const std::shared_ptr<vngGraph::Axis>& axis);

    std::shared_ptr<vngGraph::Axis> axis;
    int displayKind;
    int whole = 1;
    double maximum = 0.0;
    double minimum = 0.0;

    void GetValueText(QString& text) override;

protected:
    bool RunPopup() override;
    bool ReportsAfterPopup(bool textChanged) const override;
};

// The upper (limitKind 0) or lower (1) alarm limit of the selected channels; read-only unless one
// channel is selected. The grid reads upper and lower after a change.
class PGPChLimit : public PGPPopupItem {
public:
    PGPChLimit(const QString& name, int limitKind, const QString& description = QString(), quintptr data = 0);

    void SetChannels(const std::vector<std::shared_ptr<AppCh>>& channels);

    std::shared_ptr<AppCh> channel;
    int limitKind;
    double upper = 0.0;
    double lower = 0.0;
    QString valueFormat;

    void GetValueText(QString& text) override;
    void OnDrawButton(CDC* dc, CRect rect) override;

protected:
    bool RunPopup() override;
    bool ReportsAfterPopup(bool textChanged) const override;
};

// Free text edited in a one-line pop-up; an empty text is refused unless allowEmpty.
class PGPInputText : public PGPPopupItem {
public:
    PGPInputText(const QString& name, const QString& value = QString(), const QString& description = QString(),
                 quintptr data = 0);

    unsigned char allowEmpty = 1;

    void OnDrawButton(CDC* dc, CRect rect) override;

protected:
    bool RunPopup() override;
};
