#pragma once

// The channel page's list of line defaults, one row per entry: the "No." column (the 1-based
// position, red while the entry differs from the applied entry at the same position) and one
// column per background the rows' lines are previewed on. It keeps the entries as last applied
// (the compare list) and answers the page contract's document and modified parts.

#include "core/base/XmlElement.h"
#include "platform/draw/GdiTypes.h"

#include <QAbstractTableModel>

#include <array>
#include <memory>
#include <vector>

namespace vndefval {

struct GDVChOverallPrm {
    COLORREF color = 0x000000;
    int width = 1;
    int style = 0;  // dash style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int symbol = 0;
    int symbolDist = 0;

    bool operator==(const GDVChOverallPrm&) const = default;
};

class GDVChOverallModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field { Color, Width, Style, Symbol, SymbolDist };
    struct Background {
        unsigned int label;
        COLORREF color;
    };
    static const std::array<Background, 5> backgrounds;

    using QAbstractTableModel::QAbstractTableModel;

    // A dash style outside 0 to 4 is solid.
    static int StyleOf(int value) { return value >= 0 && value <= 4 ? value : 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Nothing for an index the model does not hold.
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<std::shared_ptr<GDVChOverallPrm>>& Entries() const { return m_entries; }
    const GDVChOverallPrm& Entry(int row) const { return *m_entries[std::size_t(row)]; }

    // A new default entry at the end; its row.
    int Add();
    // Deletes the rows (any order); the row to select then: the smallest deleted one while it
    // exists, else the last, else -1.
    int Delete(std::vector<int> rows);
    // Swaps the entry with the one before (after); false at the first (last) row.
    bool Up(int row);
    bool Down(int row);
    // The field of every entry of the rows takes the value (a style through StyleOf).
    void SetField(const std::vector<int>& rows, Field field, int value);

    // "LineGraph" children of Color, Width, Style, Symbol and SymbolDist per entry.
    std::unique_ptr<XmlElement> BuildXml(const QString& name) const;
    // The entries of the element's "LineGraph" children; a missing key keeps its default. The
    // applied entries stay.
    void SetXml(const XmlElement& element);
    bool IsModified() const;
    // The entries become the applied ones (copies).
    void ClearModified();
    // The entry differs from the applied entry at its position (none there: false).
    bool IsRowChanged(int row) const;

private:
    void RowsChanged(int first, int last);

    std::vector<std::shared_ptr<GDVChOverallPrm>> m_entries;
    std::vector<std::shared_ptr<GDVChOverallPrm>> m_applied;
};

}  // namespace vndefval
