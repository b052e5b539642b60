#pragma once

// The library's fixed drop-down lists: an integer value chosen by its text.

#include "kits/propgrid/PGPDropDownList.h"

namespace vndefval {

// Where the graph title stands: 1 to 3 above the graph (left, centre, right), 4 to 6 below it,
// 0 free.
class PGPGraphTitlePos : public vngMFC::PGPDropDownList {
public:
    PGPGraphTitlePos(const QString& name, const QString& description, quintptr data);
};

// Where the legend stands: 0 left edge, 1 top, 2 right, 3 bottom, 4 free.
class PGPLegendPos : public vngMFC::PGPDropDownList {
public:
    PGPLegendPos(const QString& name, const QString& description, quintptr data);
};

// The legend entries' label: 0 channel number, 1 channel name.
class PGPLegendLabel : public vngMFC::PGPDropDownList {
public:
    PGPLegendLabel(const QString& name, const QString& description, quintptr data);
};

// The legend's rows or columns: 0 automatic, 1 to 5.
class PGPLegendRowColumn : public vngMFC::PGPDropDownList {
public:
    PGPLegendRowColumn(const QString& name, const QString& description, quintptr data);
};

// The Y axis a shape is tied to: no options until a shape's axis list is read (ExchangeAssAxisY).
class PGPAssociationAxis : public vngMFC::PGPDropDownList {
public:
    PGPAssociationAxis(const QString& name, const QString& description, quintptr data);
};

}  // namespace vndefval
