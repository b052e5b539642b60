/*
 * Keeps the channel page's ordered line entries as shared GDVChOverallPrm objects in m_entries and
 * shows them as a flat Qt table: one number column, then one column per background. Add, Delete,
 * Up, Down and SetField change m_entries and emit the matching insert, remove or dataChanged
 * signals so attached views repaint. BuildXml and SetXml turn the list into "LineGraph" children
 * and back, and SetXml resets the model without touching m_applied. ClearModified stores deep
 * copies in m_applied, and IsModified and IsRowChanged compare against them position by position,
 * which is what turns a row number red.
 */
#include "libs/defval/GDVChOverallModel.h"

#include "libs/defval/DefValApp.h"
#include "libs/defval/GdvXml.h"
#include "platform/widgets/HoldsIndex.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace vndefval {

// Each entry pairs a resource string id, which headerData passes to LoadResString for the column
// title, with a COLORREF; the array's five entries give the table six columns.
const std::array<GDVChOverallModel::Background, 5> GDVChOverallModel::backgrounds{
    {{114, 0xFFFFFF}, {112, 0xCCCCCC}, {111, 0x404040}, {110, 0x000000}, {113, 0x2B4A6B}}};

int GDVChOverallModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows, so views never see child items.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int GDVChOverallModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + int(backgrounds.size());
}

QVariant GDVChOverallModel::data(const QModelIndex& index, int role) const
{
    // Only column 0 answers; the background columns give an empty variant for every role.
    if (!HoldsIndex(*this, index) || index.column() != 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    if (role == Qt::ForegroundRole)
        return QBrush(IsRowChanged(index.row()) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    return QVariant();
}

Qt::ItemFlags GDVChOverallModel::flags(const QModelIndex& index) const
{
    return HoldsIndex(*this, index) ? QAbstractTableModel::flags(index) : Qt::NoItemFlags;
}

QVariant GDVChOverallModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Checking the section range keeps the backgrounds lookup below in bounds.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    // Section 0 uses string 109; section s of 1 or more uses backgrounds[s - 1], so section 3 uses
    // label 111.
    return LoadResString(section == 0 ? 109 : backgrounds[std::size_t(section - 1)].label);
}

int GDVChOverallModel::Add()
{
    // The new row's index equals the old count: with 4 entries the new row is 4.
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(std::make_shared<GDVChOverallPrm>());
    endInsertRows();
    return row;
}

int GDVChOverallModel::Delete(std::vector<int> rows)
{
    // Sorting and dropping duplicates let callers pass rows in any order and more than once; {5,
    // 2, 5} becomes {2, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return -1;
    // Removing from the highest row down keeps the remaining indexes valid, because each erase
    // shifts only the rows after it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        beginRemoveRows(QModelIndex(), *it, *it);
        m_entries.erase(m_entries.begin() + *it);
        endRemoveRows();
    }
    // The rows that moved up show new numbers and compare against new applied entries.
    if (rows.front() < rowCount())
        RowsChanged(rows.front(), rowCount() - 1);
    // From 6 rows, deleting {2, 5} leaves 4 and returns 2; deleting {4, 5} leaves 4, and since 4
    // is not below 4 it returns 3; deleting every row returns -1.
    if (rows.front() < rowCount())
        return rows.front();
    return rowCount() - 1;
}

bool GDVChOverallModel::Up(int row)
{
    if (row <= 0 || row >= rowCount())
        return false;
    // Only the pointers swap and m_applied stays as it is, so both rows now compare against
    // different applied entries and both repaint.
    std::swap(m_entries[std::size_t(row)], m_entries[std::size_t(row - 1)]);
    RowsChanged(row - 1, row);
    return true;
}

bool GDVChOverallModel::Down(int row)
{
    if (row < 0 || row + 1 >= rowCount())
        return false;
    // Moving row r down is the same swap as moving row r + 1 up.
    return Up(row + 1);
}

void GDVChOverallModel::SetField(const std::vector<int>& rows, Field field, int value)
{
    for (int row : rows) {
        GDVChOverallPrm& entry = *m_entries[std::size_t(row)];
        switch (field) {
        case Field::Color:
            entry.color = COLORREF(value);
            break;
        case Field::Width:
            entry.width = value;
            break;
        case Field::Style:
            // StyleOf stores 7 as 0.
            entry.style = StyleOf(value);
            break;
        case Field::Symbol:
            entry.symbol = value;
            break;
        case Field::SymbolDist:
            entry.symbolDist = value;
            break;
        }
        // Each row gets its own dataChanged, so editing three rows emits three signals.
        RowsChanged(row, row);
    }
}

std::unique_ptr<XmlElement> GDVChOverallModel::BuildXml(const QString& name) const
{
    auto overall = std::make_unique<XmlElement>(name);
    for (const auto& entry : m_entries) {
        XmlElement* line = overall->AddChild(std::make_unique<XmlElement>(QStringLiteral("LineGraph")));
        // Color is written as eight hexadecimal digits; the other fields pass no format.
        GdvAddInt(QStringLiteral("Color"), u"0x%08X", *line, int(entry->color));
        GdvAddInt(QStringLiteral("Width"), nullptr, *line, entry->width);
        GdvAddInt(QStringLiteral("Style"), nullptr, *line, entry->style);
        GdvAddInt(QStringLiteral("Symbol"), nullptr, *line, entry->symbol);
        GdvAddInt(QStringLiteral("SymbolDist"), nullptr, *line, entry->symbolDist);
    }
    return overall;
}

void GDVChOverallModel::SetXml(const XmlElement& element)
{
    // A full reset is used because the whole list is replaced.
    beginResetModel();
    m_entries.clear();
    for (const XmlElement* child : element.children) {
        // Other children are skipped, so they add no rows.
        if (child->name != QLatin1String("LineGraph"))
            continue;
        auto entry = std::make_shared<GDVChOverallPrm>();
        // The default goes into the int first, so a missing Color key leaves the default in place.
        int color = int(entry->color);
        GdvReadChildUInt(color, *child, QStringLiteral("Color"));
        entry->color = COLORREF(color);
        GdvReadChildUInt(entry->width, *child, QStringLiteral("Width"));
        GdvReadChildUInt(entry->symbol, *child, QStringLiteral("Symbol"));
        GdvReadChildUInt(entry->symbolDist, *child, QStringLiteral("SymbolDist"));
        // Style is read through an int and passed through StyleOf, so a stored 9 loads as 0.
        int style = entry->style;
        GdvReadChildUInt(style, *child, QStringLiteral("Style"));
        entry->style = StyleOf(style);
        m_entries.push_back(std::move(entry));
    }
    endResetModel();
}

bool GDVChOverallModel::IsModified() const
{
    // Comparing sizes first keeps std::equal from reading past m_applied; entries compare by value
    // through the defaulted operator==.
    return m_entries.size() != m_applied.size()
           || !std::equal(m_entries.begin(), m_entries.end(), m_applied.begin(),
                          [](const auto& entry, const auto& applied) { return *entry == *applied; });
}

void GDVChOverallModel::ClearModified()
{
    m_applied.clear();
    // Copies rather than shared pointers, so later edits to m_entries do not change the applied
    // list.
    for (const auto& entry : m_entries)
        m_applied.push_back(std::make_shared<GDVChOverallPrm>(*entry));
    // Any row's red state may have changed, so every row repaints; an empty list emits nothing.
    if (rowCount() > 0)
        RowsChanged(0, rowCount() - 1);
}

bool GDVChOverallModel::IsRowChanged(int row) const
{
    // With 3 applied entries and 5 current ones, rows 3 and 4 are never red.
    return std::size_t(row) < m_applied.size() && !(Entry(row) == *m_applied[std::size_t(row)]);
}

void GDVChOverallModel::RowsChanged(int first, int last)
{
    Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
}

}  // namespace vndefval
