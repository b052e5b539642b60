#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class PrmScaleExpr;

// The user's scale conversions: the file they are kept in, the list in file order and the
// built-in conversion that converts nothing (never in the list, never written).
struct ScaleExprInfo {
    QString path;  // the data folder's "ScaleExprInfo.dat"
    std::vector<std::shared_ptr<PrmScaleExpr>> list;
    std::shared_ptr<PrmScaleExpr> builtIn;
    // The document of the list that the file holds as this instance last read or wrote it;
    // empty when the file is to be replaced whatever the list.
    QByteArray fileDocument;
};
