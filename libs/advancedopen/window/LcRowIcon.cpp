/*
 * Keeps a download mark per row in a map keyed by the row's item data, and draws it in column 0
 * through OnGetItemImage. That function indexes the three loaded icons by the RowIcon value, so
 * InitRowIcons must have filled m_icons first.
 */
#include "libs/advancedopen/window/LcRowIcon.h"

#include "libs/advancedopen/window/ResModule.h"

namespace vnadvopen {

namespace {

constexpr unsigned int IconBlankMark = 580;
constexpr unsigned int IconCheckMark = 579;
constexpr unsigned int IconFailedMark = 577;

}  // namespace

int LcRowIcon::InitRowIcons()
{
    m_icons = {LoadResIcon(IconBlankMark), LoadResIcon(IconCheckMark), LoadResIcon(IconFailedMark)};
    for (const QIcon& icon : m_icons)
        if (icon.isNull())
            return 0;
    return 1;
}

void LcRowIcon::SetRowIcon(int row, int state)
{
    if (row < 0 || row >= GetItemCount())
        return;
    // The key is the data word, not the row, so rows that share a data word share a mark.
    m_marks[GetItemData(row)] = state == IconCheck ? IconCheck : state == IconFailed ? IconFailed : IconBlank;
    viewport()->update();
}

LcRowIcon::RowIcon LcRowIcon::GetRowIcon(int row) const
{
    const auto mark = m_marks.find(GetItemData(row));
    // A missing entry reads as blank without inserting one.
    return mark == m_marks.end() ? IconBlank : mark->second;
}

QIcon LcRowIcon::OnGetItemImage(int item, int subItem) const
{
    if (subItem != 0 || item < 0 || item >= GetItemCount())
        return QIcon();
    return m_icons[GetRowIcon(item)];
}

}  // namespace vnadvopen
