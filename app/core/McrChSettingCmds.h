#pragma once

#include "app/core/Mcr.h"

#include <functional>
#include <memory>
#include <vector>

class AppCh;
class PrmScaleExpr;

namespace vngGraph {
class GCh;
}

// The composites of the channel property controller: one setting given to every selected channel
// as one undo step. The pane that made the edit shows the new value already; the composites with a
// skip-once flag leave it alone at their first execute.

// Names every channel; the step keeps the old names and is recorded even when nothing changes.
class McrChSetChName : public Mcr {
public:
    McrChSetChName(std::vector<std::shared_ptr<AppCh>> channels, QString name);
    ~McrChSetChName() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<std::shared_ptr<AppCh>> m_channels;
    QString m_name;
};

// The recorded decimal places of every channel (the old ones as shown: unset as 1).
class McrChSetDecimalPlaces : public Mcr {
public:
    McrChSetDecimalPlaces(std::vector<std::shared_ptr<AppCh>> channels, int places);
    ~McrChSetDecimalPlaces() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<std::shared_ptr<AppCh>> m_channels;
    int m_places;
    int m_skipOnce = 1;
};

// The limits of every channel, in display units (DBL_MAX / -DBL_MAX: none); nothing is recorded
// when every channel has them already. A lower limit above the upper one is recorded but changes
// no channel (AppCh::SetLimits refuses it).
class McrChSetLimit : public Mcr {
public:
    McrChSetLimit(std::vector<std::shared_ptr<AppCh>> channels, double upper, double lower);
    ~McrChSetLimit() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<std::shared_ptr<AppCh>> m_channels;
    double m_upper;
    double m_lower;
};

// A scale conversion of the application's list for every channel that does not use it yet, with
// the conversion's significant figures as the channels' decimal places; the automatic-range Y axes
// of those channels then take their automatic range.
class McrChSetScaleExpr : public Mcr {
public:
    // SeriousError ("Cmd\McrChSetScaleExpr", 25) for a null expression.
    McrChSetScaleExpr(std::vector<std::shared_ptr<AppCh>> channels, std::shared_ptr<PrmScaleExpr> expression);
    ~McrChSetScaleExpr() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<std::shared_ptr<AppCh>> m_channels;  // after Prepare: those that change
    std::vector<std::shared_ptr<PrmScaleExpr>> m_oldExpressions;
    std::shared_ptr<PrmScaleExpr> m_expression;
    int m_inDataTable = 0;  // a changed channel is shown in the data table
};

// One setting of the channels' line drawers, one graph command per channel (each dropped when its
// channel has the value already).
class McrChLineGraph : public Mcr {
public:
    ~McrChLineGraph() override;

    void Prepare() override;

protected:
    using Factory = std::function<std::shared_ptr<Cmd>(const std::shared_ptr<vngGraph::GCh>&)>;

    McrChLineGraph(const QString& name, std::vector<std::shared_ptr<AppCh>> channels, Factory factory);

private:
    std::vector<std::shared_ptr<AppCh>> m_channels;
    Factory m_factory;
};

// The line colour (a COLORREF).
class McrChSetLineGraphColor : public McrChLineGraph {
public:
    McrChSetLineGraphColor(std::vector<std::shared_ptr<AppCh>> channels, int value);
    void OnAfterChange() override;
};

// The dash style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom).
class McrChSetLineGraphStyle : public McrChLineGraph {
public:
    McrChSetLineGraphStyle(std::vector<std::shared_ptr<AppCh>> channels, int value);
    void OnAfterChange() override;
};

// The plot symbol kind.
class McrChSetLineGraphSymbol : public McrChLineGraph {
public:
    McrChSetLineGraphSymbol(std::vector<std::shared_ptr<AppCh>> channels, int value);
    void OnAfterChange() override;
};

// The least distance in pixels between two symbols.
class McrChSetLineGraphSymbolDist : public McrChLineGraph {
public:
    McrChSetLineGraphSymbolDist(std::vector<std::shared_ptr<AppCh>> channels, int value);
    void OnAfterChange() override;

private:
    int m_skipOnce = 1;
};

// The line width.
class McrChSetLineGraphWidth : public McrChLineGraph {
public:
    McrChSetLineGraphWidth(std::vector<std::shared_ptr<AppCh>> channels, int value);
    void OnAfterChange() override;

private:
    int m_skipOnce = 1;
};
