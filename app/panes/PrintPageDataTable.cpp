/*
 * Builds the data-table page's settings from three font presets and copies the pane's view state
 * into a snapshot. It also keeps the per-page channel-column count within DataTablePrintSetting's
 * bounds. The bound is applied each time the setting is replaced, edited in the setup dialog or
 * set directly, so a stored 0 or 99 is never used as is.
 */
#include "app/panes/PrintPageDataTable.h"

#include "app/core/ResourceDll.h"
#include "app/panes/LCDataTable.h"

#include <algorithm>

namespace {

constexpr unsigned int kStringFontFace = 1028;  // "Meiryo UI"

// Every font gets the resource face; the sizes are tenths of a point and the lengths hundredths of
// a millimetre. For example, the large preset gives 24 pt to the second and fourth fonts and 20 pt
// to the first and third.
void SetPresetFonts(DataTablePrintSetting& s, int preset, std::array<int, 4> sizes, int timeColumn, int row)
{
    s.preset = preset;
    const QString face = LoadResString(kStringFontFace);
    for (std::size_t i = 0; i < s.fonts.size(); ++i)
        s.fonts[i] = {face, sizes[i]};
    s.timeColumnWidth = timeColumn;
    s.rowHeight = row;
}

}  // namespace

DataTablePrintSetting::DataTablePrintSetting()
{
    fonts.fill({QStringLiteral("メイリオ"), 105});
    // A new setting starts as the small preset.
    SetSmallFonts();
}

void DataTablePrintSetting::SetSmallFonts()
{
    SetPresetFonts(*this, kSmall, {105, 105, 105, 105}, 3000, 400);
}

void DataTablePrintSetting::SetMediumFonts()
{
    SetPresetFonts(*this, kMedium, {160, 160, 160, 160}, 4500, 500);
}

void DataTablePrintSetting::SetLargeFonts()
{
    SetPresetFonts(*this, kLarge, {200, 240, 200, 240}, 5500, 800);
}

// Any number other than 0 or 2 picks medium and stores its number, so SetPreset(5) leaves preset
// reading back as 1.
void DataTablePrintSetting::SetPreset(int number)
{
    if (number == kSmall)
        SetSmallFonts();
    else if (number == kLarge)
        SetLargeFonts();
    else
        SetMediumFonts();
}

DataTablePrintView DataTablePrintView::FromPane(WndDataTable& pane)
{
    DataTablePrintView view;
    view.elapsedTime = pane.elapsedTime;
    view.reverseOrder = pane.reverseOrder;
    view.viewSetting = pane.viewSetting;
    view.items = pane.items;
    if (LCDataTable* list = pane.GetList())
        view.columnOrder = list->GetColumnOrder();
    return view;
}

PrintPageDataTable::PrintPageDataTable() = default;
PrintPageDataTable::~PrintPageDataTable() = default;

void PrintPageDataTable::SetSetting(const DataTablePrintSetting& setting)
{
    m_setting = setting;
    // The copy is taken first and then clamped, so 0 becomes 1 and 25 becomes 20.
    SetChColumnMax(setting.chColumns);
}

void PrintPageDataTable::SetChColumnMax(int columns)
{
    m_setting.chColumns = std::clamp(columns, DataTablePrintSetting::kMinChColumns, DataTablePrintSetting::kMaxChColumns);
}

void PrintPageDataTable::OnShow() {}

void PrintPageDataTable::OnClose() {}

void PrintPageDataTable::Prepare(CDC*, VnPrintPageInfo* info, int)
{
    info->SetPageCount(1);
}

void PrintPageDataTable::Draw(CDC*, VnPrintPageInfo*, int) {}

void PrintPageDataTable::EndDraw(int) {}

int PrintPageDataTable::PageSetup(DEVMODE*, DEVNAMES*, int* left, int* top, int* right, int* bottom)
{
    int margins[4] = {*left, *top, *right, *bottom};
    // The handler edits m_setting in place; margins are copied back only on an answer of 1, else
    // the page answers 1 with the margins untouched.
    if (!m_pageSetup || m_pageSetup(m_setting, margins) != 1)
        return 1;
    *left = margins[0];
    *top = margins[1];
    *right = margins[2];
    *bottom = margins[3];
    // Runs after the dialog, so a count it stored outside 1 to 20 is brought back in range.
    SetChColumnMax(m_setting.chColumns);
    return 0;
}
