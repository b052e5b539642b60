/*
 * Checks validity and ownership first, so the parent of an index from another model is never asked
 * of this model. Row and column are then bounded by the parent's counts.
 */
#include "platform/widgets/HoldsIndex.h"

#include <QAbstractItemModel>

bool HoldsIndex(const QAbstractItemModel& model, const QModelIndex& index)
{
    if (!index.isValid() || index.model() != &model)
        return false;
    const QModelIndex parent = index.parent();
    return index.row() < model.rowCount(parent) && index.column() < model.columnCount(parent);
}
