#pragma once

#include "app/shell/PGCProperty.h"

#include <memory>
#include <vector>

class Cmd;
class PGPAxisRange;
class PGPAxisScaleDate;
class PGPAxisScaleType;
class PGPAxisScaleValue;
class PGPAxisScrollbar;
class PGPInputText;

namespace vngGraph {
class Axis;
}

namespace vngMFC {
class PGPBool;
class PGPColor;
class PGPFontName;
class PGPFontSize;
class PGPFontStyle;
class PGPNumber;
class PGPString;
}

// The property grid of an axis: display switches, decimal places, range, scale and sub-scale, and
// the title, tick-label and unit texts with their fonts and colours. The rows show what the listed
// axes share (the mixed text where they differ); an edit goes to the first axis as one undo step.
// A time axis shows its range as start and end, its intervals as time steps, and no decimal places
// nor unit.
class PGCAxis : public PGCProperty {
    Q_OBJECT
public:
    explicit PGCAxis(QWidget* parent = nullptr);

    // Makes the grid window in `parent` with its rows, once; true (also when it exists already).
    bool Create(QWidget* parent);

    // "軸".
    QString GetTitle() const override;
    // The first axis is still one of its graph's axes.
    bool IsValid() const override;
    // Nothing while no axis is listed.
    void Refresh() override;
    bool ContainsTarget(const std::shared_ptr<vngGraph::Glyph>& target) const override;

    // The edited row becomes its command for the first axis; other rows do nothing.
    void OnPropertyChanged(CMFCPropertyGridProperty* prop) override;

    std::vector<std::shared_ptr<vngGraph::Axis>> axes;

private:
    void AddRows();
    // Names the range rows and shows the rows of the first axis's kind.
    void LayoutForKind(bool valueAxis);
    // The draw-type row and the interval row of its kind, shown while the draw type is not 0.
    void RefreshScale(PGPAxisScaleType& type, PGPAxisScaleValue& number, PGPAxisScaleDate& date, bool valueAxis);
    // The axis command of a setting row, which one axis property step carries; null for a refused
    // edit and for rows without one.
    static std::shared_ptr<Cmd> SettingCmd(CMFCPropertyGridProperty& prop, const std::shared_ptr<vngGraph::Axis>& axis);

    vngMFC::PGPBool* m_scaleLineVisible = nullptr;
    PGPAxisScrollbar* m_scrollbar = nullptr;
    vngMFC::PGPBool* m_cursorVisible = nullptr;
    vngMFC::PGPNumber* m_decimalPlaces = nullptr;
    PGPAxisRange* m_range = nullptr;
    PGPAxisRange* m_rangeMax = nullptr;
    PGPAxisRange* m_rangeMin = nullptr;
    PGPAxisScaleType* m_scaleType = nullptr;
    PGPAxisScaleValue* m_scaleValue = nullptr;
    PGPAxisScaleDate* m_scaleDate = nullptr;
    PGPAxisScaleType* m_subscaleType = nullptr;
    PGPAxisScaleValue* m_subscaleValue = nullptr;
    PGPAxisScaleDate* m_subscaleDate = nullptr;
    vngMFC::PGPBool* m_titleVisible = nullptr;
    PGPInputText* m_titleText = nullptr;
    vngMFC::PGPFontName* m_titleFontName = nullptr;
    vngMFC::PGPFontStyle* m_titleFontStyle = nullptr;
    vngMFC::PGPFontSize* m_titleFontSize = nullptr;
    vngMFC::PGPColor* m_titleFontColor = nullptr;
    vngMFC::PGPFontName* m_labelFontName = nullptr;
    vngMFC::PGPFontStyle* m_labelFontStyle = nullptr;
    vngMFC::PGPFontSize* m_labelFontSize = nullptr;
    vngMFC::PGPColor* m_labelFontColor = nullptr;
    CMFCPropertyGridProperty* m_unitGroup = nullptr;
    vngMFC::PGPBool* m_unitVisible = nullptr;
    vngMFC::PGPString* m_unitText = nullptr;
    vngMFC::PGPFontName* m_unitFontName = nullptr;
    vngMFC::PGPFontStyle* m_unitFontStyle = nullptr;
    vngMFC::PGPFontSize* m_unitFontSize = nullptr;
    vngMFC::PGPColor* m_unitFontColor = nullptr;
};
