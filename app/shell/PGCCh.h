#pragma once

#include "app/shell/PGCProperty.h"

#include <memory>
#include <vector>

class AppCh;
class PGPChAxisY;
class PGPChLimit;
class PGPChScaleExpr;

namespace vngGraph {
class GCh;
}

namespace vngMFC {
class PGPColor;
class PGPNumber;
}

// The property grid of the selected channels: the channel group (numbers, name, times, type,
// conversion, statistics) and the graph group (Y axis and line), each row showing the value the
// channels share or the mixed text. An edit changes every listed channel as one undo step.
class PGCCh : public PGCProperty {
    Q_OBJECT
public:
    explicit PGCCh(QWidget* parent = nullptr);

    // Makes the grid window in `parent` with its rows, once; true (also when it exists already).
    bool Create(QWidget* parent);
    // The application channels of the graph channels.
    void SetGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels);

    // "チャンネル".
    QString GetTitle() const override;
    // Every listed channel is still one of the application's.
    bool IsValid() const override;
    // Nothing while no channel is listed.
    void Refresh() override;
    bool ContainsTarget(const std::shared_ptr<vngGraph::Glyph>& target) const override;

    // The edited row becomes its command for all listed channels; other rows do nothing.
    void OnPropertyChanged(CMFCPropertyGridProperty* prop) override;

    std::vector<std::shared_ptr<AppCh>> channels;

private:
    void AddRows();
    // The rows whose text follows the decimal places: maximum, minimum and average.
    void RefreshStatistics();

    vngMFC::PGPBase* m_number = nullptr;
    vngMFC::PGPBase* m_serial = nullptr;
    vngMFC::PGPBase* m_name = nullptr;
    vngMFC::PGPBase* m_interval = nullptr;
    vngMFC::PGPBase* m_dataCount = nullptr;
    vngMFC::PGPBase* m_unit = nullptr;
    vngMFC::PGPNumber* m_decimalPlaces = nullptr;
    vngMFC::PGPNumber* m_significantFigures = nullptr;
    PGPChLimit* m_upperLimit = nullptr;
    PGPChLimit* m_lowerLimit = nullptr;
    vngMFC::PGPBase* m_firstTime = nullptr;
    vngMFC::PGPBase* m_lastTime = nullptr;
    vngMFC::PGPBase* m_timeZone = nullptr;
    vngMFC::PGPBase* m_dataType = nullptr;
    PGPChScaleExpr* m_scaleExpr = nullptr;
    vngMFC::PGPBase* m_maximum = nullptr;
    vngMFC::PGPBase* m_minimum = nullptr;
    vngMFC::PGPBase* m_average = nullptr;
    PGPChAxisY* m_axisY = nullptr;
    vngMFC::PGPColor* m_lineColor = nullptr;
    vngMFC::PGPNumber* m_lineWidth = nullptr;
    vngMFC::PGPBase* m_lineStyle = nullptr;
    vngMFC::PGPBase* m_symbol = nullptr;
    vngMFC::PGPNumber* m_symbolDist = nullptr;
};
