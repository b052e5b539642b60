#pragma once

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
};
