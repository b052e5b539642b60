#pragma once

class QAbstractItemModel;
class QModelIndex;

// Whether the model holds the index: valid, made by this model, and within its parent's rows and
// columns. Views ask for indexes a model does not hold (the current index of a list without one,
// -1, -1, when a copy key is pressed). QAbstractItemModel::checkIndex answers the same but warns
// on every miss, and a miss is ordinary here.
bool HoldsIndex(const QAbstractItemModel& model, const QModelIndex& index);
