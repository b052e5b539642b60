#pragma once

// What a model of the program answers for indexes it does not hold: nothing.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QStandardItemModel>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// For the invalid index, another model's index and each of `stale` (indexes the model made for
// rows or columns it no longer has): no data in any role, no flags, no change through setData,
// no parent, no rows, columns or children under it. No heading for a section outside the rows or
// columns.
inline void ExpectNoAnswerForIndexesNotHeld(QAbstractItemModel& model, const std::vector<QModelIndex>& stale = {})
{
    const QStandardItemModel other(4, 4);
    std::vector<std::pair<std::string, QModelIndex>> cases = {{"invalid", QModelIndex()},
                                                              {"another model's", other.index(0, 0)}};
    for (const QModelIndex& index : stale)
        cases.emplace_back("stale " + std::to_string(index.row()) + ", " + std::to_string(index.column()), index);
    const int roles[] = {Qt::DisplayRole,         Qt::DecorationRole, Qt::EditRole,       Qt::ToolTipRole,
                         Qt::StatusTipRole,       Qt::FontRole,       Qt::TextAlignmentRole,
                         Qt::BackgroundRole,      Qt::ForegroundRole, Qt::CheckStateRole, Qt::SizeHintRole,
                         Qt::UserRole};
    for (const auto& [name, index] : cases) {
        SCOPED_TRACE(name);
        for (int role : roles)
            EXPECT_FALSE(model.data(index, role).isValid()) << "role " << role;
        EXPECT_EQ(model.flags(index), Qt::NoItemFlags);
        for (int role : {int(Qt::CheckStateRole), int(Qt::EditRole), int(Qt::DisplayRole)})
            EXPECT_FALSE(model.setData(index, int(Qt::Checked), role)) << "role " << role;
        EXPECT_FALSE(model.parent(index).isValid());
        if (!index.isValid())
            continue;  // the root
        EXPECT_EQ(model.rowCount(index), 0);
        EXPECT_EQ(model.columnCount(index), 0);
        EXPECT_FALSE(model.hasChildren(index));
        EXPECT_FALSE(model.index(0, 0, index).isValid());
    }
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
        for (int section : {INT_MIN, -1, count, INT_MAX})
            for (int role : roles)
                EXPECT_FALSE(model.headerData(section, orientation, role).isValid())
                    << (orientation == Qt::Horizontal ? "column " : "row ") << section << ", role " << role;
    }
}

}  // namespace testsupport
